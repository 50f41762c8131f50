// Static glTF 2.0 models: every triangle primitive of the default scene, baked into the
// model's space with its node transforms and mirrored into the world's left-handed frame.
#include <tiny_gltf.h>

#include <cmath>
#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/AssetLoaders.h"
#include "engine/render/MeshBuild.h"

namespace Engine {

namespace {

using Platform::Vector2;
using Platform::Vector3;

struct Reader {
  const tinygltf::Model& model;
  std::string where;  // the place in the file being read, for errors
  std::string error;

  // The accessor's elements as floats, `width` per element; false on a malformed accessor.
  bool Floats(int index, int width, std::vector<float>& out) {
    if (index < 0 || size_t(index) >= model.accessors.size()) return Fail("accessor " + std::to_string(index) + " does not exist");
    const auto& a = model.accessors[size_t(index)];
    if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || tinygltf::GetNumComponentsInType(uint32_t(a.type)) != width)
      return Fail("accessor " + std::to_string(index) + " is not " + std::to_string(width) + " floats");
    const uint8_t* base = nullptr;
    size_t stride = 0;
    if (!View(a, base, stride)) return false;
    out.resize(a.count * size_t(width));
    for (size_t i = 0; i < a.count; ++i) std::memcpy(&out[i * size_t(width)], base + i * stride, sizeof(float) * size_t(width));
    return true;
  }

  bool Indices(int index, std::vector<uint32_t>& out) {
    if (index < 0 || size_t(index) >= model.accessors.size()) return Fail("index accessor does not exist");
    const auto& a = model.accessors[size_t(index)];
    const uint8_t* base = nullptr;
    size_t stride = 0;
    if (!View(a, base, stride)) return false;
    out.resize(a.count);
    for (size_t i = 0; i < a.count; ++i) {
      const uint8_t* p = base + i * stride;
      switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out[i] = *p; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: out[i] = *reinterpret_cast<const uint16_t*>(p); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: out[i] = *reinterpret_cast<const uint32_t*>(p); break;
        default: return Fail("indices are not unsigned integers");
      }
    }
    return true;
  }

  bool View(const tinygltf::Accessor& a, const uint8_t*& base, size_t& stride) {
    if (a.bufferView < 0 || size_t(a.bufferView) >= model.bufferViews.size()) return Fail("accessor without buffer view");
    const auto& view = model.bufferViews[size_t(a.bufferView)];
    const auto& buffer = model.buffers.at(size_t(view.buffer));
    int s = a.ByteStride(view);
    if (s <= 0) return Fail("accessor with a bad stride");
    stride = size_t(s);
    size_t begin = view.byteOffset + a.byteOffset;
    size_t elementSize = size_t(tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType)) *
                                tinygltf::GetNumComponentsInType(uint32_t(a.type)));
    if (a.count == 0 || begin + (a.count - 1) * stride + elementSize > buffer.data.size())
      return Fail("accessor runs past its buffer");
    base = buffer.data.data() + begin;
    return true;
  }

  bool Fail(const std::string& why) {
    error = where + ": " + why;
    return false;
  }
};

glm::mat4 LocalMatrix(const tinygltf::Node& node) {
  if (node.matrix.size() == 16) return glm::make_mat4(node.matrix.data());
  glm::mat4 m(1);
  if (node.translation.size() == 3) m = glm::translate(m, glm::vec3(glm::make_vec3(node.translation.data())));
  if (node.rotation.size() == 4)
    m *= glm::mat4_cast(glm::quat(float(node.rotation[3]), float(node.rotation[0]), float(node.rotation[1]), float(node.rotation[2])));
  if (node.scale.size() == 3) m = glm::scale(m, glm::vec3(glm::make_vec3(node.scale.data())));
  return m;
}

std::shared_ptr<Platform::Texture> ImageTexture(const tinygltf::Model& model, int textureIndex) {
  if (textureIndex < 0 || size_t(textureIndex) >= model.textures.size()) return nullptr;
  int source = model.textures[size_t(textureIndex)].source;
  if (source < 0 || size_t(source) >= model.images.size()) return nullptr;
  const auto& image = model.images[size_t(source)];
  if (image.bits != 8 || image.component < 1 || image.width <= 0) return nullptr;
  auto texture = std::make_shared<Platform::Texture>();
  texture->width = image.width, texture->height = image.height;
  size_t pixels = size_t(image.width) * size_t(image.height);
  texture->pixels.resize(pixels * 4);
  int n = image.component;
  bool hasAlpha = n == 2 || n == 4;
  for (size_t i = 0; i < pixels; ++i) {
    const unsigned char* src = &image.image[i * size_t(n)];
    uint8_t* dst = &texture->pixels[i * 4];
    for (int c = 0; c < 3; ++c) dst[c] = src[n >= 3 ? c : 0];
    dst[3] = hasAlpha ? src[n - 1] : 255;
  }
  return texture;
}

std::shared_ptr<Platform::Material> MaterialOf(const tinygltf::Model& model, int index) {
  auto m = std::make_shared<Platform::Material>();
  if (index < 0 || size_t(index) >= model.materials.size()) return m;
  const auto& g = model.materials[size_t(index)];
  const auto& f = g.pbrMetallicRoughness.baseColorFactor;
  // glTF colour factors are linear; our materials hold colours as authors pick them, in sRGB.
  auto srgb = [](double v) { return float(v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055); };
  if (f.size() == 4) m->color = {srgb(f[0]), srgb(f[1]), srgb(f[2]), float(f[3])};
  m->mainTexture = ImageTexture(model, g.pbrMetallicRoughness.baseColorTexture.index);
  const auto& e = g.emissiveFactor;
  if (e.size() == 3 && (e[0] > 0 || e[1] > 0 || e[2] > 0)) {
    m->emissionColor = {srgb(e[0]), srgb(e[1]), srgb(e[2]), 1};
    m->EnableKeyword("_EMISSION");
  }
  m->transparent = g.alphaMode == "BLEND";
  return m;
}

bool AddPrimitive(Reader& r, const tinygltf::Primitive& p, const glm::mat4& world, Platform::Mesh& mesh) {
  if (p.mode != TINYGLTF_MODE_TRIANGLES) return true;  // points and lines have no surface to draw
  auto attr = [&](const char* name) { auto it = p.attributes.find(name); return it == p.attributes.end() ? -1 : it->second; };
  std::vector<float> pos, nrm, uv, tan;
  if (!r.Floats(attr("POSITION"), 3, pos)) return false;
  size_t n = pos.size() / 3;
  if (attr("NORMAL") >= 0 && !r.Floats(attr("NORMAL"), 3, nrm)) return false;
  if (attr("TEXCOORD_0") >= 0 && !r.Floats(attr("TEXCOORD_0"), 2, uv)) return false;
  if (attr("TANGENT") >= 0 && !r.Floats(attr("TANGENT"), 4, tan)) return false;
  if (tan.size() != n * 4) tan.clear();
  Platform::SubMesh sub;
  if (p.indices >= 0) {
    if (!r.Indices(p.indices, sub.indices)) return false;
  } else {
    for (uint32_t i = 0; i < n; ++i) sub.indices.push_back(i);
  }
  for (uint32_t i : sub.indices)
    if (i >= n) return r.Fail("index " + std::to_string(i) + " past the " + std::to_string(n) + " vertices");
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
  for (size_t i = 0; i < n; ++i) {
    glm::vec3 v = world * glm::vec4(pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2], 1);
    glm::vec3 nv = nrm.empty() ? glm::vec3(0, 1, 0) : glm::normalize(normalMatrix * glm::vec3(nrm[i * 3], nrm[i * 3 + 1], nrm[i * 3 + 2]));
    // glTF is right-handed with +Z toward the viewer: mirroring Z keeps +Y up and makes
    // the model face the world's forward.
    sub.positions.push_back({v.x, v.y, -v.z});
    sub.normals.push_back({nv.x, nv.y, -nv.z});
    sub.uvs.push_back(uv.empty() ? Vector2{} : Vector2{uv[i * 2], uv[i * 2 + 1]});
    if (!tan.empty()) {
      glm::vec3 t = glm::mat3(world) * glm::vec3(tan[i * 4], tan[i * 4 + 1], tan[i * 4 + 2]);
      if (glm::dot(t, t) > 0) t = glm::normalize(t);
      // Each mirror (the file's own, then the Z flip) turns the tangent frame's handedness.
      float w = tan[i * 4 + 3] * (glm::determinant(glm::mat3(world)) < 0 ? 1.0f : -1.0f);
      sub.tangents.push_back({t.x, t.y, -t.z, w});
    }
  }
  mesh.subMeshes.push_back(std::move(sub));
  mesh.materials.push_back(MaterialOf(r.model, p.material));
  return true;
}

bool AddNode(Reader& r, int index, const glm::mat4& parent, Platform::Mesh& mesh, int depth) {
  if (index < 0 || size_t(index) >= r.model.nodes.size() || depth > 64) return r.Fail("node " + std::to_string(index) + " does not exist");
  const auto& node = r.model.nodes[size_t(index)];
  glm::mat4 world = parent * LocalMatrix(node);
  if (node.mesh >= 0) {
    if (size_t(node.mesh) >= r.model.meshes.size()) return r.Fail("node " + std::to_string(index) + " names a missing mesh");
    const auto& m = r.model.meshes[size_t(node.mesh)];
    for (size_t p = 0; p < m.primitives.size(); ++p) {
      r.where = "meshes[" + std::to_string(node.mesh) + "].primitives[" + std::to_string(p) + "]";
      if (!AddPrimitive(r, m.primitives[p], world, mesh)) return false;
    }
  }
  for (int child : node.children)
    if (!AddNode(r, child, world, mesh, depth + 1)) return false;
  return true;
}

}  // namespace

std::shared_ptr<Platform::Mesh> LoadGltf(const std::filesystem::path& file, std::string& error) {
  tinygltf::TinyGLTF gltf;
  tinygltf::Model model;
  std::string err, warn;
  bool binary = file.extension() == ".glb";
  bool ok = binary ? gltf.LoadBinaryFromFile(&model, &err, &warn, file.string())
                   : gltf.LoadASCIIFromFile(&model, &err, &warn, file.string());
  if (!ok) {
    error = file.string() + ": not a readable glTF 2.0 file: " + err;
    return nullptr;
  }
  auto mesh = std::make_shared<Platform::Mesh>();
  Reader reader{model, "scene", ""};
  std::vector<int> roots;
  size_t scene = model.defaultScene >= 0 ? size_t(model.defaultScene) : 0;
  if (scene < model.scenes.size()) roots = model.scenes[scene].nodes;
  else for (size_t i = 0; i < model.nodes.size(); ++i) roots.push_back(int(i));
  for (int root : roots)
    if (!AddNode(reader, root, glm::mat4(1), *mesh, 0)) {
      error = file.string() + ": " + reader.error;
      return nullptr;
    }
  if (mesh->subMeshes.empty()) {
    error = file.string() + ": no triangles to draw";
    return nullptr;
  }
  FinishMesh(*mesh, false);
  return mesh;
}

}  // namespace Engine
