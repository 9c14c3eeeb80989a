#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace morvalin {

// The cells of a spreadsheet's text, one at a time: a row ends at CRLF, LF or a lone CR, a cell
// at the separator (or only at the row's end without one), and a cell may be quoted with '"',
// a quote inside doubled. The empty text after the last line break is no row; a separator
// ending the text leaves one more, empty cell.
class CsvCells {
 public:
  // How far a quote at the start of a cell is trusted.
  enum class Quotes {
    // A table file: the quote always opens a quoted part, whatever follows its closing quote up
    // to the cell's end belongs to the cell, and a quote never closed is an error.
    Always,
    // Pasted text: the quote opens one only where its closing quote ends the cell; otherwise the
    // cell is taken as it stands, quote and all.
    WhenClosedAtCellEnd,
  };

  struct Cell {
    std::string_view raw;    // between the quotes (still doubled) or the whole unquoted cell
    std::string_view after;  // what follows the closing quote, up to the cell's end
    bool quoted = false;
    bool endsRow = false;
  };

  enum class Status { Cell, End, UnclosedQuote };

  CsvCells(std::string_view text, std::optional<char> separator, Quotes quotes,
           std::size_t start = 0, int line = 1)
      : text_(text), separator_(separator), quotes_(quotes), pos_(start), line_(line) {}

  // The next cell; End only where a row would start.
  Status next(Cell& cell) {
    if (!insideRow_ && pos_ >= text_.size()) return Status::End;
    insideRow_ = true;
    cell = Cell{};
    if (pos_ < text_.size() && text_[pos_] == '"') {
      const std::optional<std::size_t> close = closingQuote(pos_);
      if (close && (quotes_ == Quotes::Always || endsCell(*close + 1))) {
        countLineEnds(pos_ + 1, *close);
        cell.raw = text_.substr(pos_ + 1, *close - pos_ - 1);
        cell.quoted = true;
        pos_ = *close + 1;
      } else if (quotes_ == Quotes::Always) {
        return Status::UnclosedQuote;
      }
    }
    std::size_t end = pos_;
    while (!endsCell(end)) ++end;
    (cell.quoted ? cell.after : cell.raw) = text_.substr(pos_, end - pos_);
    pos_ = end;
    if (pos_ < text_.size() && isSeparator(text_[pos_])) {
      ++pos_;
      return Status::Cell;
    }
    cell.endsRow = true;
    insideRow_ = false;
    if (pos_ < text_.size()) {
      pos_ += text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n' ? 2 : 1;
      ++line_;
    }
    return Status::Cell;
  }

  // The line the next cell starts on, counted as the constructor's `line` was.
  int line() const { return line_; }

  // A quoted cell's text: its doubled quotes single.
  static std::string unquoted(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
      out += raw[i];
      if (raw[i] == '"') ++i;  // the second of a doubled quote
    }
    return out;
  }

 private:
  bool isSeparator(char c) const { return separator_ && c == *separator_; }

  bool endsCell(std::size_t i) const {
    return i >= text_.size() || text_[i] == '\r' || text_[i] == '\n' || isSeparator(text_[i]);
  }

  // The first quote after `open` that is not doubled. A cell starting inside the stretch one
  // scan covers can start only with a doubled quote, whose own scan stops right after it: the
  // scans stay linear in total.
  std::optional<std::size_t> closingQuote(std::size_t open) const {
    for (std::size_t i = open + 1;;) {
      const std::size_t quote = text_.find('"', i);
      if (quote == std::string_view::npos) return std::nullopt;
      if (quote + 1 < text_.size() && text_[quote + 1] == '"') {
        i = quote + 2;
        continue;
      }
      return quote;
    }
  }

  void countLineEnds(std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      if (text_[i] == '\r' || (text_[i] == '\n' && text_[i - 1] != '\r')) ++line_;
    }
  }

  std::string_view text_;
  std::optional<char> separator_;
  Quotes quotes_;
  std::size_t pos_;
  int line_;
  bool insideRow_ = false;
};

// A cell as a file writes it: as it stands, or quoted with its quotes doubled when it holds any
// of `special` (the separator, '"', CR and LF at least).
inline void appendCsvCell(std::string& out, std::string_view text, std::string_view special) {
  if (text.find_first_of(special) == std::string_view::npos) {
    out += text;
    return;
  }
  out += '"';
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace morvalin
