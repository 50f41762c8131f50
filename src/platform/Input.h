// The input state of this frame: keys, mouse buttons, named axes and buttons, the pointer
// and touches. It is fed by the devices (SDL) or by an input script, both the same way.
#pragma once

#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/Reflection.h"

namespace Platform {

enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Tab, Backspace, Delete,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};
// Key names as written in input scripts and project files: "A", "Alpha1", "Space", "LeftShift".
const EnumInfo& Describe(KeyCode);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
const EnumInfo& Describe(TouchPhase);

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;       // screen pixels, origin bottom left
  Vector2 deltaPosition;  // since the previous frame
};

enum class CursorLockMode { None, Locked, Confined };
const EnumInfo& Describe(CursorLockMode);

// The kind of device the player used last, so the HUD can name the buttons in their hands.
enum class InputDevice { KeyboardMouse, Controller, Touch };
const EnumInfo& Describe(InputDevice);

namespace Input {
bool GetKey(KeyCode key);      // held
bool GetKeyDown(KeyCode key);  // went down this frame
bool GetKeyUp(KeyCode key);    // went up this frame
// 0 left, 1 right, 2 middle; the first finger counts as button 0.
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
// Named axes of the project file ("Horizontal", "Vertical", "Mouse X", "Mouse Y"):
// smoothed toward their target, and raw.
float GetAxis(std::string_view name);
float GetAxisRaw(std::string_view name);
// Named buttons of the project file ("Jump", "Fire1"), the game's actions among them.
bool GetButton(std::string_view name);
bool GetButtonDown(std::string_view name);
bool GetButtonUp(std::string_view name);
// Declares one of the game's actions ("Interact"), with what it does, before the first world
// starts. The project file's "actions" bind each to keys, mouse buttons and controller
// buttons, and refuse a name not declared; the game reads one as the button of its name.
void DeclareAction(std::string_view name, std::string_view what);
// The keyboard and mouse until the player touches a controller or the screen; a pushed
// stick counts, one resting near its centre does not.
InputDevice LastDevice();
// What the player presses for an action: after a controller was used last, the glyph of the
// first controller button the project file binds to it ("X", "RT", "LB"); otherwise its
// first key or mouse button ("E", "Left click"). Empty where none is bound.
std::string ButtonGlyph(std::string_view action);
// Uses up the press of what is held now for this action or button: until released, those
// keys and buttons read as no action's (a menu's select button closing the menu does not
// also jump on its release).
void Consume(std::string_view action);
// Shakes every connected controller that has a motor, at strength 0..1 for `seconds`,
// replacing a shake still running (of several asked for in one frame, the strongest plays).
// Nothing happens on other devices.
void Rumble(float strength, float seconds);
// The primary pointer in screen pixels (the mouse, or the first finger).
Vector2 MousePosition();
int TouchCount();
Touch GetTouch(int index);
}  // namespace Input

namespace Cursor {
CursorLockMode LockState();
void SetLockState(CursorLockMode mode);
bool Visible();
void SetVisible(bool visible);
}  // namespace Cursor

namespace Screen {
int Width();
int Height();
}  // namespace Screen

}  // namespace Platform
