// A window's start: pictures are only measured when the level loads and decode on worker
// threads, the first frame shows the canvases alone over black, and the scene follows in the
// next frame with its pictures; a frame someone captures is drawn whole from the first.
#include <gtest/gtest.h>

#include "engine/Modules.h"
#include "engine/level/LevelLoader.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "platform/Rendering.h"

namespace {

using namespace Platform;

std::unique_ptr<Engine::World> Windowed() {
  std::string error;
  auto world = Engine::StartWorld({.contentRoot = GRAVEMOOR_RENDER_CONTENT, .headless = false}, error);
  EXPECT_TRUE(world) << error;
  if (world && !world->Service<Engine::LevelLoader>()->LoadNow("levels/lamp_room.json", error)) {
    ADD_FAILURE() << error;
    return nullptr;
  }
  return world;
}

TEST(WindowStart, TheFirstFrameShowsTheCanvasesAloneAndTheSceneFollowsWithItsPictures) {
  auto world = Windowed();
  ASSERT_TRUE(world);
  auto picture = GameObject::Find("Lamp")->GetComponent<MeshRenderer>()->materials[0]->mainTexture;
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 32) << "the header is read with the level";
  EXPECT_TRUE(picture->pixels.empty()) << "the pixels decode in the background";
  auto& render = *world->Service<Engine::RenderSystem>();
  world->Frame(1.0f / 60);
  EXPECT_EQ(render.Error(), "");
  EXPECT_EQ(render.Stats().drawCalls, 0);
  world->Frame(1.0f / 60);
  EXPECT_GT(render.Stats().drawCalls, 0);
  EXPECT_GE(render.Stats().textureBytes, size_t(32 * 32 * 4)) << "the decoded picture is uploaded";
}

TEST(WindowStart, AFirstFrameSomeoneCapturesIsWhole) {
  auto world = Windowed();
  ASSERT_TRUE(world);
  auto& render = *world->Service<Engine::RenderSystem>();
  render.CaptureNextFrame();
  world->Frame(1.0f / 60);
  EXPECT_GT(render.Stats().drawCalls, 0);
  EXPECT_FALSE(render.LastCapture().pixels.empty());
}

}  // namespace
