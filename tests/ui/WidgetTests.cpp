/*
 * Checks sliders, toggles and dropdowns both when code sets their value and when a finger does.
 * Each test starts with an empty canvas, adds its widgets and attaches Listen, which turns every
 * notification into a string. Comparing the whole list then proves the order of the notifications
 * and that no extra one came. Tests that use touches create their widgets inside Build, so that
 * all fields are set before the creation steps, and step the world to have the input handled.
 */
#include <nlohmann/json.hpp>

#include "engine/scene/Snapshot.h"
#include "ui/UiFixture.h"

namespace UiTests {
namespace {

using Strings = std::vector<std::string>;

class Widgets : public UiFixture {
 protected:
  // Every value a handler received, as text.
  std::vector<std::string> heard;
  // Floats go through std::to_string, so 2.5 is heard as "2.500000" and expected values must be
  // made the same way. Any kind other than float or bool is printed from the integer field.
  void Listen(EventHook& hook) {
    hook.AddListener([this](const Argument& a) {
      heard.push_back(a.kind == ArgKind::Float ? std::to_string(a.f) : a.kind == ArgKind::Bool ? (a.b ? "on" : "off") : std::to_string(a.i));
    });
  }
  Transform* canvas = nullptr;
  void SetUp() override {
    UiFixture::SetUp();
    // The canvas gets a build of its own, so it has had its creation steps before a test adds
    // widgets to it.
    Build([&] { canvas = &MakeCanvas().transform(); });
  }
};

// Code that sets a value notifies like the player does; the same value notifies nothing,
// and a handler attached afterwards hears only later changes.
TEST_F(Widgets, SliderNotifiesOnChangesOnly) {
  auto& slider = MakeWidget<Slider>("Slider_Mouse", *canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 40}});
  slider.minValue = 0.1f, slider.maxValue = 10;
  slider.SetValue(1);
  Listen(slider.onValueChanged);
  // The value is already 1, so the first call is silent. 2.5 is heard once, NaN is ignored, 50 is
  // clamped to 10 and -3 to 0.1, which leaves three notifications from six calls.
  for (float v : {1.0f, 2.5f, 2.5f, std::nanf(""), 50.0f, -3.0f}) slider.SetValue(v);
  EXPECT_EQ(heard, (Strings{std::to_string(2.5f), std::to_string(10.0f), std::to_string(0.1f)}));
  EXPECT_FLOAT_EQ(slider.Value(), 0.1f);
}

TEST_F(Widgets, ToggleNotifiesOnChangesOnly) {
  auto& toggle = MakeWidget<Toggle>("Toggle_SoundFX", *canvas, {});
  // Sets a known state before listening, so the first `false` in the loop is no change and only
  // the second and fourth calls are heard.
  toggle.SetIsOn(false);
  Listen(toggle.onValueChanged);
  for (bool on : {false, true, true, false}) toggle.SetIsOn(on);
  EXPECT_EQ(heard, (Strings{"on", "off"}));
}

TEST_F(Widgets, DropdownNotifiesOnChangesOnlyAndClampsToItsOptions) {
  auto& dropdown = MakeWidget<Dropdown>("DropDown_Difficulty", *canvas, {});
  auto& caption = MakeWidget<Text>("Label", dropdown.transform(), {});
  dropdown.captionText = &caption;
  Listen(dropdown.onValueChanged);
  dropdown.SetValue(2);
  EXPECT_TRUE(heard.empty()) << "without options a value cannot be set";
  dropdown.AddOptions({"Easy", "Normal", "Hard"});
  // The value is still 0 here. 1 is heard and its repeat is not; 7 is clamped to the last index,
  // 2, so the 2 after it changes nothing; -4 is clamped to 0.
  for (int v : {1, 1, 7, 2, -4}) dropdown.SetValue(v);
  EXPECT_EQ(heard, (Strings{"1", "2", "0"}));
  dropdown.SetValue(1);
  dropdown.ClearOptions();
  EXPECT_EQ(dropdown.Value(), 1) << "clearing the options keeps the value";
  EXPECT_EQ(caption.text, "");
  // The kept value 1 picks the caption from the new options without another SetValue.
  dropdown.AddOptions({"Low", "Medium", "High"});
  EXPECT_EQ(caption.text, "Medium");
}

// The player opens the list, sees every option, and picks one.
TEST_F(Widgets, DropdownListIsChosenFrom) {
  Dropdown* dropdown = nullptr;
  Text* caption = nullptr;
  Build([&] {
    dropdown = &MakeWidget<Dropdown>("DropDown_Quality", *canvas, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {400, 800}, {300, 40}});
    dropdown->gameObject().AddComponent<Image>();
    caption = &MakeWidget<Text>("Label", dropdown->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    dropdown->captionText = caption;
    dropdown->options = {"Low", "Medium", "High"};
  });
  Listen(dropdown->onValueChanged);
  tw.Step();
  EXPECT_EQ(caption->text, "Low");
  Tap({400, 800});
  ASSERT_TRUE(dropdown->IsExpanded());
  Engine::Snapshot snapshot;
  auto shown = snapshot.Take(tw.world())["texts"];
  Strings texts;
  for (auto& t : shown) texts.push_back(t["text"]);
  // The first "Low" is the caption; the other three are the rows of the open list.
  EXPECT_EQ(texts, (Strings{"Low", "Low", "Medium", "High"}));
  // Rows of 40 units hang below the dropdown's lower edge at 780: the third centres at 680.
  Tap({400, 680});
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->Value(), 2);
  EXPECT_EQ(caption->text, "High");
  EXPECT_EQ(heard, (Strings{"2"}));
  Tap({400, 800});
  Tap({1500, 200});
  EXPECT_FALSE(dropdown->IsExpanded()) << "a press beside the open list closes it";
  EXPECT_EQ(heard, (Strings{"2"}));
  // Near the bottom of the screen the list opens upwards from the dropdown's top edge at
  // 80, still reading from the top: the first row spans 160..200.
  dropdown->GetComponent<RectTransform>()->SetAnchoredPosition({400, 60});
  tw.Step();
  Tap({400, 60});
  // Three rows of 40 need 120 units, but only 40 are left under the dropdown's lower edge at 60 -
  // 20 = 40. The list therefore covers 80 to 200, and 180 is the middle of its first row.
  Tap({400, 180});
  EXPECT_EQ(dropdown->Value(), 0);
  EXPECT_EQ(heard, (Strings{"2", "0"}));
}

// The pause menu and the inventory stop the game clock; their widgets still work.
TEST_F(Widgets, WidgetsWorkWhileTheGameIsPaused) {
  Dropdown* dropdown = nullptr;
  Build([&] {
    dropdown = &MakeWidget<Dropdown>("DropDown_Difficulty", *canvas, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {400, 800}, {300, 40}});
    dropdown->gameObject().AddComponent<Image>();
    dropdown->options = {"Easy", "Normal", "Hard"};
  });
  // Tap still steps frames, but with a time scale of 0, so neither opening nor closing the list
  // may wait for scaled time.
  Time::SetTimeScale(0);
  Tap({400, 800});
  ASSERT_TRUE(dropdown->IsExpanded());
  // The rows centre at 760, 720 and 680, so this picks the second one, index 1.
  Tap({400, 720});
  EXPECT_EQ(dropdown->Value(), 1);
  EXPECT_EQ(tw.Find("Dropdown Blocker"), nullptr) << "the closed list is gone";
}

TEST_F(Widgets, SliderFollowsTheFinger) {
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  Build([&] {
    slider = &MakeWidget<Slider>("Slider_Mouse", *canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 40}});
    slider->gameObject().AddComponent<Image>();
    fill = &MakeRect("Fill", slider->transform(), {{0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
    slider->fillRect = fill;
    slider->minValue = 0, slider->maxValue = 4;
  });
  Listen(slider->onValueChanged);
  tw.Step();
  // The slider spans x from 100 to 500 for values 0 to 4. Landing at 200 gives 100 / 400 * 4 = 1
  // before any move, 400 gives 3, and 900 lies past the end and is clamped to 4.
  FingerDown(0, {200, 120});
  tw.Step();
  FingerMove(0, {400, 120});
  tw.Step();
  FingerMove(0, {900, 120});
  tw.Step();
  EXPECT_EQ(heard, (Strings{std::to_string(1.0f), std::to_string(3.0f), std::to_string(4.0f)}));
  // The finger is still down at 900, but without a new move the value set by code stands. Half of
  // the range puts the fill's right edge at 100 + 200 = 300.
  slider->SetValue(2);
  tw.Step();
  Vector3 corners[4];
  fill->GetWorldCorners(corners);
  EXPECT_NEAR(corners[2].x, 300, 1e-3f) << "the fill reaches the value";
}

TEST_F(Widgets, ToggleClickedByThePlayer) {
  Toggle* toggle = nullptr;
  Image* check = nullptr;
  Build([&] {
    toggle = &MakeWidget<Toggle>("Toggle_SoundFX", *canvas, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {60, 60}});
    toggle->gameObject().AddComponent<Image>();
    check = &MakeWidget<Image>("Checkmark", toggle->transform(), {});
    // The check mark is larger than the toggle and lies over it, so it must let the touch through
    // to the toggle's own Image.
    check->raycastTarget = false;
    toggle->graphic = check;
  });
  Listen(toggle->onValueChanged);
  tw.Step();
  Tap({100, 100});
  // A new toggle is on, so the first tap turns it off.
  EXPECT_EQ(heard, (Strings{"off"}));
  EXPECT_EQ(check->tint.a, 0) << "the check mark is hidden while off";
  Tap({100, 100});
  EXPECT_EQ(heard, (Strings{"off", "on"}));
  EXPECT_EQ(check->tint.a, 1);
}

}  // namespace
}  // namespace UiTests
