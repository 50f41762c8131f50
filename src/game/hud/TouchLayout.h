// The player's own layout of the touch controls: each on-screen control (the stick, the look
// area, every button) moved, made larger or smaller and more or less opaque, stored in the
// preferences ("TouchLayout") and put in place whenever a level starts under touch controls.
// The pause menu's Layout button (shown only under touch controls) opens the editor: the
// game's HUD comes up with every control shown and an outline on the stick's and the look
// area's invisible touch areas; a press picks the control under the finger (the topmost)
// and dragging moves it; the editor's buttons resize the picked control and change its
// opacity; Reset puts every control back where the level put it and forgets the stored
// layout; Done stores it and returns to the pause menu. It sits on the HUD's canvas, which
// is always active, so the stored layout applies at the level's start.
//
// A stored entry that is not "name x y scale opacity" with numbers, or names no control, is
// left out (the control keeps its place) with one warning; a value out of its range is
// clamped into it with one warning.
//
// Level authors set: Controls (the controls' objects, each with a RectTransform; its name is
// its key in the stored layout), Outlines (shown while editing only), Panel_Editor (authored
// inactive), Panel_Pause, Panel_GameUI, Button_Open, Text_Picked (names the picked control).
// Widgets call Open, Done, Reset, Bigger, Smaller, MoreOpaque and LessOpaque; the editor's
// drag area (LayoutDragArea) calls Pick and Drag.
#pragma once

#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/UI.h"

namespace Gravemoor {

class TouchLayout : public Platform::Behaviour {
 public:
  using Object = Platform::Handle<Platform::GameObject>;
  static constexpr float kMinScale = 0.5f, kMaxScale = 2, kMinOpacity = 0.2f, kMaxOpacity = 1;
  static constexpr float kMaxOffset = 2400;  // canvas units: a control stays on the screen's scale
  static constexpr float kScaleStep = 0.1f, kOpacityStep = 0.1f;

  // Where one control stands against the level's own placement.
  struct Place {
    float x = 0, y = 0;  // offset in canvas units
    float scale = 1, opacity = 1;
  };

  std::vector<Object> Controls;
  std::vector<Object> Outlines;
  Object Panel_Editor;
  Object Panel_Pause;
  Object Panel_GameUI;
  Object Button_Open;
  Platform::Handle<Platform::Text> Text_Picked;

  void Start() override;
  void Open();
  void Done();
  void Reset();
  void Bigger() { Change(kScaleStep, 0); }
  void Smaller() { Change(-kScaleStep, 0); }
  void MoreOpaque() { Change(0, kOpacityStep); }
  void LessOpaque() { Change(0, -kOpacityStep); }
  // Picks the topmost control under a screen point; false if none is there.
  bool Pick(Platform::Vector2 screenPoint);
  // Moves the picked control by a pointer's movement in screen pixels.
  void Drag(Platform::Vector2 screenDelta);
  const Place& PlaceOf(size_t control) const { return places_[control]; }

  static void Reflect(Platform::TypeBuilder<TouchLayout>& t) {
    using L = TouchLayout;
    t.Field("Controls", &L::Controls)
        .Field("Outlines", &L::Outlines)
        .Field("Panel_Editor", &L::Panel_Editor)
        .Field("Panel_Pause", &L::Panel_Pause)
        .Field("Panel_GameUI", &L::Panel_GameUI)
        .Field("Button_Open", &L::Button_Open)
        .Field("Text_Picked", &L::Text_Picked)
        .Method("Open", &L::Open)
        .Method("Done", &L::Done)
        .Method("Reset", &L::Reset)
        .Method("Bigger", &L::Bigger)
        .Method("Smaller", &L::Smaller)
        .Method("MoreOpaque", &L::MoreOpaque)
        .Method("LessOpaque", &L::LessOpaque);
  }

 private:
  // The level's own placement of a control, to measure from and to reset to.
  struct Authored {
    Platform::Vector2 position;
    std::vector<std::pair<Platform::Handle<Platform::Graphic>, float>> alphas;
    bool active = true;
  };
  void Remember();
  void ReadStored();
  void Store() const;
  void Apply(size_t control);
  void Change(float scale, float opacity);
  void ShowPicked();
  float CanvasScale() const;

  std::vector<Authored> authored_;
  std::vector<Place> places_;
  int picked_ = -1;
};

}  // namespace Gravemoor
