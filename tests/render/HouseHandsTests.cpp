// What the player's hands show in Gravemoor House: the bat in hand is drawn in the lower
// right of the view and leaves the middle, where the player aims, as it was.
#include <cstdlib>

#include "RenderFixture.h"
#include "platform/UI.h"

namespace RenderTest {
namespace {

constexpr int kWidth = 320, kHeight = 180;

class HouseHands : public ::testing::Test {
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

TEST_F(HouseHands, TheBatInHandShowsInTheLowerRightAndLeavesTheMiddleClear) {
  Engine::Image bare = Holding(""), bat = Holding("Hand_Baseball");
  // The middle of the view in narrow upright strips, so that a bar across it shows.
  for (float x = 0.25f; x < 0.7f; x += 0.05f)
    EXPECT_LT(Difference(bare, bat, x, 0.15f, x + 0.05f, 0.7f), 1.0) << "the strip from " << x << " of the width";
  EXPECT_GT(Difference(bare, bat, 0.6f, 0.7f, 1.0f, 1.0f), 8.0) << "the hand and the bat's handle";
}

}  // namespace
}  // namespace RenderTest
