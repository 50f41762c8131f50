/*
 * Opens an EGL display without a window, makes a desktop or phone context current, and binds a
 * framebuffer backed by one colour renderbuffer. The first step to fail leaves its message in
 * error_, and Ok reports that. Clear and ReadPixels work on whichever framebuffer is bound in the
 * current context, so a test that binds another must bind this one again before using them.
 */
#include "ui/GlContext.h"
#include "testkit/MesaLeaks.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstdlib>

namespace UiTests {

GlContext::GlContext(int width, int height, Api api) : width_(width), height_(height) {
  // Set before EGL starts, so Mesa finds them when it makes the context. The final 0 keeps a value
  // already in the environment.
  setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 0);
  setenv("MESA_GLSL_VERSION_OVERRIDE", "330", 0);
  setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
  EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (!display || !eglInitialize(display, nullptr, nullptr)) {
    error_ = "no EGL display";
    return;
  }
  // Stored as soon as the display is initialised, so the destructor terminates it even if a later
  // step fails.
  display_ = display;
  bool phone = api == Api::Phone;
  // The bound API decides which kind of context eglCreateContext makes, so this has to come first.
  eglBindAPI(phone ? EGL_OPENGL_ES_API : EGL_OPENGL_API);
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                     phone ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config;
  EGLint count = 0;
  const EGLint desktopAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                      EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  const EGLint phoneAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  const EGLint* contextAttributes = phone ? phoneAttributes : desktopAttributes;
  // Each step runs only if the one before it succeeded. The count is tested too, because
  // eglChooseConfig can succeed with no matching configuration.
  if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1 ||
      !(context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes)) ||
      !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
    error_ = phone ? "no GLES 3.0 context" : "no GL 3.3 context";
    return;
  }
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) error_ = "incomplete framebuffer";
}

GlContext::~GlContext() {
  if (!display_) return;
  if (context_) {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
    // A context that is still current is not destroyed until it is released.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
  }
  eglTerminate(display_);
}

void GlContext::Clear(float r, float g, float b, float a) {
  glViewport(0, 0, width_, height_);
  glClearColor(r, g, b, a);
  glClear(GL_COLOR_BUFFER_BIT);
}

std::vector<uint8_t> GlContext::ReadPixels() const {
  std::vector<uint8_t> pixels(size_t(width_) * size_t(height_) * 4);
  // Rows must be tightly packed to fit the vector: at an alignment of 8, a row of 3 pixels would
  // take 16 bytes instead of 12.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

}  // namespace UiTests
