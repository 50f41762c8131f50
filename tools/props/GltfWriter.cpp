/*
 * Builds a glTF document in memory from parts of a model and writes it out as one JSON text.
 * WriteGltf turns each part into a node and each of its non-empty surfaces into a primitive, while
 * Writer collects the JSON and one shared byte buffer. glTF entries refer to each other by array
 * index, so the Writer methods append an entry and return its index; entries must not be removed
 * or reordered afterwards. The buffer is encoded last, when all parts have added their data.
 */
#include "GltfWriter.h"

#include <array>
#include <cmath>
#include <map>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Materials.h"

namespace PropGen {

namespace {

using nlohmann::json;

// Three bytes become four digits of six bits each, and missing bytes at the end become '='. The
// single byte 0x4D gives the digits 19 and 16, so the result is "TQ==".
std::string Base64(const std::vector<uint8_t>& bytes) {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t n = uint32_t(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= uint32_t(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= bytes[i + 2];
    out += digits[(n >> 18) & 63];
    out += digits[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? digits[n & 63] : '=';
  }
  return out;
}

// Converts an sRGB channel to linear light, which glTF expects in its colour factors; 0.5 becomes
// about 0.214.
float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// glTF's frame is the game's mirrored along Z.
glm::vec3 Mirror(glm::vec3 v) { return {v.x, v.y, -v.z}; }

// Pushing to a key that `doc` lacks creates the array, so a section that gets no entries is left
// out of the file.
class Writer {
 public:
  json doc = {{"asset", {{"version", "2.0"}, {"generator", "Gravemoor gm_propgen"}}},
              {"scene", 0},
              {"samplers", json::array({{{"magFilter", 9729}, {"minFilter", 9987}, {"wrapS", 10497}, {"wrapT", 10497}}})}};
  std::vector<uint8_t> buffer;

  // Zero bytes bring the start of each view to a multiple of 4, as float data needs. After three
  // 16-bit indices (6 bytes), two zeros are added and the next view starts at 8. The padding is
  // not counted in any view's length.
  int View(const void* data, size_t bytes, int target) {
    while (buffer.size() % 4) buffer.push_back(0);
    size_t offset = buffer.size();
    buffer.resize(offset + bytes);
    std::memcpy(buffer.data() + offset, data, bytes);
    doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}, {"target", target}});
    return int(doc["bufferViews"].size()) - 1;
  }

  // No byte offset is written, so an accessor starts where its view starts and each array needs
  // its own view. `count` is in elements, not bytes.
  int Accessor(int view, int componentType, size_t count, const char* type) {
    doc["accessors"].push_back({{"bufferView", view}, {"componentType", componentType}, {"count", count}, {"type", type}});
    return int(doc["accessors"].size()) - 1;
  }

  // Returns the index of the texture, which is what materials refer to. A file used by several
  // materials is entered once.
  int Image(const std::string& file) {
    auto it = images_.find(file);
    if (it != images_.end()) return it->second;
    doc["images"].push_back({{"uri", "../textures/" + file}});
    doc["textures"].push_back({{"source", doc["images"].size() - 1}, {"sampler", 0}});
    return images_[file] = int(doc["textures"].size()) - 1;
  }

  int Material(const std::string& name) {
    auto it = materials_.find(name);
    if (it != materials_.end()) return it->second;
    const MaterialInfo& m = MaterialNamed(name);
    // The tint is capped at 1 because glTF limits base colour factors to the range 0 to 1.
    json pbr = {{"baseColorFactor", {Linear(std::min(m.tint.r, 1.0f)), Linear(std::min(m.tint.g, 1.0f)),
                                     Linear(std::min(m.tint.b, 1.0f)), 1.0}},
                {"metallicFactor", m.metallic},
                {"roughnessFactor", m.roughness}};
    json g = {{"name", name}};
    if (!m.texture.empty()) {
      pbr["baseColorTexture"] = {{"index", Image(m.texture + "_albedo.png")}};
      pbr["metallicRoughnessTexture"] = {{"index", Image(m.texture + "_roughness.png")}};
      g["normalTexture"] = {{"index", Image(m.texture + "_normal.png")}};
    }
    g["pbrMetallicRoughness"] = pbr;
    // Left out for black, which is glTF's default.
    if (m.emission != glm::vec3(0)) g["emissiveFactor"] = {Linear(m.emission.r), Linear(m.emission.g), Linear(m.emission.b)};
    doc["materials"].push_back(g);
    return materials_[name] = int(doc["materials"].size()) - 1;
  }

  json Primitive(const std::string& material, const Surface& s) {
    // Corners built for each triangle are shared where they are the same vertex.
    std::vector<glm::vec3> pos, nrm;
    std::vector<glm::vec2> uv;
    std::vector<uint32_t> remap(s.vertices.size());
    std::map<std::array<float, 8>, uint32_t> seen;
    for (size_t i = 0; i < s.vertices.size(); ++i) {
      const Vertex& v = s.vertices[i];
      // All eight floats must be equal for two corners to merge. A cube's corner thus stays three
      // vertices, one for each face normal, and hard edges and UV seams survive.
      std::array<float, 8> key{v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z, v.uv.x, v.uv.y};
      auto [it, added] = seen.try_emplace(key, uint32_t(pos.size()));
      if (added) {
        pos.push_back(Mirror(v.position));
        nrm.push_back(Mirror(v.normal));
        uv.push_back(v.uv);
      }
      remap[i] = it->second;
    }
    size_t n = pos.size();
    std::vector<uint32_t> corners;
    // The corner order is kept: mirroring along Z already reverses each triangle's winding, and
    // swapping corners as well would turn the faces back.
    for (uint32_t i : s.indices) corners.push_back(remap[i]);
    // Tangents along +u, with the bitangent's handedness in w, from each triangle's UVs.
    std::vector<glm::vec3> tan(n, glm::vec3(0)), bit(n, glm::vec3(0));
    for (size_t t = 0; t + 2 < corners.size(); t += 3) {
      uint32_t a = corners[t], b = corners[t + 1], c = corners[t + 2];
      glm::vec3 e1 = pos[b] - pos[a], e2 = pos[c] - pos[a];
      glm::vec2 d1 = uv[b] - uv[a], d2 = uv[c] - uv[a];
      // Twice the triangle's signed area in UV space. At zero the UVs give no direction and the
      // division below would fail, so the triangle adds nothing. With d1 = (1, 0) and d2 = (0, 1)
      // it is 1, and `tu` is e1 and `tv` is e2.
      float det = d1.x * d2.y - d2.x * d1.y;
      if (std::abs(det) < 1e-12f) continue;
      glm::vec3 tu = (e1 * d2.y - e2 * d1.y) / det, tv = (e2 * d1.x - e1 * d2.x) / det;
      for (uint32_t k : {a, b, c}) tan[k] += tu, bit[k] += tv;
    }
    std::vector<glm::vec4> tangents(n);
    for (size_t i = 0; i < n; ++i) {
      // Removes the part along the normal, so that the tangent lies in the surface after averaging
      // over the triangles that share the vertex.
      glm::vec3 t = tan[i] - nrm[i] * glm::dot(nrm[i], tan[i]);
      if (glm::dot(t, t) < 1e-12f) {  // no UV gradient here: any direction across the normal
        // The helper axis must not be parallel to the normal, or the cross product would be zero.
        // A normal of (0, 1, 0) takes the X axis and gives (0, 0, -1).
        t = glm::cross(nrm[i], std::abs(nrm[i].y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
      }
      t = glm::normalize(t);
      // Readers rebuild the bitangent as cross(normal, tangent) * w, so mirrored UVs need -1.
      // Without any UV gradient the dot product is 0 and w is 1.
      float w = glm::dot(glm::cross(nrm[i], t), bit[i]) < 0 ? -1.0f : 1.0f;
      tangents[i] = glm::vec4(t, w);
    }
    std::vector<uint16_t> indices(corners.begin(), corners.end());
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (auto& p : pos) lo = glm::min(lo, p), hi = glm::max(hi, p);
    int position = Accessor(View(pos.data(), n * 12, 34962), 5126, n, "VEC3");
    // glTF requires bounds on the position accessor; they are taken from the mirrored positions,
    // the ones stored in the buffer.
    doc["accessors"][size_t(position)]["min"] = {lo.x, lo.y, lo.z};
    doc["accessors"][size_t(position)]["max"] = {hi.x, hi.y, hi.z};
    json attributes = {{"POSITION", position},
                       {"NORMAL", Accessor(View(nrm.data(), n * 12, 34962), 5126, n, "VEC3")},
                       {"TANGENT", Accessor(View(tangents.data(), n * 16, 34962), 5126, n, "VEC4")},
                       {"TEXCOORD_0", Accessor(View(uv.data(), n * 8, 34962), 5126, n, "VEC2")}};
    int index = Accessor(View(indices.data(), indices.size() * 2, 34963), 5123, indices.size(), "SCALAR");
    return {{"attributes", attributes}, {"indices", index}, {"material", Material(material)}, {"mode", 4}};
  }

 private:
  std::map<std::string, int> images_, materials_;
};

}  // namespace

bool WriteGltf(const Model& model, const std::vector<int>& parts, bool atOrigin, const std::string& file) {
  Writer w;
  std::map<int, int> nodeOf;  // part index -> node index
  json roots = json::array();
  for (int p : parts) {
    const Part& part = model.Parts()[size_t(p)];
    json node = {{"name", part.name}};
    glm::vec3 t = atOrigin ? glm::vec3(0) : Mirror(part.pivot);
    if (t != glm::vec3(0)) node["translation"] = {t.x, t.y, t.z};
    json primitives = json::array();
    // A part with no filled surface gets a node without a mesh, which can still carry children.
    for (const auto& [material, surface] : part.surfaces)
      if (!surface.indices.empty()) primitives.push_back(w.Primitive(material, surface));
    if (!primitives.empty()) {
      w.doc["meshes"].push_back({{"name", part.name}, {"primitives", primitives}});
      node["mesh"] = w.doc["meshes"].size() - 1;
    }
    w.doc["nodes"].push_back(node);
    int index = int(w.doc["nodes"].size()) - 1;
    nodeOf[p] = index;
    // A part whose parent is not in the list, or comes later in it, becomes a root of the scene.
    // Listing only a door, for example, makes the door the root.
    auto parent = nodeOf.find(part.parent);
    if (parent != nodeOf.end()) w.doc["nodes"][size_t(parent->second)]["children"].push_back(index);
    else roots.push_back(index);
  }
  w.doc["scenes"] = json::array({{{"name", model.Name()}, {"nodes", roots}}});
  w.doc["buffers"] = json::array(
      {{{"byteLength", w.buffer.size()}, {"uri", "data:application/octet-stream;base64," + Base64(w.buffer)}}});
  // If the file cannot be opened, the stream is in a failed state, the write does nothing and the
  // function returns false.
  std::ofstream out(file, std::ios::binary);
  out << w.doc.dump();
  return bool(out);
}

}  // namespace PropGen
