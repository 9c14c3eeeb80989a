#include "app/file_on_disk.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>

namespace morvalin {
namespace {

QByteArray digestOf(QByteArrayView bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

}  // namespace

FileOnDisk::FileOnDisk(QObject* parent) : QObject(parent), watcher_(new QFileSystemWatcher(this)) {
  connect(watcher_, &QFileSystemWatcher::fileChanged, this, &FileOnDisk::onWatcherSignal);
  // A save that renames a new file over the old one shows as a change of the folder.
  connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &FileOnDisk::onWatcherSignal);
}

void FileOnDisk::remember(const QString& path, std::string_view bytes) {
  if (path != path_) {
    forget();
    path_ = path;
  }
  digest_ = digestOf(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  noticed_.clear();
  watch();
}

void FileOnDisk::forget() {
  if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
  if (!watcher_->directories().isEmpty()) watcher_->removePaths(watcher_->directories());
  path_.clear();
  digest_.clear();
  noticed_.clear();
}

bool FileOnDisk::changedSinceKnown() const {
  if (path_.isEmpty()) return false;
  QFile file(path_);
  if (!file.open(QIODevice::ReadOnly)) return false;
  return digestOf(file.readAll()) != digest_;
}

void FileOnDisk::watch() {
  // A file replaced by renaming is a new file: the watch on the old one is gone with it.
  if (!watcher_->files().contains(path_) && QFileInfo::exists(path_)) watcher_->addPath(path_);
  const QString folder = QFileInfo(path_).absolutePath();
  if (!watcher_->directories().contains(folder)) watcher_->addPath(folder);
}

void FileOnDisk::onWatcherSignal() {
  if (path_.isEmpty()) return;
  watch();
  QFile file(path_);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QByteArray now = digestOf(file.readAll());
  // Said once for each new content; a save of this window's own table says nothing.
  if (now == digest_ || now == noticed_) return;
  noticed_ = now;
  emit changedOnDisk();
}

}  // namespace morvalin
