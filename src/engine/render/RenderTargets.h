// The framebuffers of a frame: the scene is drawn at the quality level's render scale and
// multisampling, then brought to the frame target at screen size, which the UI draws over
// and screenshots read. Presenting copies the frame target to the window. Each copy is made
// once: a multisampled scene of the screen's size is resolved straight into the frame
// target, one at another size is resolved and then scaled (GLES cannot scale while
// resolving), and a plain scene of the screen's size is drawn in the frame target itself.
// What a copy leaves behind is invalidated, so a tiled GPU never writes it back to memory.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Gl.h"

namespace Engine {

class RenderTargets {
 public:
  RenderTargets() = default;
  RenderTargets(const RenderTargets&) = delete;
  RenderTargets& operator=(const RenderTargets&) = delete;
  ~RenderTargets() { Free(); }

  // (Re)creates what changed; samples is clamped to what the driver offers.
  void Configure(int width, int height, float renderScale, int samples);
  void BindScene();
  // Resolves and scales the scene into the frame target and leaves that bound.
  void FinishScene();
  void Present();
  // Clears the frame target to black and leaves it bound: a frame without the scene.
  void ClearFrame();
  // The frame target's pixels, RGBA8 rows from the top.
  std::vector<uint8_t> ReadFrame() const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int SceneWidth() const { return sceneWidth_; }
  int SceneHeight() const { return sceneHeight_; }
  int Samples() const { return samples_; }
  // Bytes of GPU memory the targets hold.
  size_t Bytes() const;

 private:
  struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
  };
  static Target Make(int width, int height, int samples, bool depth);
  static void Release(Target& t);
  // Tells the driver the bound read framebuffer's contents are no longer needed.
  void Invalidate(bool depth) const;
  void Free();

  int width_ = 0, height_ = 0, sceneWidth_ = 0, sceneHeight_ = 0, samples_ = -1;
  bool canInvalidate_ = false;
  Target scene_, resolve_, frame_;
};

}  // namespace Engine
