// A prop under construction: named parts (glTF nodes) in a tree, each with triangles per
// material. Shapes are added in the game's frame (left-handed: +X right, +Y up, +Z forward,
// a prop's front facing -Z, toward a viewer in front of it) and in metres; the writer
// mirrors them into glTF's frame.
#pragma once

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

namespace PropGen {

struct Vertex {
  glm::vec3 position, normal;
  glm::vec2 uv;
};

// Triangles of one material within one part.
struct Surface {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
};

struct Part {
  std::string name;
  int parent = -1;           // index of the parent part, -1 for a root
  glm::vec3 pivot{0};        // where the part sits in its parent; its own shapes are relative to it
  std::map<std::string, Surface> surfaces;  // by material name
};

// Placement of a shape: a position, Euler angles in degrees (applied Y, then X, then Z, as
// the game's transforms do) and optional extra scale.
glm::mat4 Place(glm::vec3 position, glm::vec3 eulerDegrees = {}, glm::vec3 scale = glm::vec3(1));

class Model {
 public:
  explicit Model(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  const std::vector<Part>& Parts() const { return parts_; }

  // Adds a part and makes it the one shapes go to; returns its index.
  int AddPart(const std::string& name, glm::vec3 pivot, int parent = -1);

  // A box of `size` centred on the placement's origin. UVs run in metres divided by `tile`
  // (0: the material's own tile size).
  void Box(const std::string& material, const glm::mat4& at, glm::vec3 size, float tile = 0);
  // A box from corner `lo` to corner `hi` (no rotation).
  void Block(const std::string& material, glm::vec3 lo, glm::vec3 hi, float tile = 0);
  // A tube along the placement's +Y from y = 0 to `height`, radii at its bottom and top;
  // closed ends are capped. `inside` also draws its inner wall (an open lamp shade), and
  // without `outside` only that.
  void Tube(const std::string& material, const glm::mat4& at, float r0, float r1, float height, int sides,
            bool capBottom = true, bool capTop = true, bool inside = false, float tile = 0, bool outside = true);
  // A tube whose axis runs from `a` to `b`.
  void TubeBetween(const std::string& material, glm::vec3 a, glm::vec3 b, float r0, float r1, int sides,
                   float tile = 0);
  // An ellipsoid of radii `radii`.
  void Ball(const std::string& material, const glm::mat4& at, glm::vec3 radii, int sides = 8, float tile = 0);
  // Triangles already built (another model's, moved), added to the current part.
  void Append(const std::string& material, const Surface& surface);
  // A flat rectangle facing the placement's -Z, UVs 0..1 across it (a picture, a page).
  void Card(const std::string& material, const glm::mat4& at, glm::vec2 size);

 private:
  // A triangle of the current part, wound as the game's front faces: clockwise seen from
  // the side its normal points to.
  void Triangle(const std::string& material, const Vertex& a, const Vertex& b, const Vertex& c);
  void Quad(const std::string& material, const Vertex (&v)[4]);

  std::string name_;
  std::vector<Part> parts_;
  int current_ = -1;
};

}  // namespace PropGen
