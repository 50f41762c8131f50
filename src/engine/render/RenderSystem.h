// The renderer in the frame loop: it simulates particle effects after the late tick, draws
// the level's cameras in increasing depth (or the free-fly viewer when the level has none),
// leaves the frame target bound so the UI draws over it, and at the end of the frame takes
// the screenshots asked for and presents. Windowed worlds draw every frame; headless worlds
// draw only the frames someone captures, so game tests pay nothing for pictures they skip.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Project.h"
#include "engine/render/DeveloperOverlay.h"
#include "engine/render/RenderTargets.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/ViewerCamera.h"
#include "engine/scene/EngineSystem.h"

namespace Engine {

class Window;

class RenderSystem : public EngineSystem {
 public:
  // `decodes`: where the world's pictures decode in the background, if they do.
  explicit RenderSystem(World& world, std::shared_ptr<PictureDecodes> decodes = nullptr)
      : world_(world), decodes_(std::move(decodes)) {}
  const char* Name() const override { return "render"; }
  FrameProfile::Part ProfilePart() const override { return FrameProfile::Render; }
  void LevelBuilt(World& world) override;
  void AfterLateUpdate(World& world, float dt) override;
  void Render(World& world) override;
  void EndFrame(World& world, float dt) override;
  void Dump(World& world, nlohmann::json& snapshot) override;

  // ---- quality levels: the project's, or one "Default" level when it lists none
  const std::vector<QualityLevel>& QualityLevels();
  int QualityIndex();
  const QualityLevel& Quality() { return QualityLevels()[size_t(quality_)]; }
  void SetQuality(int index);

  // ---- pictures
  // Draws the next frame (headless too) and keeps it as LastCapture.
  void CaptureNextFrame() { captureNext_ = true; }
  // Writes frame `frame` to a PNG; frame 0 or less: the frame in which the game quits.
  void ScreenshotAt(std::filesystem::path file, long frame);
  std::string ScreenshotOutcome() const;
  const Image& LastCapture() const { return capture_; }
  // Draws every frame even when headless (benchmarks).
  void SetDrawEveryFrame(bool on) { drawEveryFrame_ = on; }

  const FrameStats& Stats() const { return stats_; }
  const DeveloperOverlay& Overlay() const { return overlay_; }
  bool IsGles() const;
  // Why drawing is off (no window, no context, a shader refused), or empty.
  const std::string& Error() const { return error_; }

 private:
  bool WantsDraw(World& world) const;
  // The window and the frame's targets; then the scene's programs, once the scene is drawn.
  bool Prepare(World& world);
  bool PrepareScene();
  std::vector<View> Views(World& world, const SceneContents& scene, float dt);
  SceneContents Gather(World& world) const;
  void Capture(World& world);

  World& world_;
  std::shared_ptr<PictureDecodes> decodes_;
  std::shared_ptr<Window> window_;  // declared first: it goes last, with the GL context
  std::unique_ptr<SceneRenderer> renderer_;
  std::unique_ptr<RenderTargets> targets_;
  DeveloperOverlay overlay_;
  ViewerCamera viewer_;
  std::vector<QualityLevel> levels_;
  int quality_ = 0;
  bool captureNext_ = false, drawEveryFrame_ = false, drewThisFrame_ = false;
  bool sceneShown_ = false;  // a window's first frame shows the canvases alone
  std::filesystem::path screenshotFile_;  // asked for and not yet taken
  std::string screenshotError_;
  long screenshotFrame_ = -1;
  Image capture_;
  FrameStats stats_;
  std::string error_;
  float lastDt_ = 0;
  uint64_t frameCalls_ = 0;  // GL calls counted when this frame began
};


}  // namespace Engine
