// The free-fly camera of levels without a camera of their own, so a level can be looked
// at before the player exists: W A S D move, Q and E sink and rise, Left Shift hurries,
// the mouse looks around while its right button is held.
#pragma once

#include <glm/glm.hpp>

namespace Engine {

class InputState;

class ViewerCamera {
 public:
  // Puts the camera back and above a box of the level so all of it is in view.
  void Frame(glm::vec3 boundsMin, glm::vec3 boundsMax);
  void Update(const InputState& input, float dt);

  glm::vec3 position{0, 1.7f, -5};
  float yaw = 0, pitch = 10;  // degrees; positive pitch looks down
  float fieldOfView = 60;
};

}  // namespace Engine
