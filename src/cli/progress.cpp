/*
 * Shows a one-line progress bar on standard error and writes the failure lines of a batch run.
 * fail clears the bar, writes its line and draws the bar again once any file is done; advance
 * counts a file and redraws. barDrawn_ and barLength_ remember what is on screen so that clearBar
 * can erase it, either with the erase-to-end escape or, when TERM is unset, empty or "dumb", by
 * overwriting it with blanks. finish clears the bar at the end.
 */
#include "cli/progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "ground/utf8.h"

namespace morvalin::cli {
namespace {

constexpr std::size_t kBarCells = 30;
constexpr std::size_t kFallbackColumns = 80;

// A failing ioctl, such as when standard error is no terminal, or a reported width of zero falls
// back to 80 columns.
std::size_t terminalColumns() {
  winsize size{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return kFallbackColumns;
}

bool knowsNoEscapes() {
  const char* term = std::getenv("TERM");
  return term == nullptr || *term == '\0' || std::string_view(term) == "dumb";
}

// Flushed after every write so that each redraw shows at once.
void put(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

Progress::Progress(std::size_t total, bool barShown)
    : total_(total), barShown_(barShown), plainTerminal_(knowsNoEscapes()) {}

void Progress::fail(const std::string& file, const std::string& reason) {
  clearBar();
  std::string line = "morvalin-render: ";
  line += shownName(file);
  line += ": ";
  line += reason;
  line += '\n';
  put(line);
  if (barShown_ && done_ > 0) drawBar(lastFile_);
}

void Progress::advance(const std::string& file) {
  ++done_;
  lastFile_ = shownName(file);
  if (barShown_) drawBar(lastFile_);
}

void Progress::finish() {
  clearBar();
}

void Progress::clearBar() {
  if (!barDrawn_) return;
  if (plainTerminal_) {
    // Example: a 50-column bar becomes \r, 50 blanks and \r, leaving the cursor at the start of an
    // empty line.
    std::string blanks(barLength_ + 2, ' ');
    blanks.front() = '\r';
    blanks.back() = '\r';
    put(blanks);
  } else {
    put("\r\033[K");
  }
  barDrawn_ = false;
}

void Progress::drawBar(const std::string& file) {
  // Example: 7 of 20 files done fills 7*30/20 = 10 cells; an empty batch shows the bar full.
  const std::size_t filled = total_ == 0 ? kBarCells : done_ * kBarCells / total_;
  std::string line = "\r\033[K[";
  const std::size_t escapes = 3;  // the bytes of "\033[K", which take no column
  line.append(filled, '#');
  line.append(kBarCells - filled, ' ');
  line += "] ";
  line += std::to_string(done_);
  line += '/';
  line += std::to_string(total_);
  line += ' ';
  // The name is cut to what fits, so that the line never wraps and \r returns to its start.
  const std::size_t used = line.size() - 1 - escapes;
  const std::size_t columns = terminalColumns();
  // One column is kept free, so the name gets at most columns - used - 1 bytes and the cursor
  // never reaches the edge.
  if (columns > used + 1) {
    std::size_t length = std::min(file.size(), columns - used - 1);
    // Not inside a UTF-8 character.
    while (length < file.size() && length > 0 &&
           (static_cast<unsigned char>(file[length]) & 0xC0) == 0x80)
      --length;
    line.append(file, 0, length);
  }
  if (plainTerminal_) {
    // The escape bytes right after \r are removed for terminals that cannot interpret them.
    line.erase(1, escapes);
    // Blanks over what a longer bar before left.
    const std::size_t length = line.size() - 1;
    if (barDrawn_ && barLength_ > length) line.append(barLength_ - length, ' ');
  }
  put(line);
  // Kept in printed columns, without the \r and the escapes, so that clearBar and the next plain
  // redraw know how much to blank.
  barLength_ = line.size() - 1 - (plainTerminal_ ? 0 : escapes);
  barDrawn_ = true;
}

}  // namespace morvalin::cli
