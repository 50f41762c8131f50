// A behaviour that writes down, in its frame tick, what the game would read from the input
// that frame: the test then checks exactly what a script component saw, frame by frame.
#pragma once

#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Scene.h"

namespace InputTests {

class InputProbe : public Platform::Behaviour {
 public:
  Platform::KeyCode key = Platform::KeyCode::E;
  int mouseButton = 0;
  std::vector<std::string> seen;  // one line per frame

  void Update() override;
  static void Reflect(Platform::TypeBuilder<InputProbe>&) {}
};

// Frame number and the flags that are set: "3: E held down | mouse held down".
inline void InputProbe::Update() {
  using namespace Platform;
  auto flags = [](bool held, bool down, bool up) {
    std::string s;
    if (held) s += " held";
    if (down) s += " down";
    if (up) s += " up";
    return s;
  };
  seen.push_back(std::to_string(Time::FrameCount()) + ":" + *Describe(key).NameOf(int(key)) +
                 flags(Input::GetKey(key), Input::GetKeyDown(key), Input::GetKeyUp(key)) + " | mouse" +
                 flags(Input::GetMouseButton(mouseButton), Input::GetMouseButtonDown(mouseButton),
                       Input::GetMouseButtonUp(mouseButton)));
}

inline InputProbe& AddProbe() {
  static const bool registered = (Platform::TypeRegistry::Global().Add<InputProbe>("InputProbe"), true);
  (void)registered;
  return Platform::GameObject::Create("probe").AddComponent<InputProbe>();
}

}  // namespace InputTests
