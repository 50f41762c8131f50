/*
 * Drives a world's drawing from lazily made parts: the window and targets come first, the scene
 * renderer when a scene is first drawn, and a message left in error_ turns later drawing off.
 * Render records in drewThisFrame_ whether it drew, and EndFrame adds the overlay, takes a due
 * capture and presents only if it did. Both work on the same targets and counters, so their order
 * within a frame matters. The free functions at the end pass quality calls to the current world's
 * render system and fall back to neutral results without one.
 */
#include "engine/render/RenderSystem.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <utility>
#include <nlohmann/json.hpp>

#include "engine/input/InputState.h"
#include "engine/render/GlCalls.h"
#include "engine/scene/World.h"
#include "engine/window/WindowSystem.h"
#include "platform/Camera.h"
#include "platform/Log.h"

namespace Engine {

using Platform::Camera;

bool WritePng(const std::filesystem::path& file, const Image& image, std::string& error) {
  // An empty image means no capture has filled it, so it is reported apart from a failed write.
  if (image.pixels.empty()) return error = "no frame was drawn to write to " + file.string(), false;
  // Four channels of one byte each make the row stride width * 4; stb returns 0 on failure.
  if (!stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4))
    return error = "cannot write " + file.string(), false;
  return true;
}

void ScheduleScreenshot(World& world, const std::filesystem::path& file, long frame) {
  if (auto* render = world.Service<RenderSystem>()) render->ScreenshotAt(file, frame);
}

std::string ScreenshotOutcome(World& world) {
  auto* render = world.Service<RenderSystem>();
  return render ? render->ScreenshotOutcome() : "screenshot: nothing draws in this world";
}

// ---- quality ---------------------------------------------------------------------------------

const std::vector<QualityLevel>& RenderSystem::QualityLevels() {
  // The project's list is read on first use and then kept. It never stays empty, and the default
  // index is clamped into it: with 3 levels a default of 7 becomes 2. Quality() relies on both
  // when it indexes without a check.
  if (levels_.empty()) {
    levels_ = world_.GetProject().qualityLevels;
    if (levels_.empty()) levels_.push_back(QualityLevel{"Default"});
    quality_ = std::clamp(world_.GetProject().defaultQuality, 0, int(levels_.size()) - 1);
  }
  return levels_;
}

int RenderSystem::QualityIndex() {
  // Loading the list is what sets quality_ from the project, so it has to happen before the index
  // is read.
  QualityLevels();
  return quality_;
}

void RenderSystem::SetQuality(int index) {
  // The call to QualityLevels() also loads the list, so the project's default cannot overwrite the
  // chosen index later. An index out of range leaves the current level in place.
  if (index < 0 || index >= int(QualityLevels().size())) {
    Platform::Log::Error("quality level ", index, " does not exist (the project has ", levels_.size(), ")");
    return;
  }
  // Every setting is read from the level at each frame, so the switch applies at once,
  // render targets and shadow maps included.
  quality_ = index;
}

// ---- the frame ---------------------------------------------------------------------------------

void RenderSystem::LevelBuilt(World& world) {
  // There is no renderer until the first scene is drawn, and then there is no texture plan to
  // redo.
  if (renderer_) renderer_->ReplanTextures();
  // The box starts inside out, so the first renderer sets both corners. With none, lo.x stays
  // above hi.x and the viewer keeps its place. Only positions count, not mesh sizes: renderers at
  // x = 2 and x = -3 give a box from -3 to 2.
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (Platform::Renderer* r : Gather(world).renderers) {
    auto p = r->transform().Position();
    lo = glm::min(lo, glm::vec3(p.x, p.y, p.z));
    hi = glm::max(hi, glm::vec3(p.x, p.y, p.z));
  }
  if (lo.x <= hi.x) viewer_.Frame(lo, hi);
}

void RenderSystem::AfterLateUpdate(World& world, float dt) {
  // The free-fly viewer moves by this unscaled time, so it does not follow the game's time scale;
  // the particles below use the dt passed in.
  lastDt_ = world.Time().unscaledDeltaTime;
  int budget = Quality().particleBudget;
  for (Platform::ParticleSystem* ps : Gather(world).particles) ps->Simulate(dt, budget);
}

// Collects the enabled components anew at each call. The result holds raw pointers to them, so use
// it within the frame rather than keeping it. If several settings are enabled, the first one
// counts.
SceneContents RenderSystem::Gather(World& world) const {
  SceneContents scene;
  scene.renderers = world.Enabled<Platform::Renderer>();
  scene.lights = world.Enabled<Platform::Light>();
  scene.particles = world.Enabled<Platform::ParticleSystem>();
  auto settings = world.Enabled<Platform::RenderSettings>();
  if (!settings.empty()) scene.settings = settings.front();
  return scene;
}

bool RenderSystem::WantsDraw(World& world) const {
  return !world.Options().headless || drawEveryFrame_ || captureNext_ || screenshotFrame_ == world.Time().frameCount;
}

bool RenderSystem::Prepare(World& world) {
  // Existing targets mean the window is ready, but a message left by PrepareScene still stops
  // drawing. The next line does the same for a window that could not be had, so neither is tried
  // again each frame.
  if (targets_) return error_.empty();
  if (!error_.empty()) return false;
  auto* windows = world.Service<WindowSystem>();
  window_ = windows ? windows->Ensure(world) : nullptr;
  if (!window_) return error_ = "no window to draw into", false;
  GlCalls::Install();
  targets_ = std::make_unique<RenderTargets>();
  // The overlay sees window events through this filter. The lambda holds this, so it must not be
  // called once the system is gone.
  windows->eventFilter = [this](const SDL_Event& e) { return overlay_.Take(e); };
  return true;
}

bool RenderSystem::PrepareScene() {
  if (renderer_) return true;
  // The renderer stays local until Init succeeds, so a non-null renderer_ is one whose Init
  // succeeded.
  auto renderer = std::make_unique<SceneRenderer>(decodes_);
  if (!renderer->Init(window_->IsGles(), error_)) {
    Platform::Log::Error("render: ", error_);
    return false;
  }
  renderer_ = std::move(renderer);
  return true;
}

std::vector<View> RenderSystem::Views(World& world, const SceneContents& scene, float dt) {
  std::vector<Camera*> cameras = world.Enabled<Camera>();
  // Lower depth comes first in the list; the stable sort keeps cameras of equal depth in the order
  // the world gave them, so their order does not flicker between frames.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  int w = targets_->SceneWidth(), h = targets_->SceneHeight();
  auto make = [&](Platform::Vector3 position, Platform::Quaternion rotation, float fov, float nearPlane, float farPlane,
                  Platform::Rect rect) {
    View v;
    // The viewport rectangle is in fractions of the scene target, not of the window. With a scene
    // 1280 wide, x = 0.5 and width = 0.5 give a view from pixel 640 that is 640 wide. The floor of
    // one pixel keeps the aspect ratio from dividing by zero.
    v.x = int(rect.x * w), v.y = int(rect.y * h);
    v.width = std::max(1, int(rect.width * w)), v.height = std::max(1, int(rect.height * h));
    v.view = ViewMatrix(position, rotation);
    v.projection = glm::perspective(glm::radians(fov), float(v.width) / float(v.height), nearPlane, farPlane);
    v.position = {position.x, position.y, position.z};
    auto right = rotation * Platform::Vector3::Right(), up = rotation * Platform::Vector3::Up();
    v.right = {right.x, right.y, right.z}, v.up = {up.x, up.y, up.z};
    return v;
  };
  std::vector<View> views;
  for (Camera* c : cameras) {
    const auto& t = c->transform();
    View v = make(t.Position(), t.Rotation(), c->fieldOfView, c->nearClipPlane, c->farClipPlane, c->viewport);
    v.clearColor = c->clearColor;
    v.cullingMask = c->cullingMask.bits;
    views.push_back(v);
  }
  // Without an enabled camera the viewer supplies the one view, and only then does it take input.
  if (views.empty()) {
    viewer_.Update(*world.Service<InputState>(), dt);
    auto rotation = Platform::Quaternion::Euler(viewer_.pitch, viewer_.yaw, 0);
    View v = make({viewer_.position.x, viewer_.position.y, viewer_.position.z}, rotation, viewer_.fieldOfView, 0.1f,
                  1000, Platform::Rect{});
    // With fog on, the background takes the fog colour, so distant geometry blends into it;
    // otherwise it is a camera's default colour.
    v.clearColor = scene.settings && scene.settings->fog ? scene.settings->fogColor : Camera{}.clearColor;
    views.push_back(v);
  }
  return views;
}

void RenderSystem::Render(World& world) {
  // Cleared before the early returns, so EndFrame does nothing for a frame that was skipped or
  // could not be prepared.
  drewThisFrame_ = false;
  if (!WantsDraw(world) || !Prepare(world)) return;
  // An offscreen window has no user to size it, so it follows the screen size held in the input
  // state.
  const InputState& input = *world.Service<InputState>();
  if (window_->IsOffscreen() && (window_->Width() != input.screenWidth || window_->Height() != input.screenHeight))
    window_->Resize(input.screenWidth, input.screenHeight);
  // A window shows its canvases at once, over black: the scene's programs, pictures, targets
  // and shadow maps, the slow part of a start, come with the next frame. A frame someone
  // captures is whole.
  bool captured = captureNext_ || screenshotFrame_ == world.Time().frameCount;
  // The exchange comes first in the test so that it runs whichever way the test ends: the
  // canvases-only frame can happen only at the first frame to get here.
  if (!std::exchange(sceneShown_, true) && !world.Options().headless && !captured) {
    targets_->Configure(window_->Width(), window_->Height(), 1, 0);
    targets_->ClearFrame();
    drewThisFrame_ = true;
    return;
  }
  if (!PrepareScene()) return;
  const QualityLevel& quality = Quality();
  // The targets are sized before Views, which turns viewport fractions into pixels of the scene
  // target.
  targets_->Configure(window_->Width(), window_->Height(), quality.renderScale, quality.msaa);
  drewThisFrame_ = true;
  SceneContents scene = Gather(world);
  std::vector<View> views = Views(world, scene, lastDt_);
  int lastFrameCalls = stats_.glCalls;  // what the overlay shows while this frame is drawn
  // The counters start over, except for the GL call count, which is known only once EndFrame has
  // taken the difference from frameCalls_.
  stats_ = {};
  stats_.glCalls = lastFrameCalls;
  frameCalls_ = GlCalls::Count();
  targets_->BindScene();
  renderer_->Draw(scene, views, quality, stats_);
  stats_.targetBytes = targets_->Bytes();
  targets_->FinishScene();
  // Pruning runs on every 300th frame, about every five seconds at 60 frames a second.
  if (world.Time().frameCount % 300 == 0) renderer_->Prune();
}

void RenderSystem::Capture(World& world) {
  capture_ = {targets_->Width(), targets_->Height(), targets_->ReadFrame()};
  captureNext_ = false;
  // A capture made through CaptureNextFrame alone leaves the file request pending; the file is
  // written on its own frame, or at quitting when the frame asked for is 0 or less.
  bool due = screenshotFrame_ == world.Time().frameCount || (screenshotFrame_ <= 0 && world.QuitRequested());
  if (screenshotFile_.empty() || !due) return;
  std::string error;
  if (!WritePng(screenshotFile_, capture_, error)) {
    screenshotError_ = "screenshot: " + error;
    Platform::Log::Error(screenshotError_);
  }
  // Cleared after a failed write too, so it is not retried; the failure stays in screenshotError_
  // for ScreenshotOutcome.
  screenshotFile_.clear();
}

std::string RenderSystem::ScreenshotOutcome() const {
  // An empty file name means nothing is pending, so the answer is the last write error, or empty
  // if there was none.
  if (screenshotFile_.empty()) return screenshotError_;
  return Platform::Concat("screenshot: frame ", screenshotFrame_, " was never drawn, so ", screenshotFile_.string(),
                          " was not written");
}

void RenderSystem::EndFrame(World& world, float) {
  bool finalShot = !screenshotFile_.empty() && screenshotFrame_ <= 0 && world.QuitRequested();
  // A headless world may have skipped the frame in which the game quits. Setting captureNext_
  // makes WantsDraw agree to draw it now and keeps Render from stopping at the canvases-only
  // frame.
  if (finalShot && !drewThisFrame_) {
    captureNext_ = true;
    Render(world);
  }
  if (!drewThisFrame_) return;
  overlay_.Update(world, *window_, world.Time().unscaledDeltaTime, stats_);
  overlay_.Draw(world);
  // The capture reads the frame target after the overlay is drawn, and before Present, which may
  // invalidate its contents.
  if (captureNext_ || finalShot || screenshotFrame_ == world.Time().frameCount) Capture(world);
  targets_->Present();
  if (!window_->IsOffscreen()) window_->Swap();
  // Counted after presenting, so the overlay's and Present's own calls are included.
  stats_.glCalls = int(GlCalls::Count() - frameCalls_);
}

void RenderSystem::ScreenshotAt(std::filesystem::path file, long frame) {
  screenshotFile_ = std::move(file);
  screenshotFrame_ = frame;
}

bool RenderSystem::IsGles() const { return window_ && window_->IsGles(); }

void RenderSystem::Dump(World&, nlohmann::json& snapshot) {
  // Rounds to one decimal: 5,000,000 bytes are 4.768 MiB and show as 4.8.
  auto mib = [](size_t bytes) { return std::round(double(bytes) / (1 << 20) * 10) / 10; };
  snapshot["render"] = {{"quality", Quality().name},
                        {"drawCalls", stats_.drawCalls},
                        {"triangles", stats_.triangles},
                        {"glCalls", stats_.glCalls},
                        {"textureMiB", mib(stats_.textureBytes)},
                        {"textureBudgetMiB", mib(stats_.textureBudget)},
                        {"mipLevelsDropped", stats_.mipLevelsDropped},
                        {"targetMiB", mib(stats_.targetBytes)},
                        {"shadowMiB", mib(stats_.shadowBytes)},
                        {"shadowMaps", stats_.shadowMaps},
                        {"shadowRedraws", stats_.shadowRedraws},
                        {"particles", stats_.particles}};
}

}  // namespace Engine

// ---- what the game sees of quality levels -------------------------------------------------------

namespace Platform::QualitySettings {

const std::vector<std::string>& Names() {
  // Each call refills the same vector, so a reference from an earlier call sees the new names.
  // Without a render system the list is empty.
  static std::vector<std::string> names;
  names.clear();
  if (auto* s = Engine::World::CurrentService<Engine::RenderSystem>())
    for (const auto& level : s->QualityLevels()) names.push_back(level.name);
  return names;
}

int GetQualityLevel() {
  auto* s = Engine::World::CurrentService<Engine::RenderSystem>();
  return s ? s->QualityIndex() : 0;
}

// The second argument is ignored: the switch takes effect the same way for either value.
void SetQualityLevel(int index, bool) {
  if (auto* s = Engine::World::CurrentService<Engine::RenderSystem>()) s->SetQuality(index);
}

}  // namespace Platform::QualitySettings
