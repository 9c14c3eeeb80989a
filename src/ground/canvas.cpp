#include "ground/canvas.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "ground/utf8.h"

namespace morvalin {

namespace {

// Line positions are computed directly for every pixel; with int end points the products of
// the step formula need more than 64 bits.
__extension__ typedef __int128 Wide;

// Faces are large to open and a picture is redrawn on every paint, so one FreeType library and
// one face per font file live for the whole process. Only the user-interface thread draws text.
class FontCache {
 public:
  static FontCache& instance() {
    static FontCache cache;
    return cache;
  }

  // The face that fontconfig picks for a family name, or null when there is none.
  FT_Face faceFor(const std::string& family) {
    if (!library_) return nullptr;
    auto named = byName_.find(family);
    if (named != byName_.end()) return named->second;
    FT_Face face = nullptr;
    std::pair<std::string, int> file = resolve(family);
    if (!file.first.empty()) {
      auto opened = byFile_.find(file);
      if (opened != byFile_.end()) {
        face = opened->second;
      } else if (FT_New_Face(library_, file.first.c_str(), file.second, &face) == 0) {
        byFile_.emplace(file, face);
      } else {
        face = nullptr;
      }
    }
    byName_.emplace(family, face);
    return face;
  }

  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

 private:
  FontCache() {
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
  }
  ~FontCache() {
    for (auto& entry : byFile_) FT_Done_Face(entry.second);
    if (library_) FT_Done_FreeType(library_);
  }

  static std::pair<std::string, int> resolve(const std::string& family) {
    std::pair<std::string, int> found{std::string(), 0};
    if (!FcInit()) return found;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return found;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match) {
      FcChar8* file = nullptr;
      int index = 0;
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        found.first = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) found.second = index;
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
  }

  FT_Library library_ = nullptr;
  std::map<std::string, FT_Face> byName_;
  std::map<std::pair<std::string, int>, FT_Face> byFile_;
};

// Pixel height of the em square for a size in points; halves go up. Held within a range that
// FreeType can render without absurd glyph bitmaps.
int emPixels(int points, int ppi) {
  const long long scaled = static_cast<long long>(points) * ppi;
  long long px = scaled >= 0 ? (2 * scaled + 72) / 144 : -((-2 * scaled + 71) / 144);
  return static_cast<int>(std::clamp(px, 1LL, 4096LL));
}

// Nearest integer to p / q (q > 0); an exact half goes to the smaller neighbour, so a segment
// drawn in either direction lights the same pixels.
Wide nearestHalfDown(Wide p, Wide q) {
  // ceil((2p - q) / 2q)
  const Wide num = 2 * p - q;
  const Wide den = 2 * q;
  Wide quotient = num / den;
  if (num % den != 0 && num > 0) ++quotient;
  return quotient;
}

CanvasOp makeOp(CanvasOp::Kind kind) {
  CanvasOp op;
  op.kind = kind;
  return op;
}

}  // namespace

struct Canvas::FontFace {
  FT_Face face = nullptr;  // shared, owned by the cache
  int pixels = 0;
  int ascent = 0;
  int descent = 0;

  // The face is shared between sizes, so every use selects this size again.
  bool select() const {
    return face && FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) == 0;
  }
};

Canvas::Canvas(Bitmap& target, int pixelsPerInch)
    : target_(target), ppi_(pixelsPerInch > 0 ? pixelsPerInch : kStandardPixelsPerInch) {}

Canvas::~Canvas() {
  delete face_;
}

void Canvas::setPenColor(Rgb c) {
  pen_ = c;
  CanvasOp op = makeOp(CanvasOp::Kind::PenColor);
  op.color = c;
  ops_.push_back(op);
}

void Canvas::setPenWidth(int pixels) {
  penWidth_ = std::clamp(pixels, 1, 1000);
  CanvasOp op = makeOp(CanvasOp::Kind::PenWidth);
  op.x1 = penWidth_;
  ops_.push_back(op);
}

void Canvas::dot(long long x, long long y) {
  const long long w = penWidth_;
  // Twice the offsets from the dot's centre, so that even widths stay in whole numbers.
  const long long reach = w * w;
  for (long long j = 0; j < w; ++j) {
    const long long py = y - w / 2 + j;
    if (py < 0 || py >= target_.height()) continue;
    const long long dy = 2 * j + 1 - w;
    // The row's pixels form one run, symmetric about the centre.
    long long i = 0;
    while (i < w / 2 && (2 * i + 1 - w) * (2 * i + 1 - w) + dy * dy > reach) ++i;
    const long long left = std::max(x - w / 2 + i, 0LL);
    const long long right = std::min(x - w / 2 + (w - 1 - i), target_.width() - 1LL);
    std::uint8_t* p = target_.scanLine(static_cast<int>(py)) + left * 3;
    for (long long px = left; px <= right; ++px, p += 3) {
      p[0] = pen_.b;
      p[1] = pen_.g;
      p[2] = pen_.r;
    }
  }
}

void Canvas::setBrushColor(Rgb c) {
  brush_ = c;
  CanvasOp op = makeOp(CanvasOp::Kind::BrushColor);
  op.color = c;
  ops_.push_back(op);
}

void Canvas::setFont(const std::string& name, int sizeInPoints) {
  if (name != fontName_ || sizeInPoints != fontSize_) {
    delete face_;
    face_ = nullptr;
  }
  fontName_ = name;
  fontSize_ = sizeInPoints;
  CanvasOp op = makeOp(CanvasOp::Kind::Font);
  op.text = name;
  op.fontSize = sizeInPoints;
  ops_.push_back(op);
}

Canvas::FontFace& Canvas::face() {
  if (!face_) {
    auto* f = new FontFace;
    f->face = FontCache::instance().faceFor(fontName_);
    f->pixels = emPixels(fontSize_, ppi_);
    if (f->select()) {
      f->ascent = static_cast<int>((f->face->size->metrics.ascender + 63) >> 6);
      f->descent = static_cast<int>((-f->face->size->metrics.descender + 63) >> 6);
    } else {
      f->face = nullptr;
    }
    face_ = f;
  }
  return *face_;
}

void Canvas::rectangle(int x1, int y1, int x2, int y2) {
  CanvasOp op = makeOp(CanvasOp::Kind::Rectangle);
  op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
  ops_.push_back(op);

  long long left = std::min(x1, x2), right = std::max(x1, x2);
  long long top = std::min(y1, y2), bottom = std::max(y1, y2);
  if (left == right || top == bottom) return;
  const long long cl = std::max(left, 0LL), cr = std::min<long long>(right, target_.width());
  const long long ct = std::max(top, 0LL), cb = std::min<long long>(bottom, target_.height());
  // Straight into the rows: the area is clipped already, and a call per pixel made filling a
  // large picture many times slower than the buffer allows.
  for (long long y = ct; y < cb; ++y) {
    std::uint8_t* p = target_.scanLine(static_cast<int>(y)) + cl * 3;
    const bool edgeRow = y == top || y == bottom - 1;
    for (long long x = cl; x < cr; ++x, p += 3) {
      const Rgb& c = edgeRow || x == left || x == right - 1 ? pen_ : brush_;
      p[0] = c.b;
      p[1] = c.g;
      p[2] = c.r;
    }
  }
}

void Canvas::moveTo(int x, int y) {
  CanvasOp op = makeOp(CanvasOp::Kind::MoveTo);
  op.x1 = x, op.y1 = y;
  ops_.push_back(op);
  curX_ = x;
  curY_ = y;
}

void Canvas::lineTo(int x, int y) {
  CanvasOp op = makeOp(CanvasOp::Kind::LineTo);
  op.x1 = x, op.y1 = y;
  ops_.push_back(op);

  const long long dx = static_cast<long long>(x) - curX_;
  const long long dy = static_cast<long long>(y) - curY_;
  if (penWidth_ > 1) {
    // As a thin line, a line to the current point paints nothing.
    if (dx != 0 || dy != 0) thickLine(dx, dy);
    curX_ = x;
    curY_ = y;
    return;
  }
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const long long major0 = xMajor ? curX_ : curY_;
  const long long minor0 = xMajor ? curY_ : curX_;
  const long long dMajor = xMajor ? dx : dy;
  const long long dMinor = xMajor ? dy : dx;
  const long long steps = dMajor < 0 ? -dMajor : dMajor;  // the end pixel is left out
  const long long dir = dMajor < 0 ? -1 : 1;
  const long long majorSize = xMajor ? target_.width() : target_.height();
  const long long minorSize = xMajor ? target_.height() : target_.width();

  // Only the steps whose major coordinate falls inside the picture are visited.
  long long first = 0, last = steps - 1;
  if (dir > 0) {
    first = std::max(first, -major0);
    last = std::min(last, majorSize - 1 - major0);
  } else {
    first = std::max(first, major0 - (majorSize - 1));
    last = std::min(last, major0);
  }
  for (long long i = first; i <= last; ++i) {
    const Wide offset = steps == 0 ? 0 : nearestHalfDown(static_cast<Wide>(i) * dMinor, steps);
    const Wide minor = minor0 + offset;
    if (minor < 0 || minor >= minorSize) continue;
    const int major = static_cast<int>(major0 + dir * i);
    if (xMajor) {
      target_.setPixel(major, static_cast<int>(minor), pen_);
    } else {
      target_.setPixel(static_cast<int>(minor), major, pen_);
    }
  }
  curX_ = x;
  curY_ = y;
}

void Canvas::thickLine(long long dx, long long dy) {
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const long long major0 = xMajor ? curX_ : curY_;
  const long long minor0 = xMajor ? curY_ : curX_;
  const long long dMajor = xMajor ? dx : dy;
  const long long dMinor = xMajor ? dy : dx;
  const long long steps = dMajor < 0 ? -dMajor : dMajor;
  const long long dir = dMajor < 0 ? -1 : 1;
  const long long majorSize = xMajor ? target_.width() : target_.height();
  const long long minorSize = xMajor ? target_.height() : target_.width();
  // Dots centred up to a pen's width outside the picture still reach into it.
  const long long w = penWidth_;
  long long first = 0, last = steps;
  if (dir > 0) {
    first = std::max(first, -w - major0);
    last = std::min(last, majorSize + w - major0);
  } else {
    first = std::max(first, major0 - (majorSize + w));
    last = std::min(last, major0 + w);
  }
  for (long long i = first; i <= last; ++i) {
    const Wide offset = steps == 0 ? 0 : nearestHalfDown(static_cast<Wide>(i) * dMinor, steps);
    const Wide minor = minor0 + offset;
    if (minor < -w || minor >= minorSize + w) continue;
    const long long major = major0 + dir * i;
    if (xMajor) {
      dot(major, static_cast<long long>(minor));
    } else {
      dot(static_cast<long long>(minor), major);
    }
  }
}

int Canvas::textWidth(const std::string& utf8) {
  FontFace& f = face();
  if (!f.select()) return 0;
  long long width = 0;
  for (char32_t cp : decodeUtf8(utf8)) {
    const FT_UInt glyph = FT_Get_Char_Index(f.face, cp);
    if (FT_Load_Glyph(f.face, glyph, FT_LOAD_DEFAULT) != 0) continue;
    width += (f.face->glyph->advance.x + 32) >> 6;
  }
  return static_cast<int>(std::min<long long>(width, 0x3FFFFFFF));
}

int Canvas::textHeight(const std::string&) {
  const FontFace& f = face();
  return f.face ? f.ascent + f.descent : 0;
}

int Canvas::textAscent() {
  const FontFace& f = face();
  return f.face ? f.ascent : 0;
}

int Canvas::fontPixels() {
  return face().pixels;
}

std::string Canvas::fontFaceFamily() {
  const FontFace& f = face();
  return f.face && f.face->family_name ? std::string(f.face->family_name) : std::string();
}

void Canvas::textOut(int x, int y, const std::string& utf8) {
  CanvasOp op = makeOp(CanvasOp::Kind::TextOut);
  op.x1 = x, op.y1 = y;
  op.text = utf8;
  ops_.push_back(op);

  FontFace& f = face();
  if (!f.face) return;
  const int width = textWidth(utf8);
  const int height = f.ascent + f.descent;
  const long long W = target_.width(), H = target_.height();

  // Opaque cell first, then the glyphs blended over it.
  const long long cl = std::max<long long>(x, 0), cr = std::min<long long>(0LL + x + width, W);
  const long long ct = std::max<long long>(y, 0), cb = std::min<long long>(0LL + y + height, H);
  for (long long py = ct; py < cb; ++py)
    for (long long px = cl; px < cr; ++px)
      target_.setPixel(static_cast<int>(px), static_cast<int>(py), brush_);

  if (!f.select()) return;
  long long penX = x;
  const long long baseline = static_cast<long long>(y) + f.ascent;
  for (char32_t cp : decodeUtf8(utf8)) {
    if (penX >= W) break;
    const FT_UInt glyph = FT_Get_Char_Index(f.face, cp);
    if (FT_Load_Glyph(f.face, glyph, FT_LOAD_DEFAULT) != 0) continue;
    FT_GlyphSlot slot = f.face->glyph;
    const long long advance = (slot->advance.x + 32) >> 6;
    // A glyph never reaches two em squares beyond its pen position.
    const bool mayShow = penX + advance + 2LL * f.pixels >= 0;
    if (mayShow && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
      const FT_Bitmap& bm = slot->bitmap;
      const long long gx = penX + slot->bitmap_left;
      const long long gy = baseline - slot->bitmap_top;
      for (unsigned row = 0; row < bm.rows; ++row) {
        const long long py = gy + row;
        if (py < 0 || py >= H) continue;
        const unsigned char* src = bm.buffer + static_cast<long long>(row) * bm.pitch;
        for (unsigned col = 0; col < bm.width; ++col) {
          const long long px = gx + col;
          if (px < 0 || px >= W) continue;
          unsigned coverage = 0;
          if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
            coverage = src[col] * 255u / (bm.num_grays > 1 ? bm.num_grays - 1u : 255u);
          } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
            coverage = (src[col >> 3] & (0x80 >> (col & 7))) ? 255u : 0u;
          }
          if (coverage == 0) continue;
          const Rgb under = target_.pixel(static_cast<int>(px), static_cast<int>(py));
          auto mix = [coverage](std::uint8_t back, std::uint8_t fore) {
            return static_cast<std::uint8_t>((fore * coverage + back * (255u - coverage) + 127u) /
                                             255u);
          };
          target_.setPixel(
              static_cast<int>(px), static_cast<int>(py),
              {mix(under.r, fontColor_.r), mix(under.g, fontColor_.g), mix(under.b, fontColor_.b)});
        }
      }
    }
    penX += advance;
  }
}

}  // namespace morvalin
