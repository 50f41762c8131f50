// glTF 2.0 files as exporters write them, and the broken ones a level author may be handed:
// small files written by the test itself, read the way a level reads a model.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content/AssetStore.h"
#include "engine/render/AssetLoaders.h"
#include "engine/scene/LogSink.h"
#include "testkit/TestWorld.h"

namespace {

using nlohmann::json;

// Little-endian bytes of floats and integers, base64-encoded into a data URI.
class Bytes {
 public:
  // Both appenders return the object, so one chain lays out a whole buffer in file order: Quad's
  // floats first, its indices straight after them.
  Bytes& Floats(std::initializer_list<float> values) { return Append(values); }
  Bytes& Shorts(std::initializer_list<uint16_t> values) { return Append(values); }
  size_t Size() const { return bytes_.size(); }
  // Each three bytes become four digits of six bits, and a short last group is filled up with '='.
  // Quad's 60 bytes make 20 full groups and need no filling.
  std::string Uri() const {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out = "data:application/octet-stream;base64,";
    for (size_t i = 0; i < bytes_.size(); i += 3) {
      // The bytes go in from the top of a 24-bit number, the first at bit 16. Those past the end
      // count as 0, so the last group never reads outside the vector.
      uint32_t n = uint32_t(bytes_[i]) << 16 | (i + 1 < bytes_.size() ? bytes_[i + 1] << 8 : 0) |
                   (i + 2 < bytes_.size() ? bytes_[i + 2] : 0);
      // Digit k is written while i + k is no more than the size; the (k == 0) only loosens a test
      // that the first digit passes anyway. With 16 bytes the last group starts at i = 15: k = 1
      // gives 16 and is written, k = 2 and 3 give 17 and 18 and become "==".
      for (size_t k = 0; k < 4; ++k) out += i + k <= bytes_.size() + (k == 0) ? digits[(n >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
  }

 private:
  // Copies each value as it lies in memory, so the bytes come out little-endian, as glTF wants
  // them, on a little-endian machine. No padding is added between calls: a caller who needs floats
  // on a 4-byte boundary after shorts has to append an even number of shorts.
  template <class T>
  Bytes& Append(std::initializer_list<T> values) {
    for (T v : values) {
      const auto* p = reinterpret_cast<const uint8_t*>(&v);
      bytes_.insert(bytes_.end(), p, p + sizeof v);
    }
    return *this;
  }
  std::vector<uint8_t> bytes_;
};

const unsigned char kWhitePng[] = {  // 1x1 RGB, white
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xde, 0x00, 0x00, 0x00,
    0x0c, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xff, 0xff, 0x3f, 0x00, 0x05, 0xfe, 0x02, 0xfe, 0x0d,
    0xef, 0x46, 0xb8, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Binary mode matters, since text mode on Windows would put a carriage return before each 0x0a in
// the data. The stream is a temporary that closes at the end of the statement, so the file is
// complete on return.
void WriteWhitePng(const std::filesystem::path& file) {
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(kWhitePng), sizeof kWhitePng);
}

// One quad in the X-Y plane: four corners, drawn as two triangles by index.
json Quad() {
  // Four corners of three 4-byte floats take 48 bytes and six 2-byte indices take 12, which is 60
  // in all. The two buffer views below spell out these numbers, as do some of the messages the
  // broken cases expect, so a change here has to be carried to both.
  Bytes data;
  data.Floats({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}).Shorts({0, 1, 2, 0, 2, 3});
  // 5126 is glTF's code for a 32-bit float and 5123 for an unsigned 16-bit integer. Accessor 0
  // holds the positions and accessor 1 the indices; tests that add accessors or views count on
  // from 2.
  json model = json::parse(R"({
    "asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3"},
                  {"bufferView": 1, "componentType": 5123, "count": 6, "type": "SCALAR"}],
    "bufferViews": [{"buffer": 0, "byteLength": 48}, {"buffer": 0, "byteOffset": 48, "byteLength": 12}]
  })");
  // The outer braces make a list and the inner ones its single object, so the model has one
  // buffer, number 0.
  model["buffers"] = {{{"byteLength", data.Size()}, {"uri", data.Uri()}}};
  return model;
}

// Gives every test its own content folder with a store over it. A test takes the sound Quad,
// changes the JSON, and passes it to Load, which writes it to disk and reads it back; the message
// of a failed load is left in error.
class Gltf : public ::testing::Test {
 protected:
  // Has to stay above store: members are built in the order they are declared, and store's path is
  // taken from dir.
  TestKit::TempDir dir;
  Engine::AssetStore store{dir.path() / "content"};
  std::string error;

  // An output stream does not create folders, so models has to exist before the first Load writes
  // into it. The loaders are registered for the pictures and material files that the tests reach
  // through the store.
  Gltf() {
    std::filesystem::create_directories(dir.path() / "content" / "models");
    Engine::RegisterRenderLoaders(store);
  }

  // Writes the model over any earlier one of the same name, so a test can load several variants in
  // turn, each read afresh from disk. The stream is closed before LoadGltf opens the file, and
  // error is cleared first so that its text belongs to this load. Returns null when the model is
  // refused.
  std::shared_ptr<Platform::Mesh> Load(const json& model, const std::string& name = "model.gltf") {
    std::ofstream(store.Root() / "models" / name) << model.dump();
    error.clear();
    return Engine::LoadGltf(store.Root() / "models" / name, store, error);
  }
  // Strips and fans have to arrive here already turned into plain triangle lists, three indices to
  // a triangle: a quad has 6 indices and counts as 2.
  size_t Triangles(const Platform::Mesh& mesh) {
    size_t n = 0;
    for (const auto& sub : mesh.subMeshes) n += sub.indices.size() / 3;
    return n;
  }
};

// The strip and the fan drop the index list, so the four corners are used in the order they are
// stored. Either way n corners make n - 2 triangles, here 2.
TEST_F(Gltf, StripsFansAndSparseAccessorsDraw) {
  json strip = Quad();
  strip["meshes"][0]["primitives"][0].erase("indices");
  strip["meshes"][0]["primitives"][0]["mode"] = 5;  // corners 0 1 3 2 make the quad as a strip
  strip["accessors"][0]["count"] = 4;
  auto mesh = Load(strip);
  ASSERT_TRUE(mesh) << error;
  EXPECT_EQ(Triangles(*mesh), 2u);

  json fan = Quad();
  fan["meshes"][0]["primitives"][0].erase("indices");
  // Mode 6 is a fan around corner 0: 0 1 2 and 0 2 3, the same two triangles that Quad's index
  // list spells out.
  fan["meshes"][0]["primitives"][0]["mode"] = 6;
  mesh = Load(fan);
  ASSERT_TRUE(mesh) << error;
  EXPECT_EQ(Triangles(*mesh), 2u);

  // A sparse accessor lifts corner 2 to z = 5 over the positions of the quad.
  Bytes sparse;
  // The 2 is the corner to replace. The 0 after it is padding that brings the floats to byte 4,
  // where the value view starts; the index view is 2 bytes long and leaves it out.
  sparse.Shorts({2, 0}).Floats({1, 1, 5});
  json lifted = Quad();
  // Quad already has buffer 0 and views 0 and 1, so what is appended becomes buffer 1 and views 2
  // and 3, the numbers the sparse accessor uses.
  lifted["buffers"].push_back({{"byteLength", sparse.Size()}, {"uri", sparse.Uri()}});
  lifted["bufferViews"].push_back({{"buffer", 1}, {"byteLength", 2}});
  lifted["bufferViews"].push_back({{"buffer", 1}, {"byteOffset", 4}, {"byteLength", 12}});
  // The accessor keeps its own bufferView, so the three corners not listed here still come from
  // the quad's positions.
  lifted["accessors"][0]["sparse"] = {{"count", 1},
                                       {"indices", {{"bufferView", 2}, {"componentType", 5123}}},
                                       {"values", {{"bufferView", 3}}}};
  mesh = Load(lifted);
  ASSERT_TRUE(mesh) << error;
  // The first triangle is 0 1 2, so position 2 is corner 2 even when the corners are no longer
  // shared between triangles.
  EXPECT_FLOAT_EQ(mesh->subMeshes[0].positions[2].z, -5);  // glTF's +Z is the world's -Z
}

// Without NORMAL each triangle is lit by its own face, its corners its own: a quad that
// faces glTF's +Z faces the world's -Z, and a fold shows both its slopes.
TEST_F(Gltf, AModelWithoutNormalsIsLitByItsFaces) {
  auto mesh = Load(Quad());
  ASSERT_TRUE(mesh) << error;
  const auto& quad = mesh->subMeshes[0];
  // The file has 4 vertices, but corners 0 and 2 belong to both triangles and need a normal for
  // each, so the mesh holds 2 x 3 = 6.
  ASSERT_EQ(quad.positions.size(), 6u);
  for (const auto& n : quad.normals) {
    EXPECT_NEAR(n.x, 0, 1e-6);
    EXPECT_NEAR(n.y, 0, 1e-6);
    EXPECT_NEAR(n.z, -1, 1e-6);
  }
  json fold = Quad();
  Bytes data;  // corner 2 laid down along -Z: one triangle lies flat, the other leans
  data.Floats({0, 0, 0, 1, 0, 0, 1, 0, -1, 0, 1, 0}).Shorts({0, 1, 2, 0, 2, 3});
  // The new buffer has the same layout, 48 bytes of positions and then 12 of indices, so Quad's
  // views and accessors still fit it.
  fold["buffers"] = {{{"byteLength", data.Size()}, {"uri", data.Uri()}}};
  mesh = Load(fold);
  ASSERT_TRUE(mesh) << error;
  const auto& n = mesh->subMeshes[0].normals;
  ASSERT_EQ(n.size(), 6u);
  // Entries 0 to 2 belong to the first triangle and 3 to 5 to the second. In the file the first
  // has edges (1, 0, 0) and (1, 0, -1), whose cross product is (0, 1, 0). The second has (1, 0,
  // -1) and (0, 1, 0), giving (1, 0, 1): scaled to length 1 and with Z turned round, that is
  // (0.707, 0, -0.707).
  EXPECT_NEAR(n[0].y, 1, 1e-6) << "the flat half faces up";
  EXPECT_NEAR(n[3].x, std::sqrt(0.5f), 1e-6) << "the other half leans";
  EXPECT_NEAR(n[3].y, 0, 1e-6);
  EXPECT_NEAR(n[3].z, -std::sqrt(0.5f), 1e-6);
}

// A skinned mesh ignores its own node's placement (its joints would place it); its parent's
// too. The mesh beside it keeps its node's.
TEST_F(Gltf, ASkinnedMeshStandsInItsOwnPoseNotItsNodes) {
  json model = Quad();
  model["scenes"] = {{{"nodes", {0}}}};
  // Node 0 turns its children a quarter turn about X. Node 1 is the skinned quad, node 2 its
  // joint, and node 3 the same quad without a skin, with the same translation as node 1, so the
  // skin is what sets the two apart.
  model["nodes"] = json::parse(R"([
      {"rotation": [0.7071068, 0, 0, 0.7071068], "children": [1, 2, 3]},
      {"mesh": 0, "skin": 0, "translation": [0, 0, 4]},
      {"translation": [5, 0, 0]},
      {"mesh": 0, "translation": [0, 0, 4]}])");
  model["skins"] = {{{"joints", {2}}}};
  auto mesh = Load(model);
  ASSERT_TRUE(mesh) << error;
  ASSERT_EQ(mesh->subMeshes.size(), 2u);
  const auto& skinned = mesh->subMeshes[0].positions;
  // Corner 2 is (1, 1, 0) in the file. The parent's turn would bring its y to 0 and the node's own
  // translation would move its z, so these three checks catch either one being applied.
  EXPECT_NEAR(skinned[2].x, 1, 1e-5);
  EXPECT_NEAR(skinned[2].y, 1, 1e-5) << "still upright, where the file's vertices are";
  EXPECT_NEAR(skinned[2].z, 0, 1e-5);
  // Corner 2 moves to (1, 1, 4) and the quarter turn about X then takes it to (1, -4, 1) in glTF's
  // frame. Its y is 5 away from the 1 it has in the file.
  EXPECT_GT(std::abs(mesh->subMeshes[1].positions[2].y - 1), 1) << "the unskinned one is moved and turned";
}

TEST_F(Gltf, AMaskMaterialIsACutOutAtItsCutoff) {
  // glTF's default cutoff is 0.5, and a cutoff counts only in MASK mode: the OPAQUE case names 0.2
  // and still expects 0, the value for a material that is not cut out.
  struct Case {
    json material;
    float cutoff;
  } cases[] = {{{{"alphaMode", "MASK"}}, 0.5f},
               {{{"alphaMode", "MASK"}, {"alphaCutoff", 0.2}}, 0.2f},
               {{{"alphaMode", "OPAQUE"}, {"alphaCutoff", 0.2}}, 0},
               {{{"alphaMode", "BLEND"}}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.material.dump());
    json model = Quad();
    model["materials"] = json::array({c.material});
    model["meshes"][0]["primitives"][0]["material"] = 0;
    auto mesh = Load(model);
    ASSERT_TRUE(mesh) << error;
    EXPECT_FLOAT_EQ(mesh->materials[0]->alphaCutoff, c.cutoff);
  }
}

// Each of 10,000 nodes a child of the one before, the quad at the end, one unit further each.
TEST_F(Gltf, AChainOfTenThousandNodesDrawsItsLastMesh) {
  // The depth is there to catch a loader that walks the nodes by recursion, which could run out of
  // stack on such a file.
  json model = Quad();
  const int depth = 10000;
  model["nodes"] = json::array();
  for (int n = 0; n < depth; ++n) {
    json node = {{"translation", {0, 0, 1}}};
    // Node n names n + 1 as its child, and the last node carries the mesh instead. The scene
    // starts at node 0, so the whole chain has to be walked to reach the quad.
    if (n + 1 < depth) node["children"] = {n + 1};
    else node["mesh"] = 0;
    model["nodes"].push_back(node);
  }
  auto mesh = Load(model);
  ASSERT_TRUE(mesh) << error;
  // Corner 0 is at the origin, so its place is the sum of the 10,000 steps, with Z turned round.
  // Whole numbers of this size are exact in a float, so adding them up loses nothing.
  EXPECT_FLOAT_EQ(mesh->subMeshes[0].positions[0].z, -float(depth));
}

// A glTF 1.0 binary (KHR_binary_glTF) has version 1 in its header and a JSON chunk of type 0.
TEST_F(Gltf, AVersionOneBinaryIsNamedAsGltfOne) {
  std::string content = R"({"asset": {"version": "1.0"}})";
  // The length is given because the text holds zero bytes, at the first of which a plain C string
  // would end. These 8 bytes are the magic word and version 1 in little-endian order.
  std::string glb("glTF\x01\0\0\0", 8);
  // The rest of the header: the length of the whole file, the length of the JSON, and the chunk
  // type 0. The 20 is the 8 bytes above plus these three words of 4; with 29 bytes of JSON the
  // file is 49 long.
  for (uint32_t word : {uint32_t(20 + content.size()), uint32_t(content.size()), 0u})
    glb.append(reinterpret_cast<const char*>(&word), 4);
  std::ofstream(store.Root() / "models" / "old.glb", std::ios::binary) << glb << content;
  EXPECT_EQ(Engine::LoadGltf(store.Root() / "models" / "old.glb", store, error), nullptr);
  EXPECT_NE(error.find("models/old.glb: this is a glTF 1.0 binary file; only glTF 2.0 is read"), std::string::npos) << error;
}

TEST_F(Gltf, WhatAStaticModelLeavesOutIsSaidOnce) {
  json model = Quad();
  model["animations"] = json::array({{{"channels", json::array()}, {"samplers", json::array()}}});
  model["cameras"] = json::array({{{"type", "perspective"}, {"perspective", {{"yfov", 1}, {"znear", 0.1}}}}});
  size_t cursor = 0;
  // The lines returned here are dropped. The call moves the cursor past whatever was logged
  // earlier, so that the next one returns just what this load says.
  Engine::LogSink::Since(cursor);
  ASSERT_TRUE(Load(model)) << error;
  auto lines = Engine::LogSink::Since(cursor);
  // Animations and cameras share a single line, so a model with several ignored parts does not
  // fill the log.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].message.find("model.gltf: its animations, cameras are ignored"), std::string::npos) << lines[0].message;
}

// One way to spoil a sound model. The damage is done to a fresh Quad, so the fault named in says
// is the one thing wrong with the file.
struct Broken {
  // Becomes part of the test's name, so it has to be unique in the list and made of letters and
  // digits, without spaces or dashes.
  const char* name;
  std::function<void(json&)> damage;
  // A piece of the expected message, not the whole of it; the file's name in front is checked
  // separately.
  const char* says;
};

// Joins the fixture's folder, store and Load with GetParam, which hands the test its Broken case.
class BrokenGltf : public Gltf, public ::testing::WithParamInterface<Broken> {};

// The message has to name the file by its path within the content folder as well as the faulty
// field, so that an author can find the place without a debugger.
TEST_P(BrokenGltf, IsRefusedNamingTheFileAndTheField) {
  json model = Quad();
  GetParam().damage(model);
  EXPECT_FALSE(Load(model));
  EXPECT_NE(error.find("models/model.gltf: "), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

// Many messages quote Quad's own figures, such as 4 vertices and 60 bytes. HugeCount is 2 to the
// power 62: times 12 bytes it wraps round to 0 in 64 bits, so a size worked out by plain
// multiplication would seem to fit. CountPastView asks for 40 x 12 = 480 bytes of a 48-byte view.
// IndexPastVertices leaves 2 vertices, so index 2 is the first one out of range.
INSTANTIATE_TEST_SUITE_P(
    Render, BrokenGltf,
    ::testing::Values(
        Broken{"Version1", [](json& m) { m["asset"]["version"] = "1.0"; }, "asset.version: this is a glTF 1.0 file"},
        Broken{"PrimitivesNotAList", [](json& m) { m["meshes"][0]["primitives"] = json::object(); },
               "meshes[0].primitives: is not a list"},
        Broken{"Draco",
               [](json& m) { m["extensionsRequired"] = {"KHR_draco_mesh_compression"}; },
               "needs the glTF extension KHR_draco_mesh_compression, which is not supported"},
        Broken{"Technique", [](json& m) { m["extensionsRequired"] = {"KHR_techniques_webgl"}; },
               "needs the glTF extension KHR_techniques_webgl"},
        Broken{"OnlyLines", [](json& m) { m["meshes"][0]["primitives"][0]["mode"] = 1; },
               "no triangles to draw (meshes[0].primitives[0].mode: lines have no surface to draw)"},
        Broken{"OnlyPoints", [](json& m) { m["meshes"][0]["primitives"][0]["mode"] = 0; }, "points have no surface"},
        Broken{"Cycle", [](json& m) { m["nodes"] = {{{"mesh", 0}, {"children", {1}}}, {{"children", {0}}}}; },
               "the nodes form a cycle"},
        Broken{"SharedChild",
               [](json& m) {
                 // Nodes 0 and 1 both claim node 2. glTF nodes form trees, where a node has at
                 // most one parent. There is no cycle here, so a check for cycles alone would let
                 // this through.
                 m["nodes"] = {{{"children", {2}}}, {{"children", {2}}}, {{"mesh", 0}}};
                 // Both parents are made roots of the scene, so both are part of what is drawn.
                 m["scenes"][0]["nodes"] = {0, 1};
               },
               "nodes[1].children: node 2 is already a child of node 0"},
        Broken{"ChildTwiceInOneList", [](json& m) { m["nodes"] = {{{"children", {1, 1}}}, {{"mesh", 0}}}; },
               "node 1 is already a child of node 0"},
        Broken{"MissingNode", [](json& m) { m["scenes"][0]["nodes"] = {7}; }, "scenes[0].nodes: node 7 does not exist"},
        Broken{"MissingBuffer", [](json& m) { m["bufferViews"][0]["buffer"] = 4; },
               "bufferViews[0].buffer: buffer 4 does not exist"},
        Broken{"ViewPastBuffer", [](json& m) { m["bufferViews"][0]["byteLength"] = 4000; }, "run past the 60 bytes of buffer 0"},
        Broken{"HugeCount", [](json& m) { m["accessors"][0]["count"] = 4611686018427387904ull; },
               "accessors[0].count: 4611686018427387904 elements is more than"},
        Broken{"CountPastView", [](json& m) { m["accessors"][0]["count"] = 40; }, "accessors[0]: 40 elements of 12 bytes"},
        Broken{"FewerNormalsThanVertices",
               [](json& m) {
                 // Accessor 2 is the one appended on the next line.
                 m["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] = 2;
                 // Two normals take 24 of the view's 48 bytes, so the accessor is sound in itself
                 // and the mismatch with the 4 positions is what gets reported.
                 m["accessors"].push_back({{"bufferView", 0}, {"componentType", 5126}, {"count", 2}, {"type", "VEC3"}});
               },
               "meshes[0].primitives[0].attributes.NORMAL: 2 elements for the 4 vertices of POSITION"},
        Broken{"IndexPastVertices", [](json& m) { m["accessors"][0]["count"] = 2; }, "index 2 is past the 2 vertices"},
        Broken{"NotFinite",
               [](json& m) {
                 Bytes data;
                 // JSON has no way to write infinity, but the bytes of a buffer do. The layout
                 // stays at 60 bytes, so replacing the uri alone keeps byteLength right.
                 data.Floats({0, 0, 0, 1, 0, 0, std::numeric_limits<float>::infinity(), 1, 0, 0, 1, 0}).Shorts({0, 1, 2, 0, 2, 3});
                 m["buffers"][0]["uri"] = data.Uri();
               },
               "accessors[0]: vertex 2 of meshes[0].primitives[0] is not a finite position"},
        Broken{"BufferOutside", [](json& m) { m["buffers"][0]["uri"] = "../../secret.bin"; },
               "buffers[0].uri: asset path \"models/../../secret.bin\" leaves the content folder"},
        Broken{"BufferOutsideEncoded", [](json& m) { m["buffers"][0]["uri"] = "%2e%2e/%2e%2e/secret.bin"; },
               "leaves the content folder"},
        Broken{"BufferAbsolute", [](json& m) { m["buffers"][0]["uri"] = "/etc/passwd"; }, "leaves the content folder"},
        Broken{"MissingImage",
               [](json& m) {
                 // Every link from primitive to material to texture to image is sound, and just
                 // the file at the end is missing. A picture's uri is taken from the model's own
                 // folder, hence models/ in the message.
                 m["images"] = {{{"uri", "nowhere.png"}}};
                 m["textures"] = {{{"source", 0}}};
                 m["materials"] = {{{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}}};
                 m["meshes"][0]["primitives"][0]["material"] = 0;
               },
               "images[0].uri: missing file \"models/nowhere.png\""},
        Broken{"MissingTexture",
               [](json& m) {
                 // The model has no textures list at all, so index 3 has nothing to point to.
                 m["materials"] = {{{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 3}}}}}}};
                 m["meshes"][0]["primitives"][0]["material"] = 0;
               },
               "materials[0].pbrMetallicRoughness.baseColorTexture: texture 3 does not exist"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Gltf, DoubleSidedEmissiveTexturesAndTextureTransformsReachTheMaterial) {
  // Put beside the model, because the uri below is relative to the models folder.
  WriteWhitePng(store.Root() / "models" / "white.png");
  json model = Quad();
  model["extensionsUsed"] = {"KHR_texture_transform"};
  // An extension that is required but not supported gets the file refused, as the Draco case
  // shows, so a successful load also proves that this one is accepted.
  model["extensionsRequired"] = {"KHR_texture_transform"};
  model["images"] = {{{"uri", "white.png"}}};
  model["textures"] = {{{"source", 0}}};
  // The emissive factor multiplies the texture and is zero by default in glTF, so without a factor
  // of 1 the emissive picture would give no light.
  model["materials"] = {{{"doubleSided", true},
                         {"emissiveFactor", {1, 1, 1}},
                         {"emissiveTexture", {{"index", 0}}},
                         {"pbrMetallicRoughness",
                          {{"baseColorTexture",
                            {{"index", 0},
                             {"extensions", {{"KHR_texture_transform",
                                              {{"offset", {0.5, 0.25}}, {"scale", {2, 3}}, {"rotation", 1.5707963}}}}}}}}}}};
  model["meshes"][0]["primitives"][0]["material"] = 0;
  auto mesh = Load(model);
  ASSERT_TRUE(mesh) << error;
  const Platform::Material& m = *mesh->materials[0];
  EXPECT_TRUE(m.doubleSided);
  ASSERT_TRUE(m.emissionMap);
  EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(m.uvOffset, (Platform::Vector2{0.5f, 0.25f}));
  EXPECT_EQ(m.uvScale, (Platform::Vector2{2, 3}));
  // glTF gives the rotation in radians and the material holds degrees: 1.5707963 is a quarter
  // turn, 90.
  EXPECT_NEAR(m.uvRotation, 90, 1e-3f);
}

// A picture is decoded once: every material of a model, every model and every material file
// naming the same file hold the one copy, and one glTF material serves all its primitives.
TEST_F(Gltf, EachPictureAndMaterialIsMadeOnce) {
  std::filesystem::create_directories(store.Root() / "textures");
  WriteWhitePng(store.Root() / "textures" / "white.png");
  std::ofstream(store.Root() / "white.material.json") << R"({"texture": "textures/white.png"})";
  json model = Quad();
  // %77 is an encoded w, so both uris lead from models to textures/white.png. The copies can be
  // shared only if the path is decoded and its ".." resolved before it is looked up. Going up a
  // folder is allowed here because the result stays inside the content folder.
  model["images"] = {{{"uri", "../textures/white.png"}}, {{"uri", "../textures/%77hite.png"}}};
  model["textures"] = {{{"source", 0}}, {{"source", 1}}};
  // Material 0 uses the first spelling for its colour. Material 1 uses the second for its colour
  // and the first for its normal map, so the two spellings meet within one material too.
  model["materials"] = {{{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}},
                        {{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 1}}}}}, {"normalTexture", {{"index", 0}}}}};
  json primitive = model["meshes"][0]["primitives"][0];
  model["meshes"][0]["primitives"] = {primitive, primitive, primitive};
  model["meshes"][0]["primitives"][0]["material"] = 0;
  model["meshes"][0]["primitives"][1]["material"] = 1;
  model["meshes"][0]["primitives"][2]["material"] = 0;
  auto first = Load(model, "first.gltf");
  ASSERT_TRUE(first) << error;
  auto second = Load(model, "second.gltf");
  ASSERT_TRUE(second) << error;
  auto file = store.Load<Platform::Material>("white.material.json", error);
  ASSERT_TRUE(file) << error;
  // The mesh lists one material for each of its 3 primitives, not one for each of the file's 2
  // materials. Entries 0 and 2 both come from glTF material 0 and have to be the same object, not
  // equal copies.
  ASSERT_EQ(first->materials.size(), 3u);
  EXPECT_EQ(first->materials[0], first->materials[2]);
  EXPECT_NE(first->materials[0], first->materials[1]);
  // The copy held by the material file is the yardstick. The comparisons below are of pointers, so
  // a second decoding of the same file would fail them even with equal pixels.
  const auto& picture = file->mainTexture;
  for (const auto& mesh : {first, second}) {
    EXPECT_EQ(mesh->materials[0]->mainTexture, picture);
    EXPECT_EQ(mesh->materials[1]->mainTexture, picture);
    EXPECT_EQ(mesh->materials[1]->normalMap, picture);
  }
}

// A 16-bit picture inside a model decodes like a material's picture, not as white.
TEST_F(Gltf, SixteenBitPictureInsideAModelKeepsItsColour) {
  // 1x1 16-bit RGB PNG, pure red, written by hand: signature, IHDR, IDAT, IEND.
  const unsigned char png[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
      0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x10, 0x02, 0x00, 0x00, 0x00, 0xc0, 0xe7, 0x8f, 0x9d, 0x00, 0x00, 0x00,
      0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xff, 0x9f, 0x01, 0x08, 0x00, 0x0a, 0xfc, 0x01, 0xff,
      0x13, 0xc9, 0x85, 0x09, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  std::ofstream(store.Root() / "models" / "red16.png", std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
  json model = Quad();
  model["images"] = {{{"uri", "red16.png"}}};
  model["textures"] = {{{"source", 0}}};
  model["materials"] = {{{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}}};
  model["meshes"][0]["primitives"][0]["material"] = 0;
  auto mesh = Load(model);
  ASSERT_TRUE(mesh) << error;
  const auto& texture = mesh->materials[0]->mainTexture;
  ASSERT_TRUE(texture);
  EXPECT_EQ(std::vector<uint8_t>(texture->pixels.begin(), texture->pixels.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
}

}  // namespace
