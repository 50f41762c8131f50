// The stored text size applied to every text under one object (the HUD's canvas): each
// text's authored font size times the size's factor, so the size changes back and forth
// without drift and a change in the pause menu's settings shows from the next frame.
#pragma once

#include <utility>
#include <vector>

#include "platform/Scene.h"
#include "platform/UI.h"

namespace Gravemoor {

class TextScale {
 public:
  void Apply(const Platform::GameObject& root);

 private:
  std::vector<std::pair<Platform::Handle<Platform::Text>, int>> authored_;
  float applied_ = 1;
  bool gathered_ = false;
};

}  // namespace Gravemoor
