#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "data/picture_view.h"

namespace morvalin {

// Everything the program keeps between runs, each under one key of the user's settings file.
// Reads give the first run's value when nothing is kept.
class Settings {
 public:
  static QString language();  // empty: never chosen
  static void setLanguage(const QString& language);

  // The tables opened or saved last, newest first.
  static QStringList recentFiles();
  static void setRecentFiles(const QStringList& files);

  // Where the file dialogs start: the folder tables were last opened from or saved to, and the
  // one pictures were last saved to.
  static QString tableFolder();
  static void setTableFolder(const QString& folder);
  static QString pictureFolder();
  static void setPictureFolder(const QString& folder);

  static QByteArray windowGeometry();
  static void setWindowGeometry(const QByteArray& geometry);

  static PictureMarks marks();
  static void setMarks(const PictureMarks& marks);
};

}  // namespace morvalin
