// Vectors, rotations and colours of the game world.
// Y is up, +Z is forward, +X is right (left-handed); angles are degrees; Euler angles
// apply Z, then X, then Y, and read back in [0, 360); positive pitch looks down.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Platform {

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
// The standard trigonometric functions work in radians while angles here are degrees, so angles
// are multiplied by this on the way in and by Rad2Deg on the way out.
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;

// The upper bound is applied last, so hi wins if lo is greater than hi. A NaN input comes back as
// NaN.
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// Holds at the ends: Lerp(0, 10, 1.5) gives 10, where LerpUnclamped gives 15.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends return 0 instead of dividing by zero. A descending range works too: InverseLerp(10,
// 0, 2.5) is -7.5 / -10 = 0.75.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline float MoveTowards(float current, float target, float maxDelta) {
  // Returning the target itself once it is within reach prevents overshoot and lets callers
  // compare for exact arrival. From 5 towards 0 by 2 the values run 3, 1, 0.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
inline float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // The cubic has zero slope at 0 and 1, so motion eases in and out. For t = 0.25 it gives 0.0625
  // * 2.5 = 0.15625.
  t = t * t * (3.0f - 2.0f * t);
  return from + (to - from) * t;
}
// Wraps an angle into [0, 360).
inline float Repeat360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330.
  if (r < 0) r += 360.0f;
  // Adding 360 to a tiny negative remainder can round to exactly 360, which must read as 0 to keep
  // the upper end open.
  return r >= 360.0f ? 0.0f : r;
}
// The shortest signed difference from one angle to another, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  float d = Repeat360(target - current);
  // Going from 10 to 350 wraps to 340 and becomes -20; going from 350 to 10 wraps -340 to 20.
  return d > 180.0f ? d - 360.0f : d;
}
// Zero counts as positive, so the result can be used as a factor without cancelling a product.
inline float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
}  // namespace Mathf

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  Vector2 operator-() const { return {-x, -y}; }
  Vector2 operator*(float s) const { return {x * s, y * s}; }
  Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  Vector2& operator*=(float s) { return *this = *this * s; }
  bool operator==(const Vector2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  float SqrMagnitude() const { return x * x + y * y; }
  // A vector of length 1e-5 or less gives zero rather than a division by almost nothing, so the
  // result is not guaranteed to have unit length.
  Vector2 Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? *this / m : Vector2{};
  }
  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
};
inline Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Deliberately not explicit: a Vector2 can be passed where a Vector3 is expected, landing on the
  // z = 0 plane.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
  Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  Vector3& operator*=(float s) { return *this = *this * s; }
  // Compares components exactly, without a tolerance, so results that differ only by rounding are
  // unequal.
  bool operator==(const Vector3&) const = default;
  // Index 0, 1 and 2 follow the declaration order of x, y and z, so reordering the fields would
  // change what an index means.
  float& operator[](int i) { return (&x)[i]; }
  float operator[](int i) const { return (&x)[i]; }
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  float SqrMagnitude() const { return x * x + y * y + z * z; }
  // Same rule as Vector2: too short a vector becomes zero, which LookRotation relies on to detect
  // a missing direction.
  Vector3 Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? *this / m : Vector3{};
  }
  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Down() { return {0, -1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Back() { return {0, 0, -1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Left() { return {-1, 0, 0}; }
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters, since swapping the arguments negates the result. With these axes Cross(Up,
  // Forward) is Right, which is how LookRotation finds its right side.
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.Magnitude();
    // Steps along the unit direction d / m, so the distance covered is maxDelta whatever the
    // direction. The m == 0 test keeps a negative maxDelta from dividing by zero when both points
    // coincide.
    return m <= maxDelta || m == 0 ? target : current + d / m * maxDelta;
  }
  // Unsigned angle in degrees between two directions.
  static float Angle(Vector3 a, Vector3 b) {
    float d = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    // A zero vector has no direction, so the angle is reported as 0 instead of dividing by zero.
    if (d < 1e-15f) return 0;
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos would return
    // NaN, hence the clamp.
    return std::acos(Mathf::Clamp(Dot(a, b) / d, -1, 1)) * Mathf::Rad2Deg;
  }
};
inline Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  bool operator==(const Vector4&) const = default;
};

// Defaults to opaque white. The arithmetic does not clamp, so channels may leave the 0 to 1 range.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  // Alpha is scaled along with the colour: White() * 0.5 is also half transparent.
  Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  bool operator==(const Color&) const = default;
  static Color Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
};

// A rotation stored as axis * sin(half angle) in x, y, z and cos(half angle) in w. Rotating
// vectors, Inverse and Angle assume unit length; q and -q are the same rotation although == tells
// them apart.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  bool operator==(const Quaternion&) const = default;

  static constexpr Quaternion Identity() { return {}; }

  // The right operand acts first: (a * b) * v equals a * (b * v). Swapping the operands generally
  // gives a different rotation.
  Quaternion operator*(Quaternion q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // Rotates without building a matrix, using two cross products; correct only for a unit
  // quaternion. With a 90 degree turn about Y, Forward gives t = (1.414, 0, 0), and the sum (0, 0,
  // 1) + (1, 0, 0) + (0, 0, -1) is Right.
  Vector3 operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
  }
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  Quaternion Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    return m < 1e-9f ? Quaternion{} : Quaternion{x / m, y / m, z / m, w / m};
  }
  // Negating the vector part reverses the axis. This equals the true inverse only at unit length,
  // as no division by the squared length is done.
  static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }

  static Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 a = axis.Normalized();
    // Half the angle is used because the rotation formula applies the quaternion on both sides of
    // the vector, in effect twice.
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
  }
  // Rotates Z degrees about Z, then X about X, then Y about Y (each about the world axes).
  static Quaternion Euler(float ex, float ey, float ez) {
    // Read from right to left, as the rightmost factor acts first. Euler(90, 0, 0) turns Forward
    // to Down, the positive pitch that looks down.
    return AngleAxis(ey, Vector3::Up()) * AngleAxis(ex, Vector3::Right()) * AngleAxis(ez, Vector3::Forward());
  }
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  // The Euler angles that give this rotation back, each in [0, 360).
  Vector3 EulerAngles() const;

  // A rotation whose +Z looks along forward and whose +Y is as close to up as it can be.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  static float Angle(Quaternion a, Quaternion b);
};

inline Vector3 Quaternion::EulerAngles() const {
  // Rotation matrix entries of q = Ry * Rx * Rz.
  float m12 = 2 * (y * z - w * x);  // row 1, col 2
  // This entry equals minus the sine of the pitch; the clamp keeps rounding from giving asin an
  // argument outside its domain.
  float sx = Mathf::Clamp(-m12, -1, 1);
  float ex = std::asin(sx);
  float ey, ez;
  // The limit is reached about 0.26 degrees from vertical. Beyond it the entries used for yaw and
  // roll shrink towards zero and atan2 would return noise.
  if (std::fabs(sx) < 0.99999f) {
    float m02 = 2 * (x * z + w * y), m22 = 1 - 2 * (x * x + y * y);
    float m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z);
    // Both arguments carry the same factor, the cosine of the pitch, which is not negative for an
    // asin result and so cancels. A pitch past vertical therefore reads back as other angles for
    // the same rotation: Euler(120, 0, 0) returns about (60, 180, 180).
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: yaw and roll share an axis, so roll is taken as 0.
    float m20 = 2 * (x * z - w * y), m00 = 1 - 2 * (y * y + z * z);
    // The whole turn about the shared axis goes into yaw: Euler(90, 50, 20) reads back as about
    // (90, 30, 0), the same rotation.
    ey = std::atan2(-m20, m00);
    ez = 0;
  }
  return {Mathf::Repeat360(ex * Mathf::Rad2Deg), Mathf::Repeat360(ey * Mathf::Rad2Deg),
          Mathf::Repeat360(ez * Mathf::Rad2Deg)};
}

inline Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  // No usable direction yields the identity rotation.
  if (f.SqrMagnitude() < 1e-12f) return {};
  Vector3 r = Vector3::Cross(up, f);
  // A zero up, or one parallel to forward, spans no plane with it, so another axis steps in. World
  // up serves unless forward is itself nearly vertical, when Forward() is used.
  if (r.SqrMagnitude() < 1e-12f) r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::Up() : Vector3::Forward(), f);
  r = r.Normalized();
  // Already unit length, since f and r are perpendicular unit vectors. This replaces the caller's
  // up, which only had to be a rough hint.
  Vector3 u = Vector3::Cross(f, r);
  // Columns r, u, f form the rotation matrix.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  // For a rotation matrix the trace is 4w² - 1. The branches choose a component that is safely
  // away from zero, because s is four times that component and divides the others. Looking Right
  // gives trace 1, s = 2.83 and q = (0, 0.707, 0, 0.707), a 90 degree yaw.
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    // Looking Back lands here: the trace is -1 and m11 is 1, so s = 4 and q = (0, 1, 0, 0), a half
    // turn about Y.
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

inline Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float d = Dot(a, b);
  // A negative dot means the two lie on opposite halves of the sphere; flipping b keeps its
  // rotation but takes the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sin(theta) approaches zero and the weights below would become
  // unstable. It also keeps a dot rounded above 1 away from acos.
  if (d > 0.9995f) return Lerp(a, b, t);
  float theta = std::acos(d);
  float s = std::sin(theta);
  // Weights that give constant turning speed. Halfway between rotations 90 degrees apart, theta is
  // 45 degrees and both weights are 0.541.
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

// Blends the components in a straight line and normalises, which follows the same arc as Slerp but
// at a slightly uneven speed.
inline Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .Normalized();
}

inline float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value treats q and -q as one rotation, so the result lies in 0 to 180; the
  // minimum guards acos against rounding.
  float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  // Differences under about 0.16 degrees count as 0, which makes RotateTowards finish exactly on
  // its target.
  return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

inline Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0) return to;
  // Converts the step into a fraction of the remaining angle: 30 of 90 degrees gives t = 1/3. The
  // cap prevents overshoot, and Slerp clamps a negative step to no movement.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

// An affine transform as a column-major 4x4 matrix (m[column][row]).
struct Matrix4x4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4x4 out;
    // Each column is a local axis scaled first and then rotated, so points are scaled, rotated and
    // finally moved by t. The bottom row keeps 0, 0, 0, 1 from the default matrix.
    Vector3 cx = r * Vector3{s.x, 0, 0}, cy = r * Vector3{0, s.y, 0}, cz = r * Vector3{0, 0, s.z};
    out.m[0][0] = cx.x, out.m[0][1] = cx.y, out.m[0][2] = cx.z;
    out.m[1][0] = cy.x, out.m[1][1] = cy.y, out.m[1][2] = cy.z;
    out.m[2][0] = cz.x, out.m[2][1] = cz.y, out.m[2][2] = cz.z;
    out.m[3][0] = t.x, out.m[3][1] = t.y, out.m[3][2] = t.z;
    return out;
  }
};

}  // namespace Platform
