/*
 * Turns boxes, tubes, balls and cards into triangles, kept by material in the model's current
 * part. These shapes end in Triangle, often by way of Quad, where the vertex normals decide the
 * winding, so a shape must supply outward normals but may list its corners either way round.
 * Append skips that step and copies finished triangles. AddPart has to come before the first
 * shape, because current_ starts at -1 and parts_.at then throws.
 */
#include "Model.h"

#include "Materials.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace PropGen {

namespace {

constexpr float kPi = 3.14159265f;

glm::vec3 Point(const glm::mat4& m, glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1)); }
// The inverse transpose keeps normals perpendicular under uneven scale, where the plain matrix
// would tilt them. A scale of zero on an axis has no inverse and is not allowed.
glm::vec3 Direction(const glm::mat4& m, glm::vec3 n) {
  return glm::normalize(glm::transpose(glm::inverse(glm::mat3(m))) * n);
}

}  // namespace

// Each call multiplies on the right, so a point is scaled first, then turned about Z, X and Y, and
// moved last.
glm::mat4 Place(glm::vec3 position, glm::vec3 e, glm::vec3 scale) {
  glm::mat4 m = glm::translate(glm::mat4(1), position);
  m = glm::rotate(m, glm::radians(e.y), {0, 1, 0});
  m = glm::rotate(m, glm::radians(e.x), {1, 0, 0});
  m = glm::rotate(m, glm::radians(e.z), {0, 0, 1});
  return glm::scale(m, scale);
}

// Parts are only appended, so a returned index stays valid as a later part's parent.
int Model::AddPart(const std::string& name, glm::vec3 pivot, int parent) {
  parts_.push_back({name, parent, pivot, {}});
  current_ = int(parts_.size()) - 1;
  return current_;
}

void Model::Triangle(const std::string& material, const Vertex& a, const Vertex& b, const Vertex& c) {
  Surface& s = parts_.at(size_t(current_)).surfaces[material];
  // Vertices are not shared between triangles, so indices simply continue from the surface's
  // current size.
  auto base = uint32_t(s.vertices.size());
  glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
  bool flip = glm::dot(face, a.normal + b.normal + c.normal) > 0;  // front faces wind clockwise
  s.vertices.insert(s.vertices.end(), {a, flip ? c : b, flip ? b : c});
  s.indices.insert(s.indices.end(), {base, base + 1, base + 2});
}

void Model::Quad(const std::string& material, const Vertex (&v)[4]) {
  Triangle(material, v[0], v[1], v[2]);
  Triangle(material, v[0], v[2], v[3]);
}

void Model::Box(const std::string& material, const glm::mat4& at, glm::vec3 size, float tile) {
  if (tile <= 0) tile = TileOf(material);
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int a = 0; a < 3; ++a)
    for (float sign : {1.0f, -1.0f}) {
      glm::vec3 n = axes[a] * sign, u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
      float su = glm::dot(size, u), sv = glm::dot(size, v);
      Vertex q[4];
      const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (int i = 0; i < 4; ++i) {
        // For size (2, 1, 0.5) the +X face has u along Y and v along Z: corners at (1, ±0.5,
        // ±0.25), and UVs up to (1, 0.5) at a tile of 1.
        glm::vec3 p = (n + u * (corners[i].x * 2 - 1) + v * (corners[i].y * 2 - 1)) * size * 0.5f;
        q[i] = {Point(at, p), Direction(at, n), corners[i] * glm::vec2(su, sv) / tile};
      }
      Quad(material, q);
    }
}

void Model::Block(const std::string& material, glm::vec3 lo, glm::vec3 hi, float tile) {
  // Taking the absolute size lets callers swap lo and hi on an axis, which mirrored props rely on.
  Box(material, Place((lo + hi) * 0.5f), glm::abs(hi - lo), tile);
}

void Model::Tube(const std::string& material, const glm::mat4& at, float r0, float r1, float height, int sides,
                 bool capBottom, bool capTop, bool inside, float tile, bool outside) {
  if (tile <= 0) tile = TileOf(material);
  // Tilts the wall normals of a cone: radii 0.22 to 0.05 over 0.18 give 0.94, about 43 degrees
  // upward. The height must not be zero.
  float slope = (r0 - r1) / height;
  // The wider end sets the texture's scale; at the narrower end it is squeezed.
  float around = 2 * kPi * std::max(r0, r1);
  for (int i = 0; i < sides; ++i) {
    float a0 = 2 * kPi * float(i) / float(sides), a1 = 2 * kPi * float(i + 1) / float(sides);
    auto ring = [&](float a, float y, float r) { return glm::vec3(std::cos(a) * r, y, std::sin(a) * r); };
    auto normal = [&](float a) { return glm::normalize(glm::vec3(std::cos(a), slope, std::sin(a))); };
    float u0 = around * float(i) / float(sides) / tile, u1 = around * float(i + 1) / float(sides) / tile;
    float vTop = height / tile;
    Vertex q[4] = {{Point(at, ring(a0, 0, r0)), Direction(at, normal(a0)), {u0, 0}},
                   {Point(at, ring(a1, 0, r0)), Direction(at, normal(a1)), {u1, 0}},
                   {Point(at, ring(a1, height, r1)), Direction(at, normal(a1)), {u1, vTop}},
                   {Point(at, ring(a0, height, r1)), Direction(at, normal(a0)), {u0, vTop}}};
    if (outside) Quad(material, q);
    if (inside) {
      Vertex in[4];
      // The inner wall reuses the same positions with normals reversed, which also reverses its
      // winding in Triangle.
      for (int k = 0; k < 4; ++k) in[k] = {q[3 - k].position, -q[3 - k].normal, q[3 - k].uv};
      Quad(material, in);
    }
    for (auto [cap, y, r, up] : {std::tuple{capBottom, 0.0f, r0, -1.0f}, std::tuple{capTop, height, r1, 1.0f}}) {
      if (!cap || r <= 0) continue;
      glm::vec3 n = Direction(at, {0, up, 0});
      // clang 14 cannot capture a structured binding: copy it into the lambda.
      auto uv = [&, radius = r](float a) { return glm::vec2(std::cos(a), std::sin(a)) * radius / tile; };
      Triangle(material, {Point(at, {0, y, 0}), n, {0, 0}}, {Point(at, ring(a0, y, r)), n, uv(a0)},
               {Point(at, ring(a1, y, r)), n, uv(a1)});
    }
  }
}

void Model::TubeBetween(const std::string& material, glm::vec3 a, glm::vec3 b, float r0, float r1, int sides,
                        float tile) {
  glm::vec3 axis = b - a;
  float length = glm::length(axis);
  glm::vec3 y = axis / length;
  // An axis within about 26 degrees of vertical takes X as helper, since a cross product with a
  // nearly parallel vector would vanish. The points a and b must differ.
  glm::vec3 helper = std::abs(y.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  glm::vec3 x = glm::normalize(glm::cross(helper, y)), z = glm::cross(x, y);
  glm::mat4 m(1);
  m[0] = glm::vec4(x, 0), m[1] = glm::vec4(y, 0), m[2] = glm::vec4(z, 0), m[3] = glm::vec4(a, 1);
  Tube(material, m, r0, r1, length, sides, true, true, false, tile);
}

void Model::Ball(const std::string& material, const glm::mat4& at, glm::vec3 radii, int sides, float tile) {
  if (tile <= 0) tile = TileOf(material);
  // Half as many rings as sides, but at least 3: with 2 there would be no full quads between the
  // poles.
  int rings = std::max(3, sides / 2);
  auto point = [&](int i, int j) {
    float theta = kPi * float(j) / float(rings), phi = 2 * kPi * float(i) / float(sides);
    glm::vec3 unit(std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi));
    // Dividing by the radii gives an ellipsoid's true normal; scaling the unit vector by them
    // would not.
    return Vertex{Point(at, unit * radii), Direction(at, unit / radii),
                  glm::vec2(float(i) / float(sides), float(j) / float(rings)) * 2.0f * radii.x * kPi / tile};
  };
  for (int j = 0; j < rings; ++j)
    for (int i = 0; i < sides; ++i) {
      Vertex q[4] = {point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1)};
      // At the poles two corners of the quad coincide, so one triangle is enough: q[0] and q[1]
      // meet at the bottom, q[2] and q[3] at the top.
      if (j == 0) Triangle(material, q[0], q[2], q[3]);
      else if (j == rings - 1) Triangle(material, q[0], q[1], q[2]);
      else Quad(material, q);
    }
}

void Model::Append(const std::string& material, const Surface& surface) {
  Surface& s = parts_.at(size_t(current_)).surfaces[material];
  // Incoming indices count from their own surface, so they are shifted past the vertices already
  // here.
  auto base = uint32_t(s.vertices.size());
  s.vertices.insert(s.vertices.end(), surface.vertices.begin(), surface.vertices.end());
  for (uint32_t i : surface.indices) s.indices.push_back(base + i);
}

void Model::Card(const std::string& material, const glm::mat4& at, glm::vec2 size) {
  glm::vec3 n = Direction(at, {0, 0, -1});
  auto corner = [&](float x, float y) {
    // V is flipped so that the card's upper edge gets v = 0, the image's top row.
    return Vertex{Point(at, {(x - 0.5f) * size.x, (y - 0.5f) * size.y, 0}), n, {x, 1 - y}};
  };
  Vertex q[4] = {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
  Quad(material, q);
}

}  // namespace PropGen
