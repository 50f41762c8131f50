#include "engine/render/GlCalls.h"

#ifdef __EMSCRIPTEN__

namespace Engine::GlCalls {

// WebGL's functions are linked in, with no pointer to stand in front of: the web build
// counts no calls.
void Install() {}
uint64_t Count() { return 0; }

}  // namespace Engine::GlCalls

#else

#include <epoxy/gl.h>

#include <type_traits>

namespace Engine::GlCalls {

namespace {

uint64_t calls = 0;

// libepoxy's pointer first leads to a stub that finds the function in the driver, writes the
// pointer over with it and calls it; the stub may call through the pointer again. So the
// first call puts the stub back in place for its one call, then takes the found function.
template <auto* Slot, class F>
struct Counted;

template <auto* Slot, class R, class... A>
struct Counted<Slot, R(GLAPIENTRY*)(A...)> {
  static inline R(GLAPIENTRY* real)(A...) = nullptr;
  static inline bool found = false;
  static R GLAPIENTRY Call(A... a) {
    ++calls;
    if (found) return real(a...);
    *Slot = real;
    struct Rewrap {
      ~Rewrap() {
        real = *Slot;
        *Slot = &Call;
        found = true;
      }
    } rewrap;
    return real(a...);
  }
  static void Install() {
    if (*Slot == &Call) return;
    real = *Slot;
    *Slot = &Call;
  }
};

#define GM_COUNTED(name) Counted<&epoxy_##name, decltype(epoxy_##name)>::Install();

}  // namespace

void Install() {
  GM_COUNTED(glActiveTexture) GM_COUNTED(glAttachShader) GM_COUNTED(glBindBuffer) GM_COUNTED(glBindBufferBase)
  GM_COUNTED(glBindBufferRange) GM_COUNTED(glBindFramebuffer) GM_COUNTED(glBindRenderbuffer) GM_COUNTED(glBindTexture)
  GM_COUNTED(glBindVertexArray) GM_COUNTED(glBlendFunc) GM_COUNTED(glBlendFuncSeparate) GM_COUNTED(glBlitFramebuffer)
  GM_COUNTED(glBufferData) GM_COUNTED(glBufferSubData) GM_COUNTED(glClear) GM_COUNTED(glClearColor)
  GM_COUNTED(glCompileShader) GM_COUNTED(glCreateProgram) GM_COUNTED(glCreateShader) GM_COUNTED(glCullFace)
  GM_COUNTED(glDeleteBuffers) GM_COUNTED(glDeleteFramebuffers) GM_COUNTED(glDeleteProgram)
  GM_COUNTED(glDeleteRenderbuffers) GM_COUNTED(glDeleteShader) GM_COUNTED(glDeleteTextures)
  GM_COUNTED(glDeleteVertexArrays) GM_COUNTED(glDepthFunc) GM_COUNTED(glDepthMask) GM_COUNTED(glDisable)
  GM_COUNTED(glDrawArrays) GM_COUNTED(glDrawArraysInstanced) GM_COUNTED(glDrawBuffers) GM_COUNTED(glDrawElements)
  GM_COUNTED(glDrawElementsInstanced) GM_COUNTED(glEnable) GM_COUNTED(glEnableVertexAttribArray)
  GM_COUNTED(glFramebufferRenderbuffer) GM_COUNTED(glFramebufferTexture2D) GM_COUNTED(glFrontFace)
  GM_COUNTED(glGenBuffers) GM_COUNTED(glGenFramebuffers) GM_COUNTED(glGenRenderbuffers) GM_COUNTED(glGenTextures)
  GM_COUNTED(glGenVertexArrays) GM_COUNTED(glGenerateMipmap) GM_COUNTED(glGetIntegerv) GM_COUNTED(glGetProgramInfoLog)
  GM_COUNTED(glGetProgramiv) GM_COUNTED(glGetShaderInfoLog) GM_COUNTED(glGetShaderiv) GM_COUNTED(glGetUniformBlockIndex)
  GM_COUNTED(glGetUniformLocation) GM_COUNTED(glInvalidateFramebuffer) GM_COUNTED(glLinkProgram)
  GM_COUNTED(glPixelStorei) GM_COUNTED(glPolygonOffset) GM_COUNTED(glReadBuffer) GM_COUNTED(glReadPixels)
  GM_COUNTED(glRenderbufferStorageMultisample) GM_COUNTED(glScissor) GM_COUNTED(glShaderSource)
  GM_COUNTED(glTexImage2D) GM_COUNTED(glTexParameteri) GM_COUNTED(glTexSubImage2D) GM_COUNTED(glUniform1f)
  GM_COUNTED(glUniform1i) GM_COUNTED(glUniform2f) GM_COUNTED(glUniform3fv) GM_COUNTED(glUniform4f)
  GM_COUNTED(glUniform4fv) GM_COUNTED(glUniformBlockBinding) GM_COUNTED(glUniformMatrix3fv)
  GM_COUNTED(glUniformMatrix4fv) GM_COUNTED(glUseProgram) GM_COUNTED(glVertexAttribDivisor)
  GM_COUNTED(glVertexAttribPointer) GM_COUNTED(glViewport)
}

uint64_t Count() { return calls; }

}  // namespace Engine::GlCalls

#endif
