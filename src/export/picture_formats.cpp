/*
 * Keeps one table of the four formats, holding each one's list name, file suffix, extra extensions
 * and save-dialog filter, and answers every lookup from it. Lookups go by format, by exact suffix,
 * or by a path's extension. The filters are marked with QT_TRANSLATE_NOOP so the translation tools
 * collect them, and they are translated only when pictureFilter asks for one.
 */
#include "export/picture_formats.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace morvalin {
namespace {

struct FormatEntry {
  PictureFormat format;
  std::string_view name;
  std::string_view suffix;
  // Further extensions that name the format in a typed file name.
  std::array<std::string_view, 2> alsoNamedBy;
  const char* filter;  // translated in the context "PictureFormats"
};

constexpr std::array kFormats = {
    FormatEntry{PictureFormat::Jpeg,
                "JPEG",
                "jpg",
                {"jpeg", "jpe"},
                QT_TRANSLATE_NOOP("PictureFormats", "Obrázky JPEG (*.jpg)")},
    FormatEntry{PictureFormat::Png,
                "PNG",
                "png",
                {},
                QT_TRANSLATE_NOOP("PictureFormats", "Obrázky PNG (*.png)")},
    FormatEntry{PictureFormat::Svg,
                "SVG",
                "svg",
                {},
                QT_TRANSLATE_NOOP("PictureFormats", "Obrázky SVG (*.svg)")},
    FormatEntry{PictureFormat::Pdf,
                "PDF",
                "pdf",
                {},
                QT_TRANSLATE_NOOP("PictureFormats", "Dokumenty PDF (*.pdf)")},
};

// Each of the four formats has exactly one entry, so the search always finds one and the
// dereference has a target.
const FormatEntry& entryOf(PictureFormat format) {
  return *std::find_if(kFormats.begin(), kFormats.end(),
                       [format](const FormatEntry& entry) { return entry.format == format; });
}

}  // namespace

std::string pictureSuffix(PictureFormat format) {
  return std::string(entryOf(format).suffix);
}

std::string pictureFormatName(PictureFormat format) {
  return std::string(entryOf(format).name);
}

// The match is exact and case-sensitive and ignores the extra extensions. For example, "jpg" gives
// JPEG, "jpeg" gives nullopt and "pdf" gives PDF.
std::optional<PictureFormat> formatWithSuffix(std::string_view suffix) {
  for (const FormatEntry& entry : kFormats) {
    if (entry.suffix == suffix) return entry.format;
  }
  return std::nullopt;
}

// Only the part after the last '/' is searched for a dot, so "out.v2/graf" has no extension and
// keeps `chosen`.
PictureFormat formatForPath(const std::string& path, PictureFormat chosen) {
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return chosen;
  std::string extension = name.substr(dot + 1);
  for (char& c : extension) {
    // Lowercases only ASCII letters, so "Graf.JPEG" becomes "jpeg" and matches JPEG through
    // alsoNamedBy.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  // A trailing dot leaves an empty extension. Returning here also keeps it from matching the empty
  // alsoNamedBy slots of PNG, SVG and PDF.
  if (extension.empty()) return chosen;
  for (const FormatEntry& entry : kFormats) {
    // A ".pdf" name skips the PDF entry and falls through to `chosen`.
    if (entry.format == PictureFormat::Pdf) continue;
    if (entry.suffix == extension || entry.alsoNamedBy[0] == extension ||
        entry.alsoNamedBy[1] == extension)
      return entry.format;
  }
  return chosen;
}

QString pictureFilter(PictureFormat format) {
  return QCoreApplication::translate("PictureFormats", entryOf(format).filter);
}

}  // namespace morvalin
