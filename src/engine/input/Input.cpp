// Platform::Input, Cursor and Screen over the running world's input state, and the names
// of keys, touch phases and lock modes as scripts and project files write them.
#include "platform/Input.h"

#include "engine/input/InputState.h"
#include "engine/scene/World.h"

namespace Platform {

namespace {

// Builds the key table by counting up from a few base codes, so it depends on KeyCode keeping each
// run consecutive. A value inserted into a run would shift the names after it without any compile
// error.
EnumInfo KeyNames() {
  EnumInfo info{"KeyCode", {{"None", int(KeyCode::None)}}};
  auto add = [&](std::string name, KeyCode key) { info.values.emplace_back(std::move(name), int(key)); };
  for (int i = 0; i < 26; ++i) add(std::string(1, char('A' + i)), KeyCode(int(KeyCode::A) + i));
  // These are named by digit, "Alpha0" to "Alpha9", so a bare "1" is not a key name.
  for (int i = 0; i < 10; ++i) add("Alpha" + std::to_string(i), KeyCode(int(KeyCode::Alpha0) + i));
  const char* named[] = {"Space", "Return", "Escape", "Tab", "Backspace", "Delete",
                         "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
                         "UpArrow", "DownArrow", "LeftArrow", "RightArrow"};
  // The array must follow the enum's order from Space on: "Return" is taken to be Space + 1 and
  // "RightArrow" Space + 15.
  for (int i = 0; i < int(std::size(named)); ++i) add(named[i], KeyCode(int(KeyCode::Space) + i));
  // Names count from 1 while the offset counts from 0: i = 11 gives "F12" at F1 + 11.
  for (int i = 0; i < 12; ++i) add("F" + std::to_string(i + 1), KeyCode(int(KeyCode::F1) + i));
  return info;
}

// Looked up on every call instead of being kept, so the functions below follow whichever world is
// current. They need a current world that has an InputState service.
Engine::InputState& State() { return *Engine::World::Current().Service<Engine::InputState>(); }

}  // namespace

// The argument's value is ignored; its type picks the overload. The table is built on the first
// call and lives until the program ends, so references to it may be kept.
const EnumInfo& Describe(KeyCode) {
  static const EnumInfo info = KeyNames();
  return info;
}

const EnumInfo& Describe(TouchPhase) {
  static const EnumInfo info{"TouchPhase",
                             {{"Began", int(TouchPhase::Began)},
                              {"Moved", int(TouchPhase::Moved)},
                              {"Stationary", int(TouchPhase::Stationary)},
                              {"Ended", int(TouchPhase::Ended)},
                              {"Canceled", int(TouchPhase::Canceled)}}};
  return info;
}

const EnumInfo& Describe(CursorLockMode) {
  static const EnumInfo info{"CursorLockMode",
                             {{"None", int(CursorLockMode::None)},
                              {"Locked", int(CursorLockMode::Locked)},
                              {"Confined", int(CursorLockMode::Confined)}}};
  return info;
}

const EnumInfo& Describe(InputDevice) {
  static const EnumInfo info{"InputDevice",
                             {{"KeyboardMouse", int(InputDevice::KeyboardMouse)},
                              {"Controller", int(InputDevice::Controller)},
                              {"Touch", int(InputDevice::Touch)}}};
  return info;
}

namespace Input {
bool GetKey(KeyCode key) { return State().Key(key); }
bool GetKeyDown(KeyCode key) { return State().KeyDown(key); }
bool GetKeyUp(KeyCode key) { return State().KeyUp(key); }
bool GetMouseButton(int button) { return State().Mouse(button); }
bool GetMouseButtonDown(int button) { return State().MouseDown(button); }
bool GetMouseButtonUp(int button) { return State().MouseUp(button); }
float GetAxis(std::string_view name) { return State().Axis(name); }
float GetAxisRaw(std::string_view name) { return State().AxisRaw(name); }
bool GetButton(std::string_view name) { return State().Button(name); }
bool GetButtonDown(std::string_view name) { return State().ButtonDown(name); }
bool GetButtonUp(std::string_view name) { return State().ButtonUp(name); }
InputDevice LastDevice() { return State().LastDevice(); }
std::string ButtonGlyph(std::string_view action) { return State().Glyph(action); }
void Consume(std::string_view action) { State().Consume(action); }
void Rumble(float strength, float seconds) { State().RequestRumble(strength, seconds); }
Vector2 MousePosition() { return State().MousePosition(); }
// Counts the same list GetTouch indexes, so valid indices run from 0 to one less than this.
int TouchCount() { return int(State().Touches().size()); }
// An index out of range gives an empty record, as a touch that just left would.
Touch GetTouch(int index) {
  const auto& touches = State().Touches();
  // The size is cast to int so that the comparison is signed. With two touches, 0 and 1 give a
  // copy of the record, while -1 and 2 give the empty one.
  return index >= 0 && index < int(touches.size()) ? touches[index] : Touch{};
}
}  // namespace Input

namespace Cursor {
CursorLockMode LockState() { return State().lockMode; }
// Only records the mode in the shared input state, where LockState reads it back; no window call
// is made here. SetVisible works the same way.
void SetLockState(CursorLockMode mode) { State().lockMode = mode; }
bool Visible() { return State().cursorVisible; }
void SetVisible(bool visible) { State().cursorVisible = visible; }
}  // namespace Cursor

namespace Screen {
// Both sizes are read from the input state, so they are as current as the values last stored
// there.
int Width() { return State().screenWidth; }
int Height() { return State().screenHeight; }
}  // namespace Screen

}  // namespace Platform
