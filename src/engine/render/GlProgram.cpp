/*
 * Compiles and links GLSL programs, and tells whether a GL context is current. Build puts the
 * target's header before each stage's body, compiles the vertex stage and then the fragment stage,
 * and links them into id_, which Uniform, BindBlock and the destructor then use. Uniform and
 * BindBlock need a linked program, so Build comes first and must have returned true. The
 * destructor asks GlContextIsCurrent before it touches GL, since a program may be destroyed after
 * its context.
 */
#include "engine/render/GlProgram.h"

#ifndef __EMSCRIPTEN__
#include <epoxy/egl.h>
#include <link.h>
#endif

#include <atomic>
#include <cstring>
#include <vector>

#include "engine/window/SdlLibrary.h"

namespace Engine {

namespace {

#ifndef __EMSCRIPTEN__
// Whether EGL is loaded, without loading it (asking epoxy would, and dlopen's RTLD_NOLOAD
// still opens the file to compare it): once loaded it stays.
bool EglLoaded() {
  static std::atomic<bool> loaded{false};
  // Only a found library is remembered: while the answer is no, each call walks the loaded objects
  // again, so an EGL loaded later is still noticed.
  if (!loaded)
    loaded = dl_iterate_phdr([](dl_phdr_info* info, size_t, void*) { return std::strstr(info->dlpi_name, "/libEGL.so") ? 1 : 0; },
                             nullptr) != 0;
  return loaded;
}
#endif

std::string Header(bool gles) {
  return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
                "precision highp sampler2DShadow;\nprecision highp samplerCubeShadow;\nprecision highp usampler2D;\n"
              : "#version 330 core\n";
}

// Returns 0 on failure, with the driver's message in log and the shader already deleted. The log
// buffer holds at least one zero byte, so an empty log still reads as a string.
GLuint Compile(GLenum stage, const std::string& source, std::string& log) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> text2(size_t(std::max(length, 1)));
  glGetShaderInfoLog(shader, length, nullptr, text2.data());
  log = text2.data();
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GLint GlProgram::Uniform(const char* name) {
  auto [it, added] = locations_.try_emplace(name, -1);
  // A name the program lacks is stored as -1 too, and GL ignores uniform calls on location -1.
  if (added) it->second = glGetUniformLocation(id_, name);
  return it->second;
}

void GlProgram::BindBlock(const char* name, GLuint binding) {
  GLuint index = glGetUniformBlockIndex(id_, name);
  if (index != GL_INVALID_INDEX) glUniformBlockBinding(id_, index, binding);
}

bool GlContextIsCurrent() {
  if (SdlLibrary::IsLoaded() && SdlLibrary::Get()->SDL_GL_GetCurrentContext()) return true;
#ifdef __EMSCRIPTEN__
  return false;
#else
  // Or a context made through EGL by hand (the UI tests make one).
  return EglLoaded() && eglGetCurrentContext() != EGL_NO_CONTEXT;
#endif
}

GlProgram::~GlProgram() {
  // A program outlived by its context went with it.
  if (id_ && GlContextIsCurrent()) glDeleteProgram(id_);
}

bool GlProgram::Build(bool gles, const char* name, const std::string& vertex, const std::string& fragment,
                      std::string& error) {
  std::string log;
  GLuint vs = Compile(GL_VERTEX_SHADER, Header(gles) + vertex, log);
  if (!vs) return error = std::string(name) + " vertex shader: " + log, false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, Header(gles) + fragment, log);
  if (!fs) {
    glDeleteShader(vs);
    return error = std::string(name) + " fragment shader: " + log, false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are only marked for deletion here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok) return true;
  char text[2048] = {};
  glGetProgramInfoLog(id_, sizeof text, nullptr, text);
  error = std::string(name) + " link: " + text;
  return false;
}

}  // namespace Engine
