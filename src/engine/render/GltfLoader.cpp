// Static glTF 2.0 models: every triangle primitive of the default scene, baked into the
// model's space with its node transforms and mirrored into the world's left-handed frame.
//
// tinygltf parses the file but trusts it: every index, count and offset it hands over is
// checked here before use, and every refusal names the file and the glTF field at fault.
// Buffers and images are read only from inside the content folder.
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <map>
#include <set>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/content/AssetStore.h"
#include "engine/content/JsonNode.h"
#include "engine/render/AssetLoaders.h"
#include "engine/render/MeshBuild.h"
#include "platform/Log.h"

namespace Engine {

namespace {

using Platform::Concat;
using Platform::Vector2;
using nlohmann::json;

// More elements than any model a phone draws; a count beyond it is a broken or hostile file.
constexpr size_t kMaxElements = size_t(1) << 24;

// ---- before tinygltf: what it would silently drop or read from anywhere ------------------

// The file's JSON: the whole of a .gltf, the first chunk of a .glb.
bool ReadDocument(const std::vector<uint8_t>& bytes, bool binary, json& doc, std::string& error) {
  // A view into bytes, with no copy: for a .gltf it stays the whole file, for a .glb it is
  // narrowed to the JSON chunk below.
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (binary) {
    uint32_t length = 0, type = 0;
    uint32_t version = 0;
    // A .glb opens with 12 bytes of magic, version and total length, then the first chunk's length
    // at byte 12, its type at 16 and its content from 20. The fields are copied only when the file
    // is long enough to hold them; otherwise they stay zero and the tests below refuse the file.
    if (bytes.size() >= 20) std::memcpy(&length, bytes.data() + 12, 4), std::memcpy(&type, bytes.data() + 16, 4);
    if (bytes.size() >= 8) std::memcpy(&version, bytes.data() + 4, 4);
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), "glTF", 4) == 0 && version == 1) {
      error = "this is a glTF 1.0 binary file; only glTF 2.0 is read (export it again as glTF 2.0)";
      return false;
    }
    // The size test stands before the subtraction, which would wrap around for a file under 20
    // bytes. A file of 100 bytes may declare a JSON chunk of at most 80.
    if (bytes.size() < 20 || std::memcmp(bytes.data(), "glTF", 4) != 0 || type != 0x4E4F534A ||
        length > bytes.size() - 20) {
      error = "not a glTF binary file (no glTF header and JSON chunk)";
      return false;
    }
    text = text.substr(20, length);
  }
  try {
    // ParseJsonText reports bad text by throwing LevelError; it is caught here because the loader
    // reports every refusal through a false return and error.
    doc = ParseJsonText(std::string(text), "its JSON");
  } catch (const LevelError& e) {
    error = std::string("not a readable glTF file: ") + e.what();
    return false;
  }
  if (!doc.is_object()) {
    error = "not a readable glTF file: its JSON does not parse to an object";
    return false;
  }
  return true;
}

// Turns %XX escapes into bytes, so "my%20wood.png" names the file "my wood.png". A percent sign
// without two hex digits after it is copied as it stands.
std::string PercentDecoded(const std::string& uri) {
  std::string out;
  for (size_t i = 0; i < uri.size(); ++i) {
    if (uri[i] == '%' && i + 2 < uri.size() && std::isxdigit(uri[i + 1]) && std::isxdigit(uri[i + 2])) {
      out += char(std::stoi(uri.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += uri[i];
    }
  }
  return out;
}

// Checks on the raw JSON, made before tinygltf sees the file. Each check returns true to go on, or
// false through Fail, which leaves the field and the reason in error for LoadGltf to put after the
// file's name.
struct Prescan {
  const AssetStore& store;
  std::string modelFolder;  // content path of the folder holding the model
  std::string error;

  bool Fail(const std::string& field, const std::string& why) {
    error = field + ": " + why;
    return false;
  }

  // An absent key passes, since these lists are optional; only a key present with another type is
  // refused. The field argument is the path in front of the key, such as "meshes[2].".
  bool IsList(const json& doc, const char* key, const std::string& field) {
    return !doc.contains(key) || doc[key].is_array() || Fail(field + key, "is not a list");
  }

  // The shapes tinygltf reads as "nothing there" instead of refusing.
  bool Shape(const json& doc) {
    // A version that is absent, or is not a string, becomes an empty text here and is then refused
    // by the "2." test. Any 2.x version passes.
    std::string version = doc.contains("asset") && doc["asset"].is_object() && doc["asset"].contains("version") &&
                                  doc["asset"]["version"].is_string()
                              ? doc["asset"]["version"].get<std::string>()
                              : "";
    if (version.starts_with("1.")) return Fail("asset.version", "this is a glTF 1.0 file; only glTF 2.0 is read (export it again as glTF 2.0)");
    if (!version.starts_with("2.")) return Fail("asset.version", "missing or not \"2.0\"");
    for (const char* key : {"meshes", "nodes", "scenes", "accessors", "bufferViews", "buffers", "materials", "textures",
                            "images", "extensionsRequired"})
      if (!IsList(doc, key, "")) return false;
    // The key is asked for in the loop condition because doc is const: indexing a const json
    // object with a key it lacks is undefined, so each access must follow a contains test.
    for (size_t m = 0; doc.contains("meshes") && m < doc["meshes"].size(); ++m) {
      const json& mesh = doc["meshes"][m];
      std::string field = Concat("meshes[", m, "].");
      if (!mesh.is_object()) return Fail(Concat("meshes[", m, "]"), "is not an object");
      if (!mesh.contains("primitives")) return Fail(field + "primitives", "is missing");
      if (!IsList(mesh, "primitives", field)) return false;
    }
    for (size_t n = 0; doc.contains("nodes") && n < doc["nodes"].size(); ++n)
      if (doc["nodes"][n].is_object() && !IsList(doc["nodes"][n], "children", Concat("nodes[", n, "]."))) return false;
    return true;
  }

  // Refuses a buffer or picture whose file the store cannot locate. Entries without a uri and
  // "data:" uris name no file and are passed over. The path is built from the model's folder: with
  // modelFolder "props", "my%20wood.png" is looked up as "props/my wood.png".
  bool Uris(const json& doc, const char* key) {
    if (!doc.contains(key)) return true;
    for (size_t i = 0; i < doc[key].size(); ++i) {
      const json& entry = doc[key][i];
      if (!entry.is_object() || !entry.contains("uri") || !entry["uri"].is_string()) continue;
      std::string uri = entry["uri"].get<std::string>();
      if (uri.starts_with("data:")) continue;
      std::string why;
      store.Locate((std::filesystem::path(modelFolder) / PercentDecoded(uri)).generic_string(), why);
      if (!why.empty()) return Fail(Concat(key, "[", i, "].uri"), why);
    }
    return true;
  }

  // Only the extensions a file requires can refuse it; one it merely uses is not looked at here. A
  // name added to the set must also be handled by the loader, as TextureTransform handles
  // KHR_texture_transform.
  bool Extensions(const json& doc) {
    static const std::set<std::string> supported{"KHR_texture_transform"};
    for (const json& name : doc.value("extensionsRequired", json::array()))
      if (name.is_string() && !supported.count(name.get<std::string>()))
        return Fail("extensionsRequired",
                    Concat("needs the glTF extension ", name.get<std::string>(), ", which is not supported"));
    return true;
  }

  // Shape must come first: the later checks walk these keys as lists and rely on it having refused
  // other types. The chain stops at the first failure, so error holds that one alone.
  bool Run(const json& doc) { return Shape(doc) && Extensions(doc) && Uris(doc, "buffers") && Uris(doc, "images"); }
};

// tinygltf's file access, kept inside the content folder and away from the working
// directory (it also looks a name up in "." when the model's folder lacks it).
struct ContentFiles {
  // Must already be in canonical form, as LoadGltf makes it, because Inside compares paths part by
  // part as text.
  std::filesystem::path root;

  // Links and ".." are resolved before the comparison. With root "/game/content", the file
  // "/game/content/../save.bin" becomes "/game/save.bin", whose relative path "../save.bin" starts
  // with ".." and is refused. An empty relative path, as between different drives, is refused too.
  bool Inside(const std::string& file) const {
    std::error_code ec;
    auto real = std::filesystem::weakly_canonical(file, ec);
    if (ec) return false;
    auto rel = real.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
  }

  // tinygltf keeps a bare pointer to self and hands it back as me, so self must outlive every load
  // made with these callbacks.
  static tinygltf::FsCallbacks Callbacks(ContentFiles& self) {
    tinygltf::FsCallbacks fs{};
    fs.FileExists = [](const std::string& file, void* me) {
      return static_cast<ContentFiles*>(me)->Inside(file) && std::filesystem::is_regular_file(file);
    };
    fs.ExpandFilePath = [](const std::string& file, void*) { return file; };  // no ~ or $VARS
    fs.ReadWholeFile = [](std::vector<unsigned char>* out, std::string* err, const std::string& file, void* me) {
      std::ifstream in(file, std::ios::binary);
      if (!static_cast<ContentFiles*>(me)->Inside(file) || !in) {
        *err = "cannot be read from the content folder";
        return false;
      }
      out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      return true;
    };
    // Loading needs no writing, so every write is refused.
    fs.WriteWholeFile = [](std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; };
    fs.user_data = &self;
    return fs;
  }
};

// Pictures inside a model decode like every other picture of the game. A picture the model
// names by file is left to the asset store, which decodes each file once for every model
// and material file that names it.
bool DecodeImage(tinygltf::Image* image, int index, std::string* err, std::string*, int, int, const unsigned char* bytes,
                 int size, void*) {
  // Success with no pixels: ImageOf later sees the uri and asks the store for the file instead.
  if (!image->uri.empty()) return true;
  std::string why;
  auto texture = DecodePicture({bytes, size_t(size)}, why);
  if (!texture) {
    *err += Concat("images[", index, "]: not a readable picture (", why, ")");
    return false;
  }
  // Describes the pixels as four channels of eight bits, the layout in which ImageOf copies them
  // straight into a texture.
  image->width = texture->width, image->height = texture->height;
  image->component = 4, image->bits = 8, image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
  image->image = std::move(texture->pixels);
  return true;
}

// ---- after tinygltf: checked reads of what it handed over --------------------------------

struct Reader {
  // Held by reference, so the model must outlive the reader. The methods return false through
  // Fail, and callers pass that up at once, which keeps the first fault in error.
  const tinygltf::Model& model;
  std::string error;

  bool Fail(const std::string& field, const std::string& why) {
    error = field + ": " + why;
    return false;
  }

  // Finds the bytes of a buffer view; data and size are set only on success. The data still
  // belongs to the model's buffer.
  bool View(int index, const std::string& field, const uint8_t*& data, size_t& size) {
    if (index < 0 || size_t(index) >= model.bufferViews.size())
      return Fail(field, Concat("buffer view ", index, " does not exist"));
    const auto& view = model.bufferViews[size_t(index)];
    std::string at = Concat("bufferViews[", index, "]");
    if (view.buffer < 0 || size_t(view.buffer) >= model.buffers.size())
      return Fail(at + ".buffer", Concat("buffer ", view.buffer, " does not exist"));
    const auto& buffer = model.buffers[size_t(view.buffer)];
    // Written as a subtraction so that a huge offset plus length cannot wrap around and pass. In a
    // buffer of 100 bytes, a view of 50 bytes from byte 60 is refused, as 50 is more than the 40
    // left.
    if (view.byteOffset > buffer.data.size() || view.byteLength > buffer.data.size() - view.byteOffset)
      return Fail(at, Concat("bytes ", view.byteOffset, " to ", view.byteOffset + view.byteLength,
                             " run past the ", buffer.data.size(), " bytes of buffer ", view.buffer));
    data = buffer.data.data() + view.byteOffset;
    size = view.byteLength;
    return true;
  }

  // `count` elements of `elementSize` bytes, `stride` apart from `offset`, fit in the view.
  bool Fits(size_t offset, size_t count, size_t stride, size_t elementSize, size_t size, const std::string& field) {
    // No elements always fit; leaving here also keeps count - 1 below from wrapping.
    if (count == 0) return true;
    // The last element needs only its own bytes, not a whole stride. Three elements of 12 bytes at
    // stride 16 fit in 44 bytes, since 2 <= (44 - 0 - 12) / 16 = 2; a fourth does not. The stride
    // must not be zero, which Elements makes sure of.
    bool fits = offset <= size && elementSize <= size - offset && (count - 1) <= (size - offset - elementSize) / stride;
    return fits || Fail(field, Concat(count, " elements of ", elementSize, " bytes from byte ", offset,
                                      " run past the ", size, " bytes of its buffer view"));
  }

  // Reads one number of a glTF component type. The bytes are copied out with memcpy because p may
  // not be aligned for the type. Normalized signed values are clamped, as -128 / 127 would fall
  // just under -1. Any type not listed is read as a float, so callers check the type first.
  static double Component(const uint8_t* p, int type, bool normalized) {
    switch (type) {
      case TINYGLTF_COMPONENT_TYPE_BYTE: { int8_t v; std::memcpy(&v, p, 1); return normalized ? std::max(v / 127.0, -1.0) : v; }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? *p / 255.0 : *p;
      case TINYGLTF_COMPONENT_TYPE_SHORT: { int16_t v; std::memcpy(&v, p, 2); return normalized ? std::max(v / 32767.0, -1.0) : v; }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: { uint16_t v; std::memcpy(&v, p, 2); return normalized ? v / 65535.0 : v; }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: { uint32_t v; std::memcpy(&v, p, 4); return v; }
      default: { float v; std::memcpy(&v, p, 4); return v; }
    }
  }

  // Reads `count` elements of `width` components into `out`, from a view or as zeros.
  bool Elements(int viewIndex, size_t offset, size_t count, int width, int type, bool normalized, size_t byteStride,
                const std::string& field, std::vector<double>& out, size_t outWidth) {
    // The type must have been checked by the caller, and out must already hold count * outWidth
    // values, since they are written in place.
    size_t componentSize = size_t(tinygltf::GetComponentSizeInBytes(uint32_t(type)));
    size_t elementSize = componentSize * size_t(width);
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (!View(viewIndex, field + ".bufferView", data, size)) return false;
    // A stride of 0 means tightly packed. With three floats per element, elementSize is 12, and
    // component 1 of element 2 is read from byte offset + 2 * 12 + 4.
    size_t stride = byteStride ? byteStride : elementSize;
    // A shorter stride would make elements overlap. This must be refused before Fits, which
    // divides by the stride.
    if (stride < elementSize) return Fail(field, Concat("byte stride ", stride, " is shorter than an element (", elementSize, " bytes)"));
    if (!Fits(offset, count, stride, elementSize, size, field)) return false;
    for (size_t i = 0; i < count; ++i)
      for (int c = 0; c < width; ++c)
        out[i * outWidth + size_t(c)] = Component(data + offset + i * stride + size_t(c) * componentSize, type, normalized);
    return true;
  }

  // The accessor's elements as doubles, `width` per element, with sparse substitutions.
  bool Accessor(int index, const std::string& user, const std::set<int>& types, int width, std::vector<double>& out) {
    // Checks run from the index to the kind of data to the count, and only then is memory taken.
    // The user argument names the field that asked, so that the message can point at it.
    if (index < 0 || size_t(index) >= model.accessors.size()) return Fail(user, Concat("accessor ", index, " does not exist"));
    const auto& a = model.accessors[size_t(index)];
    std::string field = Concat("accessors[", index, "]");
    if (!types.count(a.componentType) || tinygltf::GetNumComponentsInType(uint32_t(a.type)) != width)
      return Fail(field, Concat("is not the kind of data ", user, " needs (", width, " components of a supported type)"));
    // The limit comes before the allocation, because an accessor without a view has no bytes in
    // the file to hold its count down: out takes count * width doubles whatever the file's size.
    if (a.count > kMaxElements) return Fail(field + ".count", Concat(a.count, " elements is more than ", kMaxElements, " allowed"));
    out.assign(a.count * size_t(width), 0.0);  // an accessor without a view starts as zeros
    if (a.bufferView >= 0) {
      // An index past the list gives an empty view here, only for its stride; Elements then
      // refuses that index by name.
      const auto& view = model.bufferViews.size() > size_t(a.bufferView) ? model.bufferViews[size_t(a.bufferView)] : tinygltf::BufferView{};
      if (!Elements(a.bufferView, a.byteOffset, a.count, width, a.componentType, a.normalized, view.byteStride, field, out,
                    size_t(width)))
        return false;
    } else if (!a.sparse.isSparse) {
      return Fail(field, "has neither a buffer view nor sparse values");
    }
    // Sparse values go on last, over the elements read from the view or over the zeros.
    return !a.sparse.isSparse || Sparse(a, field, width, out);
  }

  // Replaces single elements of out by those the file lists. The values share the accessor's
  // component type and normalization, while the indices have a type of their own that must be
  // unsigned.
  bool Sparse(const tinygltf::Accessor& a, const std::string& field, int width, std::vector<double>& out) {
    size_t count = size_t(std::max(a.sparse.count, 0));
    // Tested before the vectors are sized. Together with the accessor's own limit it bounds both
    // of them.
    if (a.sparse.count < 1 || count > a.count) return Fail(field + ".sparse.count", Concat(a.sparse.count, " is not within 1 to ", a.count));
    std::vector<double> indices(count), values(count * size_t(width));
    int indexType = a.sparse.indices.componentType;
    if (indexType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && indexType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
        indexType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
      return Fail(field + ".sparse.indices.componentType", "is not an unsigned integer type");
    // Both lists are read as tightly packed, hence the stride of 0. A negative offset is read as
    // 0, so it cannot turn into a huge size_t.
    if (!Elements(a.sparse.indices.bufferView, size_t(std::max(a.sparse.indices.byteOffset, 0)), count, 1, indexType, false, 0,
                  field + ".sparse.indices", indices, 1) ||
        !Elements(a.sparse.values.bufferView, size_t(std::max(a.sparse.values.byteOffset, 0)), count, width, a.componentType,
                  a.normalized, 0, field + ".sparse.values", values, size_t(width)))
      return false;
    for (size_t i = 0; i < count; ++i) {
      // A double holds every 32-bit unsigned integer exactly, so the index comes back unchanged.
      // With width 3, index 2 replaces out[6] to out[8].
      size_t at = size_t(indices[i]);
      if (at >= a.count) return Fail(field + ".sparse.indices", Concat("index ", at, " is past the ", a.count, " elements"));
      for (int c = 0; c < width; ++c) out[at * size_t(width) + size_t(c)] = values[i * size_t(width) + size_t(c)];
    }
    return true;
  }
};

const std::set<int> kFloats{TINYGLTF_COMPONENT_TYPE_FLOAT};
// Texture coordinates may come as integers; Component brings them into 0 to 1 when the accessor is
// marked normalized, so a byte of 255 becomes 1.
const std::set<int> kTexCoords{TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                               TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT};
// Unsigned types only: AddPrimitive compares an index just with the vertex count and then casts it
// to uint32_t, so there must be no negative values.
const std::set<int> kIndices{TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                             TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT};

// ---- the node graph -------------------------------------------------------------------------

// The nodes must form a tree under each scene root: a node listed under two parents (or a
// shared subtree) would be drawn once per path, and a cycle never ends.
bool CheckTree(Reader& r, std::vector<int>& roots) {
  // AddTree indexes nodes and meshes without checks of its own and relies on the ones made here.
  // The first pass covers every node, including those the chosen scene never reaches.
  const auto& nodes = r.model.nodes;
  std::vector<int> parent(nodes.size(), -1);
  for (size_t n = 0; n < nodes.size(); ++n) {
    if (nodes[n].mesh >= 0 && size_t(nodes[n].mesh) >= r.model.meshes.size())
      return r.Fail(Concat("nodes[", n, "].mesh"), Concat("mesh ", nodes[n].mesh, " does not exist"));
    for (int child : nodes[n].children) {
      std::string field = Concat("nodes[", n, "].children");
      if (child < 0 || size_t(child) >= nodes.size()) return r.Fail(field, Concat("node ", child, " does not exist"));
      if (parent[size_t(child)] >= 0)
        return r.Fail(field, Concat("node ", child, " is already a child of node ", parent[size_t(child)],
                                    " (each node has one parent: the nodes must form a tree)"));
      parent[size_t(child)] = int(n);
    }
  }
  for (size_t n = 0; n < nodes.size(); ++n) {
    // Climbs from each node towards its root. A node on a cycle meets itself; a node hanging below
    // one never does, and the step count stops it: with three nodes, where 0 is under 1 while 1
    // and 2 are each other's parent, the fourth step ends the climb.
    size_t steps = 0;
    for (int up = parent[n]; up >= 0; up = parent[size_t(up)])
      if (size_t(up) == n || ++steps > nodes.size())
        return r.Fail(Concat("nodes[", n, "].children"), Concat("node ", n, " is its own ancestor (the nodes form a cycle)"));
  }
  // Without a default scene the first one is drawn.
  size_t scene = r.model.defaultScene >= 0 ? size_t(r.model.defaultScene) : 0;
  // A named scene must exist if the file has any scenes. In a file without scenes, every node that
  // has no parent becomes a root.
  if (scene >= r.model.scenes.size()) {
    if (r.model.defaultScene >= 0 && !r.model.scenes.empty()) return r.Fail("scene", Concat("scene ", scene, " does not exist"));
    for (size_t n = 0; n < nodes.size(); ++n)
      if (parent[n] < 0) roots.push_back(int(n));
    return true;
  }
  // A root listed twice would be baked twice, and one that is also a child would be baked once
  // without its parent's transform and perhaps again with it.
  std::set<int> seen;
  for (int root : r.model.scenes[scene].nodes) {
    std::string field = Concat("scenes[", scene, "].nodes");
    if (root < 0 || size_t(root) >= nodes.size()) return r.Fail(field, Concat("node ", root, " does not exist"));
    if (parent[size_t(root)] >= 0) return r.Fail(field, Concat("node ", root, " is also a child of node ", parent[size_t(root)]));
    if (!seen.insert(root).second) return r.Fail(field, Concat("node ", root, " is listed twice"));
    roots.push_back(root);
  }
  return true;
}

// A full matrix takes precedence over the separate parts. It needs no transpose, as glTF and glm
// both store columns first.
glm::mat4 LocalMatrix(const tinygltf::Node& node) {
  if (node.matrix.size() == 16) return glm::make_mat4(node.matrix.data());
  glm::mat4 m(1);
  // The parts multiply as translation * rotation * scale, so a point is scaled first and moved
  // last. glTF writes a quaternion as x, y, z, w while glm's constructor takes w first, hence
  // element 3 in front.
  if (node.translation.size() == 3) m = glm::translate(m, glm::vec3(glm::make_vec3(node.translation.data())));
  if (node.rotation.size() == 4)
    m *= glm::mat4_cast(glm::quat(float(node.rotation[3]), float(node.rotation[0]), float(node.rotation[1]), float(node.rotation[2])));
  if (node.scale.size() == 3) m = glm::scale(m, glm::vec3(glm::make_vec3(node.scale.data())));
  return m;
}

// ---- materials ------------------------------------------------------------------------------

// What one model shares between its primitives: a glTF image or material is made once,
// whatever number of primitives and materials use it.
struct Shared {
  // The store and the two maps last for one LoadGltf call. The meshes and materials keep the
  // textures alive afterwards through their shared pointers.
  AssetStore& store;
  std::string modelFolder;  // content path of the folder holding the model
  std::map<int, std::shared_ptr<Platform::Texture>> images;
  std::map<int, std::shared_ptr<Platform::Material>> materials;
};

// The source must be a valid image index, which ImageTexture checks before calling. An image
// enters the map only once it has loaded.
bool ImageOf(Reader& r, Shared& shared, int source, std::shared_ptr<Platform::Texture>& out) {
  if (auto it = shared.images.find(source); it != shared.images.end()) return out = it->second, true;
  const auto& image = r.model.images[size_t(source)];
  std::string at = Concat("images[", source, "]");
  // A picture named by file comes from the store, found by the same path that Prescan checked.
  // Other pictures were decoded by DecodeImage, and their pixels are copied since the model is
  // const here.
  if (!image.uri.empty()) {
    std::string why;
    out = shared.store.Load<Platform::Texture>((std::filesystem::path(shared.modelFolder) / PercentDecoded(image.uri)).generic_string(), why);
    if (!out) return r.Fail(at + ".uri", why);
  } else if (image.image.empty()) {
    return r.Fail(at, "holds no picture");
  } else {
    out = std::make_shared<Platform::Texture>();
    out->width = image.width, out->height = image.height;
    out->pixels = image.image;
  }
  shared.images[source] = out;
  return true;
}

bool ImageTexture(Reader& r, Shared& shared, const tinygltf::TextureInfo& info, const std::string& field,
                  std::shared_ptr<Platform::Texture>& out) {
  // A negative index means the material has no such map: this succeeds and leaves out as it was.
  if (info.index < 0) return true;
  if (size_t(info.index) >= r.model.textures.size()) return r.Fail(field, Concat("texture ", info.index, " does not exist"));
  int source = r.model.textures[size_t(info.index)].source;
  std::string at = Concat("textures[", info.index, "].source");
  if (source < 0 || size_t(source) >= r.model.images.size()) return r.Fail(at, Concat("image ", source, " does not exist"));
  return ImageOf(r, shared, source, out);
}

// KHR_texture_transform on the base colour texture places every map of the material, as
// the material's one UV transform does.
void TextureTransform(const tinygltf::TextureInfo& info, Platform::Material& m) {
  auto it = info.extensions.find("KHR_texture_transform");
  if (it == info.extensions.end() || !it->second.IsObject()) return;
  const tinygltf::Value& t = it->second;
  // Writes only a list of exactly two numbers; anything else leaves the material's default in
  // place.
  auto pair = [&](const char* key, Vector2& out) {
    const tinygltf::Value& v = t.Get(key);
    if (v.IsArray() && v.ArrayLen() == 2 && v.Get(0).IsNumber() && v.Get(1).IsNumber())
      out = {float(v.Get(0).GetNumberAsDouble()), float(v.Get(1).GetNumberAsDouble())};
  };
  pair("offset", m.uvOffset);
  pair("scale", m.uvScale);
  // glTF gives the angle in radians and the material takes degrees: about 1.5708 becomes 90.
  if (t.Get("rotation").IsNumber()) m.uvRotation = float(t.Get("rotation").GetNumberAsDouble() * 180 / M_PI);
}

// Fills one material from its glTF entry, or returns the one already made for that index. Any
// picture that fails to load makes it return false, which ends the whole load.
bool MaterialOf(Reader& r, Shared& shared, int index, std::shared_ptr<Platform::Material>& out) {
  if (auto it = shared.materials.find(index); it != shared.materials.end()) return out = it->second, true;
  if (index >= 0 && size_t(index) >= r.model.materials.size()) return r.Fail("material", Concat("material ", index, " does not exist"));
  // Stored before it is filled. Primitives without a material have index -1 and so share one entry
  // with the default settings. A half-filled entry is never reused, since a failure ends the load.
  out = shared.materials[index] = std::make_shared<Platform::Material>();
  if (index < 0) return true;
  const auto& g = r.model.materials[size_t(index)];
  std::string field = Concat("materials[", index, "].");
  const auto& f = g.pbrMetallicRoughness.baseColorFactor;
  // glTF colour factors are linear; our materials hold colours as authors pick them, in sRGB.
  auto srgb = [](double v) { return float(v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055); };
  // A linear 0.5 becomes about 0.735. Alpha is a coverage, not a colour, and passes unchanged.
  if (f.size() == 4) out->color = {srgb(f[0]), srgb(f[1]), srgb(f[2]), float(f[3])};
  if (!ImageTexture(r, shared, g.pbrMetallicRoughness.baseColorTexture, field + "pbrMetallicRoughness.baseColorTexture", out->mainTexture))
    return false;
  // The bump and the shine: the normal map, and roughness from the metallic-roughness
  // picture's green channel, as the material files read them.
  tinygltf::TextureInfo normal;
  // tinygltf gives the normal map a type of its own; ImageTexture reads only the index, so that is
  // all that is carried over.
  normal.index = g.normalTexture.index;
  if (!ImageTexture(r, shared, normal, field + "normalTexture", out->normalMap)) return false;
  out->normalScale = float(g.normalTexture.scale);
  if (!ImageTexture(r, shared, g.pbrMetallicRoughness.metallicRoughnessTexture, field + "pbrMetallicRoughness.metallicRoughnessTexture",
                    out->roughnessMap))
    return false;
  out->roughness = std::clamp(float(g.pbrMetallicRoughness.roughnessFactor), 0.0f, 1.0f);
  if (!ImageTexture(r, shared, g.emissiveTexture, field + "emissiveTexture", out->emissionMap)) return false;
  const auto& e = g.emissiveFactor;
  // With a black factor the surface does not glow, even if it has an emissive map, so the keyword
  // stays off.
  if (e.size() == 3 && (e[0] > 0 || e[1] > 0 || e[2] > 0)) {
    out->emissionColor = {srgb(e[0]), srgb(e[1]), srgb(e[2]), 1};
    out->EnableKeyword("_EMISSION");
  }
  out->transparent = g.alphaMode == "BLEND";
  // The cutoff counts only in MASK mode; in the other modes the material keeps its default.
  if (g.alphaMode == "MASK") out->alphaCutoff = float(g.alphaCutoff);
  out->doubleSided = g.doubleSided;
  TextureTransform(g.pbrMetallicRoughness.baseColorTexture, *out);
  return true;
}

// ---- primitives -----------------------------------------------------------------------------

// Strips and fans become lists; other modes (points, lines) have no surface.
bool Triangles(int mode, std::vector<uint32_t>& indices) {
  // Rewrites indices in place as a triangle list. It returns false, with indices untouched, for a
  // mode without triangles, which AddPrimitive then skips.
  if (mode == TINYGLTF_MODE_TRIANGLES) {
    // Drops an incomplete last triangle: 8 indices become 6. Later steps take the corners in
    // threes.
    indices.resize(indices.size() - indices.size() % 3);
    return true;
  }
  if (mode != TINYGLTF_MODE_TRIANGLE_STRIP && mode != TINYGLTF_MODE_TRIANGLE_FAN) return false;
  std::vector<uint32_t> list;
  // Vertices 0 1 2 3 give, as a fan, 0 1 2 and 0 2 3; as a strip, 0 1 2 and 2 1 3, whose swapped
  // corners keep both facing the same way. Fewer than three indices give an empty list.
  for (size_t i = 2; i < indices.size(); ++i) {
    if (mode == TINYGLTF_MODE_TRIANGLE_FAN) list.insert(list.end(), {indices[0], indices[i - 1], indices[i]});
    else if (i % 2 == 0) list.insert(list.end(), {indices[i - 2], indices[i - 1], indices[i]});
    else list.insert(list.end(), {indices[i - 1], indices[i - 2], indices[i]});  // every other one turns back
  }
  indices = std::move(list);
  return true;
}

// Names a mode that Triangles refused, for the message kept in Build::skipped.
const char* ModeName(int mode) {
  switch (mode) {
    case TINYGLTF_MODE_POINTS: return "points";
    case TINYGLTF_MODE_LINE: case TINYGLTF_MODE_LINE_LOOP: case TINYGLTF_MODE_LINE_STRIP: return "lines";
    default: return "an unknown mode";
  }
}

// A primitive without normals is lit by its faces, as glTF asks: each triangle gets corners
// of its own, facing the way it winds (counter-clockwise is its front).
void FlatNormals(std::vector<uint32_t>& indices, std::vector<double>& pos, std::vector<double>& uv,
                 std::vector<double>& tan, std::vector<double>& nrm) {
  // Copies each vertex's values once per index that uses it. A quad of 4 vertices and 6 indices
  // becomes 6 separate vertices. Attributes the primitive lacks stay empty.
  auto spread = [&](std::vector<double>& values, size_t width) {
    if (values.empty()) return;
    std::vector<double> out;
    out.reserve(indices.size() * width);
    for (uint32_t i : indices) out.insert(out.end(), values.begin() + long(i * width), values.begin() + long((i + 1) * width));
    values = std::move(out);
  };
  // All attributes are spread by the same indices, before those are renumbered below, so that they
  // stay matched vertex for vertex.
  spread(pos, 3), spread(uv, 2), spread(tan, 4);
  nrm.clear();
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    auto corner = [&](size_t k) { return glm::dvec3(pos[(t + k) * 3], pos[(t + k) * 3 + 1], pos[(t + k) * 3 + 2]); };
    glm::dvec3 face = glm::cross(corner(1) - corner(0), corner(2) - corner(0));
    // Corners in a line or on one point give a zero cross product, and normalizing that would
    // produce NaN.
    face = glm::dot(face, face) > 0 ? glm::normalize(face) : glm::dvec3(0, 1, 0);  // a sliver faces up
    for (int k = 0; k < 3; ++k) nrm.insert(nrm.end(), {face.x, face.y, face.z});
  }
  // The vertices now stand in corner order, so the index list becomes simply 0, 1, 2 and so on.
  for (uint32_t i = 0; i < indices.size(); ++i) indices[i] = i;
}

// What the walk over the nodes carries along: the reader with its error, the shared pictures and
// materials, and the mesh that AddPrimitive appends to. All three are references to locals of
// LoadGltf.
struct Build {
  Reader& r;
  Shared& shared;
  Platform::Mesh& mesh;
  std::string skipped;  // the first primitive left out, for the refusal of a model with nothing to draw
};

// Reads one primitive, checks it, turns it into a triangle list and bakes it with the world matrix
// into a new sub-mesh. False means a refusal with the reason in r.error; a primitive of points or
// lines returns true and adds nothing.
bool AddPrimitive(Build& b, const tinygltf::Primitive& p, const std::string& field, const glm::mat4& world) {
  Reader& r = b.r;
  std::vector<uint32_t> indices;
  // Gives the attribute's accessor, or -1 if the primitive lacks it.
  auto attr = [&](const char* name) { auto it = p.attributes.find(name); return it == p.attributes.end() ? -1 : it->second; };
  if (attr("POSITION") < 0) return r.Fail(field + ".attributes", "has no POSITION");
  std::vector<double> pos, nrm, uv, idx, tan;
  if (!r.Accessor(attr("POSITION"), field + ".attributes.POSITION", kFloats, 3, pos)) return false;
  // One infinite or NaN position would spread into whatever is computed from the vertices, such as
  // the face normals.
  for (size_t i = 0; i < pos.size(); ++i)
    if (!std::isfinite(pos[i]))
      return r.Fail(Concat("accessors[", attr("POSITION"), "]"), Concat("vertex ", i / 3, " of ", field, " is not a finite position"));
  size_t n = pos.size() / 3;
  if (attr("NORMAL") >= 0 && !r.Accessor(attr("NORMAL"), field + ".attributes.NORMAL", kFloats, 3, nrm)) return false;
  if (attr("TEXCOORD_0") >= 0 && !r.Accessor(attr("TEXCOORD_0"), field + ".attributes.TEXCOORD_0", kTexCoords, 2, uv)) return false;
  if (attr("TANGENT") >= 0 && !r.Accessor(attr("TANGENT"), field + ".attributes.TANGENT", kFloats, 4, tan)) return false;
  // Tangents of the wrong count are dropped and the primitive is still drawn, whereas normals and
  // texture coordinates of a wrong count are refused below.
  if (tan.size() != n * 4) tan.clear();
  // Every attribute gives one element per vertex.
  for (auto [name, values, width] : {std::tuple{"NORMAL", &nrm, size_t(3)}, std::tuple{"TEXCOORD_0", &uv, size_t(2)}})
    if (!values->empty() && values->size() != n * width)
      return r.Fail(Concat(field, ".attributes.", name), Concat(values->size() / width, " elements for the ", n,
                                                                " vertices of POSITION (one each)"));
  // With indices, each must be below the vertex count, so that no later step reads past the
  // attributes. Without them, the vertices are taken in their stored order.
  if (p.indices >= 0) {
    if (!r.Accessor(p.indices, field + ".indices", kIndices, 1, idx)) return false;
    for (double i : idx) {
      if (i >= double(n)) return r.Fail(field + ".indices", Concat("index ", i, " is past the ", n, " vertices"));
      indices.push_back(uint32_t(i));
    }
  } else {
    for (uint32_t i = 0; i < n; ++i) indices.push_back(i);
  }
  // Only the first skipped primitive is remembered; LoadGltf mentions it if the model ends up with
  // nothing to draw.
  if (!Triangles(p.mode, indices)) {
    if (b.skipped.empty()) b.skipped = Concat(field, ".mode: ", ModeName(p.mode), " have no surface to draw");
    return true;
  }
  // Must follow Triangles, since it takes the indices in threes. It can change the number of
  // vertices, so n is counted again after it.
  if (nrm.empty()) FlatNormals(indices, pos, uv, tan, nrm);
  n = pos.size() / 3;
  Platform::SubMesh sub;
  sub.indices = std::move(indices);
  // Normals need the inverse transpose to stay perpendicular under uneven scale. Stretched by 2
  // along x, a slope with normal (1, 1, 0) gets (0.5, 1, 0) before normalizing, where the plain
  // matrix would give (2, 1, 0).
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
  for (size_t i = 0; i < n; ++i) {
    glm::vec3 v = world * glm::vec4(pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2], 1);
    glm::vec3 nv = glm::normalize(normalMatrix * glm::vec3(nrm[i * 3], nrm[i * 3 + 1], nrm[i * 3 + 2]));
    // glTF is right-handed with +Z toward the viewer: mirroring Z keeps +Y up and makes
    // the model face the world's forward.
    sub.positions.push_back({v.x, v.y, -v.z});
    sub.normals.push_back({nv.x, nv.y, -nv.z});
    // Without texture coordinates each vertex gets a default pair, which keeps one entry per
    // vertex.
    sub.uvs.push_back(uv.empty() ? Vector2{} : Vector2{float(uv[i * 2]), float(uv[i * 2 + 1])});
    if (!tan.empty()) {
      // A tangent lies in the surface, so it takes the plain matrix, unlike the normal. A zero
      // tangent is left as it is, because normalizing it would give NaN.
      glm::vec3 t = glm::mat3(world) * glm::vec3(tan[i * 4], tan[i * 4 + 1], tan[i * 4 + 2]);
      if (glm::dot(t, t) > 0) t = glm::normalize(t);
      // Each mirror (the file's own, then the Z flip) turns the tangent frame's handedness.
      float w = float(tan[i * 4 + 3]) * (glm::determinant(glm::mat3(world)) < 0 ? 1.0f : -1.0f);
      // With w = 1 in the file, an ordinary node gives -1 here, and a node scaled by -1 along one
      // axis gives 1.
      sub.tangents.push_back({t.x, t.y, -t.z, w});
    }
  }
  // The sub-mesh and its material are appended together, after the last step that can fail, so
  // that both lists keep matching by position.
  std::shared_ptr<Platform::Material> material;
  if (!MaterialOf(r, b.shared, p.material, material)) return false;
  b.mesh.subMeshes.push_back(std::move(sub));
  b.mesh.materials.push_back(std::move(material));
  return true;
}

// Depth first, children in order, with a stack of its own: a valid file may chain its
// nodes thousands deep, more than the call stack holds.
bool AddTree(Build& b, int root) {
  // Each entry pairs a node with its parent's world matrix; the root starts from the identity. The
  // walk ends because CheckTree has ruled out cycles.
  std::vector<std::pair<int, glm::mat4>> pending{{root, glm::mat4(1)}};
  while (!pending.empty()) {
    auto [index, parent] = pending.back();
    pending.pop_back();
    const auto& node = b.r.model.nodes[size_t(index)];
    // The parent stands on the left, so a point passes through the node's own transform first and
    // its ancestors' after it.
    glm::mat4 world = parent * LocalMatrix(node);
    if (node.mesh >= 0) {
      // A skinned mesh stands where its joints put it, never where its node is: drawn
      // static, it keeps the pose of its own vertices.
      const glm::mat4 placed = node.skin >= 0 ? glm::mat4(1) : world;
      const auto& m = b.r.model.meshes[size_t(node.mesh)];
      // A mesh used by several nodes is baked again for each, with that node's transform, but its
      // materials are shared.
      for (size_t p = 0; p < m.primitives.size(); ++p)
        if (!AddPrimitive(b, m.primitives[p], Concat("meshes[", node.mesh, "].primitives[", p, "]"), placed))
          return false;
    }
    // Pushed in reverse because the last entry is taken first: children 1, 2, 3 go in as 3, 2, 1
    // and come out as 1, 2, 3. Children below a skinned node still get its world matrix.
    for (auto child = node.children.rbegin(); child != node.children.rend(); ++child) pending.emplace_back(*child, world);
  }
  return true;
}

// What the file holds that a static model leaves out, said once so an author knows why.
void WarnIgnored(const std::filesystem::path& file, const tinygltf::Model& model) {
  std::vector<std::string> ignored;
  if (!model.skins.empty()) ignored.push_back("skins");
  if (!model.animations.empty()) ignored.push_back("animations");
  // Morph targets are named once however many primitives have them: nothing else is added during
  // these loops, so looking at the last entry is enough.
  for (const auto& mesh : model.meshes)
    for (const auto& p : mesh.primitives)
      if (!p.targets.empty() && (ignored.empty() || ignored.back() != "morph targets")) ignored.push_back("morph targets");
  if (!model.cameras.empty()) ignored.push_back("cameras");
  if (ignored.empty()) return;
  std::string list;
  for (size_t i = 0; i < ignored.size(); ++i) list += (i ? ", " : "") + ignored[i];
  Platform::Log::Warning(file.string(), ": its ", list, " are ignored (models are drawn static)");
}

}  // namespace

// Loads a model in stages: the raw JSON is checked, tinygltf parses the same bytes, the node tree
// is checked, and each root is then baked into one mesh. A failure at any stage returns null with
// error starting with the file's path.
std::shared_ptr<Platform::Mesh> LoadGltf(const std::filesystem::path& file, AssetStore& store, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  bool binary = file.extension() == ".glb";
  json doc;
  // Content path of the model's folder, relative to the store's root; the uris in the file are
  // resolved against it, both in the early check and when pictures load.
  std::string modelFolder = file.lexically_relative(store.Root()).parent_path().generic_string();
  Prescan prescan{store, modelFolder, ""};
  if (!ReadDocument(bytes, binary, doc, error) || !prescan.Run(doc)) {
    // ReadDocument writes its reason straight into error, while Prescan keeps its own, so the one
    // that is set is used.
    error = file.string() + ": " + (error.empty() ? prescan.error : error);
    return nullptr;
  }
  tinygltf::TinyGLTF gltf;
  ContentFiles files{std::filesystem::weakly_canonical(store.Root())};
  gltf.SetFsCallbacks(ContentFiles::Callbacks(files));
  gltf.SetImageLoader(DecodeImage, nullptr);
  tinygltf::Model model;
  std::string err, warn;
  // The folder on disk, for tinygltf's own file access, unlike modelFolder, which the store reads
  // as a content path.
  std::string folder = file.parent_path().string();
  bool ok = binary ? gltf.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(), unsigned(bytes.size()), folder)
                   : gltf.LoadASCIIFromString(&model, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                              unsigned(bytes.size()), folder);
  if (!ok) {
    error = file.string() + ": not a readable glTF 2.0 file: " + err;
    return nullptr;
  }
  auto mesh = std::make_shared<Platform::Mesh>();
  Reader reader{model, ""};
  Shared shared{store, modelFolder, {}, {}};
  Build build{reader, shared, *mesh, ""};
  std::vector<int> roots;
  // Must succeed before AddTree runs, which trusts the node and mesh indices. The loop condition
  // stops at the first root that fails, so the reader's error is the one reported.
  bool built = CheckTree(reader, roots);
  for (size_t i = 0; built && i < roots.size(); ++i) built = AddTree(build, roots[i]);
  if (!built) {
    error = file.string() + ": " + reader.error;
    return nullptr;
  }
  // A model that adds no sub-mesh counts as a failure; if a primitive was left out for its mode,
  // the message says which one.
  if (mesh->subMeshes.empty()) {
    error = file.string() + ": no triangles to draw" + (build.skipped.empty() ? "" : " (" + build.skipped + ")");
    return nullptr;
  }
  // Warned only once the model has loaded, so a refused file reports its error alone.
  WarnIgnored(file, model);
  FinishMesh(*mesh, false);
  return mesh;
}

}  // namespace Engine
