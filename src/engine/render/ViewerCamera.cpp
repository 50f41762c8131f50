/*
 * Derives a starting pose from the level's box, then turns and moves that same pose from the
 * input, scaled by the frame time for movement only.
 */
#include "engine/render/ViewerCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputState.h"

namespace Engine {

using Platform::KeyCode;

void ViewerCamera::Frame(glm::vec3 lo, glm::vec3 hi) {
  glm::vec3 centre = (lo + hi) * 0.5f;
  float radius = std::max(glm::length(hi - lo) * 0.5f, 1.0f);
  position = centre + glm::vec3(0, radius * 0.6f, -radius * 1.4f);
  yaw = 0;
  // The camera stands 0.6 radii above and 1.4 behind the centre, so looking at it takes atan(0.6 /
  // 1.4), about 23.2 degrees down, whatever the radius.
  pitch = glm::degrees(std::atan2(radius * 0.6f, radius * 1.4f));
}

void ViewerCamera::Update(const InputState& input, float dt) {
  if (input.Mouse(1)) {
    yaw += input.AxisRaw("Mouse X") * 2;
    // Stopping short of 90 keeps the view from tipping over the vertical.
    pitch = std::clamp(pitch - input.AxisRaw("Mouse Y") * 2, -89.0f, 89.0f);
  }
  float y = glm::radians(yaw), p = glm::radians(pitch);
  glm::vec3 forward{std::sin(y) * std::cos(p), -std::sin(p), std::cos(y) * std::cos(p)};
  glm::vec3 right{std::cos(y), 0, -std::sin(y)};
  auto axis = [&](KeyCode plus, KeyCode minus) { return float(input.Key(plus)) - float(input.Key(minus)); };
  glm::vec3 move = forward * axis(KeyCode::W, KeyCode::S) + right * axis(KeyCode::D, KeyCode::A) +
                   glm::vec3(0, 1, 0) * axis(KeyCode::E, KeyCode::Q);
  float speed = input.Key(KeyCode::LeftShift) ? 12.0f : 4.0f;
  position += move * speed * dt;
}

}  // namespace Engine
