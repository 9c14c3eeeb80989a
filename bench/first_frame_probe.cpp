// Preloaded into a program under measurement: at the first buffer swap of any window, which is
// the first frame that reaches the screen, it waits until the X server has the frame, reports
// the time, the window's size and the peak resident memory so far, and ends the program.
//
// Report, one line on the descriptor named by MORVALIN_PROBE_FD:
//   <CLOCK_MONOTONIC nanoseconds> <width> <height> <VmHWM kB>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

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

}  // namespace

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
  using Swap = void (*)(Display*, GLXDrawable);
  static const Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
  real(display, drawable);
  XSync(display, False);  // the frame is on the server, not only queued

  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const char* fdText = std::getenv("MORVALIN_PROBE_FD");
  if (fdText == nullptr) return;  // not under the harness: behave as the library does

  Window root = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  XGetGeometry(display, drawable, &root, &x, &y, &width, &height, &border, &depth);

  char report[128];
  const int length = std::snprintf(report, sizeof report, "%lld %u %u %ld\n",
                                   static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                                   width, height, peakResidentKb());
  const int fd = std::atoi(fdText);
  if (write(fd, report, static_cast<std::size_t>(length)) != length) _exit(3);
  _exit(0);
}
