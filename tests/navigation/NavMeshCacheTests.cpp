/*
 * Checks the three parts of the mesh cache apart from any level: the key made from geometry and
 * settings, the path of the file, and the reading and writing of it. The key is stored with the
 * mesh, and a reader who brings another one is told the file is stale.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/navigation/NavMeshCache.h"
#include "testkit/ScopedEnv.h"
#include "navigation/Blocks.h"
#include "testkit/TestWorld.h"

using namespace Engine;
using TestKit::ScopedEnv;
using NavigationTests::Blocks;
using NavigationTests::TriangleSoup;

namespace {

TEST(NavMeshCache, KeyFollowsGeometryAndEverySetting) {
  TriangleSoup floor = Blocks().Floor(-5, 5, -5, 5).Soup();
  Platform::NavMeshSettings settings;
  const uint64_t key = NavMeshKey(floor.vertices, floor.triangles, settings);
  // Equal input must give an equal key, or no load would ever hit the cache.
  EXPECT_EQ(key, NavMeshKey(floor.vertices, floor.triangles, settings));

  TriangleSoup moved = floor;
  // Raises one corner by 1 cm; the other coordinates stay the same.
  moved.vertices[1] += 0.01f;
  EXPECT_NE(key, NavMeshKey(moved.vertices, moved.triangles, settings));
  for (float Platform::NavMeshSettings::*field :
       {&Platform::NavMeshSettings::agentRadius, &Platform::NavMeshSettings::agentHeight,
        &Platform::NavMeshSettings::agentMaxClimb, &Platform::NavMeshSettings::agentMaxSlope,
        &Platform::NavMeshSettings::cellSize}) {
    Platform::NavMeshSettings changed;
    // Starts from the defaults each time, so a field missing from the key cannot hide behind one
    // changed earlier.
    changed.*field += 0.05f;
    EXPECT_NE(key, NavMeshKey(floor.vertices, floor.triangles, changed));
  }
}

TEST(NavMeshCache, FileLivesUnderTheUserCacheDirectory) {
  TestKit::TempDir dir;
  {
    ScopedEnv cache("XDG_CACHE_HOME", dir.path().string());
    // The space and the slash both become underscores, so a level name cannot add a folder of its
    // own.
    EXPECT_EQ(NavMeshCacheFile("Scene 1/x"), dir.path() / "gravemoor" / "navmesh" / "Scene_1_x.navmesh");
  }
  ScopedEnv noCache("XDG_CACHE_HOME", "");
  ScopedEnv home("HOME", "/home/someone");
  EXPECT_EQ(NavMeshCacheFile("Level"), std::filesystem::path("/home/someone/.cache/gravemoor/navmesh/Level.navmesh"));
}

TEST(NavMeshCache, ReadsBackOnlyAnIntactFileOfTheSameKey) {
  TestKit::TempDir dir;
  // The folder "sub" does not exist yet, so the write has to create it.
  const auto file = dir.path() / "sub" / "level.navmesh";
  const std::vector<unsigned char> mesh = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::vector<unsigned char> read;
  EXPECT_EQ(ReadNavMeshCache(file, 7, read), CacheRead::Missing);

  std::string error;
  ASSERT_TRUE(WriteNavMeshCache(file, 7, mesh, error)) << error;
  EXPECT_EQ(ReadNavMeshCache(file, 7, read), CacheRead::Hit);
  EXPECT_EQ(read, mesh);
  EXPECT_EQ(ReadNavMeshCache(file, 8, read), CacheRead::Stale);
  // The vector still held the nine bytes of the hit; a failed read must not leave them for the
  // caller to use.
  EXPECT_TRUE(read.empty());

  const auto size = std::filesystem::file_size(file);
  {
    std::fstream damage(file, std::ios::in | std::ios::out | std::ios::binary);
    // Overwrites one byte near the end. The length and the start of the file stay as they were, so
    // only a check of the contents can notice.
    damage.seekp(std::streamoff(size - 2));
    damage.put(char(0x55));
  }
  EXPECT_EQ(ReadNavMeshCache(file, 7, read), CacheRead::Corrupt);
  std::filesystem::resize_file(file, size - 3);
  EXPECT_EQ(ReadNavMeshCache(file, 7, read), CacheRead::Corrupt);
  // The temporary stream closes with this statement, so the text is on disk before the read.
  std::ofstream(file, std::ios::trunc) << "not a mesh";
  EXPECT_EQ(ReadNavMeshCache(file, 7, read), CacheRead::Corrupt);
}

}  // namespace
