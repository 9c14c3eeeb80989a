#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <string_view>

class QFileSystemWatcher;

namespace morvalin {

// The table file as this window last read or wrote it, and a watch on it: another window or
// program that writes the file is noticed when it does, and again before this window writes.
// What counts is the bytes, not the time stamp: writing the same bytes changes nothing.
class FileOnDisk : public QObject {
  Q_OBJECT

 public:
  explicit FileOnDisk(QObject* parent = nullptr);

  // The file holds these bytes now, as this window read or wrote them.
  void remember(const QString& path, std::string_view bytes);
  // No file any more (a new or imported table).
  void forget();
  const QString& path() const { return path_; }
  // Whether the file holds other bytes than those remembered; a file that is gone counts as
  // unchanged, since writing it loses nothing.
  bool changedSinceKnown() const;

 signals:
  // The file was written by someone else (checked against the bytes), once for each change.
  void changedOnDisk();

 private:
  void onWatcherSignal();
  void watch();

  QString path_;
  QByteArray digest_;   // of the bytes this window read or wrote
  QByteArray noticed_;  // of the bytes last reported as written by someone else
  QFileSystemWatcher* watcher_;
};

}  // namespace morvalin
