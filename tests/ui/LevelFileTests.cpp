/*
 * Loads whole levels from JSON text and checks that fields, references and hooks turn into working
 * widgets. Hooks and references name their target by "id", while the tests look objects up by name
 * or path. After loading, the tests touch the widgets or call their setters and watch the effect
 * arrive at another object. The last test loads levels with unusable assets and reads the loader's
 * message.
 */
#include <nlohmann/json.hpp>

#include "engine/scene/Snapshot.h"
#include "ui/UiFixture.h"

namespace UiTests {
namespace {

// A settings panel as a level author writes it: the slider's value comes before its
// range, the dropdown's before its options, a button opens the dropdown through a hook.
const char* kSettingsLevel = R"({"objects": [
  {"name": "Canvas", "components": [{"kind": "Canvas", "fields": {"referenceResolution": [1920, 1080], "matchWidthOrHeight": 1}}],
   "children": [
    {"name": "Panel_Settings", "components": [
       {"kind": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
       {"kind": "Image", "fields": {"color": "#101018e0", "sprite": "ui/sprites/roundedRect.sprite"}}],
     "children": [
      {"name": "Slider_Mouse", "components": [
         {"kind": "RectTransform", "fields": {"anchoredPosition": [0, 100], "sizeDelta": [400, 40]}},
         {"kind": "Image", "fields": {"sprite": "ui/sprites/bar.sprite"}},
         {"kind": "Slider", "fields": {"value": 4, "minValue": 0.5, "maxValue": 5,
            "onValueChanged": [{"target": "mirror", "kind": "Slider", "method": "SetValue"}]}}]},
      {"id": "mirror", "name": "Mirror", "components": [
         {"kind": "RectTransform"}, {"kind": "Slider", "fields": {"maxValue": 10, "wholeNumbers": true}}]},
      {"id": "quality", "name": "DropDown_Quality", "components": [
         {"kind": "RectTransform", "fields": {"anchoredPosition": [0, -100], "sizeDelta": [300, 40]}},
         {"kind": "Image"},
         {"kind": "Dropdown", "fields": {"value": 2, "options": ["Low", "Medium", "High"], "captionText": "caption"}}],
       "children": [
        {"id": "caption", "name": "Label", "components": [
           {"kind": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, 0]}},
           {"kind": "Text", "fields": {"fontSize": 28, "alignment": "MiddleLeft"}}]}]},
      {"name": "Button_Open", "components": [
         {"kind": "RectTransform", "fields": {"anchoredPosition": [0, -300], "sizeDelta": [200, 60]}},
         {"kind": "Image", "fields": {"sprite": "ui/sprites/circle.sprite", "type": "Filled", "fillMethod": "Radial360", "fillAmount": 5}},
         {"kind": "Button", "fields": {"onClick": [{"target": "quality", "kind": "Dropdown", "method": "Show"}]}}]}]}]}]})";

class LevelFiles : public UiFixture {};

// The flashlight button of the touch scheme: its press and its release each run a hook,
// here switching a toggle that stands for the burst.
TEST_F(LevelFiles, EventTriggerRunsHooksOnPressAndRelease) {
  ASSERT_TRUE(tw.Load(R"({"objects": [{"name": "Canvas", "components": [{"kind": "Canvas"}], "children": [
    {"id": "burst", "name": "Burst", "components": [{"kind": "RectTransform"}, {"kind": "Toggle", "fields": {"isOn": false}}]},
    {"name": "Button_Flashlight", "components": [
      {"kind": "RectTransform", "fields": {"anchoredPosition": [600, 0]}},
      {"kind": "Image", "fields": {"sprite": "ui/sprites/flashlight.sprite"}},
      {"kind": "EventTrigger", "fields": {
        "onPointerDown": [{"target": "burst", "kind": "Toggle", "method": "SetIsOn", "argument": true}],
        "onPointerUp": [{"target": "burst", "kind": "Toggle", "method": "SetIsOn", "argument": false}]}}]}]}]})"))
      << tw.LastError();
  auto* burst = tw.Find("Burst")->GetComponent<Toggle>();
  tw.Step();
  // The button sits 600 to the right of the canvas centre, which on a 1920 x 1080 screen is the
  // point (1560, 540).
  FingerDown(3, {960 + 600, 540});
  // Several frames pass with the finger down, so the toggle has to stay on for as long as the
  // button is held.
  tw.Step(5);
  EXPECT_TRUE(burst->IsOn()) << "held";
  // The finger leaves the button before it lifts; the release must still reach the widget that
  // took the press, or the toggle would stay on.
  FingerMove(3, {100, 100});
  FingerUp(3, {100, 100});
  tw.Step();
  EXPECT_FALSE(burst->IsOn()) << "released, even away from the button";
}

TEST_F(LevelFiles, SettingsPanelLoadsAndWorks) {
  ASSERT_TRUE(tw.Load(kSettingsLevel)) << tw.LastError();
  tw.Step();
  auto* slider = tw.Find("Canvas/Panel_Settings/Slider_Mouse")->GetComponent<Slider>();
  auto* dropdown = tw.Find("DropDown_Quality")->GetComponent<Dropdown>();
  auto* button = tw.Find("Button_Open")->GetComponent<Image>();
  // The range 0.5 to 5 follows the value in the file. Limiting 4 as soon as it is read, against a
  // range not yet loaded, could change it.
  EXPECT_FLOAT_EQ(slider->Value(), 4) << "the value written before the range is kept";
  EXPECT_EQ(dropdown->Value(), 2);
  // Choices count from 0, so value 2 is the third option. The caption belongs to a child listed
  // after the dropdown's own fields, so the reference has to be resolved later and the text filled
  // in then.
  EXPECT_EQ(dropdown->captionText->text, "High");
  // The level asks for a fill of 5, which is held to 1 just as when code sets it.
  EXPECT_FLOAT_EQ(button->FillAmount(), 1);
  // The slider's hook passes 2.7 on to Mirror, which takes whole numbers up to 10 and so rounds it
  // to 3.
  slider->SetValue(2.7f);
  EXPECT_FLOAT_EQ(tw.Find("Mirror")->GetComponent<Slider>()->Value(), 3) << "a hook without an argument gets the new value";
  ASSERT_NE(button->sprite, nullptr);
  EXPECT_EQ(button->sprite->width, 256);
  // Screen y counts upwards from the bottom, so a button 300 below the centre is at 540 - 300 =
  // 240. The tap runs the button's onClick hook, which calls Show on the dropdown.
  Tap({960, 540 - 300});
  EXPECT_TRUE(dropdown->IsExpanded());
  Engine::Snapshot snapshot;
  auto ui = snapshot.Take(tw.world());
  EXPECT_EQ(ui["texts"][0]["path"], "Canvas/Panel_Settings/DropDown_Quality/Label");
  EXPECT_EQ(ui["texts"][0]["text"], "High");
  // The caption and one label for each of the three options in the open list make four.
  EXPECT_EQ(ui["texts"].size(), 4u);
}

struct BadLevel {
  const char* field;
  // Pasted into the level as raw JSON, so a string needs its own quotes.
  const char* value;
  const char* message;
};

TEST_F(LevelFiles, BadSpritesAndFontsAreErrorsNamingTheFileAndPlace) {
  // The three cases are a file that does not exist, a path that climbs out of the content folder,
  // and a sprite file given where a font belongs.
  for (BadLevel c : {BadLevel{"sprite", "\"ui/sprites/missing.sprite\"", "missing.sprite"},
                     {"sprite", "\"../outside.png\"", "outside.png"},
                     {"font", "\"ui/sprites/ring.sprite\"", "not a TrueType font"}}) {
    // The field decides the component: a font belongs to a Text, a sprite to an Image.
    std::string kind = std::string(c.field) == "font" ? "Text" : "Image";
    std::string level = std::string(R"({"objects": [{"name": "Canvas", "components": [{"kind": "Canvas"}], "children": [
      {"name": "Widget", "components": [{"kind": "RectTransform"}, {"kind": ")") + kind + R"(", "fields": {")" + c.field +
                        "\": " + c.value + "}}]}]}]}";
    EXPECT_FALSE(tw.Load(level)) << c.value;
    // Load empties the error before each attempt, so a message from the previous case cannot
    // satisfy this check.
    EXPECT_NE(tw.LastError().find(c.message), std::string::npos) << tw.LastError();
  }
}

}  // namespace
}  // namespace UiTests
