// The registry of virtual axes and buttons: on-screen controls register a VirtualAxis or
// VirtualButton under the name of a platform axis or button, and readers that ask here
// get the platform's input when it is active, else the virtual controls'. Several controls
// may share a name. It lives for the whole process, across levels; controls unregister
// themselves. Only unregistering reports problems, in the log.
//
// Everything is class-wide: GravemoorInputManager::GetAxis("Horizontal").
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hud/VirtualAxis.h"
#include "hud/VirtualButton.h"
#include "platform/Input.h"

namespace Gravemoor {

class GravemoorInputManager {
 public:
  static int TouchCount();
  static Platform::Touch GetTouch(int touchIndex);
  // The platform's axis when it is not 0; else the first virtual axis of the name that is
  // not 0; for a name known only as virtual buttons, 1 while one of them is held.
  static float GetAxis(std::string_view axisName);
  static float GetAxisRaw(std::string_view axisName);
  static bool GetButton(std::string_view buttonName);
  static bool GetButtonDown(std::string_view buttonName);
  static bool GetButtonUp(std::string_view buttonName);
  // A name stays known once registered, even when all its controls have gone.
  static bool AxisExists(std::string_view axisName);
  static bool ButtonExists(std::string_view buttonName);
  static void RegisterVirtualAxis(VirtualAxis& axis);
  static void UnregisterVirtualAxis(VirtualAxis& axis);
  static void RegisterVirtualButton(VirtualButton& button);
  static void UnregisterVirtualButton(VirtualButton& button);

 private:
  static GravemoorInputManager& Instance();
  static float MergedAxis(std::string_view axisName, bool raw);
  static bool MergedButton(std::string_view buttonName, bool (*platform)(std::string_view),
                           bool (VirtualButton::*virtualQuery)() const);

  static inline std::unique_ptr<GravemoorInputManager> _instance;
  std::map<std::string, std::vector<VirtualAxis*>, std::less<>> _virtualAxisDictionary;
  std::map<std::string, std::vector<VirtualButton*>, std::less<>> _virtualButtonsDictionary;
};

}  // namespace Gravemoor
