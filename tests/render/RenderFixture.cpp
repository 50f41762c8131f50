#include "RenderFixture.h"
#include "testkit/MesaLeaks.h"

#include <stb/stb_image.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <cstdlib>
#include <filesystem>

namespace RenderTest {

RenderFixture::RenderFixture() : tw(std::string(GRAVEMOOR_FIXTURES) + "/content") {
  // Pin the versions the game targets, so calls newer than them fail here.
  setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 0);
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
  render().CaptureNextFrame();
  tw.Step();
  EXPECT_EQ(render().Error(), "");
  return render().LastCapture();
}

Pixel At(const Engine::Image& image, int x, int y) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height || image.pixels.empty()) {
    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is outside the " << image.width << " x " << image.height << " picture";
    return {0, 0, 0};
  }
  const uint8_t* p = &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
  return {p[0], p[1], p[2]};
}

Point OnScreen(const Camera& camera, Vector3 world, int width, int height) {
  const auto& t = camera.transform();
  glm::mat4 vp = glm::perspective(glm::radians(camera.fieldOfView), float(width) / float(height), camera.nearClipPlane,
                                  camera.farClipPlane) * Engine::ViewMatrix(t.Position(), t.Rotation());
  glm::vec4 clip = vp * glm::vec4(world.x, world.y, world.z, 1);
  glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {int((ndc.x * 0.5f + 0.5f) * float(width)), int((0.5f - ndc.y * 0.5f) * float(height))};
}

void ExpectMatchesReference(const Engine::Image& image, const std::string& name) {
  std::string file = std::string(GRAVEMOOR_FIXTURES) + "/reference/" + name + ".png";
  ASSERT_FALSE(image.pixels.empty()) << "nothing was drawn";
  if (const char* update = std::getenv("GRAVEMOOR_UPDATE_REFERENCES"); update && std::string(update) == "1") {
    std::string error;
    ASSERT_TRUE(Engine::WritePng(file, image, error)) << error;
    return;
  }
  int w = 0, h = 0, n = 0;
  stbi_uc* ref = stbi_load(file.c_str(), &w, &h, &n, 4);
  ASSERT_NE(ref, nullptr) << file << " is missing: run with GRAVEMOOR_UPDATE_REFERENCES=1 once the picture is right";
  ASSERT_EQ(w, image.width);
  ASSERT_EQ(h, image.height);
  double total = 0;
  size_t far = 0, pixels = size_t(w) * size_t(h);
  for (size_t i = 0; i < pixels; ++i) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
      int d = std::abs(int(ref[i * 4 + size_t(c)]) - int(image.pixels[i * 4 + size_t(c)]));
      total += d;
      worst = std::max(worst, d);
    }
    far += worst > 24;
  }
  stbi_image_free(ref);
  double mean = total / double(pixels * 3), share = double(far) / double(pixels);
  if (mean <= 1.5 && share <= 0.01) return;
  // Keep what was drawn, so the change can be looked at before the reference is replaced.
  auto drawn = std::filesystem::temp_directory_path() / (name + ".drawn.png");
  std::string error;
  Engine::WritePng(drawn, image, error);
  ADD_FAILURE() << name << " differs from " << file << " (mean difference " << mean << " of at most 1.5, "
                << share * 100 << "% of pixels far off, at most 1%); drawn now: " << drawn.string()
                << ". If the new look is intended, rewrite the reference with GRAVEMOOR_UPDATE_REFERENCES=1.";
}

}  // namespace RenderTest
