// Live devices through SDL's own event queue: what a key, a mouse, a finger or a game
// controller does reaches the game as the same input events a script would push.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/window/Devices.h"
#include "engine/window/WindowSystem.h"
#include "platform/Input.h"
#include "platform/Preferences.h"
#include "testkit/TestWorld.h"
#include "testkit/VirtualPad.h"

namespace RenderTest {
namespace {

using Engine::InputEvent;
using Platform::KeyCode;
using Type = InputEvent::Type;

// Starts and ends SDL around each test, so queued events and attached pads do not carry over. It
// shares its name with the class it tests, which is why the member below is written
// Engine::Devices.
class Devices : public ::testing::Test {
 protected:
  // Handed to Translate as the window's size. The expected positions below are worked out from it.
  static constexpr int kWidth = 800, kHeight = 600;
  void SetUp() override {
    // Lets controller input through even when no window has the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_Quit(); }

  // Sends the event through SDL's queue and returns what the devices make of everything queued.
  std::vector<InputEvent> Through(SDL_Event event) {
    SDL_PushEvent(&event);
    return Drain();
  }
  // Empties SDL's queue into one Devices object, which remembers fingers, held triggers and opened
  // pads between calls. An event the game has no use for adds nothing to the list, so an empty
  // result means it was ignored.
  std::vector<InputEvent> Drain() {
    std::vector<InputEvent> out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) devices.Translate(e, kWidth, kHeight, out);
    return out;
  }

  Engine::Devices devices;
};

// Only the scancode is filled in and the key symbol stays zero, so the tests hold just as long as
// keys are told by their place on the keyboard.
SDL_Event Key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat;
  return e;
}

TEST_F(Devices, KeysArriveByNameWithoutRepeats) {
  const std::pair<SDL_Scancode, KeyCode> keys[] = {
      {SDL_SCANCODE_E, KeyCode::E},          {SDL_SCANCODE_SPACE, KeyCode::Space}, {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
      {SDL_SCANCODE_RCTRL, KeyCode::RightControl}, {SDL_SCANCODE_TAB, KeyCode::Tab}, {SDL_SCANCODE_0, KeyCode::Alpha0},
      {SDL_SCANCODE_3, KeyCode::Alpha3},     {SDL_SCANCODE_F3, KeyCode::F3},       {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
  };
  for (auto [code, key] : keys) {
    auto down = Through(Key(SDL_KEYDOWN, code));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, Type::KeyDown);
    EXPECT_EQ(down[0].key, key);
    EXPECT_TRUE(Through(Key(SDL_KEYDOWN, code, 1)).empty()) << "a held key's repeats are not new presses";
    // The repeat before this must not disturb the release, which still arrives once.
    auto up = Through(Key(SDL_KEYUP, code));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].type, Type::KeyUp);
  }
}

TEST_F(Devices, MouseUsesBottomLeftOriginAndUpwardDeltas) {
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  // SDL counts y downward from the top. A y of 50 in a window 600 high becomes 550, and a yrel of
  // -3, a move up, becomes +3.
  move.motion.x = 100, move.motion.y = 50, move.motion.xrel = 4, move.motion.yrel = -3;
  auto events = Through(move);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].position, Platform::Vector2(100, kHeight - 50));
  EXPECT_EQ(events[0].delta, Platform::Vector2(4, 3));

  // SDL numbers the middle button before the right one, while the game has right as 1 and middle
  // as 2, so the number cannot simply be shifted by one.
  const std::pair<Uint8, int> buttons[] = {{SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}};
  for (auto [sdl, button] : buttons) {
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = sdl;
    auto down = Through(click);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, Type::MouseDown);
    EXPECT_EQ(down[0].button, button);
  }
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y counted from the top.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x, e.tfinger.y = y;
  return e;
}

TEST_F(Devices, EachFingerIsItsOwnPointerAndTheFirstIsZero) {
  // The ids are arbitrary numbers. What the game sees is the slot, handed out in the order the
  // fingers come down.
  auto a = Through(Finger(SDL_FINGERDOWN, 71, 0.25f, 0.5f));
  auto b = Through(Finger(SDL_FINGERDOWN, 93, 0.75f, 0.25f));
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(a[0].type, Type::TouchDown);
  EXPECT_EQ(a[0].finger, 0);
  EXPECT_EQ(b[0].finger, 1);
  // 0.75 * 800 is 600, and 0.25 from the top leaves (1 - 0.25) * 600 = 450 from the bottom.
  EXPECT_EQ(b[0].position, Platform::Vector2(600, 450));
  auto moved = Through(Finger(SDL_FINGERMOTION, 93, 0.8f, 0.25f));
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].type, Type::TouchMove);
  EXPECT_EQ(moved[0].finger, 1);
  // Lifting this finger frees slot 0 while the other still holds slot 1.
  EXPECT_EQ(Through(Finger(SDL_FINGERUP, 71, 0.25f, 0.5f))[0].type, Type::TouchUp);
  EXPECT_EQ(Through(Finger(SDL_FINGERDOWN, 12, 0.1f, 0.1f))[0].finger, 0) << "a new finger takes the free slot";
  EXPECT_TRUE(Through(Finger(SDL_FINGERMOTION, 555, 0.1f, 0.1f)).empty()) << "a finger never put down is ignored";
}

// Adds a virtual pad that SDL treats like a plugged-in controller, so presses take the same way
// through the queue as real ones.
class Controller : public Devices {
 protected:
  void SetUp() override {
    // SDL has to be running before a pad can be attached.
    Devices::SetUp();
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The test's own handle, through which the pad's state is set. The devices open the pad for
    // themselves.
    joystick = SDL_JoystickOpen(index);
    ASSERT_TRUE(joystick) << SDL_GetError();
    // Handled here so that later drains return just what the test does to the pad.
    Drain();  // the device arrives and the devices open it
  }
  void TearDown() override {
    // Closed first, because the base class shuts SDL down.
    SDL_JoystickClose(joystick);
    Devices::TearDown();
  }
  std::vector<InputEvent> Button(SDL_GameControllerButton button, bool down) {
    // Setting the button only changes the virtual pad's state. SDL_JoystickUpdate compares it with
    // the last one and queues the event, so it has to come between the setting and the drain.
    SDL_JoystickSetVirtualButton(joystick, button, down);
    SDL_JoystickUpdate();
    return Drain();
  }
  // The value is SDL's raw range, -32768 to 32767. SDL reports changes, so setting the value the
  // axis already has gives no event.
  std::vector<InputEvent> Axis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick, axis, value);
    SDL_JoystickUpdate();
    return Drain();
  }
  SDL_Joystick* joystick = nullptr;
};

// What a button does is the project's bindings ("pad west"), so the devices only say which
// button, by its place on the pad.
TEST_F(Controller, ButtonsArriveByTheirPlaceOnThePad) {
  using Engine::PadButton;
  // SDL names the face buttons after the Xbox layout, where A is the lowest and Y the highest.
  const std::pair<SDL_GameControllerButton, PadButton> map[] = {
      {SDL_CONTROLLER_BUTTON_A, PadButton::South},          {SDL_CONTROLLER_BUTTON_B, PadButton::East},
      {SDL_CONTROLLER_BUTTON_X, PadButton::West},           {SDL_CONTROLLER_BUTTON_Y, PadButton::North},
      {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},        {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::LeftStick},
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::RightStick},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},   {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
  };
  for (auto [button, pad] : map) {
    auto down = Button(button, true);
    ASSERT_EQ(down.size(), 1u) << int(button);
    EXPECT_EQ(down[0].type, Type::PadDown);
    EXPECT_EQ(down[0].pad, pad);
    auto up = Button(button, false);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].type, Type::PadUp);
    EXPECT_EQ(up[0].pad, pad);
  }
}

TEST_F(Controller, TriggersAreButtonsThatDoNotChatter) {
  using Engine::PadButton;
  // A virtual trigger spans the whole raw axis: fully released is its lowest value.
  auto pull = [&](SDL_GameControllerAxis axis, float amount) { return Axis(axis, Sint16(-32768 + amount * 65535)); };
  // 0.9 becomes a raw value of about 26213 and passes the point where the trigger counts as
  // pressed.
  auto fire = pull(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.9f);
  ASSERT_EQ(fire.size(), 1u);
  EXPECT_EQ(fire[0].type, Type::PadDown);
  EXPECT_EQ(fire[0].pad, PadButton::RightTrigger);
  // At 0.4, about -6554 raw, no release is sent, so the release point lies lower than that. A
  // finger trembling around the middle of a held trigger makes no stream of events.
  EXPECT_TRUE(pull(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.4f).empty()) << "half released is still held";
  auto release = pull(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  ASSERT_EQ(release.size(), 1u);
  EXPECT_EQ(release[0].type, Type::PadUp);
  // 1 gives 32767, exactly the top of the range, so the conversion to Sint16 does not overflow.
  auto burst = pull(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1);
  ASSERT_EQ(burst.size(), 1u);
  EXPECT_EQ(burst[0].pad, PadButton::LeftTrigger);
}

TEST_F(Controller, SticksFeedTheMoveAndLookAxesUpPositive) {
  using Engine::StickAxis;
  // SDL's vertical axes grow downward and the game's upward, so the raw maximum arrives as -1 for
  // them and as 1 for the horizontal ones.
  const std::tuple<SDL_GameControllerAxis, StickAxis, float> sticks[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, StickAxis::LeftX, 1},
      {SDL_CONTROLLER_AXIS_LEFTY, StickAxis::LeftY, -1},
      {SDL_CONTROLLER_AXIS_RIGHTX, StickAxis::RightX, 1},
      {SDL_CONTROLLER_AXIS_RIGHTY, StickAxis::RightY, -1},
  };
  for (auto [axis, stick, sign] : sticks) {
    auto events = Axis(axis, 32767);
    ASSERT_EQ(events.size(), 1u) << int(stick);
    EXPECT_EQ(events[0].type, Type::DeviceAxis);
    EXPECT_EQ(events[0].stick, stick);
    EXPECT_FLOAT_EQ(events[0].value, sign);
    // Back to the centre, with the resulting event thrown away, so the next axis starts with an
    // empty queue.
    Axis(axis, 0);
  }
}

}  // namespace
}  // namespace RenderTest

namespace RenderTest {
namespace {

// The whole road: SDL's queue, the window system at the start of a frame, the input state.
class LiveDevices : public ::testing::Test {
 protected:
  void SetUp() override {
    // The finger positions expected below come from this size, so it is set before the window
    // system is made ready.
    tw.input().SetScreenSize(320, 240);
    // The fixture does not start SDL by itself. The window system must be ready before Send queues
    // anything.
    ASSERT_TRUE(tw.world().Service<Engine::WindowSystem>()->Ensure(tw.world()));
  }
  // Only queues the event. The game sees it after the next Step, which is when the window system
  // empties the queue.
  void Send(SDL_Event e) { SDL_PushEvent(&e); }
  TestKit::TestWorld tw{std::string(GRAVEMOOR_RENDER_CONTENT)};
};

TEST_F(LiveDevices, KeyMouseAndFingerReachTheGame) {
  Send(Key(SDL_KEYDOWN, SDL_SCANCODE_E));
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_RIGHT;
  Send(click);
  tw.Step();
  EXPECT_TRUE(Platform::Input::GetKeyDown(KeyCode::E));
  EXPECT_TRUE(Platform::Input::GetMouseButton(1));
  // Sent after the step that saw the press, so that press and release fall in different frames.
  Send(Key(SDL_KEYUP, SDL_SCANCODE_E));
  Send(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.25f));
  tw.Step();
  EXPECT_TRUE(Platform::Input::GetKeyUp(KeyCode::E));
  ASSERT_EQ(Platform::Input::TouchCount(), 1);
  // Half of 320 is 160, and a quarter down from the top of 240 leaves 180 from the bottom.
  EXPECT_EQ(Platform::Input::GetTouch(0).position, Platform::Vector2(160, 180));
  EXPECT_EQ(Platform::Input::MousePosition(), Platform::Vector2(160, 180)) << "the first finger is the pointer";
}

TEST_F(LiveDevices, ControllerStickMovesTheSameAxisAsTheKeys) {
  int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_TRUE(stick) << SDL_GetError();
  tw.Step();  // the controller arrives
  // Both changes are made before the one update, so the stick and the button reach the game in the
  // same frame.
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickUpdate();
  tw.Step();
  EXPECT_FLOAT_EQ(Platform::Input::GetAxisRaw("Horizontal"), 1);
  EXPECT_TRUE(Platform::Input::GetButtonDown("Jump")) << "south is jump, as the project binds it";
  SDL_JoystickClose(stick);
}

// A shake the game asks for reaches the pad's motors at the start of the next frame, and
// of two asked for in one frame the stronger plays.
TEST_F(LiveDevices, ARumbleReachesTheControllersMotors) {
  TestKit::VirtualPad pad;
  ASSERT_TRUE(pad.Attached());
  tw.Step();  // the controller arrives
  // The weaker shake is asked for first, so simply keeping the first request would fail the check
  // below.
  Platform::Input::Rumble(0.25f, 0.3f);
  Platform::Input::Rumble(0.5f, 0.2f);
  tw.Step();
  ASSERT_EQ(pad.rumbles.size(), 1u);
  // Half of 65535 is 32767.5, cut to 32767. The weaker shake would have given 16383, and the two
  // added together 49151.
  EXPECT_EQ(pad.rumbles[0].low, 0xFFFF / 2);
  EXPECT_EQ(pad.rumbles[0].high, 0xFFFF / 2);
  // A frame in which nothing is asked for must not send the shake again.
  tw.Step();
  EXPECT_EQ(pad.rumbles.size(), 1u) << "one shake asked for, one played";
}

TEST_F(LiveDevices, PreferencesAreOnDiskWhenTheAppMayBeEndedUnasked) {
  struct Case { const char* name; SDL_Event event; };
  SDL_Event focusLost{}, background{};
  focusLost.type = SDL_WINDOWEVENT;
  focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  background.type = SDL_APP_WILLENTERBACKGROUND;
  const Case cases[] = {{"focus lost", focusLost}, {"sent to the background", background}};
  const auto file = Engine::Preferences().File();
  // Rises with each case, so the second cannot pass on what the first one saved.
  int value = 0;
  for (auto& [name, event] : cases) {
    Platform::Preferences::SetInt("SavingIndex", ++value);
    tw.Step();
    // A new store reads the file and not the game's memory, so this shows that an ordinary frame
    // does not save. In the first round the key is not on disk yet, and the default 0 equals 1 -
    // 1.
    EXPECT_EQ(Engine::PreferenceStore(file).GetInt("SavingIndex", 0), value - 1) << name << ": not before";
    Send(event);
    tw.Step();
    EXPECT_EQ(Engine::PreferenceStore(file).GetInt("SavingIndex", 0), value) << name;
  }
}

}  // namespace
}  // namespace RenderTest
