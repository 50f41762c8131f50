/*
 * Builds small scenes from code, draws them a frame at a time and turns the result into something
 * a test can check. Objects go in between Begin() and End(), then Draw() steps the world and hands
 * back the capture, which At() samples and ExpectMatchesReference() compares as a whole.
 * OnScreen() repeats the camera's projection, so tests can name a world point instead of a
 * hand-picked pixel.
 */
#include "RenderFixture.h"
#include "testkit/Golden.h"
#include "testkit/MesaLeaks.h"


#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <cstdlib>
#include <filesystem>

namespace RenderTest {

RenderFixture::RenderFixture() : tw(std::string(GRAVEMOOR_RENDER_CONTENT)) {
  // Pin the versions the game targets, so calls newer than them fail here.
  setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 0);
  // The last argument 0 keeps a value the environment already has, so a run can choose another
  // version from outside.
  setenv("MESA_GLSL_VERSION_OVERRIDE", "330", 0);
  setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
  tw.input().SetScreenSize(kWidth, kHeight);
}

GameObject& RenderFixture::Object(const std::string& name, Vector3 position, Vector3 euler) {
  GameObject& o = tw.world().CreateObject(name);
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalEulerAngles(euler);
  return o;
}

MeshRenderer& RenderFixture::Shape(PrimitiveType type, Vector3 position, Color color, Vector3 scale) {
  GameObject& o = Object("Shape", position);
  o.transform().SetLocalScale(scale);
  o.AddComponent<MeshFilter>().primitive = type;
  auto& r = o.AddComponent<MeshRenderer>();
  auto m = std::make_shared<Material>();
  m->color = color;
  r.materials = {m};
  return r;
}

Light& RenderFixture::AddLight(LightType type, Vector3 position, Vector3 euler, float intensity, Color color) {
  auto& l = Object("Light", position, euler).AddComponent<Light>();
  l.type = type;
  l.intensity = intensity;
  l.color = color;
  return l;
}

Camera& RenderFixture::AddCamera(Vector3 position, Vector3 euler) {
  GameObject& o = Object("Main Camera", position, euler);
  o.SetTag("MainCamera");
  auto& c = o.AddComponent<Camera>();
  c.clearColor = Color::Black();
  return c;
}

RenderSettings& RenderFixture::Settings(Color ambient) {
  auto& s = Object("Render Settings", {}).AddComponent<RenderSettings>();
  s.ambientColor = ambient;
  return s;
}


const Engine::Image& RenderFixture::Draw() {
  // Asked for before the step, because the step draws the frame. Each call therefore also moves
  // game time on.
  render().CaptureNextFrame();
  tw.Step();
  EXPECT_EQ(render().Error(), "");
  return render().LastCapture();
}

Pixel At(const Engine::Image& image, int x, int y) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height || image.pixels.empty()) {
    // Black alone would satisfy the tests that expect darkness, so a miss is also recorded as a
    // failure.
    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is outside the " << image.width << " x " << image.height << " picture";
    return {0, 0, 0};
  }
  // Rows run from the top, four bytes a pixel: (80, 60) in a 160-wide picture starts at byte (60 *
  // 160 + 80) * 4 = 38720.
  const uint8_t* p = &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
  return {p[0], p[1], p[2]};
}

Point OnScreen(const Camera& camera, Vector3 world, int width, int height) {
  const auto& t = camera.transform();
  glm::mat4 vp = glm::perspective(glm::radians(camera.fieldOfView), float(width) / float(height), camera.nearClipPlane,
                                  camera.farClipPlane) * Engine::ViewMatrix(t.Position(), t.Rotation());
  glm::vec4 clip = vp * glm::vec4(world.x, world.y, world.z, 1);
  // Meaningful only for points in front of the camera, where w is positive. A point straight ahead
  // has ndc (0, 0) and lands on (80, 60) in a 160 x 120 picture; y is flipped because ndc counts
  // upwards.
  glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {int((ndc.x * 0.5f + 0.5f) * float(width)), int((0.5f - ndc.y * 0.5f) * float(height))};
}

void ExpectMatchesReference(const Engine::Image& image, const std::string& name) {
  TestKit::ExpectMatchesGolden(std::string(GRAVEMOOR_FIXTURES) + "/reference/" + name + ".txt", image.width,
                               image.height, image.pixels);
}

}  // namespace RenderTest
