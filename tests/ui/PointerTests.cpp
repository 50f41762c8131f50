/*
 * Plays fingers and a mouse over widgets and compares what each one received, in order. Touch and
 * mouse calls are followed by Step, whose frame delivers them, whereas Tap needs no Step after it.
 * PointerLog records the events of its own object, and buttons count clicks instead. Widgets are
 * anchored to the lower left corner, so their positions serve directly as screen points.
 */
#include "ui/UiFixture.h"

namespace UiTests {
namespace {

using Strings = std::vector<std::string>;

class Pointers : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    RegisterTestKinds();
  }
  // Two 400x400 pads side by side, like the joystick and the touchpad.
  void MakePads() {
    Build([&] {
      Transform& canvas = MakeCanvas().transform();
      // The pads span 100 to 500 and 1300 to 1700 across, so no finger in these tests touches
      // both.
      left = &MakeLogged("Controller_Joystick", canvas, {300, 300});
      right = &MakeLogged("Controller_Touchpad", canvas, {1500, 300});
    });
    tw.Step();
  }
  PointerLog& MakeLogged(const std::string& name, Transform& parent, Vector2 at) {
    // An invisible graphic gives the log an area to be hit without needing a sprite.
    auto& graphic = MakeWidget<EmptyGraphic>(name, parent, {{0, 0}, {0, 0}, {0.5f, 0.5f}, at, {400, 400}});
    return graphic.gameObject().AddComponent<PointerLog>();
  }
  Button& MakeButton(const std::string& name, Transform& parent, Vector2 at, int& clicks) {
    auto& image = MakeWidget<Image>(name, parent, {{0, 0}, {0, 0}, {0.5f, 0.5f}, at, {200, 100}});
    auto& button = image.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    // The listener keeps a reference to the caller's counter, so no click may arrive once that
    // counter has gone out of scope.
    button.onClick.AddListener([&clicks](const Argument&) { ++clicks; });
    return button;
  }
  PointerLog *left = nullptr, *right = nullptr;
};

TEST_F(Pointers, DragReportsEachMovementAsItsDelta) {
  MakePads();
  FingerDown(0, {1500, 300});
  tw.Step();
  FingerMove(0, {1512, 300});
  tw.Step();
  tw.Step();  // a finger at rest sends nothing
  FingerMove(0, {1512, 295});
  tw.Step();
  FingerUp(0, {1512, 295});
  tw.Step();
  // The first movement yields both "begin" and a "drag" carrying its delta, here (12, 0). Letting
  // go over the same widget still counts as a click after dragging, and "end" comes last.
  EXPECT_EQ(right->Events(), (Strings{"down", "begin", "drag", "drag", "up", "click", "end"}));
  ASSERT_EQ(right->entries.size(), 7u);
  EXPECT_EQ(right->entries[2].delta, (Vector2{12, 0}));
  EXPECT_EQ(right->entries[2].position, (Vector2{1512, 300}));
  EXPECT_EQ(right->entries[3].delta, (Vector2{0, -5}));
  EXPECT_TRUE(left->entries.empty());
}

// The joystick and the touchpad each follow their own finger, in the same frames.
TEST_F(Pointers, TwoFingersOnTwoWidgetsAtOnce) {
  MakePads();
  FingerDown(0, {300, 300});
  FingerDown(1, {1500, 300});
  tw.Step();
  FingerMove(0, {325, 300});
  FingerMove(1, {1500, 340});
  tw.Step();
  FingerUp(0, {325, 300});
  tw.Step();
  // Finger 1 carries on after finger 0 has lifted; its delta of -10 is measured from its own last
  // position.
  FingerMove(1, {1490, 340});
  tw.Step();
  EXPECT_EQ(left->Events(), (Strings{"down", "begin", "drag", "up", "click", "end"}));
  // No "up" here, because finger 1 is still down when the test ends.
  EXPECT_EQ(right->Events(), (Strings{"down", "begin", "drag", "drag"}));
  for (auto& e : left->entries) EXPECT_EQ(e.pointerId, 0);
  for (auto& e : right->entries) EXPECT_EQ(e.pointerId, 1);
  EXPECT_EQ(left->entries[2].delta, (Vector2{25, 0}));
  EXPECT_EQ(right->entries[2].delta, (Vector2{0, 40}));
  EXPECT_EQ(right->entries[3].delta, (Vector2{-10, 0}));
}

TEST_F(Pointers, PressOnOneButtonReleasedOnAnotherIsNoClick) {
  int clicksA = 0, clicksB = 0;
  Build([&] {
    Transform& canvas = MakeCanvas().transform();
    MakeButton("A", canvas, {300, 300}, clicksA);
    MakeButton("B", canvas, {700, 300}, clicksB);
  });
  tw.Step();
  FingerDown(0, {300, 300});
  tw.Step();
  FingerMove(0, {700, 300});
  tw.Step();
  FingerUp(0, {700, 300});
  tw.Step();
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(clicksB, 0);
  // A plain tap on B does count, which shows that the zeros above come from the change of button
  // and not from a button that never works.
  Tap({700, 300});
  EXPECT_EQ(clicksB, 1);
  FingerDown(0, {700, 300});
  tw.Step();
  Touch(Engine::InputEvent::Type::TouchCancel, 0, {700, 300});
  tw.Step();
  EXPECT_EQ(clicksB, 1) << "a cancelled touch is no click";
}

TEST_F(Pointers, MouseClicksAButtonTintedWhilePressed) {
  int clicks = 0;
  Button* button = nullptr;
  Build([&] { button = &MakeButton("Button_Pause", MakeCanvas().transform(), {300, 300}, clicks); });
  MouseMove({320, 310});
  MouseButton(true);
  tw.Step();
  EXPECT_EQ(button->targetGraphic->tint, button->pressedColor);
  MouseButton(false);
  tw.Step();
  EXPECT_EQ(button->targetGraphic->tint, button->normalColor);
  EXPECT_EQ(clicks, 1);
  button->interactable = false;
  // Press and release are both queued before a single frame, so that frame handles a complete
  // click.
  MouseButton(true);
  MouseButton(false);
  tw.Step();
  EXPECT_EQ(clicks, 1) << "a button that is not interactable ignores clicks";
}

// The later sibling is drawn on top and takes the press; a graphic that is no pointer
// target lets it through; an invisible graphic still takes it; a child without a handler
// passes it to its parent's.
TEST_F(Pointers, TopmostTargetTakesThePress) {
  PointerLog *below = nullptr, *above = nullptr, *parent = nullptr;
  Build([&] {
    Transform& canvas = MakeCanvas().transform();
    below = &MakeLogged("Below", canvas, {300, 300});
    above = &MakeLogged("Above", canvas, {500, 300});
    // Glass spans 100 to 700 across and is drawn over both pads; were it a pointer target, it
    // would take the first tap.
    auto& glass = MakeWidget<Image>("Glass", canvas, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {400, 300}, {600, 600}});
    glass.raycastTarget = false;
    parent = &MakeLogged("Parent", canvas, {1500, 300});
    MakeWidget<Image>("Icon", parent->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}});
  });
  tw.Step();
  // This point lies inside Below (100 to 500) and Above (300 to 700), so only the drawing order
  // decides between them.
  Tap({400, 300});
  // The middle of Parent is covered by Icon, which has no handler of its own.
  Tap({1500, 300});
  EXPECT_TRUE(below->entries.empty());
  EXPECT_EQ(above->Events(), (Strings{"down", "up", "click"}));
  EXPECT_EQ(parent->Events(), (Strings{"down", "up", "click"}));
}

TEST_F(Pointers, InactivePanelsTakeNoPointer) {
  MakePads();
  right->gameObject().SetActive(false);
  Tap({1500, 300});
  right->gameObject().SetActive(true);
  EXPECT_TRUE(right->entries.empty());
}

}  // namespace
}  // namespace UiTests
