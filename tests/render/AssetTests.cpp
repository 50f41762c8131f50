// Models, materials and textures from content files, and the errors a level author sees
// when one of them is wrong.
#include "RenderFixture.h"
#include "engine/content/AssetStore.h"
#include "engine/render/AssetLoaders.h"

namespace RenderTest {
namespace {

// A model of the fixtures' content folder, read as a level would read it.
AssetRef<Mesh> FixtureModel(const std::string& path, std::string& error) {
  // The store lives just for this call, so the mesh must stay usable without it. A failed load
  // returns an empty reference and leaves the reason in error.
  Engine::AssetStore store(std::string(GRAVEMOOR_RENDER_CONTENT));
  return Engine::LoadGltf(store.Root() / path, store, error);
}

class Assets : public RenderFixture {
 protected:
  // Filled by FixtureModel and printed when a model does not load.
  std::string error;
};

TEST_F(Assets, GltfCrateKeepsItsShapeTextureAndFacing) {
  auto mesh = FixtureModel("models/crate.gltf", error);
  ASSERT_TRUE(mesh) << error;
  ASSERT_EQ(mesh->subMeshes.size(), 1u);
  // A box needs four corners for each of its six faces, 24 in all, because corners shared between
  // faces could not carry separate normals. Two triangles a face make 6 * 2 * 3 = 36 indices.
  EXPECT_EQ(mesh->subMeshes[0].positions.size(), 24u);
  EXPECT_EQ(mesh->subMeshes[0].indices.size(), 36u);
  EXPECT_FLOAT_EQ(mesh->boundsMin.y, 0) << "the node's translation is baked in";
  EXPECT_FLOAT_EQ(mesh->boundsMax.y, 1);
  ASSERT_EQ(mesh->materials.size(), 1u);
  ASSERT_TRUE(mesh->materials[0]->mainTexture);
  EXPECT_EQ(mesh->materials[0]->mainTexture->width, 32);
  // The face glTF calls +Z (toward its viewer) faces the world's back, -Z.
  const auto& sub = mesh->subMeshes[0];
  EXPECT_FLOAT_EQ(sub.normals[16].z, -1);
}

TEST_F(Assets, GltfCrateIsDrawnWithItsCheckerTexture) {
  Begin();
  Settings({1, 1, 1});
  // The model stands on its base, with y from 0 to 1, so lowering it by 0.5 centres it at the
  // camera's height.
  auto& crate = Object("Crate", {0, -0.5f, 0}, {0, 180, 0});
  crate.AddComponent<MeshFilter>().mesh = FixtureModel("models/crate.gltf", error);
  crate.AddComponent<MeshRenderer>();
  AddCamera({0, 0, -1.6f}, {});
  End();
  const auto& image = Draw();
  int red = 0, white = 0;
  // Only the middle half of the picture in each direction is counted, which leaves out the
  // background near the edges.
  for (int y = kHeight / 4; y < kHeight * 3 / 4; ++y)
    for (int x = kWidth / 4; x < kWidth * 3 / 4; ++x) {
      Pixel p = At(image, x, y);
      // Green tells the two colours apart: a red square has little of it, a white one much. The
      // gap between the thresholds leaves blended pixels out of both counts.
      red += p.r > 150 && p.g < 90;
      white += p.r > 180 && p.g > 180;
    }
  // These loose counts show whether the checker pattern is there at all, which a failed comparison
  // with the reference alone would not tell.
  EXPECT_GT(red, 200);
  EXPECT_GT(white, 200);
  ExpectMatchesReference(image, "crate");
}

// A model that must be refused: the label of its test, its name below models/, and words its error
// must contain.
struct BadFile {
  const char* name;
  const char* path;
  const char* says;
};

class BadModels : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadModels, AreRefusedWithTheFileAndThePlace) {
  std::string error;
  std::string file = std::string(GRAVEMOOR_RENDER_CONTENT) + "/models/" + GetParam().path;
  EXPECT_FALSE(FixtureModel(std::string("models/") + GetParam().path, error));
  // The full path is looked for, not just the name, so the error leads straight to the file.
  EXPECT_NE(error.find(file), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

// A missing file and one that is not JSON are refused in the same words, so there the path carries
// the rest of the message.
INSTANTIATE_TEST_SUITE_P(Render, BadModels,
                         ::testing::Values(BadFile{"NotJson", "not_json.gltf", "not a readable glTF"},
                                           BadFile{"PositionsNotVectors", "bad_accessor.gltf", "accessors[0]: is not the kind of data meshes[0].primitives[0].attributes.POSITION needs"},
                                           BadFile{"Absent", "absent.gltf", "not a readable glTF"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MaterialFiles, LampMaterialReadsEveryKey) {
  Engine::AssetStore store(std::string(GRAVEMOOR_RENDER_CONTENT));
  // Loading by type goes through these loaders, so they are registered before the first Load.
  // FixtureModel can do without them because it calls LoadGltf directly.
  Engine::RegisterRenderLoaders(store);
  std::string error;
  auto m = store.Load<Material>("materials/lamp.material.json", error);
  ASSERT_TRUE(m) << error;
  EXPECT_EQ(m->color, Color(0.5f, 0.4f, 0.3f, 1));
  EXPECT_TRUE(m->IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(m->GetColor("_EmissionColor"), Color(1, 0.2f, 0.1f, 1));
  ASSERT_TRUE(m->mainTexture);
  // 32 by 32 pixels of four bytes each, 4096 bytes in all, show that the picture was decoded.
  EXPECT_EQ(m->mainTexture->pixels.size(), 32u * 32u * 4u);
}

// A world that draws only when asked keeps no pixels: the picture is checked and measured,
// and read again from its file when a frame is drawn.
TEST(MaterialFiles, PicturesOfAWorldThatRarelyDrawsKeepNoPixels) {
  Engine::AssetStore store(std::string(GRAVEMOOR_RENDER_CONTENT));
  // The false is what makes textures drop their pixels; with the default, as in the test above,
  // they are kept.
  Engine::RegisterRenderLoaders(store, false);
  std::string error;
  auto m = store.Load<Material>("materials/lamp.material.json", error);
  ASSERT_TRUE(m && m->mainTexture) << error;
  // The size is still known, because the picture was read once to check it.
  EXPECT_EQ(m->mainTexture->width, 32);
  EXPECT_TRUE(m->mainTexture->pixels.empty());
  // The texture must remember a path that exists, or there would be nothing to read the pixels
  // from later.
  EXPECT_TRUE(std::filesystem::is_regular_file(m->mainTexture->file));
}

TEST(MaterialFiles, MapsUvTransformAndSidesAreRead) {
  Engine::AssetStore store(std::string(GRAVEMOOR_RENDER_CONTENT));
  Engine::RegisterRenderLoaders(store);
  std::string error;
  auto m = store.Load<Material>("materials/mapped.material.json", error);
  ASSERT_TRUE(m) << error;
  for (const auto& map : {m->mainTexture, m->normalMap, m->roughnessMap, m->emissionMap}) EXPECT_TRUE(map);
  EXPECT_FLOAT_EQ(m->roughness, 0.8f);
  // The two scales differ, as do the two offsets, so swapped axes would be noticed.
  EXPECT_EQ(m->uvScale, Vector2(2, 3));
  EXPECT_EQ(m->uvOffset, Vector2(0.25f, 0.5f));
  EXPECT_FLOAT_EQ(m->uvRotation, 45);
  EXPECT_TRUE(m->doubleSided);
  EXPECT_TRUE(m->IsKeywordEnabled("_EMISSION")) << "an emission map glows by itself";
  EXPECT_EQ(m->emissionColor, Color::White());
}

TEST(MaterialFiles, MistakesNameTheFileAndTheKey) {
  Engine::AssetStore store(std::string(GRAVEMOOR_RENDER_CONTENT));
  Engine::RegisterRenderLoaders(store);
  // Each pair is the file to load and words the error must contain. For the missing texture the
  // error has to name both the material that asked and the picture it asked for.
  const std::pair<const char*, const char*> cases[] = {
      {"materials/misspelt.material.json", "/colour: unknown key"},
      {"materials/missing_texture.material.json", "textures/nowhere.png"},
      {"materials/negative_tile.material.json", "/worldTile: expected a size in metres"},
      {"textures/corrupt.png", "not a readable image"},
      {"materials/bad_roughness.material.json", "/roughness: expected a number from 0 to 1"},
      {"materials/bad_uv.material.json", "/uvScale: expected [u, v]"},
  };
  for (auto [path, says] : cases) {
    // Fresh for each case, so a message left by an earlier one cannot satisfy the checks.
    std::string error;
    // The type asked for selects the loader, so the picture is loaded as a Texture and the rest as
    // a Material.
    bool loaded = std::string(path).ends_with(".png") ? bool(store.Load<Texture>(path, error))
                                                      : bool(store.Load<Material>(path, error));
    EXPECT_FALSE(loaded) << path;
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(says), std::string::npos) << error;
  }
}

TEST(Primitives, EveryShapeFacesOutward) {
  for (auto type : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                    PrimitiveType::Plane, PrimitiveType::Quad}) {
    auto mesh = PrimitiveMesh(type);
    ASSERT_TRUE(mesh);
    const auto& sub = mesh->subMeshes[0];
    // Three indices make a triangle, so t / 3 in the message below is the triangle's number.
    for (size_t t = 0; t < sub.indices.size(); t += 3) {
      Vector3 a = sub.positions[sub.indices[t]], b = sub.positions[sub.indices[t + 1]], c = sub.positions[sub.indices[t + 2]];
      Vector3 face = Vector3::Cross(b - a, c - a);
      // The limit is on the squared length, so it skips triangles whose cross product is shorter
      // than about a millionth and has no direction worth testing.
      if (face.SqrMagnitude() < 1e-12f) continue;  // the poles' slivers
      // Clockwise seen from outside in a left-handed frame: the cross product points in.
      ASSERT_LE(Vector3::Dot(face, sub.normals[sub.indices[t]]), 0) << int(type) << " triangle " << t / 3;
    }
  }
  // The bounds pin the sizes other code may count on: the capsule reaches 1 above its origin, the
  // plane 5 to the side.
  EXPECT_FLOAT_EQ(PrimitiveMesh(PrimitiveType::Capsule)->boundsMax.y, 1);
  EXPECT_FLOAT_EQ(PrimitiveMesh(PrimitiveType::Plane)->boundsMax.x, 5);
  EXPECT_FALSE(PrimitiveMesh(PrimitiveType::None));
}

}  // namespace
}  // namespace RenderTest
