// A GLSL program built from one source for both targets: the version line and precision
// block are chosen for OpenGL 3.3 core or GLES 3.0, the body is the same.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/Gl.h"

namespace Engine {

// Whether a GL context (SDL's or a bare EGL one) is current on this thread.
bool GlContextIsCurrent();

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  // Compiles and links; false with `error` holding the driver's log and which stage failed.
  bool Build(bool gles, const char* name, const std::string& vertex, const std::string& fragment, std::string& error);
  GLuint Id() const { return id_; }
  // A uniform's location, looked up once per name: drivers search names slowly.
  GLint Uniform(const char* name);
  // Has the program read the uniform block `name` from `binding` (a block it lacks is skipped).
  void BindBlock(const char* name, GLuint binding);

 private:
  GLuint id_ = 0;
  // Keyed by the literal's address: a name spelt in two places only costs a second entry.
  std::unordered_map<const char*, GLint> locations_;
};

}  // namespace Engine
