// The game's own content as the build leaves it: every material and model in the content
// folder loads, every picture a material names was painted by the texture generator, and
// every prop template places its models, with each moving part at its model's pivot.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content/AssetStore.h"
#include "engine/render/AssetLoaders.h"
#include "platform/Rendering.h"
#include "testkit/TestWorld.h"

namespace RenderTest {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> ContentFiles(const std::string& folder, const std::string& suffix) {
  std::vector<std::string> files;
  fs::path root(GRAVEMOOR_CONTENT);
  if (!fs::exists(root / folder)) return files;
  for (const auto& e : fs::recursive_directory_iterator(root / folder))
    if (e.is_regular_file() && e.path().string().ends_with(suffix))
      files.push_back(fs::relative(e.path(), root).generic_string());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(GeneratedContent, EveryMaterialLoadsWithItsTextures) {
  Engine::AssetStore store(GRAVEMOOR_CONTENT);
  Engine::RegisterRenderLoaders(store);
  auto materials = ContentFiles("materials", ".material.json");
  EXPECT_GE(materials.size(), 10u);
  for (const auto& path : materials) {
    std::string error;
    auto m = store.Load<Platform::Material>(path, error);
    ASSERT_TRUE(m) << error;
    if (m->mainTexture) {
      EXPECT_GE(m->mainTexture->width, 256) << path;
    }
  }
  for (const char* name : {"floorboards", "wallpaper", "plaster", "stone", "rusted_metal", "fabric", "paper",
                           "note", "dark_wood", "brass", "skin"})
    for (const char* map : {"_albedo.png", "_normal.png", "_roughness.png"}) {
      std::string error, path = std::string("textures/") + name + map;
      EXPECT_TRUE(store.Load<Platform::Texture>(path, error)) << error;
    }
}

TEST(GeneratedContent, EveryModelLoadsWithNormalsAndUvs) {
  Engine::AssetStore store(GRAVEMOOR_CONTENT);
  Engine::RegisterRenderLoaders(store);
  auto models = ContentFiles("models", ".gltf");
  EXPECT_GE(models.size(), 27u);
  for (const auto& path : models) {
    std::string error;
    auto mesh = store.Load<Platform::Mesh>(path, error);
    ASSERT_TRUE(mesh) << error;
    for (const auto& sub : mesh->subMeshes) {
      ASSERT_EQ(sub.normals.size(), sub.positions.size()) << path;
      ASSERT_EQ(sub.uvs.size(), sub.positions.size()) << path;
    }
    EXPECT_LT(fs::file_size(fs::path(GRAVEMOOR_CONTENT) / path), 200u * 1024) << path << " is not low-poly";
    for (const auto& m : mesh->materials)
      if (m && m->mainTexture) {
        EXPECT_TRUE(m->normalMap && m->roughnessMap) << path << ": a textured part without its normal and roughness maps";
      }
  }
}

// The part's place in the whole model ("models/chest.gltf", node "Lid"), in the game's frame.
Platform::Vector3 Pivot(const std::string& model, const std::string& part) {
  std::ifstream in(fs::path(GRAVEMOOR_CONTENT) / "models" / (model + ".gltf"));
  auto doc = nlohmann::json::parse(in);
  for (auto& node : doc["nodes"])
    if (node["name"] == part) {
      auto t = node.value("translation", std::vector<float>{0, 0, 0});
      return {t[0], t[1], -t[2]};
    }
  ADD_FAILURE() << model << " has no part " << part;
  return {};
}

TEST(GeneratedContent, EveryTemplatePlacesItsModelsAtTheirPivots) {
  auto templates = ContentFiles("prefabs", ".json");
  nlohmann::json level = {{"objects", nlohmann::json::array()}};
  for (size_t i = 0; i < templates.size(); ++i)
    level["objects"].push_back({{"template", templates[i]}, {"position", {float(i) * 3, 0, 0}}});
  TestKit::TestWorld tw;
  ASSERT_TRUE(tw.Load(level.dump())) << tw.LastError();
  int parts = 0;
  tw.world().ForEachObject([&](Platform::GameObject& object) {
    auto* filter = object.GetComponent<Platform::MeshFilter>();
    if (!filter || !filter->mesh) return true;
    EXPECT_FALSE(filter->mesh->subMeshes.empty()) << object.Name();
    std::string path = filter->mesh->path;  // models/<model>_<Part>.gltf for a moving part
    auto cut = path.rfind('_');
    if (!object.transform().Parent() || cut == std::string::npos) return true;
    std::string model = path.substr(7, cut - 7), part = path.substr(cut + 1, path.size() - cut - 6);
    // Measured from the template's root: a part may hang under a hinge object of its own
    // (the templates are placed unturned, at scale 1).
    const Platform::Transform* root = &object.transform();
    while (root->Parent()) root = root->Parent();
    Platform::Vector3 at = object.transform().Position() - root->Position(), want = Pivot(model, part);
    EXPECT_LT((at - want).Magnitude(), 1e-3f) << path;
    ++parts;
    return true;
  });
  EXPECT_GE(parts, 10) << "door leaves, drawers, cabinet and wardrobe doors, the chest's lid and padlock";
}

}  // namespace
}  // namespace RenderTest
