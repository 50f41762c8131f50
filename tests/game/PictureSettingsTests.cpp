// The picture's settings as a player sees them: the brightness screen of the first start
// (its mark brightens with the slider, Done stores it, and it never shows again), and the
// render scale drawing fewer pixels.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/RenderSystem.h"
#include "engine/scene/Snapshot.h"
#include "game/ScreenClicks.h"
#include "platform/Preferences.h"
#include "platform/Rendering.h"
#include "testkit/MesaLeaks.h"
#include "testkit/TestWorld.h"

using namespace Platform;

namespace {

// The brightness and the render scale outlive worlds: each test leaves them as found.
struct PictureReset {
  ~PictureReset() {
    QualitySettings::SetBrightness(1);
    QualitySettings::SetRenderShare(1);
  }
};

// The mean of the red, green and blue of the next frame drawn, 0 to 255.
double MeanOfTheNextFrame(TestKit::TestWorld& tw) {
  auto& render = *tw.world().Service<Engine::RenderSystem>();
  render.CaptureNextFrame();
  tw.Step();
  EXPECT_EQ(render.Error(), "");
  const auto& image = render.LastCapture();
  double sum = 0;
  for (size_t i = 0; i < image.pixels.size(); ++i)
    if (i % 4 != 3) sum += image.pixels[i];
  return sum / double(image.pixels.size() / 4 * 3);
}

TEST(BrightnessScreen, TheFirstStartAsksTheSliderBrightensTheMarkAndDoneStoresItForGood) {
  PictureReset reset;
  {
    TestKit::TestWorld tw;
    tw.input().SetScreenSize(480, 270);
    ASSERT_TRUE(tw.LoadFile("Scene_MainMenu")) << tw.LastError();
    tw.Step();
    ASSERT_TRUE(tw.Find("MenuCanvas/Panel_Brightness")->ActiveSelf()) << "nothing stored: the first start";
    const double asDrawn = MeanOfTheNextFrame(tw);
    GameTests::Click(tw, "MenuCanvas/Panel_Brightness/Slider_Brightness", {0.9f, 0.5f});
    EXPECT_NEAR(QualitySettings::Brightness(), 0.5f + 0.9f * 1.5f, 0.05f) << "the picture follows the slider";
    EXPECT_FALSE(Preferences::HasKey("Brightness")) << "stored only by Done";
    const double brighter = MeanOfTheNextFrame(tw);
    EXPECT_GT(brighter, asDrawn * 1.5) << asDrawn << " then " << brighter;
    GameTests::Click(tw, "MenuCanvas/Panel_Brightness/Button_Done");
    EXPECT_FALSE(tw.Find("MenuCanvas/Panel_Brightness")->ActiveSelf());
    EXPECT_NEAR(Preferences::GetFloat("Brightness", 0), QualitySettings::Brightness(), 1e-4f);
    QualitySettings::SetBrightness(1);
  }
  TestKit::TestWorld again(GRAVEMOOR_CONTENT, 12345, R"({"Brightness": 1.4})");
  EXPECT_FLOAT_EQ(QualitySettings::Brightness(), 1.4f) << "applied at start";
  ASSERT_TRUE(again.LoadFile("Scene_MainMenu")) << again.LastError();
  again.Step();
  EXPECT_FALSE(again.Find("MenuCanvas/Panel_Brightness")->ActiveSelf()) << "asked once";
}

// The scene is drawn into fewer pixels at half the render scale; the default draws what the
// quality level says.
TEST(RenderScale, AStoredShareDrawsTheSceneInFewerPixels) {
  PictureReset reset;
  auto targetMiB = [](const char* prefs) {
    TestKit::TestWorld tw(GRAVEMOOR_CONTENT, 12345, prefs);
    tw.input().SetScreenSize(960, 540);
    EXPECT_TRUE(tw.LoadFile("sandbox")) << tw.LastError();
    tw.Step();
    MeanOfTheNextFrame(tw);  // a headless test draws only the frames it looks at
    Engine::Snapshot snapshot;
    return snapshot.Take(tw.world())["render"]["targetMiB"].get<double>();
  };
  const double unstored = targetMiB("{}"), whole = targetMiB(R"({"RenderScale": 1})"),
               half = targetMiB(R"({"RenderScale": 0.5})");
  EXPECT_DOUBLE_EQ(whole, unstored);
  EXPECT_LT(half, unstored * 0.6) << unstored << " MiB, then " << half;
}

}  // namespace
