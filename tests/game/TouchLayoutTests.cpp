// The player's own layout of the touch controls in the sandbox on a phone: moved, resized
// and faded in the pause menu's editor, where the layout says after a restart, a stored
// layout that does not read kept out with a warning, and Reset.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/GameContext.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/LogSink.h"
#include "engine/ui/UiSystem.h"
#include "game/ScreenClicks.h"
#include "hud/GameCanvas.h"
#include "platform/Preferences.h"
#include "platform/UI.h"
#include "testkit/TestWorld.h"

using namespace Platform;
using namespace Gravemoor;
using Engine::InputEvent;

namespace {

// The last part of the path, Button_Jump, is also the name that stands for this control in a
// stored layout.
constexpr const char* kJump = "HUD/Panel_GameUI/Button_Jump";

// The sandbox under touch controls on a 2400 x 1080 phone, with a player's stored preferences.
class Phone {
 public:
  // `stored` is the preferences file as JSON text, and `{}` means nothing has been saved. The
  // screen size and the scheme are set before LoadFile, so the level starts with both. The
  // override's value is JSON text too, hence the quotes inside the string.
  explicit Phone(const std::string& stored = "{}") : tw_(GRAVEMOOR_CONTENT, 12345, stored) {
    tw_.input().SetScreenSize(2400, 1080);
    tw_.world().GetProject().fieldOverrides = {{"GravemoorGameManager", "controllerType", "\"Mobile\""}};
    EXPECT_TRUE(tw_.LoadFile("sandbox")) << tw_.LastError();
    tw_.Step();
  }
  TestKit::TestWorld& tw() { return tw_; }

  // The point is looked up once, before the press, so the release lands on the same spot even if
  // the press moves or hides the widget. A path that Find does not know is dereferenced here, so
  // it must exist.
  void Tap(const std::string& widget) {
    Vector2 at = GameTests::PointOn(*tw_.Find(widget));
    Finger(InputEvent::Type::TouchDown, at);
    tw_.Step();
    Finger(InputEvent::Type::TouchUp, at);
    tw_.Step();
  }
  // A finger put down on `from` and drawn by `by` over ten frames.
  void DragBy(Vector2 from, Vector2 by) {
    Finger(InputEvent::Type::TouchDown, from);
    tw_.Step();
    for (int i = 1; i <= 10; ++i) {
      // Each point is measured from the start, not from the last one: for a drag by {-300, 150}
      // the first move is at {-30, 15} and the tenth at the full distance. The release then adds
      // no movement of its own.
      Finger(InputEvent::Type::TouchMove, from + by * (i / 10.0f));
      tw_.Step();
    }
    Finger(InputEvent::Type::TouchUp, from + by);
    tw_.Step();
  }
  // Goes the player's way through the pause menu, so both buttons have to be showing when it is
  // called.
  void OpenEditor() {
    Tap("HUD/Panel_GameUI/Button_Pause");
    Tap("HUD/Panel_Pause/Button_TouchLayout");
  }
  Vector2 Centre(const std::string& widget) { return GameTests::PointOn(*tw_.Find(widget)); }
  // What a press at a screen point reaches.
  std::string WidgetAt(Vector2 at) {
    // Nothing under the point gives an empty string, so a check on the name fails instead of
    // reading through null.
    GameObject* o = tw_.world().Service<Engine::UiSystem>()->Raycast(tw_.world(), at);
    return o ? o->Name() : "";
  }

 private:
  // Only queues the event; the caller steps the world after it, so each event gets its own frame.
  void Finger(InputEvent::Type type, Vector2 at) { tw_.input().Push(InputEvent::Touch(type, 3, at)); }
  TestKit::TestWorld tw_;
};

std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(TouchLayout, AMovedResizedAndFadedButtonIsWhereTheLayoutSaysAfterARestart) {
  Vector2 authored, moved;
  std::string stored;
  {
    // This phone ends with its block, before the second is built. Only the two points and the text
    // of the file outlive it, so whatever the second phone shows came through the stored
    // preferences.
    Phone phone;
    authored = phone.Centre(kJump);
    phone.OpenEditor();
    ASSERT_TRUE(phone.tw().Find("HUD/Panel_TouchLayout")->ActiveSelf());
    EXPECT_TRUE(phone.tw().Find("HUD/Panel_GameUI/Button_Hit")->ActiveSelf()) << "every control shows while editing";
    // The drag also picks the control it moves: the size and opacity taps below act on Button_Jump
    // without another tap on it.
    phone.DragBy(authored, {-300, 150});
    moved = phone.Centre(kJump);
    EXPECT_NEAR(moved.x - authored.x, -300, 1);
    EXPECT_NEAR(moved.y - authored.y, 150, 1);
    EXPECT_EQ(phone.WidgetAt(moved), "Panel_TouchLayout") << "while editing a press moves, it does not jump";
    // Two taps take the size from 100% to 120%, and one on Fainter takes the opacity from 100% to
    // 90%.
    phone.Tap("HUD/Panel_TouchLayout/Button_Larger");
    phone.Tap("HUD/Panel_TouchLayout/Button_Larger");
    phone.Tap("HUD/Panel_TouchLayout/Button_Fainter");
    EXPECT_EQ(phone.tw().Find("HUD/Panel_TouchLayout/Text_Picked")->GetComponent<Text>()->text,
              "Button_Jump: size 120%, opacity 90%");
    phone.Tap("HUD/Panel_TouchLayout/Button_Done");
    EXPECT_TRUE(phone.tw().Find("HUD/Panel_Pause")->ActiveSelf());
    EXPECT_FALSE(phone.tw().Find("HUD/Panel_GameUI/Button_Hit")->ActiveSelf()) << "hidden again until earned";
    // The text is read from the file itself, so the preferences have to be written out first.
    Preferences::Save();
    stored = FileText(Engine::Preferences().File());
  }
  Phone restarted(stored);
  GameObject& jump = *restarted.tw().Find(kJump);
  EXPECT_NEAR(restarted.Centre(kJump).x, moved.x, 1);
  EXPECT_NEAR(restarted.Centre(kJump).y, moved.y, 1);
  EXPECT_FLOAT_EQ(jump.transform().LocalScale().x, 1.2f);
  // The stored opacity multiplies the picture's own alpha instead of replacing it: 0.45 * 0.9 =
  // 0.405.
  EXPECT_NEAR(jump.GetComponent<Image>()->color.a, 0.45f * 0.9f, 1e-4f);
  EXPECT_EQ(restarted.WidgetAt(moved), "Button_Jump") << "a tap there jumps";
  EXPECT_NE(restarted.WidgetAt(authored), "Button_Jump");
}

TEST(TouchLayout, AStoredLayoutThatDoesNotReadKeepsTheLevelsPlacesWithAWarning) {
  // A phone with nothing stored gives the level's own place. It is a temporary, gone by the end of
  // this line, before a case builds its own.
  Vector2 authored = Phone().Centre(kJump);
  struct Case {
    const char* stored;
    Vector2 offset;
    float scale;
    const char* warning;
  };
  // A bad entry is dropped alone: after Button_Nothing the jump button still moves by 40. 1e999 is
  // too large for a number and counts as unreadable. Readable but excessive values are limited, so
  // 5000 becomes the screen's width of 2400 and a size of 9 becomes 2, while -20 stays. Empty
  // entries between semicolons pass without a warning.
  const Case cases[] = {
      {"Button_Jump left up 1 1", {0, 0}, 1, "is not a control's name and four numbers"},
      {"Button_Nothing 10 10 1 1;Button_Jump 0 40 1 1", {0, 40}, 1, "is not a control's name"},
      {"Button_Jump 1e999 0 1 1", {0, 0}, 1, "is not a control's name"},
      {"Button_Jump 5000 -20 9 0", {2400, -20}, 2, "is outside 0.5 to 2"},
      {";;  ;", {0, 0}, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    size_t cursor = 0;
    // Moves the cursor past what earlier cases logged. It has to come before the phone is built,
    // as the layout is read while that loads.
    Engine::LogSink::Since(cursor);
    nlohmann::json prefs = {{"TouchLayout", c.stored}};
    Phone phone(prefs.dump());
    Vector2 at = phone.Centre(kJump);
    EXPECT_NEAR(at.x - authored.x, c.offset.x, 1);
    EXPECT_NEAR(at.y - authored.y, c.offset.y, 1);
    EXPECT_FLOAT_EQ(phone.tw().Find(kJump)->transform().LocalScale().x, c.scale);
    std::string warnings;
    // Only warnings that mention TouchLayout are gathered, so an unrelated one cannot upset the
    // case that expects none.
    for (auto& e : Engine::LogSink::Since(cursor))
      if (e.level == LogLevel::Warning && e.message.find("TouchLayout") != std::string::npos) warnings += e.message;
    if (c.warning) EXPECT_NE(warnings.find(c.warning), std::string::npos) << warnings;
    else EXPECT_EQ(warnings, "");
  }
}

TEST(TouchLayout, ResetPutsEveryControlBackAndForgetsTheStoredLayout) {
  // After the name come the offset in x and y, the size and the opacity.
  nlohmann::json prefs = {{"TouchLayout", "Button_Jump -300 150 1.5 0.5;Controller_Joystick 100 0 1 1"}};
  Phone phone(prefs.dump());
  Vector2 moved = phone.Centre(kJump);
  phone.OpenEditor();
  phone.Tap("HUD/Panel_TouchLayout/Button_Reset");
  // `moved` already holds the stored shift of -300, so the level's own place lies 300 to the right
  // of it.
  EXPECT_NEAR(phone.Centre(kJump).x, moved.x + 300, 1);
  EXPECT_FLOAT_EQ(phone.tw().Find(kJump)->transform().LocalScale().x, 1);
  EXPECT_FALSE(Preferences::HasKey("TouchLayout"));
  phone.Tap("HUD/Panel_TouchLayout/Button_Done");
  // Done closes the editor after Reset and must not write the key back.
  EXPECT_FALSE(Preferences::HasKey("TouchLayout")) << "the level's own layout is nothing to store";
}

// The desktop scheme has no touch controls to lay out: no button for it, and a stored layout
// changes nothing.
TEST(TouchLayout, TheDesktopSchemeShowsNoEditorAndIgnoresAStoredLayout) {
  nlohmann::json prefs = {{"TouchLayout", "Button_Pause 0 -300 1 1"}};
  // No controllerType override here: the sandbox runs under its own scheme.
  TestKit::TestWorld tw(GRAVEMOOR_CONTENT, 12345, prefs.dump());
  tw.input().SetScreenSize(2400, 1080);
  ASSERT_TRUE(tw.LoadFile("sandbox")) << tw.LastError();
  tw.Step();
  Game().hud->Click_Pause();
  tw.Step();
  EXPECT_FALSE(tw.Find("HUD/Panel_Pause/Button_TouchLayout")->ActiveSelf());
  // The stored entry would shift this button by 300 if it were applied; {-90, -90} is where the
  // level puts it.
  EXPECT_EQ(tw.Find("HUD/Panel_GameUI/Button_Pause")->GetComponent<RectTransform>()->AnchoredPosition(),
            Vector2(-90, -90));
}

}  // namespace
