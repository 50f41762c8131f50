// A controller's d-pad walking a menu: the focus, its tint, select and left and right on a
// slider, and the moments the focus lets go (the mouse, a locked cursor, a hidden widget).
#include "engine/ui/UiSystem.h"
#include "engine/scene/World.h"
#include "ui/UiFixture.h"

namespace UiTests {
namespace {

using Engine::PadButton;

// The tests drive the menu through Press and read the outcome from Focused, the tints and
// `clicked`, which gathers button names in the order they were pressed.
class Focus : public UiFixture {
 protected:
  // A column of three buttons, a slider and a toggle; a hidden button and one not
  // interactable beside the column.
  void SetUp() override {
    UiFixture::SetUp();
    Build([&] {
      Transform& canvas = MakeCanvas().transform();
      auto button = [&](const char* name, Vector2 at) -> Button& {
        auto& b = MakeWidget<Button>(name, canvas, {{0, 0}, {0, 0}, {0.5f, 0.5f}, at, {300, 60}});
        b.targetGraphic = &b.gameObject().AddComponent<Image>();
        // The listener copies the name as a bare pointer, which outlives SetUp because the names
        // passed in are string literals.
        b.onClick.AddListener([this, name](const Argument&) { clicked.push_back(name); });
        return b;
      };
      button("Continue", {960, 700});
      button("Settings", {960, 600});
      button("Quit", {960, 500});
      button("Hidden", {1300, 600}).gameObject().SetActive(false);
      button("Greyed", {1300, 700}).interactable = false;
      slider = &MakeWidget<Slider>("Volume", canvas, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {960, 400}, {300, 40}});
      slider->targetGraphic = &slider->gameObject().AddComponent<Image>();
      toggle = &MakeWidget<Toggle>("Subtitles", canvas, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {960, 300}, {60, 60}});
    });
    // Half way leaves the slider room to move in both directions.
    slider->SetValue(0.5f);
    tw.Step();
  }
  // Down and up get a frame each, so a second Press of the same button is a new press and not a
  // button still held. One call therefore advances the world two frames.
  void Press(PadButton button) {
    tw.input().Push(Engine::InputEvent::Pad(button, true));
    tw.Step();
    tw.input().Push(Engine::InputEvent::Pad(button, false));
    tw.Step();
  }
  // The empty string stands for no focus, so tests can compare names without checking for null.
  std::string Focused() {
    Selectable* focused = tw.world().Service<Engine::UiSystem>()->Focused();
    return focused ? focused->gameObject().Name() : "";
  }

  std::vector<std::string> clicked;
  Slider* slider = nullptr;
  Toggle* toggle = nullptr;
};

TEST_F(Focus, TheDpadWalksTheShownWidgetsAndSelectPressesTheFocusedOne) {
  EXPECT_EQ(Focused(), "") << "no focus before the d-pad is used";
  Press(PadButton::DpadDown);
  EXPECT_EQ(Focused(), "Continue") << "the first move takes the top left";
  Image& continueImage = *tw.Find("Continue")->GetComponent<Image>();
  EXPECT_EQ(continueImage.tint, Selectable::kFocusedColor);
  // The rows build on one another: each expected name is where the next row starts. The canvas's y
  // grows upwards, so down goes from 700 to 600. A move with nowhere to go leaves the focus where
  // it was.
  const std::pair<PadButton, const char*> walk[] = {
      {PadButton::DpadDown, "Settings"}, {PadButton::DpadRight, "Settings"},  // the one beside it is hidden
      {PadButton::DpadDown, "Quit"},     {PadButton::DpadDown, "Volume"},
      {PadButton::DpadDown, "Subtitles"}, {PadButton::DpadDown, "Subtitles"},  // nothing further down
      {PadButton::DpadUp, "Volume"},     {PadButton::DpadUp, "Quit"},       {PadButton::DpadUp, "Settings"},
      {PadButton::DpadUp, "Continue"},   {PadButton::DpadRight, "Continue"},  // not the greyed one
  };
  for (auto [button, expected] : walk) {
    Press(button);
    EXPECT_EQ(Focused(), expected) << Engine::PadButtonName(button);
  }
  EXPECT_EQ(tw.Find("Settings")->GetComponent<Image>()->tint, Color::White()) << "left behind: its own colour again";
  Press(PadButton::South);
  // Comparing the whole list also shows that the walk itself clicked nothing and that one press
  // gives one click.
  EXPECT_EQ(clicked, std::vector<std::string>{"Continue"});
}

TEST_F(Focus, LeftAndRightChangeTheFocusedSliderAndSelectFlipsAToggle) {
  // The first press only takes the focus, on Continue; the other three go on to Settings, Quit and
  // Volume.
  for (PadButton b : {PadButton::DpadDown, PadButton::DpadDown, PadButton::DpadDown, PadButton::DpadDown}) Press(b);
  ASSERT_EQ(Focused(), "Volume");
  Press(PadButton::DpadRight);
  EXPECT_FLOAT_EQ(slider->Value(), 0.6f) << "a tenth of the range";
  Press(PadButton::DpadLeft);
  // Two steps down from 0.6 give 0.4, past the starting value. The focus has to stay on the slider
  // meanwhile.
  Press(PadButton::DpadLeft);
  EXPECT_FLOAT_EQ(slider->Value(), 0.4f);
  EXPECT_EQ(Focused(), "Volume");
  slider->interactable = false;  // a greyed slider lets go, and is passed over
  tw.Step();
  EXPECT_EQ(Focused(), "");
  // With the focus gone the walk begins again at the top: Continue, Settings, Quit, then
  // Subtitles, as the greyed slider is skipped. Were it not, the fourth press would end on Volume.
  for (int i = 0; i < 4; ++i) Press(PadButton::DpadDown);
  ASSERT_EQ(Focused(), "Subtitles");
  // The state before is kept so that the check does not depend on how a new toggle starts.
  bool was = toggle->IsOn();
  Press(PadButton::South);
  EXPECT_NE(toggle->IsOn(), was);
}

TEST_F(Focus, TheMouseALockedCursorOrAHiddenWidgetLetsTheFocusGo) {
  struct Case {
    const char* name;
    std::function<void()> letGo;
  };
  const Case cases[] = {
      {"the mouse moved", [&] { tw.input().Push(Engine::InputEvent::MouseMotion({5, 5}, {3, 0})); }},
      {"the cursor locked for looking", [&] { tw.input().lockMode = CursorLockMode::Locked; }},
      {"the focused widget hidden", [&] { tw.Find("Continue")->SetActive(false); }},
  };
  // The cases share one world, so each has to end with no focus for the next DpadUp to land on
  // Continue as a first move.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Press(PadButton::DpadUp);
    ASSERT_EQ(Focused(), "Continue");
    c.letGo();
    // The focus is looked at after a frame has run, not straight after the change.
    tw.Step();
    EXPECT_EQ(Focused(), "");
    EXPECT_EQ(tw.Find("Continue")->GetComponent<Image>()->tint, Color::White());
    Press(PadButton::South);
    EXPECT_TRUE(clicked.empty()) << "select with nothing focused presses nothing";
    // Both changes are undone whichever case ran; a cursor still locked or a button still hidden
    // would spoil the next case.
    tw.input().lockMode = CursorLockMode::None;
    tw.Find("Continue")->SetActive(true);
  }
}

}  // namespace
}  // namespace UiTests
