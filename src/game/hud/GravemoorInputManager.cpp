/*
 * Merges platform input with on-screen controls, which are looked up by name in one registry
 * created on first use. Controls add pointers to their axes and buttons to per-name lists; an axis
 * or button read asks the platform, then may walk the lists for that name. The lists do not own
 * what they point to, so a control must unregister before it is destroyed. Touch reads go straight
 * to the platform.
 */
#include "hud/GravemoorInputManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Log.h"

namespace Gravemoor {

namespace {
// The bound is about 1e-44, in effect exact zero: a platform axis resting at 0.001 still counts as
// input and hides the virtual ones.
bool IsZero(float v) { return std::fabs(v) < 8 * std::numeric_limits<float>::denorm_min(); }

// Matches by address, so controls sharing a name stay distinct. Erasing keeps the order of the
// rest, which decides whose value MergedAxis returns.
template <class T>
bool RemoveFirst(std::vector<T*>& list, T& item) {
  auto it = std::find(list.begin(), list.end(), &item);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}
}  // namespace

GravemoorInputManager& GravemoorInputManager::Instance() {
  if (!_instance) _instance = std::make_unique<GravemoorInputManager>();
  return *_instance;
}

int GravemoorInputManager::TouchCount() {
  Instance();
  return Platform::Input::TouchCount();
}

Platform::Touch GravemoorInputManager::GetTouch(int touchIndex) {
  Instance();
  return Platform::Input::GetTouch(touchIndex);
}

float GravemoorInputManager::MergedAxis(std::string_view axisName, bool raw) {
  auto& self = Instance();
  float platform = raw ? Platform::Input::GetAxisRaw(axisName) : Platform::Input::GetAxis(axisName);
  // A name with a virtual axis list, even an emptied one, is settled here without looking at
  // buttons. With the platform at 0 and axes at 0, -0.4 and 1, the result is -0.4.
  if (auto axes = self._virtualAxisDictionary.find(axisName); axes != self._virtualAxisDictionary.end()) {
    if (!IsZero(platform)) return platform;
    for (const VirtualAxis* axis : axes->second)
      if (!IsZero(axis->Value)) return axis->Value;
    return 0;
  }
  // A held button overrides the platform here: a platform reading of -0.5 becomes 1 while one is
  // pressed.
  if (auto buttons = self._virtualButtonsDictionary.find(axisName); buttons != self._virtualButtonsDictionary.end())
    for (const VirtualButton* button : buttons->second)
      if (button->IsPressed()) return 1;
  return platform;
}

float GravemoorInputManager::GetAxis(std::string_view axisName) { return MergedAxis(axisName, false); }
float GravemoorInputManager::GetAxisRaw(std::string_view axisName) { return MergedAxis(axisName, true); }

// The member pointer lets one search serve all three button queries; virtual buttons are asked
// only when the platform answers false.
bool GravemoorInputManager::MergedButton(std::string_view buttonName, bool (*platform)(std::string_view),
                                         bool (VirtualButton::*virtualQuery)() const) {
  auto& self = Instance();
  if (platform(buttonName)) return true;
  auto buttons = self._virtualButtonsDictionary.find(buttonName);
  if (buttons == self._virtualButtonsDictionary.end()) return false;
  return std::any_of(buttons->second.begin(), buttons->second.end(),
                     [&](const VirtualButton* b) { return (b->*virtualQuery)(); });
}

bool GravemoorInputManager::GetButton(std::string_view buttonName) {
  return MergedButton(buttonName, &Platform::Input::GetButton, &VirtualButton::GetButton);
}
bool GravemoorInputManager::GetButtonDown(std::string_view buttonName) {
  return MergedButton(buttonName, &Platform::Input::GetButtonDown, &VirtualButton::GetButtonDown);
}
bool GravemoorInputManager::GetButtonUp(std::string_view buttonName) {
  return MergedButton(buttonName, &Platform::Input::GetButtonUp, &VirtualButton::GetButtonUp);
}

bool GravemoorInputManager::AxisExists(std::string_view axisName) {
  auto& axes = Instance()._virtualAxisDictionary;
  return axes.find(axisName) != axes.end();
}

bool GravemoorInputManager::ButtonExists(std::string_view buttonName) {
  auto& buttons = Instance()._virtualButtonsDictionary;
  return buttons.find(buttonName) != buttons.end();
}

void GravemoorInputManager::RegisterVirtualAxis(VirtualAxis& axis) {
  // An axis registered twice is listed twice and needs two removals.
  Instance()._virtualAxisDictionary[axis.Name].push_back(&axis);
}

void GravemoorInputManager::RegisterVirtualButton(VirtualButton& button) {
  Instance()._virtualButtonsDictionary[button.Name].push_back(&button);
}

void GravemoorInputManager::UnregisterVirtualAxis(VirtualAxis& axis) {
  auto& axes = Instance()._virtualAxisDictionary;
  // The lookup uses the current Name, so it must not change while registered. An emptied list
  // stays in the map, which keeps AxisExists true.
  auto list = axes.find(axis.Name);
  if (list == axes.end()) {
    Platform::Log::Error("Trying to unregister an axis ", axis.Name, " is not registered");
    return;
  }
  if (!RemoveFirst(list->second, axis)) Platform::Log::Error("Requested axis ", axis.Name, " exists.");
}

void GravemoorInputManager::UnregisterVirtualButton(VirtualButton& button) {
  auto& buttons = Instance()._virtualButtonsDictionary;
  auto list = buttons.find(button.Name);
  if (list == buttons.end()) {
    Platform::Log::Error("Trying to unregister a button that was never registered");
    return;
  }
  if (!RemoveFirst(list->second, button))
    Platform::Log::Error("Requested button axis exists, but there's no such virtual button that you're trying to unregister");
}

}  // namespace Gravemoor
