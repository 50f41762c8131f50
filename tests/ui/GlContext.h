// A GL 3.3 core or GLES 3.0 context without a window (EGL surfaceless) drawing into an
// offscreen colour buffer, for tests that look at pixels. Mesa is held to those versions,
// so a call they lack fails here as it would on a phone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace UiTests {

class GlContext {
 public:
  enum class Api { Desktop, Phone };
  GlContext(int width, int height, Api api = Api::Desktop);
  ~GlContext();
  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  void Clear(float r, float g, float b, float a);
  // RGBA rows from the bottom up.
  std::vector<uint8_t> ReadPixels() const;

 private:
  int width_, height_;
  std::string error_;
  void* display_ = nullptr;
  void* context_ = nullptr;
  unsigned framebuffer_ = 0, colour_ = 0;
};

}  // namespace UiTests
