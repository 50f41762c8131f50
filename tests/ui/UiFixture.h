// A world with a canvas, widgets built the way a level builds them (every field set before
// any creation step), and fingers and the mouse pressed, moved and lifted frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/TestWorld.h"
#include "platform/UI.h"

namespace UiTests {

using namespace Platform;

// Braced values fill the fields in declaration order: anchors, pivot, position, size. With none
// given, the rect is 100 by 100 and centred on its parent. `size` ends up in `sizeDelta`, so a
// child that should just cover its parent uses anchors {0, 0} and {1, 1} with size {0, 0}.
struct Placement {
  Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
  Vector2 position, size{100, 100};
};

class UiFixture : public ::testing::Test {
 protected:
  // The screen has the size of MakeCanvas's default reference, so one canvas unit is one pixel and
  // a touch can use the same numbers as a widget's placement. A derived fixture that overrides
  // SetUp has to call this one.
  void SetUp() override { tw.input().SetScreenSize(1920, 1080); }

  // Objects made inside `build` get their creation steps together at its end.
  template <class F>
  void Build(F&& build) {
    tw.world().BeginBuild();
    build();
    tw.world().EndBuild();
  }

  Canvas& MakeCanvas(Vector2 reference = {1920, 1080}, float match = 1) {
    auto& canvas = GameObject::Create("Canvas").AddComponent<Canvas>();
    canvas.referenceResolution = reference;
    canvas.matchWidthOrHeight = match;
    return canvas;
  }

  // The anchored position is set last, after the anchors, pivot and size that it depends on.
  RectTransform& MakeRect(const std::string& name, Transform& parent, const Placement& p) {
    auto& r = GameObject::Create(name, &parent).AddComponent<RectTransform>();
    r.anchorMin = p.anchorMin, r.anchorMax = p.anchorMax, r.pivot = p.pivot, r.sizeDelta = p.size;
    r.SetAnchoredPosition(p.position);
    return r;
  }

  // The RectTransform is added before the widget. Inside Build the caller can still set fields on
  // the returned widget before its creation steps run.
  template <class T>
  T& MakeWidget(const std::string& name, Transform& parent, const Placement& p) {
    return MakeRect(name, parent, p).gameObject().template AddComponent<T>();
  }

  // This only pushes the event; the test must call `tw.Step()` for the world to act on it.
  void Touch(Engine::InputEvent::Type type, int finger, Vector2 at) {
    tw.input().Push(Engine::InputEvent::Touch(type, finger, at));
  }
  void FingerDown(int finger, Vector2 at) { Touch(Engine::InputEvent::Type::TouchDown, finger, at); }
  void FingerMove(int finger, Vector2 at) { Touch(Engine::InputEvent::Type::TouchMove, finger, at); }
  void FingerUp(int finger, Vector2 at) { Touch(Engine::InputEvent::Type::TouchUp, finger, at); }
  // A finger that lands, waits a frame and lifts.
  void Tap(Vector2 at) {
    FingerDown(0, at);
    tw.Step();
    FingerUp(0, at);
    // Checks after a tap see the world one frame beyond the frame that took the lift.
    tw.Step(2);
  }
  void MouseMove(Vector2 at) { tw.input().Push(Engine::InputEvent::MouseMotion(at, {})); }
  void MouseButton(bool down) { tw.input().Push(Engine::InputEvent::MouseButton(0, down)); }

  TestKit::TestWorld tw;
};

// Writes down every pointer event its object hears.
class PointerLog : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  // Holds copies of the values, since the handlers get the event data by reference and it may
  // change afterwards.
  struct Entry {
    std::string event;
    int pointerId;
    Vector2 position, delta;
  };
  std::vector<Entry> entries;

  void OnPointerDown(PointerEventData& e) override { Add("down", e); }
  void OnPointerUp(PointerEventData& e) override { Add("up", e); }
  void OnPointerClick(PointerEventData& e) override { Add("click", e); }
  void OnBeginDrag(PointerEventData& e) override { Add("begin", e); }
  void OnDrag(PointerEventData& e) override { Add("drag", e); }
  void OnEndDrag(PointerEventData& e) override { Add("end", e); }
  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    for (auto& e : entries) out.push_back(e.event);
    return out;
  }
  static void Reflect(TypeBuilder<PointerLog>&) {}

 private:
  // Every handler ends up here, so the order of `entries` is the order of the calls across all
  // kinds of event.
  void Add(const char* event, const PointerEventData& e) {
    entries.push_back({event, e.pointerId, e.position, e.delta});
    EXPECT_FALSE(e.pressEventCamera) << "an overlay canvas has no press camera";
  }
};

// Inline because several test files include this header.
inline void RegisterTestKinds() { TypeRegistry::Global().Add<PointerLog>("PointerLog"); }

}  // namespace UiTests
