#pragma once

#include <cstdint>
#include <vector>

namespace morvalin {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A 24-bit picture: rows from the top down, each pixel blue, green, red, rows packed without
// padding. This byte order is what the JPEG encoder and the screen image both take directly.
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height);  // filled black

  void resize(int width, int height);  // contents become black
  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }

  std::uint8_t* scanLine(int y) { return bytes_.data() + static_cast<std::size_t>(y) * rowBytes(); }
  const std::uint8_t* scanLine(int y) const {
    return bytes_.data() + static_cast<std::size_t>(y) * rowBytes();
  }
  std::size_t rowBytes() const { return static_cast<std::size_t>(width_) * 3; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t>& bytes() { return bytes_; }

  Rgb pixel(int x, int y) const;
  void setPixel(int x, int y, Rgb c);  // ignores points outside the picture
  void fill(Rgb c);

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace morvalin
