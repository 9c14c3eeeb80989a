#pragma once

// The floors' own drawing: the same work as the program's, done the plainest way with the
// libraries called directly (OpenGL with client arrays, QPainter, libjpeg, POSIX files), and the
// checks that a floor did that work before it is timed. The program's pictures are only read
// here, once, to learn what to draw; nothing of the program runs while a floor is timed.
#include <GL/gl.h>
#include <GL/glext.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <jpeglib.h>

#include "ground/bitmap.h"
#include "ground/canvas.h"
#include "view3d/scene.h"
#include "view3d/surface.h"

namespace morvalin::bench {

// --- proof: the same picture ------------------------------------------------------------------

// How many pixels fall in each colour class (three bits a channel, 512 classes).
class ColourClasses {
 public:
  // `channels` bytes a pixel, red first unless `bgr`.
  ColourClasses(const std::uint8_t* data, int width, int height, std::size_t rowBytes, int channels,
                bool bgr)
      : counts_(512, 0), pixels_(static_cast<long long>(width) * height) {
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* row = data + static_cast<std::size_t>(y) * rowBytes;
      for (int x = 0; x < width; ++x) {
        const std::uint8_t* p = row + static_cast<std::size_t>(x) * channels;
        const int r = bgr ? p[2] : p[0], g = p[1], b = bgr ? p[0] : p[2];
        ++counts_[static_cast<std::size_t>((r >> 5) << 6 | (g >> 5) << 3 | (b >> 5))];
      }
    }
  }
  explicit ColourClasses(const Bitmap& bitmap)
      : ColourClasses(bitmap.bytes().data(), bitmap.width(), bitmap.height(), bitmap.rowBytes(), 3,
                      true) {}

  // The share of pixels that would have to change class for the two pictures to match.
  double differenceFrom(const ColourClasses& other) const {
    if (pixels_ != other.pixels_ || pixels_ == 0) return 1;
    long long moved = 0;
    for (std::size_t i = 0; i < counts_.size(); ++i)
      moved += std::llabs(counts_[i] - other.counts_[i]);
    return static_cast<double>(moved) / 2 / static_cast<double>(pixels_);
  }
  // Classes that hold at least a thousandth of the picture: a picture of one colour has one.
  int classesShown() const {
    int shown = 0;
    for (long long count : counts_) shown += count * 1000 >= pixels_ ? 1 : 0;
    return shown;
  }

 private:
  std::vector<long long> counts_;
  long long pixels_;
};

// Empty when the floor's picture matches ours within `margin` (a share of the pixels), else why
// not.
inline std::string samePicture(const ColourClasses& ours, const ColourClasses& floor,
                               double margin) {
  char why[160];
  if (floor.classesShown() < 2) {
    std::snprintf(why, sizeof why, "its picture has a single colour");
    return why;
  }
  const double difference = ours.differenceFrom(floor);
  if (difference <= margin) return {};
  std::snprintf(why, sizeof why,
                "its picture differs from ours in %.1f %% of the pixels (margin %.1f %%)",
                difference * 100, margin * 100);
  return why;
}

// --- the 3D frame with client arrays -------------------------------------------------------------

using Resolver = std::function<void*(const char*)>;

// The 3D picture as a plain OpenGL program keeps it: every glBegin…glEnd run of the frame as
// positions and colours in one vertex buffer, drawn by glDrawArrays; the state calls between
// them as they are; each label as an image rasterised once. The buffer is filled at the first
// draw and belongs to the context current then.
class PlainFrame {
 public:
  PlainFrame(const GlFrame& frame, const Resolver& resolve) {
    genBuffers_ = reinterpret_cast<PFNGLGENBUFFERSPROC>(resolve("glGenBuffers"));
    bindBuffer_ = reinterpret_cast<PFNGLBINDBUFFERPROC>(resolve("glBindBuffer"));
    bufferData_ = reinterpret_cast<PFNGLBUFFERDATAPROC>(resolve("glBufferData"));
    multiDrawArrays_ = reinterpret_cast<PFNGLMULTIDRAWARRAYSPROC>(resolve("glMultiDrawArrays"));
    deleteBuffers_ = reinterpret_cast<PFNGLDELETEBUFFERSPROC>(resolve("glDeleteBuffers"));
    float colour[4] = {1, 1, 1, 1};
    int labelPoints = 9;
    Batch* open = nullptr;
    for (const GlCommand& c : frame) {
      Step step{c.op};
      std::copy(std::begin(c.f), std::end(c.f), step.f);
      step.e[0] = c.e[0];
      step.e[1] = c.e[1];
      switch (c.op) {
        case GlCommand::Op::Begin:
          // Runs of one mode with nothing between them are one call, as a plain program
          // keeps a mesh: the same primitives, drawn by glMultiDrawArrays.
          if (!steps_.empty() && steps_.back().op == GlCommand::Op::Begin &&
              batches_.back().mode == c.e[0]) {
            open = &batches_.back();
          } else {
            open = &batches_.emplace_back();
            open->mode = c.e[0];
            step.index = static_cast<int>(batches_.size()) - 1;
            steps_.push_back(step);
          }
          open->first.push_back(static_cast<GLint>(open->xyz.size() / 3));
          open->count.push_back(0);
          continue;
        case GlCommand::Op::End:
          open = nullptr;
          continue;
        case GlCommand::Op::Color3:
        case GlCommand::Op::Color4:
          // Every vertex carries its colour; the labels are images with their own.
          colour[0] = c.f[0], colour[1] = c.f[1], colour[2] = c.f[2];
          colour[3] = c.op == GlCommand::Op::Color4 ? c.f[3] : 1;
          continue;
        case GlCommand::Op::Vertex:
          if (open == nullptr) continue;
          open->xyz.insert(open->xyz.end(), c.f, c.f + 3);
          open->rgba.insert(open->rgba.end(), colour, colour + 4);
          ++open->count.back();
          continue;
        case GlCommand::Op::LabelPoints:
          labelPoints = std::max(1, static_cast<int>(std::lround(c.f[0])));
          continue;
        case GlCommand::Op::Label:
          step.index = labelImage(c.text, labelPoints);
          break;
        case GlCommand::Op::Swap:
          continue;
        default:
          break;
      }
      steps_.push_back(step);
    }
  }

  // Goes while the context it was drawn on is current (a batch makes one for each table).
  ~PlainFrame() {
    if (buffer_ != 0 && deleteBuffers_ != nullptr) deleteBuffers_(1, &buffer_);
  }
  PlainFrame(const PlainFrame&) = delete;
  PlainFrame& operator=(const PlainFrame&) = delete;

  // Draws over the framebuffer bound now, width × height pixels.
  void draw(int width, int height) const {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-kFrustumHalfWidth, kFrustumHalfWidth, -kFrustumHalfWidth, kFrustumHalfWidth,
              kFrustumNear, kFrustumFar);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LINE_SMOOTH);
    glLineWidth(1);
    glViewport(0, 0, width, height);
    upload();
    bindBuffer_(GL_ARRAY_BUFFER, buffer_);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    for (const Step& s : steps_) {
      const float* f = s.f;
      switch (s.op) {
        case GlCommand::Op::ClearColor:
          glClearColor(f[0], f[1], f[2], f[3]);
          break;
        case GlCommand::Op::Clear:
          glClear(s.e[0]);
          break;
        case GlCommand::Op::LoadIdentity:
          glLoadIdentity();
          break;
        case GlCommand::Op::Translate:
          glTranslatef(f[0], f[1], f[2]);
          break;
        case GlCommand::Op::Rotate:
          glRotatef(f[0], f[1], f[2], f[3]);
          break;
        case GlCommand::Op::Begin: {
          const Batch& b = batches_[static_cast<std::size_t>(s.index)];
          glVertexPointer(3, GL_FLOAT, 0, reinterpret_cast<const void*>(b.xyzOffset));
          glColorPointer(4, GL_FLOAT, 0, reinterpret_cast<const void*>(b.rgbaOffset));
          multiDrawArrays_(b.mode, b.first.data(), b.count.data(),
                           static_cast<GLsizei>(b.first.size()));
          break;
        }
        case GlCommand::Op::Enable:
          glEnable(s.e[0]);
          break;
        case GlCommand::Op::Disable:
          glDisable(s.e[0]);
          break;
        case GlCommand::Op::BlendFunc:
          glBlendFunc(s.e[0], s.e[1]);
          break;
        case GlCommand::Op::DepthMask:
          glDepthMask(static_cast<GLboolean>(s.e[0]));
          break;
        case GlCommand::Op::LineWidth:
          glLineWidth(f[0]);
          break;
        case GlCommand::Op::Frustum:
          glMatrixMode(GL_PROJECTION);
          glLoadIdentity();
          glFrustum(f[0], f[1], f[2], f[3], kFrustumNear, kFrustumFar);
          glMatrixMode(GL_MODELVIEW);
          break;
        case GlCommand::Op::BeginOverlay: {
          GLint viewport[4];
          glGetIntegerv(GL_VIEWPORT, viewport);
          glPushAttrib(GL_ENABLE_BIT);
          glDisable(GL_DEPTH_TEST);
          glMatrixMode(GL_PROJECTION);
          glPushMatrix();
          glLoadIdentity();
          glOrtho(-std::max(viewport[2], 1), 0, 1, 0, -1, 1);
          glMatrixMode(GL_MODELVIEW);
          glPushMatrix();
          glLoadIdentity();
          break;
        }
        case GlCommand::Op::EndOverlay:
          glMatrixMode(GL_PROJECTION);
          glPopMatrix();
          glMatrixMode(GL_MODELVIEW);
          glPopMatrix();
          glPopAttrib();
          break;
        case GlCommand::Op::Label:
          drawLabel(s);
          break;
        default:
          break;
      }
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    bindBuffer_(GL_ARRAY_BUFFER, 0);
    glFlush();
  }

  long long vertices() const {
    long long n = 0;
    for (const Batch& b : batches_) n += static_cast<long long>(b.xyz.size() / 3);
    return n;
  }
  std::size_t calls() const { return batches_.size(); }
  std::size_t runs() const {
    std::size_t n = 0;
    for (const Batch& b : batches_) n += b.first.size();
    return n;
  }

 private:
  struct Batch {
    GLenum mode = GL_POINTS;
    std::vector<GLfloat> xyz, rgba;
    std::vector<GLint> first;  // of each run, in vertices
    std::vector<GLsizei> count;
    std::size_t xyzOffset = 0, rgbaOffset = 0;  // in the buffer, bytes
  };

  void upload() const {
    if (buffer_ != 0) return;
    std::vector<GLfloat> all;
    for (Batch& b : batches_) {
      b.xyzOffset = all.size() * sizeof(GLfloat);
      all.insert(all.end(), b.xyz.begin(), b.xyz.end());
      b.rgbaOffset = all.size() * sizeof(GLfloat);
      all.insert(all.end(), b.rgba.begin(), b.rgba.end());
    }
    genBuffers_(1, &buffer_);
    bindBuffer_(GL_ARRAY_BUFFER, buffer_);
    bufferData_(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(GLfloat)), all.data(),
                GL_STATIC_DRAW);
  }
  struct Step {
    GlCommand::Op op;
    float f[4] = {0, 0, 0, 0};
    GLenum e[2] = {0, 0};
    int index = -1;  // Begin: the batch; Label: the image
  };
  // Black text whose alpha is the glyphs' coverage, rows from the bottom up as glDrawPixels
  // takes them.
  struct Image {
    int width = 0, height = 0;
    QImage rgba;
  };

  int labelImage(const std::string& text, int points) {
    const auto key = std::make_pair(text, points);
    if (auto found = labelIndex_.find(key); found != labelIndex_.end()) return found->second;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    const QString shown = QString::fromStdString(text);
    const QFontMetrics metrics(font);
    Image image;
    image.width = std::max(1, metrics.horizontalAdvance(shown));
    image.height = std::max(1, metrics.height());
    QImage cell(image.width, image.height, QImage::Format_RGBA8888);
    cell.fill(Qt::transparent);
    {
      QPainter painter(&cell);
      painter.setFont(font);
      painter.setPen(Qt::black);
      painter.drawText(0, metrics.ascent(), shown);
    }
    image.rgba = cell.mirrored(false, true);
    images_.push_back(std::move(image));
    labelIndex_[key] = static_cast<int>(images_.size()) - 1;
    return labelIndex_[key];
  }

  void drawLabel(const Step& s) const {
    const Image& image = images_[static_cast<std::size_t>(s.index)];
    glRasterPos3f(s.f[0], s.f[1], s.f[2]);
    GLint valid = GL_FALSE;
    glGetIntegerv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    if (valid != GL_TRUE) return;
    glBitmap(0, 0, 0, 0, -s.f[3] * static_cast<float>(image.width),
             -0.5f * static_cast<float>(image.height), nullptr);
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glDrawPixels(image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.constBits());
    glPopAttrib();
  }

  mutable std::vector<Batch> batches_;
  std::vector<Step> steps_;
  mutable GLuint buffer_ = 0;
  PFNGLGENBUFFERSPROC genBuffers_ = nullptr;
  PFNGLBINDBUFFERPROC bindBuffer_ = nullptr;
  PFNGLBUFFERDATAPROC bufferData_ = nullptr;
  PFNGLMULTIDRAWARRAYSPROC multiDrawArrays_ = nullptr;
  PFNGLDELETEBUFFERSPROC deleteBuffers_ = nullptr;
  std::vector<Image> images_;
  std::map<std::pair<std::string, int>, int> labelIndex_;
};

// A framebuffer object made once at one size, with `samples` samples a pixel resolved into a
// plain one when more than one; read back as RGBA rows from the bottom up.
class PlainFramebuffer {
 public:
  PlainFramebuffer(const Resolver& resolve, int width, int height, int samples)
      : width_(width), height_(height), samples_(samples) {
    load(resolve, genFramebuffers_, "glGenFramebuffers");
    load(resolve, deleteFramebuffers_, "glDeleteFramebuffers");
    load(resolve, bindFramebuffer_, "glBindFramebuffer");
    load(resolve, framebufferRenderbuffer_, "glFramebufferRenderbuffer");
    load(resolve, genRenderbuffers_, "glGenRenderbuffers");
    load(resolve, deleteRenderbuffers_, "glDeleteRenderbuffers");
    load(resolve, bindRenderbuffer_, "glBindRenderbuffer");
    load(resolve, renderbufferStorageMultisample_, "glRenderbufferStorageMultisample");
    load(resolve, blitFramebuffer_, "glBlitFramebuffer");
    load(resolve, checkFramebufferStatus_, "glCheckFramebufferStatus");
    if (genFramebuffers_ == nullptr || blitFramebuffer_ == nullptr ||
        checkFramebufferStatus_ == nullptr)
      return;
    genRenderbuffers_(3, renderbuffers_);
    genFramebuffers_(2, framebuffers_);
    const GLsizei multi = samples_ > 1 ? samples_ : 0;
    bindRenderbuffer_(GL_RENDERBUFFER, renderbuffers_[0]);
    renderbufferStorageMultisample_(GL_RENDERBUFFER, multi, GL_RGBA8, width, height);
    bindRenderbuffer_(GL_RENDERBUFFER, renderbuffers_[1]);
    renderbufferStorageMultisample_(GL_RENDERBUFFER, multi, GL_DEPTH24_STENCIL8, width, height);
    bindFramebuffer_(GL_FRAMEBUFFER, framebuffers_[0]);
    framebufferRenderbuffer_(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                             renderbuffers_[0]);
    framebufferRenderbuffer_(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                             renderbuffers_[1]);
    bool complete = checkFramebufferStatus_(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (samples_ > 1) {
      bindRenderbuffer_(GL_RENDERBUFFER, renderbuffers_[2]);
      renderbufferStorageMultisample_(GL_RENDERBUFFER, 0, GL_RGBA8, width, height);
      bindFramebuffer_(GL_FRAMEBUFFER, framebuffers_[1]);
      framebufferRenderbuffer_(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                               renderbuffers_[2]);
      complete = complete && checkFramebufferStatus_(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    bindFramebuffer_(GL_FRAMEBUFFER, 0);
    ready_ = complete && glGetError() == GL_NO_ERROR;
  }
  ~PlainFramebuffer() {
    if (deleteFramebuffers_ != nullptr) deleteFramebuffers_(2, framebuffers_);
    if (deleteRenderbuffers_ != nullptr) deleteRenderbuffers_(3, renderbuffers_);
  }
  PlainFramebuffer(const PlainFramebuffer&) = delete;
  PlainFramebuffer& operator=(const PlainFramebuffer&) = delete;

  bool ready() const { return ready_; }
  int width() const { return width_; }
  int height() const { return height_; }

  void bind() { bindFramebuffer_(GL_FRAMEBUFFER, framebuffers_[0]); }

  // Resolves what was drawn (when multisampled) and reads it into `rgba`, the driver's fast
  // path.
  void read(std::vector<std::uint8_t>& rgba) {
    rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
    read(rgba.data());
  }
  // The same into width × height × 4 bytes at `rgba`.
  void read(std::uint8_t* rgba) {
    if (samples_ > 1) {
      bindFramebuffer_(GL_READ_FRAMEBUFFER, framebuffers_[0]);
      bindFramebuffer_(GL_DRAW_FRAMEBUFFER, framebuffers_[1]);
      blitFramebuffer_(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                       GL_NEAREST);
      bindFramebuffer_(GL_READ_FRAMEBUFFER, framebuffers_[1]);
    } else {
      bindFramebuffer_(GL_READ_FRAMEBUFFER, framebuffers_[0]);
    }
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    bindFramebuffer_(GL_FRAMEBUFFER, 0);
  }

 private:
  template <typename Function>
  static void load(const Resolver& resolve, Function& target, const char* name) {
    target = reinterpret_cast<Function>(resolve(name));
  }

  int width_, height_, samples_;
  bool ready_ = false;
  GLuint framebuffers_[2] = {0, 0};
  GLuint renderbuffers_[3] = {0, 0, 0};
  PFNGLGENFRAMEBUFFERSPROC genFramebuffers_ = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers_ = nullptr;
  PFNGLBINDFRAMEBUFFERPROC bindFramebuffer_ = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer_ = nullptr;
  PFNGLGENRENDERBUFFERSPROC genRenderbuffers_ = nullptr;
  PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers_ = nullptr;
  PFNGLBINDRENDERBUFFERPROC bindRenderbuffer_ = nullptr;
  PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC renderbufferStorageMultisample_ = nullptr;
  PFNGLBLITFRAMEBUFFERPROC blitFramebuffer_ = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus_ = nullptr;
};

// Counts the primitives the driver assembles for whatever is drawn between begin() and end():
// the proof that two programs drew the same geometry.
class PrimitiveCounter {
 public:
  explicit PrimitiveCounter(const Resolver& resolve) {
    gen_ = reinterpret_cast<PFNGLGENQUERIESPROC>(resolve("glGenQueries"));
    begin_ = reinterpret_cast<PFNGLBEGINQUERYPROC>(resolve("glBeginQuery"));
    end_ = reinterpret_cast<PFNGLENDQUERYPROC>(resolve("glEndQuery"));
    result_ = reinterpret_cast<PFNGLGETQUERYOBJECTUIVPROC>(resolve("glGetQueryObjectuiv"));
    if (gen_ != nullptr) gen_(1, &query_);
  }
  bool ready() const { return gen_ != nullptr && begin_ != nullptr && end_ != nullptr && result_; }
  void begin() { begin_(GL_PRIMITIVES_GENERATED, query_); }
  GLuint end() {
    end_(GL_PRIMITIVES_GENERATED);
    GLuint count = 0;
    result_(query_, GL_QUERY_RESULT, &count);
    return count;
  }

 private:
  GLuint query_ = 0;
  PFNGLGENQUERIESPROC gen_ = nullptr;
  PFNGLBEGINQUERYPROC begin_ = nullptr;
  PFNGLENDQUERYPROC end_ = nullptr;
  PFNGLGETQUERYOBJECTUIVPROC result_ = nullptr;
};

inline std::string samePrimitives(GLuint ours, GLuint floor) {
  if (ours == floor && floor > 0) return {};
  return "it drew " + std::to_string(floor) + " primitives, ours " + std::to_string(ours);
}

// --- JPEG and the file -------------------------------------------------------------------------

// libjpeg as its manual shows it, quality 90, into memory; rows given in the order `rowAt`
// hands them (an OpenGL read-back is bottom-up: no copy is needed to turn it).
template <typename RowAt>
std::vector<std::uint8_t> plainJpeg(int width, int height, J_COLOR_SPACE space, int components,
                                    RowAt rowAt) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr error;
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = components;
  cinfo.in_color_space = space;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPLE*>(rowAt(static_cast<int>(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<std::uint8_t> bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

// A file written as durably as the program writes its own: a temporary name beside it, fsync,
// rename over the name, fsync of the folder. False when any step failed.
inline bool durableWrite(const std::string& folder, const std::string& name,
                         const std::vector<std::uint8_t>& bytes) {
  const std::string temporary = folder + "/." + name + ".tmp", target = folder + "/" + name;
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ok = fsync(fd) == 0 && ok;
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) {
    unlink(temporary.c_str());
    return false;
  }
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return false;
  ok = fsync(dir) == 0;
  close(dir);
  return ok;
}

// Memory for one picture read back, as a plain program takes it for each picture it saves: not
// cleared, since the read-back fills it.
inline std::unique_ptr<std::uint8_t[]> pictureMemory(int width, int height) {
  return std::unique_ptr<std::uint8_t[]>(
      new std::uint8_t[static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4]);
}

inline std::string sameSize(std::size_t ours, std::size_t floor, double margin) {
  const double ratio = ours > 0 ? static_cast<double>(floor) / static_cast<double>(ours) : 0;
  if (ratio >= 1 - margin && ratio <= 1 + margin) return {};
  return "its file has " + std::to_string(floor) + " bytes, ours " + std::to_string(ours);
}

// The picture of a JPEG file, RGB rows from the top; empty when it cannot be read.
inline std::vector<std::uint8_t> decodedJpeg(const std::string& file, int& width, int& height) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
  std::vector<std::uint8_t> rgb;
  if (bytes.empty()) return rgb;
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr error;
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data(), bytes.size());
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  width = static_cast<int>(cinfo.output_width);
  height = static_cast<int>(cinfo.output_height);
  rgb.resize(static_cast<std::size_t>(width) * height * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = rgb.data() + static_cast<std::size_t>(cinfo.output_scanline) * width * 3;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return rgb;
}

// Empty when the two JPEG files hold the same picture within a hundredth of the pixels and
// their sizes are within 5 %, else why not.
inline std::string sameJpegFiles(const std::string& ours, const std::string& floor) {
  int ow = 0, oh = 0, fw = 0, fh = 0;
  const std::vector<std::uint8_t> a = decodedJpeg(ours, ow, oh), b = decodedJpeg(floor, fw, fh);
  if (a.empty() || b.empty()) return "a file could not be decoded";
  if (ow != fw || oh != fh) return "its picture has another size";
  const std::size_t rowBytes = static_cast<std::size_t>(ow) * 3;
  std::string why =
      morvalin::bench::samePicture(ColourClasses(a.data(), ow, oh, rowBytes, 3, false),
                                   ColourClasses(b.data(), fw, fh, rowBytes, 3, false), 0.01);
  if (!why.empty()) return why;
  std::ifstream oursFile(ours, std::ios::binary | std::ios::ate),
      floorFile(floor, std::ios::binary | std::ios::ate);
  return sameSize(static_cast<std::size_t>(oursFile.tellg()),
                  static_cast<std::size_t>(floorFile.tellg()), 0.05);
}

// --- the cut with QPainter --------------------------------------------------------------------

// The cut's lines, hatching, rectangles and texts as a plain QPainter program draws them:
// without antialiasing for the lines, the texts as QPainter writes them.
class PlainCut {
 public:
  PlainCut(const std::vector<CanvasOp>& ops, int pixelsPerInch) {
    QColor pen(Qt::black), brush(Qt::white);
    int penWidth = 1;
    QFont font;
    QPoint at;
    for (const CanvasOp& op : ops) {
      switch (op.kind) {
        case CanvasOp::Kind::PenColor:
          pen = QColor(op.color.r, op.color.g, op.color.b);
          break;
        case CanvasOp::Kind::PenWidth:
          penWidth = std::max(1, op.x1);
          break;
        case CanvasOp::Kind::BrushColor:
          brush = QColor(op.color.r, op.color.g, op.color.b);
          break;
        case CanvasOp::Kind::Font:
          font = QFont(QString::fromStdString(op.text));
          font.setPixelSize(
              std::max(1, static_cast<int>(std::lround(op.fontSize * pixelsPerInch / 72.0))));
          break;
        case CanvasOp::Kind::Rectangle:
          items_.push_back({Item::Rectangle,
                            pen,
                            brush,
                            1,
                            QPolygon(QRect(op.x1, op.y1, op.x2 - op.x1 - 1, op.y2 - op.y1 - 1)),
                            {},
                            font});
          break;
        case CanvasOp::Kind::MoveTo:
          at = QPoint(op.x1, op.y1);
          break;
        case CanvasOp::Kind::LineTo: {
          // A path goes on as one polyline while its pen stays.
          Item* last = items_.empty() ? nullptr : &items_.back();
          if (last != nullptr && last->kind == Item::Line && last->pen == pen &&
              last->width == penWidth && last->points.back() == at) {
            last->points << QPoint(op.x1, op.y1);
          } else {
            items_.push_back(
                {Item::Line, pen, brush, penWidth, QPolygon({at, QPoint(op.x1, op.y1)}), {}, font});
          }
          at = QPoint(op.x1, op.y1);
          break;
        }
        case CanvasOp::Kind::TextOut:
          items_.push_back({Item::Text, pen, brush, 1, QPolygon({QPoint(op.x1, op.y1)}),
                            QString::fromStdString(op.text), font});
          break;
      }
    }
  }

  void draw(QImage& image) const {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const Item& item : items_) {
      switch (item.kind) {
        case Item::Rectangle:
          painter.setPen(QPen(item.pen, 1));
          painter.setBrush(item.brush);
          painter.drawRect(item.points.boundingRect());
          break;
        case Item::Line:
          painter.setPen(QPen(item.pen, item.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
          painter.drawPolyline(item.points);
          break;
        case Item::Text: {
          painter.setFont(item.font);
          const QFontMetrics metrics = painter.fontMetrics();
          const QPoint corner = item.points.front();
          painter.fillRect(
              QRect(corner, QSize(metrics.horizontalAdvance(item.text), metrics.height())),
              item.brush);
          painter.setPen(Qt::black);  // the canvas writes every text in black
          painter.drawText(corner + QPoint(0, metrics.ascent()), item.text);
          break;
        }
      }
    }
  }

  std::size_t items() const { return items_.size(); }

 private:
  struct Item {
    enum Kind { Rectangle, Line, Text } kind;
    QColor pen, brush;
    int width;
    QPolygon points;
    QString text;
    QFont font;
  };
  std::vector<Item> items_;
};

}  // namespace morvalin::bench
