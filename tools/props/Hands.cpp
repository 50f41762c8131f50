// First-person right hands with their forearms, one model per thing held. The hand is built
// in its own frame (wrist at the origin, fingers along +Z, thumb up along +Y, palm facing
// -X), posed by bending each finger joint toward the palm, then turned so that the grip's
// axis lies along the held item and the forearm reaches back toward the viewer's lower
// right. Each model's origin is the grip: the held item's own origin.
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "Props.h"

namespace PropGen {

Model Flashlight();
Model Pistol();
Model Bat();
Model Key();
Model MedKit();
Model Note();

namespace {

using glm::vec3;

struct Pose {
  const char* name;
  float curl[4][3];        // degrees at each joint, index to little finger
  vec3 thumbDirection;     // of its first bone, in the hand's frame
  float thumbCurl[2];
  vec3 grip;               // the grip's centre in the hand's frame; ignored with `pinch`
  bool pinch;              // the grip is between the thumb's tip and the index finger
  vec3 axis;               // where the hand's +Y (thumb side) points in the model
  vec3 forearm;            // where the forearm goes from the wrist
  Model (*item)();         // the thing held, or none
  glm::mat4 itemAt;        // its placement relative to the grip
};

struct Bone {
  vec3 from, to;
  float radius;
};

glm::mat3 Bend(float degrees, vec3 axis) { return glm::mat3(glm::rotate(glm::mat4(1), glm::radians(degrees), axis)); }

// The shortest turn that takes +Y to `axis`.
glm::mat4 AlongY(vec3 axis) {
  vec3 a = glm::normalize(axis);
  vec3 pivot = glm::cross(vec3(0, 1, 0), a);
  if (glm::length(pivot) < 1e-6f) return glm::mat4(1);
  return glm::rotate(glm::mat4(1), std::acos(glm::clamp(a.y, -1.0f, 1.0f)), glm::normalize(pivot));
}

// The bones of a posed hand in its own frame.
std::vector<Bone> Skeleton(const Pose& pose, vec3& thumbTip, vec3& indexSide) {
  const float knuckleZ[4] = {0.098f, 0.102f, 0.098f, 0.09f}, knuckleY[4] = {0.03f, 0.01f, -0.01f, -0.028f};
  const float length[4][3] = {{0.044f, 0.027f, 0.022f}, {0.05f, 0.031f, 0.024f}, {0.047f, 0.029f, 0.023f},
                              {0.036f, 0.022f, 0.02f}};
  const float radius[4] = {0.0095f, 0.0098f, 0.009f, 0.008f};
  std::vector<Bone> bones;
  for (int f = 0; f < 4; ++f) {
    vec3 p{-0.002f, knuckleY[f], knuckleZ[f]};
    glm::mat3 frame(1);
    for (int j = 0; j < 3; ++j) {
      frame = frame * Bend(-pose.curl[f][j], {0, 1, 0});  // toward the palm, -X
      vec3 next = p + frame[2] * length[f][j];
      bones.push_back({p, next, radius[f] * (1 - 0.1f * float(j))});
      if (f == 0 && j == 1) indexSide = next;
      p = next;
    }
  }
  vec3 dir = glm::normalize(pose.thumbDirection);
  vec3 axis = glm::normalize(glm::cross(dir, vec3(-1, 0, 0.4f)));
  vec3 p{-0.012f, 0.032f, 0.025f};
  const float thumbLength[3] = {0.04f, 0.03f, 0.025f};
  for (int j = 0; j < 3; ++j) {
    if (j > 0) dir = Bend(pose.thumbCurl[j - 1], axis) * dir;
    vec3 next = p + dir * thumbLength[j];
    bones.push_back({p, next, 0.0125f - 0.001f * float(j)});
    p = next;
  }
  thumbTip = p;
  return bones;
}

Model HandModel(const Pose& pose) {
  Model m(std::string("hand_") + pose.name);
  m.AddPart("Hand", {0, 0, 0});
  vec3 thumbTip(0), indexSide(0);
  std::vector<Bone> bones = Skeleton(pose, thumbTip, indexSide);
  vec3 grip = pose.pinch ? (thumbTip + indexSide) * 0.5f + vec3(-0.008f, 0, 0) : pose.grip;
  // The hand's frame turned into the model's: +Y along the grip, -Z as near the forearm as it can be.
  vec3 y = glm::normalize(pose.axis);
  vec3 back = glm::normalize(pose.forearm);
  vec3 z = -glm::normalize(back - y * glm::dot(back, y));
  vec3 x = glm::cross(y, z);
  glm::mat4 turn(1);
  turn[0] = glm::vec4(x, 0), turn[1] = glm::vec4(y, 0), turn[2] = glm::vec4(z, 0);
  glm::mat4 toModel = turn * glm::translate(glm::mat4(1), -grip);
  auto at = [&](vec3 p) { return vec3(toModel * glm::vec4(p, 1)); };
  for (const Bone& b : bones) {
    m.TubeBetween("skin", at(b.from), at(b.to), b.radius, b.radius * 0.92f, 7);
    m.Ball("skin", Place(at(b.to)), vec3(b.radius * 0.95f), 6);
  }
  // The palm, the pad under the thumb, the wrist and the forearm with its sleeve.
  m.Ball("skin", toModel * Place({0.0f, 0.0f, 0.055f}), {0.017f, 0.044f, 0.058f}, 10);
  m.Ball("skin", toModel * Place({-0.01f, 0.022f, 0.035f}), {0.013f, 0.02f, 0.03f}, 8);
  m.Ball("skin", toModel * Place({0, 0, 0.005f}), {0.02f, 0.034f, 0.03f}, 8);
  vec3 wrist = at({0, 0, 0});
  m.TubeBetween("skin", wrist, wrist + back * 0.2f, 0.024f, 0.032f, 10);
  m.TubeBetween("sleeve", wrist + back * 0.17f, wrist + back * 0.75f, 0.036f, 0.045f, 10);
  if (pose.item) {
    Model item = pose.item();
    m.AddPart(item.Name(), {0, 0, 0}, 0);
    for (const Part& part : item.Parts())
      for (const auto& [material, surface] : part.surfaces) {
        Surface moved = surface;
        glm::mat4 place = pose.itemAt * glm::translate(glm::mat4(1), part.pivot);
        glm::mat3 turnNormal = glm::mat3(place);
        for (Vertex& v : moved.vertices)
          v.position = vec3(place * glm::vec4(v.position, 1)), v.normal = glm::normalize(turnNormal * v.normal);
        m.Append(material, moved);
      }
  }
  return m;
}

}  // namespace

std::vector<Model> Hands() {
  const glm::mat4 none(1);
  const Pose poses[] = {
      {"empty", {{35, 45, 25}, {40, 50, 28}, {45, 55, 30}, {50, 55, 30}}, {-0.45f, 0.6f, 0.65f}, {15, 10},
       {-0.02f, 0, 0.08f}, false, {-0.25f, 1, 0.2f}, {0.35f, -0.4f, -1}, nullptr, none},
      {"flashlight", {{75, 80, 50}, {78, 85, 50}, {80, 85, 50}, {82, 85, 50}}, {-0.5f, 0.8f, 0.35f}, {20, 15},
       {-0.036f, 0.0f, 0.082f}, false, {0, 0, 1}, {0.8f, -0.9f, -0.6f}, Flashlight, none},
      {"pistol", {{25, 40, 30}, {80, 85, 55}, {82, 85, 55}, {85, 85, 55}}, {-0.5f, 0.75f, 0.45f}, {30, 20},
       {-0.038f, 0.0f, 0.085f}, false, {0, 0.97f, 0.24f}, {0.25f, -0.3f, -1}, Pistol, none},
      {"bat", {{75, 80, 50}, {78, 85, 50}, {80, 85, 50}, {82, 85, 50}}, {-0.5f, 0.8f, 0.35f}, {25, 20},
       {-0.032f, 0.0f, 0.08f}, false, {0.4f, 1, -0.55f}, {0.45f, -0.55f, -1}, Bat,
       AlongY({0.4f, 1, -0.55f})},
      {"key", {{55, 60, 35}, {95, 95, 60}, {95, 95, 60}, {95, 95, 60}}, {-0.2f, 0.55f, 0.8f}, {5, 10},
       {}, true, {0, 0.3f, 1}, {0.6f, -0.8f, -0.8f}, Key, Place({0, 0, 0}, {0, -10, 0})},
      {"medkit", {{70, 75, 45}, {72, 80, 45}, {75, 80, 45}, {78, 80, 45}}, {-0.5f, 0.8f, 0.35f}, {20, 15},
       {-0.034f, 0.0f, 0.082f}, false, {-1, 0, 0.2f}, {0.3f, -0.4f, -1}, MedKit, Place({0, -0.2f, 0})},
      {"note", {{45, 50, 30}, {85, 90, 55}, {90, 90, 55}, {90, 90, 55}}, {-0.3f, 0.6f, 0.75f}, {5, 10},
       {}, true, {0.2f, 0.6f, 1}, {0.5f, -0.8f, -0.8f}, Note, Place({-0.06f, 0.1f, 0.0f}, {-90, 0, 0})},
  };
  std::vector<Model> all;
  for (const Pose& p : poses) all.push_back(HandModel(p));
  return all;
}

}  // namespace PropGen
