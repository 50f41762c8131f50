// A camera: what the player sees. The main camera is the enabled camera on an active
// object tagged "MainCamera". Rays through screen points and the projection live here so
// that physics, UI and rendering agree on them.
//
// Level authors set: fieldOfView (vertical, degrees), nearClipPlane, farClipPlane, depth
// (cameras draw in increasing depth), clearColor, cullingMask, viewport (normalised x, y,
// width, height).
#pragma once

#include "platform/Scene.h"

namespace Platform {

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Rect {
  float x = 0, y = 0, width = 1, height = 1;
  bool operator==(const Rect&) const = default;
  static constexpr const char* StructName = "Rect";
  static void Reflect(FieldsBuilder<Rect, Rect>& t) {
    t.Field("x", &Rect::x).Field("y", &Rect::y).Field("width", &Rect::width).Field("height", &Rect::height);
  }
};

class Camera : public Behaviour {
 public:
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  Color clearColor{0.02f, 0.02f, 0.03f, 1};
  LayerMask cullingMask{0xFFFFFFFFu};
  Rect viewport;

  // The enabled camera tagged "MainCamera" on an active object, or nullptr.
  static Camera* Main();

  // Screen points are pixels with the origin at the bottom left of the whole screen.
  Ray ScreenPointToRay(Vector2 screenPoint) const;
  // x, y in screen pixels, z the distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  float Aspect() const;
  // This camera's part of the screen, in pixels.
  Rect PixelRect() const;

  static void Reflect(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("clearColor", &Camera::clearColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("viewport", &Camera::viewport);
  }
};

}  // namespace Platform
