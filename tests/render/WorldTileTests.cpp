// A material with `worldTile` keeps its texture's scale in metres on a stretched box, so a
// long wall shows more repeats, not a larger picture.
#include "RenderFixture.h"
#include "engine/render/AssetLoaders.h"

namespace RenderTest {
namespace {

struct TileCase {
  float worldTile;
  int changes;
};

class WorldTile : public RenderFixture, public ::testing::WithParamInterface<TileCase> {
 protected:
  // Colour changes along a row of a 4 m wide wall drawn with the checker texture
  // (four squares across one repeat).
  int ChecksAcross(float worldTile) {
    std::string error;
    auto texture = Engine::LoadTexture(std::string(GRAVEMOOR_RENDER_CONTENT) + "/textures/checker.png", error);
    EXPECT_TRUE(texture) << error;
    Begin();
    Settings({1, 1, 1});
    auto& wall = Shape(PrimitiveType::Cube, {0, 0, 0}, Color::White(), {4, 2, 0.1f});
    wall.materials[0]->mainTexture = texture;
    wall.materials[0]->worldTile = worldTile;
    Camera& camera = AddCamera({0, 0, -3}, {});
    End();
    const auto& image = Draw();
    int row = OnScreen(camera, {0, 0.375f, 0}, kWidth, kHeight).y;  // inside a row of squares at every scale
    std::vector<bool> red;  // across the wall, without its blended edge pixels
    for (int x = 0; x < kWidth; ++x)
      if (Pixel p = At(image, x, row); p.r >= 100) red.push_back(p.g < 100);
    int changes = 0;
    for (size_t i = 3; i + 3 < red.size(); ++i) changes += red[i] != red[i - 1];
    return changes;
  }
};

TEST_P(WorldTile, RepeatsFollowTheSizeInMetres) {
  EXPECT_NEAR(ChecksAcross(GetParam().worldTile), GetParam().changes, 1);
}

// 0: the mesh's UVs, one picture across the whole wall.
INSTANTIATE_TEST_SUITE_P(Render, WorldTile, ::testing::Values(TileCase{0, 3}, TileCase{2, 7}, TileCase{1, 15}),
                         [](const auto& info) { return "Tile" + std::to_string(int(info.param.worldTile)); });

}  // namespace
}  // namespace RenderTest
