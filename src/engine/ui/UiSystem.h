// The UI's engine system: lays the canvases out, raycasts and dispatches the pointers,
// keeps the fonts' glyph atlases, draws the canvases over the 3D view and lists what the
// HUD shows in state dumps.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/EngineSystem.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/PointerDispatcher.h"
#include "platform/UI.h"

namespace Engine {

class UiSystem : public EngineSystem {
 public:
  explicit UiSystem(const Project& project) { focus_.Configure(project); }
  const char* Name() const override { return "ui"; }
  FrameProfile::Part ProfilePart() const override { return FrameProfile::Render; }
  void LevelBuilt(World& world) override;
  void LevelUnloading(World& world) override {
    pointers_.Reset();
    focus_.Reset();
  }
  void BeginFrame(World& world) override;
  void AfterLateUpdate(World& world, float dt) override { Layout(world); }
  void Render(World& world) override;
  void Dump(World& world, nlohmann::json& snapshot) override;

  // Places every canvas on the screen and every rectangle in its parent.
  void Layout(World& world);
  // The graphics drawn this frame, in drawing order (hierarchy order).
  std::vector<Platform::Graphic*> VisibleGraphics(World& world) const;
  // The topmost pointer target at a screen point.
  Platform::GameObject* Raycast(World& world, Platform::Vector2 screenPoint) const;
  const PointerDispatcher& Pointers() const { return pointers_; }
  // The widget a controller's d-pad has focused, or nullptr.
  Platform::Selectable* Focused() const { return focus_.Focused(); }
  // The atlas a text is drawn with at its current scale; nullptr if its font is unusable.
  std::shared_ptr<FontAtlas> AtlasFor(const Platform::Text& text);

 private:
  std::shared_ptr<const Platform::Font> DefaultFont();
  // The widgets that could take a controller's focus now, in hierarchy order.
  std::vector<Platform::Selectable*> FocusableWidgets(World& world) const;

  PointerDispatcher pointers_;
  FocusNavigator focus_;
  CanvasRenderer renderer_;
  std::map<std::pair<const Platform::Font*, int>, std::shared_ptr<FontAtlas>> atlases_;
  std::shared_ptr<const Platform::Font> defaultFont_;
  bool defaultFontTried_ = false;
};

}  // namespace Engine
