/*
 * Checks where rectangles end up on screens of several sizes, in pixels counted from the lower
 * left corner. Each test sets the screen size, builds its rectangles on a canvas and then compares
 * corners, positions or the canvas's scale with numbers worked out by hand. The HUD test runs once
 * per ScreenCase; the others fix one size, and those placing widgets use a height of 1080, where a
 * canvas unit is a pixel.
 */
#include "ui/UiFixture.h"

#include "engine/scene/Snapshot.h"

namespace UiTests {
namespace {

// `device` also ends the test's name, so it must be unique and made of letters and digits, as
// googletest demands.
struct ScreenCase {
  const char* device;
  int width, height;
};

// Googletest finds this by its name and argument type, and prints "phone 2400x1080" for a
// parameter instead of its raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.device << " " << c.width << "x" << c.height; }

class Layout : public UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

void ExpectCorners(const RectTransform& r, Vector2 lowerLeft, Vector2 upperRight) {
  // Corner 0 is the lower left and corner 2 the upper right; for a rectangle that is not rotated
  // these two settle the other two.
  Vector3 c[4];
  r.GetWorldCorners(c);
  EXPECT_NEAR(c[0].x, lowerLeft.x, 0.01f) << r.gameObject().Path();
  EXPECT_NEAR(c[0].y, lowerLeft.y, 0.01f) << r.gameObject().Path();
  EXPECT_NEAR(c[2].x, upperRight.x, 0.01f) << r.gameObject().Path();
  EXPECT_NEAR(c[2].y, upperRight.y, 0.01f) << r.gameObject().Path();
}

// A HUD authored for 1920x1080 and matched on height: corner widgets keep their margins
// in screen height units, stretched panels follow the screen, and the crosshair's
// transform is the screen's centre in pixels.
TEST_P(Layout, HudFollowsTheScreen) {
  const ScreenCase& screen = GetParam();
  tw.input().SetScreenSize(screen.width, screen.height);
  RectTransform *jump = nullptr, *pause = nullptr, *panel = nullptr, *label = nullptr, *crosshair = nullptr;
  Build([&] {
    Transform& canvas = MakeCanvas().transform();
    // The braces give the lower and upper anchor, the pivot, the position relative to the anchors,
    // and the size.
    jump = &MakeRect("Button_Jump", canvas, {{0, 0}, {0, 0}, {0, 0}, {40, 40}, {200, 100}});
    pause = &MakeRect("Button_Pause", canvas, {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {80, 80}});
    // With the anchors at opposite corners the size is added to the parent's, so -100 leaves a
    // margin of 50 on each side.
    panel = &MakeRect("Panel_Note", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}});
    label = &MakeRect("Label", panel->transform(), {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {300, 50}});
    crosshair = &MakeRect("Crosshair", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {16, 16}});
  });
  tw.Step();
  // The scale comes from the height alone. On the tablet it is 1536 / 1080, about 1.42, so the
  // jump button's margin of 40 becomes about 56.9 pixels.
  float s = float(screen.height) / 1080;
  float w = float(screen.width), h = float(screen.height);
  ExpectCorners(*jump, {40 * s, 40 * s}, {240 * s, 140 * s});
  ExpectCorners(*pause, {w - 100 * s, h - 100 * s}, {w - 20 * s, h - 20 * s});
  ExpectCorners(*panel, {50 * s, 50 * s}, {w - 50 * s, h - 50 * s});
  // The label hangs from the panel's top edge, not the screen's: 50 for the panel's margin and 10
  // for its own offset put its top at 60 and, being 50 high, its bottom at 110.
  ExpectCorners(*label, {w / 2 - 150 * s, h - 110 * s}, {w / 2 + 150 * s, h - 60 * s});
  Vector3 centre = crosshair->transform().Position();
  EXPECT_NEAR(centre.x, w / 2, 0.01f);
  EXPECT_NEAR(centre.y, h / 2, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, Layout,
                         ::testing::Values(ScreenCase{"phone", 2400, 1080}, ScreenCase{"tablet", 2048, 1536},
                                           ScreenCase{"desktop", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.device); });

class Rectangles : public UiFixture {};

// Matching halfway between width and height blends the two ratios in log space.
TEST_F(Rectangles, MatchBlendsWidthAndHeight) {
  tw.input().SetScreenSize(3840, 1080);
  Canvas* canvas = nullptr;
  Build([&] { canvas = &MakeCanvas({1920, 1080}, 0.5f); });
  // The width ratio is 3840 / 1920 = 2 and the height ratio 1. Their base 2 logarithms are 1 and
  // 0, half way is 0.5, and 2 to the power 0.5 is 1.414; a plain average would give 1.5.
  EXPECT_NEAR(canvas->ScaleFactor(), std::sqrt(2.0f), 1e-4f);
  canvas->matchWidthOrHeight = 0;
  // At 0 the width alone counts. No frame runs in between, so the factor has to follow the field
  // at once.
  EXPECT_NEAR(canvas->ScaleFactor(), 2.0f, 1e-4f);
}

// The joystick moves its stick to the finger by the transform and reads the anchored
// position back; a point on the overlay plane is the screen point itself.
TEST_F(Rectangles, MovingTheTransformMovesTheAnchoredPosition) {
  tw.input().SetScreenSize(2400, 1080);
  RectTransform* stick = nullptr;
  Build([&] {
    Transform& canvas = MakeCanvas().transform();
    stick = &MakeRect("Stick", canvas, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 200}, {80, 80}});
  });
  tw.Step();
  Vector3 world;
  ASSERT_TRUE(stick->ScreenPointToWorldPointInRectangle({260, 180}, nullptr, world));
  EXPECT_NEAR(world.x, 260, 1e-3f);
  EXPECT_NEAR(world.y, 180, 1e-3f);
  stick->transform().SetPosition(world);
  // The anchor is the canvas's lower left corner, the pivot the stick's centre and the scale 1, so
  // the anchored position equals the position in pixels.
  EXPECT_NEAR(stick->AnchoredPosition().x, 260, 1e-3f);
  EXPECT_NEAR(stick->AnchoredPosition().y, 180, 1e-3f);
  stick->SetAnchoredPosition({200, 200});
  // The other direction is checked after a frame: the anchored position set above must have
  // reached the transform.
  tw.Step();
  EXPECT_NEAR(stick->transform().Position().x, 200, 1e-3f);
  // Centred on 200 and 80 wide, the stick spans 160 to 240 both ways, so 230 is inside and 250
  // outside.
  EXPECT_TRUE(stick->Contains({230, 230}));
  EXPECT_FALSE(stick->Contains({250, 200}));
}

// An input script finds a button in the dump before the panel holding it is shown.
TEST_F(Rectangles, HiddenWidgetsStandWhereTheyWillAppear) {
  tw.input().SetScreenSize(2400, 1080);
  RectTransform *panel = nullptr, *hiddenButton = nullptr, *hiddenPanelsButton = nullptr;
  Build([&] {
    Transform& canvas = MakeCanvas().transform();
    panel = &MakeRect("Panel_GameOver", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    hiddenPanelsButton = &MakeRect("Button_Restart", panel->transform(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {300, 200}, {200, 80}});
    hiddenButton = &MakeRect("Button_HideOut", canvas, {{1, 0}, {1, 0}, {0.5f, 0.5f}, {-150, 100}, {120, 120}});
    // Two ways to be hidden: Button_Restart through its inactive parent, Button_HideOut by itself.
    // Both are switched off before the first frame, so neither has been laid out while shown.
    panel->gameObject().SetActive(false);
    hiddenButton->gameObject().SetActive(false);
  });
  tw.Step();
  // Takes a new snapshot on each call, so it can be used before and after the panel is shown. A
  // path that is not found fails the test and yields (0, 0).
  auto dumped = [&](const RectTransform& r) {
    const auto dump = Engine::Snapshot().Take(tw.world());
    for (auto& o : dump["objects"])
      if (o["path"] == r.gameObject().Path()) return Vector2{o["position"][0].get<float>(), o["position"][1].get<float>()};
    ADD_FAILURE() << r.gameObject().Path() << " is not in the dump";
    return Vector2{};
  };
  // The panel fills the screen, so its button counts from the lower left corner; the other is
  // anchored at the lower right, hence 2400 - 150 = 2250.
  const Vector2 restart{300, 200}, hideOut{2400 - 150, 100};
  EXPECT_EQ(dumped(*hiddenPanelsButton), restart);
  EXPECT_EQ(dumped(*hiddenButton), hideOut);
  panel->gameObject().SetActive(true);
  hiddenButton->gameObject().SetActive(true);
  tw.Step();
  // Showing the widgets must not move them, or a tap aimed from the earlier dump would miss.
  EXPECT_EQ(dumped(*hiddenPanelsButton), restart);
  EXPECT_EQ(dumped(*hiddenButton), hideOut);
  EXPECT_TRUE(hiddenButton->Contains(hideOut));
}

}  // namespace
}  // namespace UiTests
