/*
 * Holds up to three framebuffers backed by renderbuffers and moves the colour image between them
 * with blits. Configure has to run before the rest, as it makes the targets they bind; BindScene
 * and FinishScene then enclose the scene's drawing, and Present comes last because it may discard
 * the frame's contents. An fbo name of 0 marks a target that the current settings do not need, and
 * the other methods choose their path by testing for it.
 */
#include "engine/render/RenderTargets.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Zero samples give plain single-sampled storage. Without depth the name stays 0, which Bytes and
// ClearFrame read as "no depth". The new framebuffer is left bound.
RenderTargets::Target RenderTargets::Make(int width, int height, int samples, bool depth) {
  Target t;
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glGenRenderbuffers(1, &t.color);
  glBindRenderbuffer(GL_RENDERBUFFER, t.color);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
  if (depth) {
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  }
  return t;
}

void RenderTargets::Release(Target& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) glDeleteRenderbuffers(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  // Resetting the names to 0 makes a second Release of the same target do nothing.
  t = {};
}

void RenderTargets::Free() {
  Release(scene_);
  Release(resolve_);
  Release(frame_);
}

void RenderTargets::Configure(int width, int height, float renderScale, int samples) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples = std::clamp(samples, 0, int(maxSamples));
  // A 1920x1080 frame at scale 0.75 gets a 1440x810 scene. The scale is held between 0.1 and 2,
  // and a side never falls below one pixel.
  int sw = std::max(1, int(std::lround(width * std::clamp(renderScale, 0.1f, 2.0f))));
  int sh = std::max(1, int(std::lround(height * std::clamp(renderScale, 0.1f, 2.0f))));
  // Called each drawn frame, so unchanged settings must cost nothing here. samples_ starts at -1,
  // which no clamped count equals, so the first call always builds.
  if (width == width_ && height == height_ && sw == sceneWidth_ && sh == sceneHeight_ && samples == samples_) return;
  Free();
  canInvalidate_ = CurrentContextCanInvalidate();
  width_ = width, height_ = height, sceneWidth_ = sw, sceneHeight_ = sh, samples_ = samples;
  // No multisampling at equal size needs frame_ alone; 4 samples at equal size, or no samples at
  // another size, add scene_; 4 samples at another size need resolve_ as well.
  bool sameSize = sw == width && sh == height, drawnInFrame = samples == 0 && sameSize;
  // The UI draws without depth: the frame target has one only while the scene is drawn in it.
  frame_ = Make(width, height, 0, drawnInFrame);
  if (!drawnInFrame) scene_ = Make(sw, sh, samples, true);
  if (samples > 0 && !sameSize) resolve_ = Make(sw, sh, 0, false);
}

size_t RenderTargets::Bytes() const {
  // Colour and depth take four bytes a sample each.
  size_t scene = size_t(sceneWidth_) * size_t(sceneHeight_) * 4;
  // At 1920x1080 with 4 samples and scale 1, the frame takes 8,294,400 bytes and the scene eight
  // times that, 74,649,600 in all.
  size_t bytes = size_t(width_) * size_t(height_) * (frame_.depth ? 8 : 4);
  if (scene_.fbo) bytes += scene * 2 * size_t(std::max(samples_, 1));
  return resolve_.fbo ? bytes + scene : bytes;
}

void RenderTargets::BindScene() {
  glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo ? scene_.fbo : frame_.fbo);
  glViewport(0, 0, sceneWidth_, sceneHeight_);
}

void RenderTargets::Invalidate(bool depth) const {
  if (!canInvalidate_) return;
  // Colour stands first, so a count of 1 drops colour and leaves depth out. The call acts on the
  // read binding: bind the target there before calling.
  const GLenum attachments[2] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
  glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, depth ? 2 : 1, attachments);
}

void RenderTargets::FinishScene() {
  // Without a separate scene target the scene is already in the frame target, and only the binding
  // and viewport are left to set.
  if (scene_.fbo) {
    GLuint source = scene_.fbo;
    if (resolve_.fbo) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_.fbo);
      glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, sceneWidth_, sceneHeight_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      Invalidate(true);
      source = resolve_.fbo;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame_.fbo);
    bool same = sceneWidth_ == width_ && sceneHeight_ == height_;
    glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    // The resolve target has no depth attachment, so depth is named only when the scene target
    // itself was the source.
    Invalidate(source == scene_.fbo);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, frame_.fbo);
  glViewport(0, 0, width_, height_);
}

void RenderTargets::ClearFrame() {
  glBindFramebuffer(GL_FRAMEBUFFER, frame_.fbo);
  glViewport(0, 0, width_, height_);
  glClearColor(0, 0, 0, 1);
  // The scissor and write masks in force still apply to this clear, as to every GL clear.
  glClear(GL_COLOR_BUFFER_BIT | (frame_.depth ? GL_DEPTH_BUFFER_BIT : 0));
}

void RenderTargets::Present() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // The next frame draws the frame target anew.
  Invalidate(frame_.depth != 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> RenderTargets::ReadFrame() const {
  std::vector<uint8_t> pixels(size_t(width_) * size_t(height_) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows start at the bottom; images start at the top.
  size_t row = size_t(width_) * 4;
  // Swapping up to the middle flips the picture in place: with 5 rows, 0 trades with 4 and 1 with
  // 3, and row 2 stays.
  for (int y = 0; y < height_ / 2; ++y)
    std::swap_ranges(pixels.begin() + long(y * row), pixels.begin() + long((y + 1) * row),
                     pixels.begin() + long((height_ - 1 - y) * row));
  return pixels;
}

}  // namespace Engine
