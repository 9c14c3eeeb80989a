/*
 * Makes an OpenGL context that needs no display and draws graph pictures into it. create checks
 * for Mesa's surfaceless platform, gets and initialises that display, then currentContext binds
 * the OpenGL API and makes a configless compatibility-profile context current with no surface.
 * Each failing step returns a translated Failure that names the call and the EGL error in hex,
 * after undoing the steps already done. render and renderSampled share one lazily made
 * framebuffer, which loads its GL functions through eglGetProcAddress. The destructor frees that
 * framebuffer before releasing the context and the display.
 */
#include "cli/egl_renderer.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <charconv>
#include <string>
#include <string_view>

#include "ground/number_text.h"
#include "ground/translated_text.h"

namespace morvalin::cli {
namespace {

// Names are matched whole between spaces, so a name that is only a prefix of a listed one does not
// match. A null list, as eglQueryString gives on failure, has no extensions.
bool hasExtension(const char* extensions, std::string_view name) {
  if (extensions == nullptr) return false;
  std::string_view list(extensions);
  while (!list.empty()) {
    const std::size_t space = list.find(' ');
    if (list.substr(0, space) == name) return true;
    if (space == std::string_view::npos) break;
    list.remove_prefix(space + 1);
  }
  return false;
}

// eglGetError is read here, so this must be called straight after the failing EGL call, before
// another call resets the error; the code is written in base 16 after the literal "0x".
Failure failure(const char* what) {
  return {fillPieces(trText("Render",
                            "OpenGL without a display is not available: %1 failed (EGL error "
                            "0x%2); Mesa's EGL and its drivers (libegl-mesa0, "
                            "libgl1-mesa-dri) are needed"),
                     {what, integerText(static_cast<unsigned>(eglGetError()), 16)})};
}

// The context on an initialised display, made current.
Result<EGLContext> currentContext(EGLDisplay display) {
  if (!hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_no_config_context"))
    return Failure{trText("Render",
                          "OpenGL without a display is not available: EGL cannot make a context "
                          "without a configuration (EGL_KHR_no_config_context)")};
  if (!eglBindAPI(EGL_OPENGL_API)) return failure("eglBindAPI(EGL_OPENGL_API)");
  const EGLint attributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                               EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
  // EGL_NO_CONFIG_KHR is allowed only because of the extension checked above; with no surface,
  // drawing goes only into framebuffer objects.
  EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
  if (context == EGL_NO_CONTEXT) return failure("eglCreateContext");
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    // The failure is built before the context is destroyed, since eglDestroyContext would replace
    // the error that failure() reads.
    Failure made = failure("eglMakeCurrent");
    eglDestroyContext(display, context);
    return made;
  }
  return context;
}

}  // namespace

Result<std::unique_ptr<EglRenderer>> EglRenderer::create() {
  // Client extensions are queried on EGL_NO_DISPLAY, before any display exists.
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless"))
    return Failure{
        trText("Render",
               "OpenGL without a display is not available: EGL has no surfaceless platform "
               "(EGL_MESA_platform_surfaceless); Mesa's EGL (libegl-mesa0) is needed")};
  EGLDisplay display =
      eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) return failure("eglGetPlatformDisplay");
  if (!eglInitialize(display, nullptr, nullptr)) return failure("eglInitialize");
  const Result<EGLContext> context = currentContext(display);
  if (!context) {
    // The display initialised above is terminated when no context could be made, so a failed
    // create leaves nothing open.
    eglTerminate(display);
    return context.error();
  }
  return std::unique_ptr<EglRenderer>(new EglRenderer(display, *context));
}

EglRenderer::~EglRenderer() {
  // The framebuffer's objects belong to the context: freed while it is still current.
  framebuffer_.reset();
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(display_, context_);
  eglTerminate(display_);
}

Result<Bitmap> EglRenderer::render(const GlFrame& frame, int width, int height) {
  // One sample: the picture is drawn without multisampling.
  return renderSampled(frame, width, height, 1);
}

// One framebuffer for every picture: buffers made anew for each would cost more than drawing
// into them (the rasteriser touches fresh multisample memory page by page).
Result<Bitmap> EglRenderer::renderSampled(const GlFrame& frame, int width, int height,
                                          int samples) {
  if (!framebuffer_) {
    framebuffer_ = std::make_unique<OffscreenFramebuffer>(
        [](const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); });
  }
  if (const Result<void> drawn = framebuffer_->draw(frame, width, height, samples); !drawn)
    return drawn.error();
  return framebuffer_->read();
}

}  // namespace morvalin::cli
