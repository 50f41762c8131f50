// What Gravemoor House shows: the bat in hand is drawn in the lower right of the view and
// leaves the middle, where the player aims, as it was; the nursery's figure is a modelled
// man, not blocks; the kitchen's walls are lit at every quality.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "RenderFixture.h"
#include "platform/UI.h"

namespace RenderTest {
namespace {

constexpr int kWidth = 320, kHeight = 180;

class HouseView : public ::testing::Test {
 protected:
  void SetUp() override {
    tw.input().SetScreenSize(kWidth, kHeight);
    ASSERT_TRUE(tw.LoadFile("house")) << tw.LastError();
    tw.Step(60);  // the arm has come up into view
    Time::SetTimeScale(0);  // the lamps' flicker holds still between the pictures
    for (Canvas* c : FindObjectsOfType<Canvas>()) c->gameObject().SetActive(false);
  }

  // The view with only the hand of this name shown (none with "").
  Engine::Image Holding(const std::string& hand) {
    for (const char* name : {"Hand_Empty", "Hand_FlashLight", "Hand_Pistol", "Hand_Baseball", "Hand_Key"})
      tw.Find(name)->SetActive(hand == name);
    auto& render = *tw.world().Service<Engine::RenderSystem>();
    render.CaptureNextFrame();
    tw.Step();
    EXPECT_EQ(render.Error(), "");
    return render.LastCapture();
  }

  // What a camera of the test's own sees from `eye`, turned by `euler`, at a quality level.
  Engine::Image From(Vector3 eye, Vector3 euler, int quality) {
    for (const char* name : {"Hand_Empty", "Hand_FlashLight", "Hand_Pistol", "Hand_Baseball", "Hand_Key"})
      tw.Find(name)->SetActive(false);
    GameObject& o = tw.world().CreateObject("Look camera");
    o.transform().SetPosition(eye);
    o.transform().SetEulerAngles(euler);
    auto& camera = o.AddComponent<Camera>();
    camera.depth = 10;
    camera.nearClipPlane = 0.05f;
    auto& render = *tw.world().Service<Engine::RenderSystem>();
    render.SetQuality(quality);
    render.CaptureNextFrame();
    tw.Step();
    EXPECT_EQ(render.Error(), "");
    look = &camera;
    return render.LastCapture();
  }
  // The brightness of a picture around where a world point lands, over a few pixels.
  int LumaAround(const Engine::Image& image, Vector3 world) const {
    Point p = OnScreen(*look, world, kWidth, kHeight);
    int sum = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) sum += At(image, p.x + dx, p.y + dy).Luma();
    return sum / 25;
  }

  Camera* look = nullptr;

  // The mean difference of brightness between two pictures over a part of them (fractions
  // of the width and height from the top left).
  static double Difference(const Engine::Image& a, const Engine::Image& b, float x0, float y0, float x1, float y1) {
    double sum = 0;
    int n = 0;
    for (int y = int(y0 * kHeight); y < int(y1 * kHeight); ++y)
      for (int x = int(x0 * kWidth); x < int(x1 * kWidth); ++x, ++n)
        sum += std::abs(At(a, x, y).Luma() - At(b, x, y).Luma());
    return n ? sum / n : 0;
  }

  TestKit::TestWorld tw;
};

TEST_F(HouseView, TheBatInHandShowsInTheLowerRightAndLeavesTheMiddleClear) {
  Engine::Image bare = Holding(""), bat = Holding("Hand_Baseball");
  // The middle of the view in narrow upright strips, so that a bar across it shows.
  for (float x = 0.25f; x < 0.7f; x += 0.05f)
    EXPECT_LT(Difference(bare, bat, x, 0.15f, x + 0.05f, 0.7f), 1.0) << "the strip from " << x << " of the width";
  EXPECT_GT(Difference(bare, bat, 0.6f, 0.7f, 1.0f, 1.0f), 8.0) << "the hand and the bat's handle";
}

// The kitchen's west wall beside the doorway, south of it and north of it: no part of it is
// left black, at Low (no shadows) as at High (shadows from point lights).
TEST_F(HouseView, TheKitchensWestWallIsLitBesideTheDoorwayAtEveryQuality) {
  // The failing bulb burning steadily, as between its flickers.
  GameObject& bulb = *tw.Find("Kitchen bulb");
  for (Behaviour* b : bulb.GetComponents<Behaviour>())
    if (!dynamic_cast<Light*>(b)) b->SetEnabled(false);
  bulb.GetComponent<Light>()->SetEnabled(true);
  bulb.GetComponent<Light>()->intensity = 1;
  for (int quality : {0, 2}) {
    Engine::Image image = From({8.5f, 1.65f, 4.5f}, {5, -95, 0}, quality);
    int south = LumaAround(image, {2.1f, 1.4f, 2.2f}), north = LumaAround(image, {2.1f, 1.4f, 6.2f});
    EXPECT_GT(south, 6) << "quality " << quality;
    EXPECT_GT(south * 3, north) << "quality " << quality << ": the south part against the north part";
  }
}

TEST_F(HouseView, TheNurserysFigureIsATallThinManWithGlowingEyes) {
  const MeshFilter* body = tw.Find("The figure/Body")->GetComponent<MeshFilter>();
  ASSERT_TRUE(body && body->SharedMesh());
  const Mesh& mesh = *body->SharedMesh();
  EXPECT_EQ(mesh.path, "models/figure.gltf");
  Vector3 size = mesh.boundsMax - mesh.boundsMin;
  EXPECT_GT(size.y, 2.0f) << "taller than a man";
  EXPECT_LT(std::max(size.x, size.z), 0.6f) << "and thin";
  bool glowing = false;
  for (const auto& m : mesh.materials) glowing |= m && m->Emission().r > 1;
  EXPECT_TRUE(glowing) << "the eyes";
  EXPECT_GE(mesh.subMeshes.size(), 3u) << "a coat, pale skin and the eyes";
}

// The main menu's graveyard: earth, headstones and crosses, a railing, mist and the house on
// the rise, every copy of a model drawn at once.
TEST(MainMenuView, TheGraveyardAtNightTakesAFewDrawCalls) {
  TestKit::TestWorld tw;
  tw.input().SetScreenSize(kWidth, kHeight);
  ASSERT_TRUE(tw.LoadFile("Scene_MainMenu")) << tw.LastError();
  tw.Step(120);
  std::map<std::string, int> models;
  for (MeshFilter* f : FindObjectsOfType<MeshFilter>())
    if (f->mesh) ++models[f->mesh->path];
  EXPECT_GE(models["models/headstone.gltf"], 20);
  EXPECT_GE(models["models/stone_cross.gltf"], 5);
  EXPECT_GE(models["models/railing.gltf"], 20);
  EXPECT_TRUE(tw.Find("Ground") && tw.Find("House") && tw.Find("Mist 1"));
  auto& render = *tw.world().Service<Engine::RenderSystem>();
  render.SetQuality(2);
  render.CaptureNextFrame();
  tw.Step();
  EXPECT_EQ(render.Error(), "");
  EXPECT_LE(render.Stats().drawCalls, 20) << "the graves, the railing, the house and the mist at High";
  EXPECT_GT(render.Stats().particles, 10) << "the mist";
}

}  // namespace
}  // namespace RenderTest
