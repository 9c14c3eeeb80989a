#include "export/file_writer.h"

#include <QSaveFile>
#include <QString>

#include "platform/error.h"

namespace morvalin {

void writeFileReplacing(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
  // QSaveFile writes to a temporary file beside the target and renames it over the target on
  // commit, so a failure at any point leaves the old file as it was.
  QSaveFile file(QString::fromStdString(fileName));
  // Without a temporary file (a write-protected folder) QSaveFile would otherwise truncate the
  // target and write it in place: exactly the damage this routine exists to prevent.
  file.setDirectWriteFallback(false);
  // Unbuffered: Qt 6.4 loses the error of a buffered rest that fails to flush at commit and
  // then commits the cut-off file. Written directly, every shortfall reaches the loop below.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    throw Error("Cannot create file " + fileName);
  }

  // A short write sets no error; writing the rest again reaches the failure and its reason
  // (for a full disk, "No space left on device").
  const char* data = reinterpret_cast<const char*>(bytes.data());
  qint64 left = static_cast<qint64>(bytes.size());
  while (left > 0) {
    const qint64 written = file.write(data, left);
    if (written <= 0) {
      const std::string reason = file.errorString().toStdString();
      // Abandoned, the temporary file is discarded when `file` goes out of scope.
      file.cancelWriting();
      throw Error("Cannot write file " + fileName + ": " + reason);
    }
    data += written;
    left -= written;
  }
  // The commit syncs and renames; when that fails, it removes the temporary file itself.
  if (!file.commit()) {
    throw Error("Cannot write file " + fileName + ": " + file.errorString().toStdString());
  }
}

}  // namespace morvalin
