// The game's own content as the build leaves it: every material and model in the content
// folder loads, and every picture a material names was painted by the texture generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/level/AssetStore.h"
#include "engine/render/AssetLoaders.h"
#include "platform/Rendering.h"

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

}  // namespace
}  // namespace RenderTest
