/*
 * Moves a focus among widgets by direction and hands select and sideways presses to the focused
 * one. Update does nothing until Configure has found the menu buttons. Each Update first drops a
 * focus that no longer holds, then acts on at most one press, select before the directions. Focus
 * tells the widgets involved about a change, while Reset forgets the widget without telling it.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/Project.h"

namespace Engine {

using Platform::Selectable;
using Platform::Vector2;

namespace {

constexpr const char* kUp = "Menu Up";
constexpr const char* kDown = "Menu Down";
constexpr const char* kLeft = "Menu Left";
constexpr const char* kRight = "Menu Right";
constexpr const char* kSelect = "Menu Select";

// The centre of a widget's rectangle in screen pixels (canvases are laid out in them).
Vector2 Centre(const Selectable& widget) {
  const auto* rect = widget.GetComponent<Platform::RectTransform>();
  if (!rect) return {widget.transform().Position().x, widget.transform().Position().y};
  Platform::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  // Corners 0 and 2 are diagonal opposites, so their mean is the centre: (100, 40) and (300, 80)
  // give (200, 60).
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// Reading order: the highest first, then the leftmost.
Selectable* First(const std::vector<Selectable*>& shown) {
  auto before = [](Selectable* a, Selectable* b) {
    Vector2 ca = Centre(*a), cb = Centre(*b);
    return ca.y != cb.y ? ca.y > cb.y : ca.x < cb.x;
  };
  auto it = std::min_element(shown.begin(), shown.end(), before);
  return it == shown.end() ? nullptr : *it;
}

}  // namespace

void FocusNavigator::Configure(const Project& project) {
  int found = 0;
  for (const auto& b : project.buttons)
    for (const char* name : {kUp, kDown, kLeft, kRight, kSelect}) found += b.name == name;
  configured_ = found >= 5;
  Reset();
}

void FocusNavigator::Focus(Selectable* widget) {
  if (Selectable* old = focused_.Get(); old && old != widget) old->SetFocused(false);
  focused_ = widget;
  if (widget) widget->SetFocused(true);
}

// The nearest widget that way (within 45 degrees of it), one off to the side counting twice
// its sideways distance.
void FocusNavigator::Move(Vector2 way, const std::vector<Selectable*>& shown) {
  Selectable* from = focused_.Get();
  // With nothing focused, the direction does not matter.
  if (!from) return Focus(First(shown));
  Vector2 at = Centre(*from);
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Selectable* widget : shown) {
    Vector2 d = Centre(*widget) - at;
    // Dot and cross product with a unit direction. Moving right, an offset of (100, 30) gives
    // along 100 and aside 30, a score of 160, so a widget straight ahead at 150 wins.
    float along = d.x * way.x + d.y * way.y, aside = std::fabs(d.x * way.y - d.y * way.x);
    // The limit of 1 drops widgets that lie behind or level with this one.
    if (widget == from || along <= 1 || aside > along) continue;
    float score = along + 2 * aside;
    if (score < bestScore) best = widget, bestScore = score;
  }
  if (best) Focus(best);
}

void FocusNavigator::Update(InputState& input, const std::vector<Selectable*>& shown) {
  if (!configured_) return;
  bool menu = input.LastDevice() == Platform::InputDevice::Controller &&
              input.lockMode != Platform::CursorLockMode::Locked;
  Selectable* focused = focused_.Get();
  // Must come before the early return below, so that the old widget is told when the controller is
  // no longer in use.
  if (!menu || (focused && std::find(shown.begin(), shown.end(), focused) == shown.end())) Focus(nullptr);
  if (!menu) return;
  // Read again, because the line above may have cleared it.
  focused = focused_.Get();
  if (input.ButtonDown(kSelect) && focused) {
    input.Consume(kSelect);  // what the press did in the menu, it does not do in the game
    return focused->Submit();
  }
  const std::pair<const char*, Vector2> moves[] = {{kUp, {0, 1}}, {kDown, {0, -1}}, {kLeft, {-1, 0}}, {kRight, {1, 0}}};
  for (auto& [button, way] : moves) {
    if (!input.ButtonDown(button)) continue;
    // way.x is -1 or 1 here. A widget that returns false has no use for the step, and the press
    // moves the focus instead.
    if (focused && way.y == 0 && focused->Adjust(int(way.x))) return;
    return Move(way, shown);
  }
}

}  // namespace Engine
