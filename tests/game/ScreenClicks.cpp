/*
 * Turns widgets into screen points and clicks them through the world's input, stepping a frame for
 * the press and another for the release. A missing widget is recorded as a test failure and not
 * thrown, so the calling test runs on.
 */
#include "game/ScreenClicks.h"

#include <gtest/gtest.h>

namespace GameTests {

using namespace Platform;

Vector2 PointOn(const GameObject& widget, Vector2 fraction) {
  auto* rect = widget.GetComponent<RectTransform>();
  if (!rect) {
    ADD_FAILURE() << widget.Path() << " has no RectTransform";
    return {};
  }
  Vector3 corners[4];
  rect->GetWorldCorners(corners);
  // Corners 0 and 2 are diagonal opposites, so they span the rectangle: from x 100 to 300, a
  // fraction of 0.25 gives 150.
  return {corners[0].x + (corners[2].x - corners[0].x) * fraction.x,
          corners[0].y + (corners[2].y - corners[0].y) * fraction.y};
}

void Click(TestKit::TestWorld& tw, const std::string& widget, Vector2 fraction) {
  GameObject* o = tw.Find(widget);
  if (!o) {
    ADD_FAILURE() << "no widget " << widget;
    return;
  }
  Vector2 at = PointOn(*o, fraction);
  tw.input().Push(Engine::InputEvent::MouseMotion(at, {}));
  tw.input().Push(Engine::InputEvent::MouseButton(0, true));
  tw.Step();
  tw.input().Push(Engine::InputEvent::MouseButton(0, false));
  tw.Step();
}

GameObject* FindUnder(const GameObject& root, const std::string& name) {
  for (Transform* child : root.transform().Children()) {
    if (child->gameObject().Name() == name) return &child->gameObject();
    // Searches a child's whole subtree before its next sibling, so a deep match can come before a
    // shallower one; root itself is not tested.
    if (GameObject* found = FindUnder(child->gameObject(), name)) return found;
  }
  return nullptr;
}

void PastTheBrightness(TestKit::TestWorld& tw) {
  Platform::GameObject* screen = tw.Find("MenuCanvas/Panel_Brightness");
  if (screen && screen->ActiveSelf()) Click(tw, "MenuCanvas/Panel_Brightness/Button_Done");
}

}  // namespace GameTests
