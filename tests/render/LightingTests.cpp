// How the world is lit and textured, as a player sees it: every lamp lights the floor under
// it however many share that floor, lamps cast shadows at High, objects darken the floor
// they stand on, material maps change the surface, pictures stand upright on the shapes.
#include <cstdlib>
#include <functional>

#include <nlohmann/json.hpp>

#include "RenderFixture.h"
#include "engine/render/DeveloperOverlay.h"
#include "engine/scene/LogSink.h"

namespace RenderTest {
namespace {

// A picture in four quadrants: red top left, green top right, blue bottom left, white bottom right.
AssetRef<Texture> FourColours(const std::string& path = "", int width = 8, int height = 8) {
  auto t = std::make_shared<Texture>();
  t->path = path;
  t->width = width, t->height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      bool right = x >= width / 2, bottom = y >= height / 2;
      uint8_t c[4] = {0, 0, 0, 255};
      if (!bottom && !right) c[0] = 255;
      if (!bottom && right) c[1] = 255;
      if (bottom && !right) c[2] = 255;
      if (bottom && right) c[0] = c[1] = c[2] = 255;
      t->pixels.insert(t->pixels.end(), c, c + 4);
    }
  return t;
}

// A flat picture of one colour (normal and roughness maps).
AssetRef<Texture> Flat(uint8_t r, uint8_t g, uint8_t b) {
  auto t = std::make_shared<Texture>();
  t->width = t->height = 4;
  for (int i = 0; i < 16; ++i) t->pixels.insert(t->pixels.end(), {r, g, b, 255});
  return t;
}

enum class Hue { Red, Green, Blue, White };
Hue HueOf(Pixel p) {
  if (p.r > 150 && p.g > 150 && p.b > 150) return Hue::White;
  if (p.r > 150) return Hue::Red;
  return p.g > p.b ? Hue::Green : Hue::Blue;
}

class Lighting : public RenderFixture {
 protected:
  int LumaAt(const Engine::Image& image, const Camera& camera, Vector3 world) {
    Point p = OnScreen(camera, world, kWidth, kHeight);
    return At(image, p.x, p.y).Luma();
  }
};

// One 40 m floor, a single object, under eight lamps 5 m apart: each lamp's patch is lit at
// every quality level, since the levels budget lights per cluster, not per object; on GL 3.3
// and GLES 3.0 alike. Parameters: quality level, GLES.
class LongFloor : public Lighting, public ::testing::WithParamInterface<std::pair<int, bool>> {
 protected:
  LongFloor() {
    if (GetParam().second) setenv("GRAVEMOOR_GLES", "1", 1);
  }
  ~LongFloor() override { unsetenv("GRAVEMOOR_GLES"); }
};

TEST_P(LongFloor, EveryLampLightsThePatchUnderIt) {
  QualitySettings::SetQualityLevel(GetParam().first);
  Begin();
  Settings(Color::Black());
  Shape(PrimitiveType::Plane, {0, 0, 0}, {0.7f, 0.7f, 0.7f}, {4, 1, 0.3f});
  for (int i = 0; i < 8; ++i) AddLight(LightType::Point, {-17.5f + 5 * float(i), 1.2f, 0}, {}, 2).range = 2.5f;
  Camera& camera = AddCamera({0, 30, 0}, {90, 0, 0});
  camera.fieldOfView = 80;
  End();
  const auto& image = Draw();
  for (int i = 0; i < 8; ++i) {
    float x = -17.5f + 5 * float(i);
    EXPECT_GT(LumaAt(image, camera, {x, 0, 0}), 60) << "lamp " << i;
    EXPECT_LT(LumaAt(image, camera, {x + 2.5f, 0, 0}), 8) << "between lamps " << i << " and " << i + 1;
  }
  EXPECT_GE(render().Stats().lights, 8);
  EXPECT_EQ(render().IsGles(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Render, LongFloor,
                         ::testing::Values(std::pair(0, false), std::pair(1, false), std::pair(0, true), std::pair(1, true)),
                         [](const auto& info) {
                           return std::string(info.param.first == 0 ? "Low" : "High") + (info.param.second ? "Gles" : "Gl");
                         });

TEST_F(Lighting, ClusterOverItsBudgetKeepsTheStrongestLights) {
  QualitySettings::SetQualityLevel(0);  // two lights per cluster at Low
  Begin();
  Settings(Color::Black());
  Shape(PrimitiveType::Plane, {0, 0, 0}, {0.7f, 0.7f, 0.7f});
  AddLight(LightType::Point, {0, 1, 0}, {}, 3, Color::Red()).range = 4;
  AddLight(LightType::Point, {0, 1.1f, 0}, {}, 0.2f, Color::Blue()).range = 4;
  AddLight(LightType::Point, {0, 1.2f, 0}, {}, 3, Color::Green()).range = 4;
  Camera& camera = AddCamera({0, 8, 0}, {90, 0, 0});
  End();
  const auto& image = Draw();
  Point p = OnScreen(camera, {0, 0, 0}, kWidth, kHeight);
  Pixel under = At(image, p.x, p.y);
  EXPECT_EQ(render().Stats().mostLightsInCluster, 2);
  EXPECT_GT(under.r, 100);
  EXPECT_GT(under.g, 100);
  EXPECT_LT(under.b, 40) << "the faint blue light is the one left out";
}

// A lamp's shadow map is drawn once and kept while nothing in its range moves: something
// moving far away leaves it, the slab moving redraws it, and the shadow follows the slab.
// A quality level without shadows holds no shadow maps at all.
TEST_F(Lighting, ShadowIsDrawnAgainOnlyWhenSomethingInRangeMoves) {
  Begin();
  Settings(Color::Black());
  Shape(PrimitiveType::Plane, {0, 0, 0}, {0.7f, 0.7f, 0.7f});
  MeshRenderer& slab = Shape(PrimitiveType::Cube, {0.8f, 1.5f, 0}, {0.7f, 0.7f, 0.7f}, {0.6f, 0.1f, 0.6f});
  MeshRenderer& far = Shape(PrimitiveType::Cube, {30, 0.5f, 0}, {0.7f, 0.7f, 0.7f});
  Light& lamp = AddLight(LightType::Point, {0, 3, 0}, {}, 4);
  lamp.range = 8;
  lamp.shadows = true;
  Camera& camera = AddCamera({0, 4, -6}, {33.69f, 0, 0});
  End();
  const Vector3 right{1.6f, 0, 0}, left{-1.6f, 0, 0};
  struct Step {
    std::function<void()> change;
    int redraws;
    bool rightShaded;
  };
  const Step steps[] = {
      {[] {}, 1, true},
      {[] {}, 0, true},
      {[&] { far.transform().SetLocalPosition({30, 0.5f, 4}); }, 0, true},
      {[&] { slab.transform().SetLocalPosition({-0.8f, 1.5f, 0}); }, 1, false},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    steps[i].change();
    const auto& picture = Draw();
    EXPECT_EQ(render().Stats().shadowRedraws, steps[i].redraws) << "step " << i;
    EXPECT_EQ(render().Stats().shadowMaps, 1) << "step " << i;
    int r = LumaAt(picture, camera, right), l = LumaAt(picture, camera, left);
    EXPECT_EQ(r < l - 30, steps[i].rightShaded) << "step " << i << ": right " << r << ", left " << l;
    EXPECT_EQ(l < r - 30, !steps[i].rightShaded) << "step " << i << ": right " << r << ", left " << l;
  }
  EXPECT_GT(render().Stats().shadowBytes, 0u);
  QualitySettings::SetQualityLevel(0);
  Draw();
  EXPECT_EQ(render().Stats().shadowBytes, 0u);
  EXPECT_EQ(render().Stats().shadowMaps, 0);
}

// What a camera carries moves with every step of the view, yet shadows nothing: walking
// under a lamp with a box held in front of the eyes leaves the lamp's map as it was.
TEST_F(Lighting, WhatTheCameraCarriesCastsNoShadow) {
  Begin();
  Settings(Color::Black());
  Shape(PrimitiveType::Plane, {0, 0, 0}, {0.7f, 0.7f, 0.7f});
  Shape(PrimitiveType::Cube, {0.8f, 1.5f, 0}, {0.7f, 0.7f, 0.7f}, {0.6f, 0.1f, 0.6f});
  Light& lamp = AddLight(LightType::Point, {0, 3, 0}, {}, 4);
  lamp.range = 8;
  lamp.shadows = true;
  Camera& camera = AddCamera({0, 1.6f, -2}, {10, 0, 0});
  MeshRenderer& held = Shape(PrimitiveType::Cube, {0, 0, 0}, {0.7f, 0.7f, 0.7f}, {0.3f, 0.3f, 0.3f});
  held.transform().SetParent(&camera.transform(), false);
  held.transform().SetLocalPosition({0.2f, -0.3f, 0.5f});
  End();
  Draw();
  EXPECT_EQ(render().Stats().shadowRedraws, 1);
  for (int step = 1; step <= 3; ++step) {
    camera.transform().SetLocalPosition({0, 1.6f + 0.02f * float(step % 2), -2 + 0.3f * float(step)});
    Draw();
    EXPECT_EQ(render().Stats().shadowRedraws, 0) << "step " << step;
  }
}

// Two lamps whose slabs move, at a quality level that draws one shadow map a frame: the
// nearer slab moves on every frame, yet the maps take turns, so the farther lamp's shadow
// follows its slab too.
TEST_F(Lighting, ShadowMapsTakeTurnsWhenMoreChangeThanAFrameDraws) {
  Begin();
  Settings(Color::Black());
  Shape(PrimitiveType::Plane, {0, 0, 0}, {0.7f, 0.7f, 0.7f}, {3, 1, 1});
  MeshRenderer* slabs[2];
  for (int side = 0; side < 2; ++side) {
    float x = side == 0 ? -6.0f : 6.0f;
    slabs[side] = &Shape(PrimitiveType::Cube, {x + 0.8f, 1.5f, 0}, {0.7f, 0.7f, 0.7f}, {0.6f, 0.1f, 0.6f});
    Light& lamp = AddLight(LightType::Point, {x, 3, 0}, {}, 4);
    lamp.range = 5;
    lamp.shadows = true;
  }
  Camera& camera = AddCamera({-3, 9, -12}, {36.87f, 0, 0});
  End();
  Draw();
  Draw();  // both maps drawn once
  for (int side = 0; side < 2; ++side) slabs[side]->transform().SetLocalPosition({(side == 0 ? -6.0f : 6.0f) - 0.8f, 1.5f, 0});
  for (int frame = 0; frame < 3; ++frame) {
    slabs[0]->transform().SetLocalPosition({-6.8f, 1.5f, 0.01f * float(frame)});
    Draw();
    EXPECT_EQ(render().Stats().shadowRedraws, 1) << "frame " << frame;
  }
  const auto& picture = render().LastCapture();
  for (float x : {-6.0f, 6.0f}) {
    int moved = LumaAt(picture, camera, {x - 1.6f, 0, 0}), left = LumaAt(picture, camera, {x + 1.6f, 0, 0});
    EXPECT_LT(moved, left - 30) << "the shadow of the lamp at x " << x << " follows its slab";
  }
}

// A lamp above a slab: the floor beneath the slab is in its shadow at High (a cube map),
// lit at Low (no shadows).
TEST_F(Lighting, LampCastsShadowsAllAroundAtHigh) {
  Begin();
  Settings(Color::Black());
  Shape(PrimitiveType::Plane, {0, 0, 0}, {0.7f, 0.7f, 0.7f});
  Shape(PrimitiveType::Cube, {0.8f, 1.5f, 0}, {0.7f, 0.7f, 0.7f}, {0.6f, 0.1f, 0.6f});
  Shape(PrimitiveType::Cube, {-0.8f, 1.5f, 0}, {0.7f, 0.7f, 0.7f}, {0.6f, 0.1f, 0.6f});
  Light& lamp = AddLight(LightType::Point, {0, 3, 0}, {}, 4);
  lamp.range = 8;
  lamp.shadows = true;
  Camera& camera = AddCamera({0, 4, -6}, {33.69f, 0, 0});
  End();
  // The slabs at half the lamp's height throw their shadows twice as far out.
  const Vector3 shaded[2] = {{1.6f, 0, 0}, {-1.6f, 0, 0}};
  const auto& high = Draw();
  int inShadow[2] = {LumaAt(high, camera, shaded[0]), LumaAt(high, camera, shaded[1])};
  int open = LumaAt(high, camera, {0, 0, -1.2f});
  EXPECT_EQ(render().Stats().shadowMaps, 1);
  ExpectMatchesReference(high, "lamp_shadows");
  QualitySettings::SetQualityLevel(0);
  const auto& low = Draw();
  for (int i = 0; i < 2; ++i) {
    EXPECT_LT(inShadow[i], open - 30) << "side " << i;
    EXPECT_GT(LumaAt(low, camera, shaded[i]), inShadow[i] + 30) << "no shadows at Low, side " << i;
  }
}

// A crate on the floor in plain ambient light: the floor at its foot is darker where contact
// occlusion is on (High), the floor far away is not.
TEST_F(Lighting, CrateDarkensTheFloorAtItsFoot) {
  Begin();
  Settings({0.6f, 0.6f, 0.6f});
  Shape(PrimitiveType::Plane, {0, 0, 0}, Color::White());
  Shape(PrimitiveType::Cube, {0, 0.25f, 0}, Color::White(), {0.5f, 0.5f, 0.5f});
  Camera& camera = AddCamera({0, 2.5f, -2.5f}, {45, 0, 0});
  End();
  const Vector3 foot{0, 0, -0.32f}, far{2, 0, 1.5f}, face{0, 0.25f, -0.25f};
  const auto& high = Draw();
  int footHigh = LumaAt(high, camera, foot), farHigh = LumaAt(high, camera, far), faceHigh = LumaAt(high, camera, face);
  ExpectMatchesReference(high, "contact_occlusion");
  QualitySettings::SetQualityLevel(0);
  const auto& low = Draw();
  EXPECT_LT(footHigh, LumaAt(low, camera, foot) - 25);
  EXPECT_NEAR(farHigh, LumaAt(low, camera, far), 3);
  EXPECT_NEAR(faceHigh, LumaAt(low, camera, face), 3) << "an object does not darken itself";
}

// The darkening is found by where a point lies in the world: it holds far out at negative
// coordinates as at the origin, and follows a crate that moves (the floor where it stood
// brightens again).
TEST_F(Lighting, CrateDarknessFollowsTheCrateWhenItMoves) {
  Begin();
  Settings({0.6f, 0.6f, 0.6f});
  const Vector3 origin{-41.3f, 0, -57.8f};
  Shape(PrimitiveType::Plane, origin, Color::White());
  MeshRenderer& crate = Shape(PrimitiveType::Cube, origin + Vector3{0, 0.25f, 0}, Color::White(), {0.5f, 0.5f, 0.5f});
  Camera& camera = AddCamera(origin + Vector3{0, 2.5f, -2.5f}, {45, 0, 0});
  End();
  const Vector3 first = origin + Vector3{0, 0, -0.32f}, second = origin + Vector3{1.5f, 0, -0.32f};
  const auto& before = Draw();
  int firstBefore = LumaAt(before, camera, first), secondBefore = LumaAt(before, camera, second);
  crate.transform().SetLocalPosition(origin + Vector3{1.5f, 0.25f, 0});
  const auto& after = Draw();
  EXPECT_LT(firstBefore, LumaAt(after, camera, first) - 25);
  EXPECT_LT(LumaAt(after, camera, second), secondBefore - 25);
}

// ---- material maps ------------------------------------------------------------------------------

struct MapCase {
  const char* name;
  std::function<void(Material&)> set;  // changes the material of a wall facing the camera
  std::function<void(Material&)> unset;
  Vector3 lightFrom;                    // where a spot light shines from, toward the wall
  std::function<void(int with, int without)> expect;
};

class MaterialMaps : public Lighting, public ::testing::WithParamInterface<MapCase> {};

// A white quad facing the camera, lit by a narrow spot light from one side.
TEST_P(MaterialMaps, ChangeWhatThePlayerSees) {
  Begin();
  Settings(Color::Black());
  MeshRenderer& wall = Shape(PrimitiveType::Quad, {0, 0, 0}, Color::White(), {3, 3, 1});
  Vector3 from = GetParam().lightFrom;
  Light& spot = AddLight(LightType::Directional, from, {}, 1.5f);
  spot.transform().LookAt({0, 0, 0});
  Camera& camera = AddCamera({0, 0, -3}, {});
  End();
  Material& m = *wall.materials[0];
  GetParam().set(m);
  int with = LumaAt(Draw(), camera, {0, 0, 0});
  GetParam().unset(m);
  int without = LumaAt(Draw(), camera, {0, 0, 0});
  GetParam().expect(with, without);
}

INSTANTIATE_TEST_SUITE_P(
    Render, MaterialMaps,
    ::testing::Values(
        // A normal map bent toward +X turns the wall toward a light at +X...
        MapCase{"NormalMapTurnsTheSurfaceToTheLight", [](Material& m) { m.normalMap = Flat(218, 128, 218); },
                [](Material& m) { m.normalMap = nullptr; }, {3, 0, -0.3f},
                [](int with, int without) { EXPECT_GT(with, without + 25); }},
        // ...and away from one at -X.
        MapCase{"NormalMapTurnsTheSurfaceAway", [](Material& m) { m.normalMap = Flat(218, 128, 218); },
                [](Material& m) { m.normalMap = nullptr; }, {-3, 0, -0.3f},
                [](int with, int without) { EXPECT_LT(with, without - 15); }},
        // Seen along the mirror direction of the light, a polished surface shines.
        MapCase{"LowRoughnessShines", [](Material& m) { m.roughness = 0.05f, m.color = {0.2f, 0.2f, 0.2f}; },
                [](Material& m) { m.roughness = 1; }, {0, 0, -3},
                [](int with, int without) { EXPECT_GT(with, without + 40); }},
        MapCase{"RoughnessMapScalesRoughness",
                [](Material& m) { m.roughness = 1, m.color = {0.2f, 0.2f, 0.2f}, m.roughnessMap = Flat(0, 10, 0); },
                [](Material& m) { m.roughnessMap = nullptr; }, {0, 0, -3},
                [](int with, int without) { EXPECT_GT(with, without + 40); }},
        MapCase{"EmissionMapGlowsWhereItIsBright",
                [](Material& m) {
                  m.EnableKeyword("_EMISSION");
                  m.emissionColor = Color::White();
                  m.emissionMap = FourColours();
                  m.color = Color::Black();
                },
                [](Material& m) { m.emissionMap = Flat(0, 0, 0); }, {0, 0, -3},
                [](int with, int without) {
                  EXPECT_GT(with, 100) << "the centre of the picture is bright";
                  EXPECT_LT(without, 5);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lighting, DoubleSidedQuadIsSeenAndLitFromBehind) {
  Begin();
  Settings(Color::Black());
  MeshRenderer& pane = Shape(PrimitiveType::Quad, {0, 0, 0}, Color::White(), {3, 3, 1});
  AddLight(LightType::Point, {0, 0, 1.5f}, {}, 3).range = 6;
  AddCamera({0, 0, 3}, {0, 180, 0});
  End();
  EXPECT_LT(At(Draw(), kWidth / 2, kHeight / 2).Luma(), 3) << "its back is culled";
  pane.materials[0]->doubleSided = true;
  EXPECT_GT(At(Draw(), kWidth / 2, kHeight / 2).Luma(), 60) << "lit on the side seen";
}

TEST_F(Lighting, UvScaleOffsetAndRotationMoveThePicture) {
  Begin();
  Settings({1, 1, 1});
  MeshRenderer& quad = Shape(PrimitiveType::Quad, {0, 0, 0}, Color::White(), {2, 2, 1});
  quad.materials[0]->mainTexture = FourColours();
  Camera& camera = AddCamera({0, 0, -2.5f}, {});
  End();
  Material& m = *quad.materials[0];
  auto topLeft = [&] {
    Point p = OnScreen(camera, {-0.5f, 0.5f, 0}, kWidth, kHeight);
    return HueOf(At(Draw(), p.x, p.y));
  };
  EXPECT_EQ(topLeft(), Hue::Red);
  m.uvOffset = {0.5f, 0};
  EXPECT_EQ(topLeft(), Hue::Green) << "shifted half a picture along u";
  m.uvOffset = {0, 0};
  m.uvScale = {1, 1};
  m.uvRotation = 90;
  EXPECT_EQ(topLeft(), Hue::Blue) << "a quarter turn";
}

// ---- pictures ----------------------------------------------------------------------------

struct ShapeView {
  const char* name;
  PrimitiveType shape;
  Vector3 cameraAt, cameraEuler;
  Vector3 topLeft, topRight, bottomLeft, bottomRight;  // where the picture's corners lie
};

class UprightPictures : public Lighting, public ::testing::WithParamInterface<ShapeView> {};

TEST_P(UprightPictures, ShowTheirTopRowAtTheTop) {
  const ShapeView& v = GetParam();
  Begin();
  Settings({1, 1, 1});
  Shape(v.shape, {0, 0, 0}, Color::White()).materials[0]->mainTexture = FourColours();
  Camera& camera = AddCamera(v.cameraAt, v.cameraEuler);
  End();
  const auto& image = Draw();
  auto hue = [&](Vector3 w) {
    Point p = OnScreen(camera, w, kWidth, kHeight);
    return HueOf(At(image, p.x, p.y));
  };
  EXPECT_EQ(hue(v.topLeft), Hue::Red);
  EXPECT_EQ(hue(v.topRight), Hue::Green);
  EXPECT_EQ(hue(v.bottomLeft), Hue::Blue);
  EXPECT_EQ(hue(v.bottomRight), Hue::White);
}

INSTANTIATE_TEST_SUITE_P(
    Render, UprightPictures,
    ::testing::Values(
        ShapeView{"QuadFromTheFront", PrimitiveType::Quad, {0, 0, -1.5f}, {}, {-0.25f, 0.25f, 0}, {0.25f, 0.25f, 0},
                  {-0.25f, -0.25f, 0}, {0.25f, -0.25f, 0}},
        ShapeView{"CubeFromTheFront", PrimitiveType::Cube, {0, 0, -2}, {}, {-0.25f, 0.25f, -0.5f},
                  {0.25f, 0.25f, -0.5f}, {-0.25f, -0.25f, -0.5f}, {0.25f, -0.25f, -0.5f}},
        ShapeView{"CubeFromTheRight", PrimitiveType::Cube, {2, 0, 0}, {0, -90, 0}, {0.5f, 0.25f, -0.25f},
                  {0.5f, 0.25f, 0.25f}, {0.5f, -0.25f, -0.25f}, {0.5f, -0.25f, 0.25f}},
        ShapeView{"CubeFromBehind", PrimitiveType::Cube, {0, 0, 2}, {0, 180, 0}, {0.25f, 0.25f, 0.5f},
                  {-0.25f, 0.25f, 0.5f}, {0.25f, -0.25f, 0.5f}, {-0.25f, -0.25f, 0.5f}},
        ShapeView{"PlaneFromAbove", PrimitiveType::Plane, {0, 12, 0}, {90, 0, 0}, {-2.5f, 0, 2.5f},
                  {2.5f, 0, 2.5f}, {-2.5f, 0, -2.5f}, {2.5f, 0, -2.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

// A picture and its normal map reach the device on the same frame, as when a room first comes
// into view: that frame already shows the picture, not its normal map.
TEST_F(Lighting, FirstFrameOfAPictureWithANormalMapShowsThePicture) {
  Begin();
  Settings({1, 1, 1});
  Material& m = *Shape(PrimitiveType::Quad, {0, 0, 0}, Color::White(), {2, 2, 1}).materials[0];
  m.mainTexture = FourColours();
  m.normalMap = Flat(128, 128, 255);
  Camera& camera = AddCamera({0, 0, -2.5f}, {});
  End();
  const auto& image = Draw();
  Point topLeft = OnScreen(camera, {-0.5f, 0.5f, 0}, kWidth, kHeight);
  Point bottomRight = OnScreen(camera, {0.5f, -0.5f, 0}, kWidth, kHeight);
  EXPECT_EQ(HueOf(At(image, topLeft.x, topLeft.y)), Hue::Red);
  EXPECT_EQ(HueOf(At(image, bottomRight.x, bottomRight.y)), Hue::White);
}

TEST_F(Lighting, PictureLargerThanTheDeviceIsScaledDownWithOneWarning) {
  setenv("GRAVEMOOR_MAX_TEXTURE_SIZE", "16", 1);
  Begin();
  Settings({1, 1, 1});
  auto big = FourColours("textures/huge_wall.png", 64, 32);
  Shape(PrimitiveType::Quad, {0, 0, 0}, Color::White()).materials[0]->mainTexture = big;
  Shape(PrimitiveType::Quad, {0, 5, 0}, Color::White()).materials[0]->mainTexture = big;
  Camera& camera = AddCamera({0, 0, -1.5f}, {});
  End();
  size_t cursor = 0;
  Engine::LogSink::Since(cursor);
  const auto& image = Draw();
  Draw();
  unsetenv("GRAVEMOOR_MAX_TEXTURE_SIZE");
  int warnings = 0;
  for (const auto& e : Engine::LogSink::Since(cursor))
    if (e.message.find("textures/huge_wall.png") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
  Point p = OnScreen(camera, {-0.25f, 0.25f, 0}, kWidth, kHeight);
  EXPECT_EQ(HueOf(At(image, p.x, p.y)), Hue::Red) << "drawn, smaller, not black";
}

// The fixture's Low quality gives textures 1 MiB: a 1024 x 1024 picture takes 5.3 MiB with
// its mip chain, so it loses its top two levels (0.3 MiB), and comes back whole at High.
TEST_F(Lighting, PicturesOverTheQualitysTextureBudgetLoseTheirTopMipLevelsWithOneWarning) {
  Begin();
  Settings({1, 1, 1});
  Shape(PrimitiveType::Quad, {0, 0, 0}, Color::White()).materials[0]->mainTexture = FourColours("textures/vast.png", 1024, 1024);
  Camera& camera = AddCamera({0, 0, -1.5f}, {});
  End();
  render().SetQuality(0);
  size_t cursor = 0;
  Engine::LogSink::Since(cursor);
  const auto& image = Draw();
  Draw();
  const Engine::FrameStats& stats = render().Stats();
  EXPECT_EQ(stats.textureBudget, size_t(1) << 20);
  EXPECT_EQ(stats.mipLevelsDropped, 2);
  EXPECT_NEAR(double(stats.textureBytes), 256 * 256 * 4 * 4 / 3.0, 64 * 1024);
  std::vector<std::string> warnings;
  for (const auto& e : Engine::LogSink::Since(cursor))
    if (e.level == LogLevel::Warning) warnings.push_back(e.message);
  ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
  EXPECT_EQ(warnings[0], "textures: the level's pictures take 5.3 MiB with their mip chains, more than the Low quality's "
                         "texture budget of 1 MiB; each is drawn without its top 2 mip levels (0.3 MiB)");
  Point p = OnScreen(camera, {-0.25f, 0.25f, 0}, kWidth, kHeight);
  EXPECT_EQ(HueOf(At(image, p.x, p.y)), Hue::Red) << "drawn, smaller";
  EXPECT_NE(Engine::DeveloperOverlay::StatsLine(stats).find("textures 0 MiB of 1 MiB (top 2 mip levels dropped)"),
            std::string::npos) << Engine::DeveloperOverlay::StatsLine(stats);
  nlohmann::json snapshot;
  render().Dump(tw.world(), snapshot);
  EXPECT_EQ(snapshot["render"]["textureBudgetMiB"], 1.0);
  EXPECT_EQ(snapshot["render"]["mipLevelsDropped"], 2);

  render().SetQuality(1);
  Draw();
  EXPECT_EQ(render().Stats().mipLevelsDropped, 0);
  EXPECT_NEAR(double(render().Stats().textureBytes), 1024 * 1024 * 4 * 4 / 3.0, 64 * 1024) << "whole again";
  EXPECT_TRUE(Engine::LogSink::Since(cursor).empty());
}

// A picture that comes into the level after it started was not in the plan: it drops what it
// must to stay within the budget, and says so once.
TEST_F(Lighting, APictureArrivingLaterStaysWithinTheTextureBudget) {
  Begin();
  Settings({1, 1, 1});
  Shape(PrimitiveType::Quad, {0, 0, 0}, Color::White()).materials[0]->mainTexture = FourColours();
  AddCamera({0, 0, -1.5f}, {});
  End();
  render().SetQuality(0);
  Draw();
  size_t cursor = 0;
  Engine::LogSink::Since(cursor);
  Begin();
  Shape(PrimitiveType::Quad, {0, 0, 0.1f}, Color::White()).materials[0]->mainTexture = FourColours("textures/late.png", 1024, 1024);
  End();
  Draw();
  Draw();
  EXPECT_LE(render().Stats().textureBytes, size_t(1) << 20);
  std::vector<std::string> warnings;
  for (const auto& e : Engine::LogSink::Since(cursor)) warnings.push_back(e.message);
  EXPECT_EQ(warnings, std::vector<std::string>{"textures: textures/late.png would pass the texture budget of 1 MiB; "
                                               "drawn without its top 2 mip levels"});
}

}  // namespace
}  // namespace RenderTest
