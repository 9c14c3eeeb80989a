#pragma once

#include <cstddef>
#include <string>

namespace morvalin::cli {

// What the user sees while files render: each failure as one line on stderr, and, when stderr
// is a terminal, a bar on the last line that the failure lines pass above.
class Progress {
 public:
  Progress(std::size_t total, bool barShown);
  // A file failed: "morvalin-render: <file>: <reason>".
  void fail(const std::string& file, const std::string& reason);
  // A file is done, rendered or failed.
  void advance(const std::string& file);
  // The bar goes; the failure lines stay.
  void finish();

 private:
  void clearBar();
  void drawBar(const std::string& file);

  std::size_t total_, done_ = 0;
  bool barShown_;
  bool barDrawn_ = false;
  // A terminal that knows no escape codes (TERM=dumb, or none named) gets the bar overwritten
  // with blanks instead of erased.
  bool plainTerminal_;
  std::size_t barLength_ = 0;  // bytes of the bar drawn last
  std::string lastFile_;
};

}  // namespace morvalin::cli
