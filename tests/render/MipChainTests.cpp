// Pictures painted by the build carry their mip chain inside the PNG, and the renderer
// uploads that chain as it is instead of making one; a damaged chain refuses the picture,
// naming its file.
#include <stb/stb_image_write.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "RenderFixture.h"
#include "engine/render/AssetLoaders.h"
#include "engine/render/MipChain.h"

namespace RenderTest {
namespace {

// The helpers build a PNG in memory: Solid paints a level, Png encodes it, and AddMipChain or
// AddChunk puts a chain into the bytes. Write then saves them, because LoadTexture takes a path.
// The tests check the loaded texture, the error text or the pixels of a drawn frame. A chain holds
// only the levels below the full picture, so picture and chain can have different colours to show
// which one was drawn.
constexpr int kSide = 16;

// Three bytes a texel with no row padding, as the stride in Png expects; side 16 gives 768 bytes.
Engine::MipLevel Solid(int side, uint8_t r, uint8_t g, uint8_t b) {
  Engine::MipLevel level{side, side, {}};
  for (int i = 0; i < side * side; ++i) level.texels.insert(level.texels.end(), {r, g, b});
  return level;
}

std::vector<uint8_t> Png(const Engine::MipLevel& picture) {
  std::vector<uint8_t> png;
  auto append = [](void* out, void* data, int bytes) {
    auto& v = *static_cast<std::vector<uint8_t>*>(out);
    v.insert(v.end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + bytes);
  };
  stbi_write_png_to_func(append, &png, picture.width, picture.height, 3, picture.texels.data(), picture.width * 3);
  return png;
}

// A chain chunk written by hand, as a damaged or foreign file might hold it (no CRC check).
void AddChunk(std::vector<uint8_t>& png, uint8_t flags, uint8_t channels, std::vector<uint8_t> payload) {
  // A PNG length is four big-endian bytes and only the lowest is filled here, so the payload can
  // be at most 253 bytes. The 2 counts flags and channels: a payload of 5 gives length 7.
  std::vector<uint8_t> chunk = {0, 0, 0, uint8_t(payload.size() + 2), 'g', 'm', 'M', 'p', flags, channels};
  chunk.insert(chunk.end(), payload.begin(), payload.end());
  chunk.insert(chunk.end(), {0, 0, 0, 0});
  // The closing IEND chunk is 12 bytes long and must stay last, so the new chunk goes just before
  // it.
  png.insert(png.end() - 12, chunk.begin(), chunk.end());
}

std::string Write(const std::string& name, const std::vector<uint8_t>& png) {
  auto folder = std::filesystem::temp_directory_path() / ("gravemoor-mips-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::string file = (folder / name).string();
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  return file;
}

TEST(MipChains, TheBuildsPicturesCarryTheirWholeChain) {
  std::string error;
  for (const char* name : {"plaster_albedo.png", "plaster_normal.png", "plaster_roughness.png"}) {
    auto picture = Engine::LoadTexture(std::string(GRAVEMOOR_CONTENT) + "/textures/" + name, error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->mips.size(), Engine::ChainBytes(picture->width, picture->height, 4)) << name;
    EXPECT_EQ(picture->mipsAsLight, std::string(name).ends_with("albedo.png")) << name;
  }
}

TEST(MipChains, ADamagedChainRefusesThePictureNamingItsFile) {
  struct Case {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* says;
  };
  // The last chain is well formed but made for an 8 x 8 picture: levels 4, 2 and 1 hold 21 texels,
  // 63 bytes. A 16 x 16 picture needs levels 8, 4, 2 and 1: 85 texels, or 255 bytes at three
  // channels.
  const Case cases[] = {
      {"no_channels.png", [](auto& png) { AddChunk(png, 1, 0, {}); }, "no channel count from 1 to 4"},
      {"not_deflate.png", [](auto& png) { AddChunk(png, 1, 3, {1, 2, 3, 4, 5}); }, "does not hold the"},
      {"smaller_picture.png", [](auto& png) { Engine::AddMipChain(png, Solid(kSide / 2, 9, 9, 9), 3, true); },
       "does not hold the 255 bytes of levels a 16 x 16 picture needs"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> png = Png(Solid(kSide, 200, 200, 200));
    c.damage(png);
    std::string file = Write(c.name, png), error;
    EXPECT_FALSE(Engine::LoadTexture(file, error)) << c.name;
    std::filesystem::remove(file);
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// A white picture whose chain is red: up close the picture itself is drawn, far away only the
// chain; a chain averaged as numbers does not fit a colour picture, so one is made from it.
class BuiltChain : public RenderFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(BuiltChain, IsWhatAFarSurfaceShowsWhenItFitsTheColours) {
  bool asLight = GetParam();
  std::vector<uint8_t> png = Png(Solid(kSide, 255, 255, 255));
  Engine::AddMipChain(png, Solid(kSide, 255, 0, 0), 3, asLight);
  std::string error;
  std::string file = Write(asLight ? "red_chain.png" : "red_numbers.png", png);
  auto picture = Engine::LoadTexture(file, error);
  // Removed before the assertion, which on failure would leave the test and the file behind.
  std::filesystem::remove(file);
  ASSERT_TRUE(picture) << error;
  Begin();
  Settings({1, 1, 1});
  Shape(PrimitiveType::Cube, {-0.6f, 0, 0}, Color::White(), {1, 1, 0.05f}).materials[0]->mainTexture = picture;
  // Size stands in for distance: this cube is as deep in the scene as the first but about 17 times
  // narrower, so its 16 texels shrink onto few pixels and a small level is sampled.
  Shape(PrimitiveType::Cube, {0.6f, 0, 0}, Color::White(), {0.06f, 0.06f, 0.05f}).materials[0]->mainTexture = picture;
  Camera& camera = AddCamera({0, 0, -2}, {});
  End();
  const auto& image = Draw();
  Point nearAt = OnScreen(camera, {-0.6f, 0, 0}, kWidth, kHeight), farAt = OnScreen(camera, {0.6f, 0, 0}, kWidth, kHeight);
  Pixel nearby = At(image, nearAt.x, nearAt.y), far = At(image, farAt.x, farAt.y);
  EXPECT_GT(nearby.g, 200) << "the picture itself, white";
  if (asLight) EXPECT_LT(far.g, 60) << "the build's red chain";
  else EXPECT_GT(far.g, 200) << "a chain made from the white picture";
  // Red is full in both picture and chain, so this rules out a dark pixel that would pass the low
  // green check by itself.
  EXPECT_GT(far.r, 200);
}

INSTANTIATE_TEST_SUITE_P(Render, BuiltChain, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AveragedAsLight" : "AveragedAsNumbers"; });

}  // namespace
}  // namespace RenderTest
