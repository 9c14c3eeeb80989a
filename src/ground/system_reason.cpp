/*
 * Turns an errno value into the reason text of a failure message, chosen by whether a file was
 * being read or written. A table pairs each handled error with a Czech text for each access,
 * marked for translation under one of two contexts and translated when looked up. An error with no
 * text for the requested access falls back to the standard library's generic message.
 */
#include "ground/system_reason.h"

#include <QtGlobal>

#include <array>
#include <cerrno>
#include <system_error>

#include "ground/translated_text.h"

namespace morvalin {
namespace {

// A reason without a text of ours for one access is left to the system's words. The system's
// own texts follow the system's language, not the program's.
struct Reason {
  // Each error appears once in the table, so the first entry with a matching error is the only
  // one.
  int error;
  // A null text means no wording of ours for that access.
  const char* reading;
  const char* writing;
};

// These must equal the contexts given to QT_TRANSLATE_NOOP in the table, since trText finds the
// translation by context and source text together.
constexpr const char* kReadingContext = "ReadingReason";
constexpr const char* kWritingContext = "WritingReason";

// QT_TRANSLATE_NOOP only marks the texts for extraction; they stay Czech here until trText
// translates them.
const std::array kReasons = {
    Reason{ENOENT, QT_TRANSLATE_NOOP("ReadingReason", "soubor neexistuje"),
           QT_TRANSLATE_NOOP("WritingReason", "soubor nebo složka neexistuje")},
    Reason{EACCES, QT_TRANSLATE_NOOP("ReadingReason", "chybí oprávnění ke čtení"),
           QT_TRANSLATE_NOOP("WritingReason", "chybí oprávnění")},
    Reason{EPERM, QT_TRANSLATE_NOOP("ReadingReason", "chybí oprávnění ke čtení"),
           QT_TRANSLATE_NOOP("WritingReason", "operace není povolena")},
    Reason{ENOTDIR, QT_TRANSLATE_NOOP("ReadingReason", "část cesty není složka"),
           QT_TRANSLATE_NOOP("WritingReason", "část cesty není složka")},
    Reason{EISDIR, QT_TRANSLATE_NOOP("ReadingReason", "je to složka"),
           QT_TRANSLATE_NOOP("WritingReason", "je to složka")},
    Reason{ENOSPC, nullptr, QT_TRANSLATE_NOOP("WritingReason", "na disku není místo")},
    Reason{EROFS, nullptr, QT_TRANSLATE_NOOP("WritingReason", "disk je jen pro čtení")},
    Reason{EDQUOT, nullptr, QT_TRANSLATE_NOOP("WritingReason", "kvóta disku je vyčerpána")},
    Reason{EIO, nullptr, QT_TRANSLATE_NOOP("WritingReason", "chyba čtení nebo zápisu na disk")},
    Reason{ENAMETOOLONG, nullptr,
           QT_TRANSLATE_NOOP("WritingReason", "název souboru je příliš dlouhý")},
    Reason{ELOOP, nullptr,
           QT_TRANSLATE_NOOP("WritingReason", "příliš mnoho úrovní symbolických odkazů")},
    Reason{EEXIST, nullptr, QT_TRANSLATE_NOOP("WritingReason", "soubor už existuje")},
    Reason{EXDEV, nullptr,
           QT_TRANSLATE_NOOP("WritingReason", "odkaz mezi různými souborovými systémy")},
    Reason{EMFILE, nullptr, QT_TRANSLATE_NOOP("WritingReason", "příliš mnoho otevřených souborů")},
};

}  // namespace

std::string systemReasonText(int error, FileAccess access) {
  // For example, ENOSPC while writing gives the translated "na disku není místo", while ENOSPC
  // while reading has a null text and gets the system's message.
  const bool reading = access == FileAccess::Reading;
  for (const Reason& reason : kReasons) {
    const char* text = reading ? reason.reading : reason.writing;
    if (reason.error == error && text != nullptr)
      return trText(reading ? kReadingContext : kWritingContext, text);
  }
  // Reached for any error absent from the table, 0 included, or lacking a text for this access.
  return std::generic_category().message(error);
}

}  // namespace morvalin
