// Small scenes drawn offscreen at a fixed size and compared with committed references, in a
// world whose content is tests/render/fixtures/content as the build copies it, with its painted
// pictures (quality levels "Low" and "High").
// GRAVEMOOR_UPDATE_REFERENCES=1 rewrites the references from what is drawn now.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/render/RenderSystem.h"
#include "platform/Camera.h"
#include "platform/Rendering.h"
#include "testkit/TestWorld.h"

namespace RenderTest {

using namespace Platform;

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 160, kHeight = 120;

  RenderFixture();

  // Objects are built between these two, so their creation steps run after their fields are set.
  void Begin() { tw.world().BeginBuild(); }
  void End() { tw.world().EndBuild(); }

  GameObject& Object(const std::string& name, Vector3 position, Vector3 euler = {});
  MeshRenderer& Shape(PrimitiveType type, Vector3 position, Color color, Vector3 scale = Vector3::One());
  Light& AddLight(LightType type, Vector3 position, Vector3 euler, float intensity, Color color = Color::White());
  Camera& AddCamera(Vector3 position, Vector3 euler);
  RenderSettings& Settings(Color ambient);

  // Runs one frame and returns what it drew.
  const Engine::Image& Draw();
  Engine::RenderSystem& render() { return *tw.world().Service<Engine::RenderSystem>(); }

  TestKit::TestWorld tw;
};

// The pixel at (x, y) from the top left, as 0..255 values.
struct Pixel {
  int r, g, b;
  int Luma() const { return (r * 3 + g * 6 + b) / 10; }
};
Pixel At(const Engine::Image& image, int x, int y);
// Where a world point lands in a picture drawn by this camera (x from the left, y from the top).
struct Point {
  int x, y;
};
Point OnScreen(const Camera& camera, Vector3 world, int width, int height);

// Compares with tests/render/fixtures/reference/<name>.txt, the mean colours of the picture's
// cells, within the tolerance testkit/Golden.h states.
void ExpectMatchesReference(const Engine::Image& image, const std::string& name);

}  // namespace RenderTest
