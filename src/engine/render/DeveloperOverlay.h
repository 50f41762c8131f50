// The developer overlay (Dear ImGui), toggled with F3: the frame time graph, draw calls and
// the level's object tree with every reflected field. Drawn last, over the HUD, on either
// renderer.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/render/SceneRenderer.h"

union SDL_Event;

namespace Engine {

class World;
class Window;

class DeveloperOverlay {
 public:
  DeveloperOverlay() = default;
  DeveloperOverlay(const DeveloperOverlay&) = delete;
  DeveloperOverlay& operator=(const DeveloperOverlay&) = delete;
  ~DeveloperOverlay();

  // Follows F3; records the frame's time and statistics.
  void Update(World& world, Window& window, float unscaledDt, const FrameStats& stats);
  // Draws into the bound framebuffer when shown.
  void Draw(World& world);
  bool Visible() const { return visible_; }
  // The frame's statistics as the overlay writes them, and whether the last drawing showed
  // that line whole (inside its panel and the screen, wrapped where the screen is narrow).
  static std::string StatsLine(const FrameStats& stats);
  const std::string& ShownStatsLine() const { return statsLine_; }
  bool StatsLineWhole() const { return statsWhole_; }
  // Feeds one SDL event; true when the overlay takes it (the pointer is over a panel).
  bool Take(const SDL_Event& event);

 private:
  bool Start(Window& window);

  bool visible_ = false, started_ = false;
  std::array<float, 120> frameMs_{};
  size_t next_ = 0;
  float lastDt_ = 0;
  std::array<bool, 3> held_{}, pressed_{};  // left, right, middle
  FrameStats stats_;
  std::string statsLine_;
  bool statsWhole_ = false;
};

}  // namespace Engine
