// Preloaded into a program under measurement: at the first frame that reaches the screen, of
// either kind, it waits until the X server has the frame, reports the time, the size of what was
// drawn on and the peak resident memory so far, and ends the program. A frame is
//   - a buffer swap of an OpenGL window (glXSwapBuffers), or
//   - the toolkit's flush of a raster window: its backing store's image sent to the server,
//     through shared memory (xcb_shm_put_image) or inside the request (xcb_put_image; without
//     shared memory the image goes to a pixmap that is copied to the window right afterwards).
// Outside the harness the hooks only pass the calls on.
//
// Report, one line on the descriptor named by MORVALIN_PROBE_FD:
//   <CLOCK_MONOTONIC nanoseconds> <width> <height> <VmHWM kB>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long peakResidentKb() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return -1;
  char line[256];
  long kb = -1;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::strtol(line + 6, nullptr, 10);
  }
  std::fclose(status);
  return kb;
}

// The descriptor to report on, or -1 when the program was not started by the harness.
int reportFd() {
  const char* text = std::getenv("MORVALIN_PROBE_FD");
  return text == nullptr ? -1 : std::atoi(text);
}

long long monotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

[[noreturn]] void reportAndEnd(int fd, long long atNs, unsigned width, unsigned height) {
  char report[128];
  const int length = std::snprintf(report, sizeof report, "%lld %u %u %ld\n", atNs, width, height,
                                   peakResidentKb());
  if (write(fd, report, static_cast<std::size_t>(length)) != length) _exit(3);
  _exit(0);
}

// After an image was put: one round trip, so that the server has handled every request before
// it, the image among them.
void reportXcbFrame(xcb_connection_t* connection, xcb_drawable_t drawable) {
  const int fd = reportFd();
  if (fd < 0) return;
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  const long long at = monotonicNs();
  unsigned width = 0, height = 0;
  if (xcb_get_geometry_reply_t* geometry =
          xcb_get_geometry_reply(connection, xcb_get_geometry(connection, drawable), nullptr)) {
    width = geometry->width;
    height = geometry->height;
    std::free(geometry);
  }
  reportAndEnd(fd, at, width, height);
}

template <typename Function>
Function realFunction(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
  using Swap = void (*)(Display*, GLXDrawable);
  static const Swap real = realFunction<Swap>("glXSwapBuffers");
  real(display, drawable);
  const int fd = reportFd();
  if (fd < 0) return;
  XSync(display, False);  // the frame is on the server, not only queued
  const long long at = monotonicNs();

  Window root = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  XGetGeometry(display, drawable, &root, &x, &y, &width, &height, &border, &depth);
  reportAndEnd(fd, at, width, height);
}

// The MIT-SHM extension's header comes in a package of its own that the toolkit does not need;
// the one request is declared here as libxcb-shm exports it.
extern "C" xcb_void_cookie_t xcb_shm_put_image(
    xcb_connection_t* c, xcb_drawable_t drawable, xcb_gcontext_t gc, std::uint16_t totalWidth,
    std::uint16_t totalHeight, std::uint16_t srcX, std::uint16_t srcY, std::uint16_t srcWidth,
    std::uint16_t srcHeight, std::int16_t dstX, std::int16_t dstY, std::uint8_t depth,
    std::uint8_t format, std::uint8_t sendEvent, std::uint32_t shmseg, std::uint32_t offset) {
  using Put = xcb_void_cookie_t (*)(
      xcb_connection_t*, xcb_drawable_t, xcb_gcontext_t, std::uint16_t, std::uint16_t,
      std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t, std::int16_t, std::int16_t,
      std::uint8_t, std::uint8_t, std::uint8_t, std::uint32_t, std::uint32_t);
  static const Put real = realFunction<Put>("xcb_shm_put_image");
  const xcb_void_cookie_t cookie =
      real(c, drawable, gc, totalWidth, totalHeight, srcX, srcY, srcWidth, srcHeight, dstX, dstY,
           depth, format, sendEvent, shmseg, offset);
  reportXcbFrame(c, drawable);
  return cookie;
}

extern "C" xcb_void_cookie_t xcb_put_image(xcb_connection_t* c, std::uint8_t format,
                                           xcb_drawable_t drawable, xcb_gcontext_t gc,
                                           std::uint16_t width, std::uint16_t height,
                                           std::int16_t dstX, std::int16_t dstY,
                                           std::uint8_t leftPad, std::uint8_t depth,
                                           std::uint32_t dataLength, const std::uint8_t* data) {
  using Put = xcb_void_cookie_t (*)(xcb_connection_t*, std::uint8_t, xcb_drawable_t, xcb_gcontext_t,
                                    std::uint16_t, std::uint16_t, std::int16_t, std::int16_t,
                                    std::uint8_t, std::uint8_t, std::uint32_t, const std::uint8_t*);
  static const Put real = realFunction<Put>("xcb_put_image");
  const xcb_void_cookie_t cookie =
      real(c, format, drawable, gc, width, height, dstX, dstY, leftPad, depth, dataLength, data);
  reportXcbFrame(c, drawable);
  return cookie;
}
