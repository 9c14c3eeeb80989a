/*
 * Keeps the program's choices between runs in QSettings, one key each; every read and write opens
 * a fresh QSettings object, so nothing is held here between calls. Most values are a single string
 * or byte array under their key, and the picture marks are three booleans. Recent files are a list
 * whose entries are text when a path survives UTF-8 decoding and raw bytes otherwise, and
 * recentFiles turns both kinds back into path texts.
 */
#include "widgets/settings.h"

#include <QSettings>

#include <string>
#include <string_view>

#include "ground/path_text.h"

namespace morvalin {
namespace {

// The keys as earlier runs wrote them: a changed key would forget what users chose.
const QString kLanguageKey = QStringLiteral("language");
const QString kRecentKey = QStringLiteral("recentFiles");
const QString kTableFolderKey = QStringLiteral("folders/tables");
const QString kPictureFolderKey = QStringLiteral("folders/pictures");
const QString kGeometryKey = QStringLiteral("window/geometry");
const QString kCutScaleKey = QStringLiteral("marks/cutScale");
const QString kGraphDirectionsKey = QStringLiteral("marks/graphDirections");
const QString kColourByValueKey = QStringLiteral("marks/colourByValue");

}  // namespace

QString Settings::language() {
  return QSettings().value(kLanguageKey).toString();
}

void Settings::setLanguage(const QString& language) {
  QSettings().setValue(kLanguageKey, language);
}

// A name that is not UTF-8 is kept as its bytes: the settings file is UTF-8 text, where such a
// name would come back as another.
QStringList Settings::recentFiles() {
  QStringList files;
  for (const QVariant& entry : QSettings().value(kRecentKey).toList()) {
    // An entry that setRecentFiles stored as raw bytes comes back as a QByteArray, and pathText
    // turns those bytes back into the program's text for that path.
    if (entry.typeId() == QMetaType::QByteArray) {
      const QByteArray bytes = entry.toByteArray();
      files << pathText(
          std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } else {
      files << entry.toString();
    }
  }
  return files;
}

void Settings::setRecentFiles(const QStringList& files) {
  QVariantList entries;
  for (const QString& file : files) {
    const std::string bytes = pathBytes(file);
    // A name is stored as text only when its bytes, decoded as UTF-8, give the same name back; any
    // other name would change on decoding, so its bytes are stored instead.
    if (QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())) == file)
      entries << file;
    else
      entries << QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
  }
  QSettings().setValue(kRecentKey, entries);
}

QString Settings::tableFolder() {
  return QSettings().value(kTableFolderKey).toString();
}

void Settings::setTableFolder(const QString& folder) {
  QSettings().setValue(kTableFolderKey, folder);
}

QString Settings::pictureFolder() {
  return QSettings().value(kPictureFolderKey).toString();
}

void Settings::setPictureFolder(const QString& folder) {
  QSettings().setValue(kPictureFolderKey, folder);
}

QByteArray Settings::windowGeometry() {
  return QSettings().value(kGeometryKey).toByteArray();
}

void Settings::setWindowGeometry(const QByteArray& geometry) {
  QSettings().setValue(kGeometryKey, geometry);
}

PictureMarks Settings::marks() {
  const QSettings settings;
  PictureMarks marks;
  // Each mark reads false when its key was never written, so a first run starts with all three
  // off.
  marks.cutScale = settings.value(kCutScaleKey, false).toBool();
  marks.graphDirections = settings.value(kGraphDirectionsKey, false).toBool();
  marks.colourByValue = settings.value(kColourByValueKey, false).toBool();
  return marks;
}

void Settings::setMarks(const PictureMarks& marks) {
  QSettings settings;
  settings.setValue(kCutScaleKey, marks.cutScale);
  settings.setValue(kGraphDirectionsKey, marks.graphDirections);
  settings.setValue(kColourByValueKey, marks.colourByValue);
}

}  // namespace morvalin
