// The sandbox house as a player sees it, room by room, compared with committed references
// (tests/render/fixtures/reference/sandbox_*.txt). A change to the house's look (its rooms,
// lamps, materials or the renderer) changes these pictures: look at the new ones, then
// rewrite them with GRAVEMOOR_UPDATE_REFERENCES=1. The HUD is hidden so that only the
// world is compared; a camera of the test's own looks from each place.
#include <stb/stb_image_write.h>

#include <cstdlib>

#include "RenderFixture.h"
#include "platform/UI.h"

namespace RenderTest {
namespace {

struct Place {
  const char* name;
  Vector3 eye, euler;
};

class SandboxLook : public ::testing::TestWithParam<Place> {
 protected:
  static constexpr int kWidth = 320, kHeight = 180;
  TestKit::TestWorld tw;
};

TEST_P(SandboxLook, RoomLooksAsBefore) {
  tw.input().SetScreenSize(kWidth, kHeight);
  ASSERT_TRUE(tw.LoadFile("levels/sandbox.json")) << tw.LastError();
  tw.Step(2);
  for (Canvas* c : FindObjectsOfType<Canvas>()) c->gameObject().SetActive(false);
  GameObject& o = tw.world().CreateObject("Look camera");
  o.transform().SetPosition(GetParam().eye);
  o.transform().SetEulerAngles(GetParam().euler);
  auto& camera = o.AddComponent<Camera>();
  camera.depth = 10;
  camera.nearClipPlane = 0.05f;
  camera.clearColor = {0.015f, 0.015f, 0.02f};
  auto& render = *tw.world().Service<Engine::RenderSystem>();
  render.CaptureNextFrame();
  tw.Step();
  ASSERT_EQ(render.Error(), "");
  const auto& image = render.LastCapture();
  // GRAVEMOOR_LOOK_DIR=folder also writes each picture there, for a person to look at.
  if (const char* dir = std::getenv("GRAVEMOOR_LOOK_DIR"))
    stbi_write_png((std::string(dir) + "/sandbox_" + GetParam().name + ".png").c_str(), image.width, image.height, 4,
                   image.pixels.data(), image.width * 4);
  ExpectMatchesReference(image, std::string("sandbox_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Render, SandboxLook,
                         ::testing::Values(Place{"corridor", {0, 1.65f, -7}, {5, 0, 0}},
                                           Place{"parlour", {-1, 1.65f, -3.2f}, {12, -120, 0}},
                                           Place{"kitchen", {1, 1.65f, -3.2f}, {12, 120, 0}},
                                           Place{"stair_hall", {2.2f, 1.4f, 1.5f}, {-12, 45, 0}},
                                           Place{"landing", {9.4f, 3.65f, 6.2f}, {22, -95, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace RenderTest
