#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace morvalin {

// The kinds of file the pictures go out as: three picture formats and the one-page PDF report.
enum class PictureFormat { Jpeg, Png, Svg, Pdf };

// The suffix of the files written in a format, without the dot ("jpg", "png", "svg", "pdf"); the
// command line names the formats by it too.
std::string pictureSuffix(PictureFormat format);

// The format's name as lists show it: "JPEG", "PNG", "SVG", "PDF".
std::string pictureFormatName(PictureFormat format);

// The format whose suffix is `suffix` exactly, as the command line takes it.
std::optional<PictureFormat> formatWithSuffix(std::string_view suffix);

// The picture format a file name's extension names (.jpg, .jpeg, .jpe, .png, .svg in any case),
// so that a file never holds another format than its name says; `chosen` for any other name. A
// picture never becomes a report, so .pdf is "any other name" here.
PictureFormat formatForPath(const std::string& path, PictureFormat chosen);

// The save dialog's filter for the format, in the program's language: "Obrázky PNG (*.png)".
QString pictureFilter(PictureFormat format);

}  // namespace morvalin
