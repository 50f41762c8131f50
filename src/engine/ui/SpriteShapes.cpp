/*
 * Turns named shapes into white sprites whose alpha is the shape's coverage of each pixel. Small
 * distance functions are combined by Union and Cut into icons, and a table built on first use maps
 * names to them. DrawShape looks a name up, samples its function at the pixel centres and converts
 * the distance to alpha. Coordinates run from 0 to 1 with y pointing up.
 */
#include "engine/ui/SpriteShapes.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>

namespace Engine {

using Platform::Vector2;

namespace {

// Distances are in units of the sprite's side: negative inside, positive outside.
using Distance = std::function<float(Vector2)>;
struct Shape {
  Distance distance;
  float border = 0;  // of a Sliced image, as a share of the side: the rounded corners
};

float Circle(Vector2 p, Vector2 c, float r) { return (p - c).Magnitude() - r; }
float Ring(Vector2 p, Vector2 c, float r, float thickness) { return std::fabs(Circle(p, c, r)) - thickness / 2; }
// The half size includes the rounding: the box is shrunk by the radius and the distance lowered by
// it again, so rounded corners stay within half. Outside, the distance is the length of the
// positive parts of d; inside, both are negative and the larger one, the nearest side, counts.
float Box(Vector2 p, Vector2 c, Vector2 half, float radius = 0) {
  Vector2 d{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
  Vector2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
  return outside.Magnitude() + std::min(std::max(d.x, d.y), 0.0f) - radius;
}
// A stroke of a given width between two points, with round ends.
float Stroke(Vector2 p, Vector2 a, Vector2 b, float width) {
  Vector2 ab = b - a;
  // Clamping the projection to the segment is what makes the ends round. The points a and b must
  // differ, as their squared distance is the divisor.
  float t = Platform::Mathf::Clamp01(Vector2::Dot(p - a, ab) / ab.SqrMagnitude());
  return (p - (a + ab * t)).Magnitude() - width / 2;
}
// A convex polygon, corners counter-clockwise.
float Polygon(Vector2 p, std::initializer_list<Vector2> corners) {
  std::vector<Vector2> c(corners);
  float d = -1e9f;
  for (size_t i = 0; i < c.size(); ++i) {
    Vector2 a = c[i], b = c[(i + 1) % c.size()];
    // The edge turned clockwise points outward for counter-clockwise corners: an edge running
    // right along the bottom gets (0, -1). Clockwise corners would turn inside and outside around.
    Vector2 n = Vector2{b.y - a.y, a.x - b.x}.Normalized();
    d = std::max(d, Vector2::Dot(p - a, n));
  }
  return d;
}
float Union(std::initializer_list<float> ds) { return std::min(ds); }
// Negating a distance swaps inside and outside, so the maximum keeps what is in the shape and not
// in the hole.
float Cut(float shape, float hole) { return std::max(shape, -hole); }

float Hand(Vector2 p) {
  float palm = Box(p, {0.5f, 0.36f}, {0.2f, 0.17f}, 0.08f);
  float fingers = Union({Stroke(p, {0.35f, 0.45f}, {0.35f, 0.78f}, 0.09f), Stroke(p, {0.45f, 0.45f}, {0.45f, 0.86f}, 0.09f),
                         Stroke(p, {0.55f, 0.45f}, {0.55f, 0.84f}, 0.09f), Stroke(p, {0.65f, 0.45f}, {0.65f, 0.74f}, 0.09f)});
  return Union({palm, fingers, Stroke(p, {0.33f, 0.3f}, {0.16f, 0.5f}, 0.1f)});
}
float Pistol(Vector2 p) {
  float slide = Box(p, {0.5f, 0.64f}, {0.36f, 0.09f}, 0.02f);
  float grip = Polygon(p, {{0.24f, 0.14f}, {0.4f, 0.14f}, {0.46f, 0.56f}, {0.28f, 0.56f}});
  // The box covers y from 0.56 to 0.68 and removes the top of the ring, leaving an open loop below
  // the slide.
  float guard = Cut(Ring(p, {0.5f, 0.5f}, 0.08f, 0.035f), Box(p, {0.5f, 0.62f}, {0.12f, 0.06f}));
  return Union({slide, grip, guard, Box(p, {0.8f, 0.76f}, {0.02f, 0.03f})});
}
float Bat(Vector2 p) {
  return Union({Stroke(p, {0.18f, 0.18f}, {0.42f, 0.42f}, 0.07f), Stroke(p, {0.42f, 0.42f}, {0.8f, 0.8f}, 0.17f),
                Circle(p, {0.15f, 0.15f}, 0.06f)});
}
float Flashlight(Vector2 p) {
  float body = Box(p, {0.34f, 0.5f}, {0.2f, 0.08f}, 0.03f);
  float head = Polygon(p, {{0.52f, 0.4f}, {0.68f, 0.32f}, {0.68f, 0.68f}, {0.52f, 0.6f}});
  float beams = Union({Stroke(p, {0.76f, 0.5f}, {0.92f, 0.5f}, 0.04f), Stroke(p, {0.76f, 0.62f}, {0.9f, 0.74f}, 0.04f),
                       Stroke(p, {0.76f, 0.38f}, {0.9f, 0.26f}, 0.04f)});
  return Union({body, head, beams});
}
float Inventory(Vector2 p) {
  float bag = Box(p, {0.5f, 0.42f}, {0.3f, 0.27f}, 0.08f);
  // The box removes the ring's lower half, up to its centre at 0.7, so an arch remains above the
  // bag.
  float handle = Cut(Ring(p, {0.5f, 0.7f}, 0.13f, 0.06f), Box(p, {0.5f, 0.6f}, {0.2f, 0.1f}));
  float pocket = Box(p, {0.5f, 0.36f}, {0.16f, 0.1f}, 0.03f);
  return Union({Cut(bag, Union({pocket, Box(p, {0.5f, 0.5f}, {0.3f, 0.012f})})), handle, Box(p, {0.5f, 0.36f}, {0.1f, 0.04f})});
}
float Pause(Vector2 p) { return Union({Box(p, {0.35f, 0.5f}, {0.08f, 0.3f}, 0.03f), Box(p, {0.65f, 0.5f}, {0.08f, 0.3f}, 0.03f)}); }
float Jump(Vector2 p) {
  return Union({Polygon(p, {{0.5f, 0.88f}, {0.2f, 0.56f}, {0.8f, 0.56f}}), Box(p, {0.5f, 0.36f}, {0.1f, 0.22f})});
}
float Crouch(Vector2 p) {
  return Union({Polygon(p, {{0.5f, 0.3f}, {0.8f, 0.6f}, {0.2f, 0.6f}}), Box(p, {0.5f, 0.74f}, {0.1f, 0.14f}),
                Box(p, {0.5f, 0.14f}, {0.34f, 0.04f}, 0.02f)});
}
float Sprint(Vector2 p) {
  auto chevron = [&](float x) {
    return Union({Stroke(p, {x, 0.24f}, {x + 0.2f, 0.5f}, 0.09f), Stroke(p, {x + 0.2f, 0.5f}, {x, 0.76f}, 0.09f)});
  };
  return Union({chevron(0.22f), chevron(0.5f)});
}
float Eye(Vector2 p) {
  auto almond = [&](float spread) {
    // The overlap of two circles shifted apart vertically is a lens of half height 0.5 - spread:
    // 0.24 for the outer one and 0.19 for the hole, which leaves a rim 0.05 thick at the middle.
    return std::max(Circle(p, {0.5f, 0.5f - spread}, 0.5f), Circle(p, {0.5f, 0.5f + spread}, 0.5f));
  };
  return Union({Cut(almond(0.26f), almond(0.31f)), Circle(p, {0.5f, 0.5f}, 0.11f)});
}

const std::map<std::string, Shape>& Shapes() {
  // A sliced circle is a pill, a sliced ring a rounded outline.
  static const std::map<std::string, Shape> shapes{
      {"circle", {[](Vector2 p) { return Circle(p, {0.5f, 0.5f}, 0.48f); }, 0.5f}},
      {"ring", {[](Vector2 p) { return Ring(p, {0.5f, 0.5f}, 0.43f, 0.08f); }, 0.5f}},
      {"roundedRect", {[](Vector2 p) { return Box(p, {0.5f, 0.5f}, {0.48f, 0.48f}, 0.14f); }, 0.17f}},
      {"bar", {[](Vector2 p) { return Box(p, {0.5f, 0.5f}, {0.48f, 0.48f}, 0.04f); }, 0.07f}},
      {"hand", {Hand}}, {"pistol", {Pistol}}, {"bat", {Bat}}, {"flashlight", {Flashlight}}, {"inventory", {Inventory}},
      {"pause", {Pause}}, {"jump", {Jump}}, {"crouch", {Crouch}}, {"sprint", {Sprint}}, {"eye", {Eye}}};
  return shapes;
}

}  // namespace

const std::vector<std::string>& BuiltInShapeNames() {
  // The names come from a sorted map, so their order is alphabetical and doesn't follow the table.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (auto& [name, shape] : Shapes()) n.push_back(name);
    return n;
  }();
  return names;
}

bool DrawShape(const std::string& name, int size, Platform::Sprite& out) {
  auto it = Shapes().find(name);
  if (it == Shapes().end() || size <= 0) return false;
  out.width = out.height = size;
  // Rounded up so that the border covers whole pixels: a roundedRect of 128 gives 21.76, so 22.
  float border = std::ceil(it->second.border * float(size));
  out.border = {border, border, border, border};
  out.pixels.assign(size_t(size) * size_t(size) * 4, 255);
  float side = float(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = it->second.distance({(float(x) + 0.5f) / side, (float(y) + 0.5f) / side}) * side;
      // The distance is in pixels here, so alpha falls from full to none across one pixel around
      // the edge: d = 0 gives half coverage, 128, and d = 0.5 gives 0.
      out.pixels[(size_t(y) * size_t(size) + size_t(x)) * 4 + 3] = uint8_t(std::lround(255 * Platform::Mathf::Clamp01(0.5f - d)));
    }
  return true;
}

}  // namespace Engine
