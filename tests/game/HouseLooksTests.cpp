// What a player of Gravemoor House sees on the screen: the HUD's texts keep clear of the
// middle of the view and of the touch buttons, on a phone, a 16:9 touch screen and the
// desktop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameContext.h"
#include "hud/GameCanvas.h"
#include "engine/scene/World.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "testkit/TestWorld.h"

using namespace Platform;
using namespace Gravemoor;

namespace {

struct ScreenRect {
  float left, bottom, right, top;
  bool Overlaps(const ScreenRect& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

ScreenRect RectOf(const GameObject& widget) {
  Vector3 c[4];
  widget.GetComponent<RectTransform>()->GetWorldCorners(c);
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

struct Screen {
  int width, height;
  bool touch;
};

class HouseScreen : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    tw.input().SetScreenSize(GetParam().width, GetParam().height);
    tw.world().GetProject().fieldOverrides = {
        {"GravemoorGameManager", "controllerType", GetParam().touch ? "\"Mobile\"" : "\"PcAndConsole\""}};
    ASSERT_TRUE(tw.LoadFile("house")) << tw.LastError();
    tw.Step();
  }

  TestKit::TestWorld tw;
};

// Every button of the HUD that is shown, the player's weapons and flashlight taken.
std::vector<GameObject*> ShownButtons(const GameCanvas& hud) {
  std::vector<GameObject*> shown;
  for (Button* b : hud.gameObject().GetComponentsInChildren<Button>())
    if (b->gameObject().ActiveInHierarchy()) shown.push_back(&b->gameObject());
  return shown;
}

TEST_P(HouseScreen, ThePromptAndTheAmmunitionStayClearOfTheMiddleAndOfEveryButton) {
  GameCanvas& hud = *Game().hud;
  hud.Show_Warning("Press E to take the Flashlight");
  hud.Activate_FlashLightButton();
  hud.Activate_FiringButton();
  hud.Switch_HitButtonToPistol();
  if (GetParam().touch) hud.Button_HideOut->SetActive(true);  // as while hiding
  tw.Step();
  ASSERT_TRUE(hud.Panel_WarningPanel->ActiveInHierarchy());
  ASSERT_TRUE(hud.Panel_Ammo->ActiveInHierarchy());
  ScreenRect prompt = RectOf(*hud.Panel_WarningPanel), ammo = RectOf(*hud.Panel_Ammo);

  // From 15% to 75% of the screen's height: where the player aims, and below it where a
  // crawling demon comes up.
  float w = float(GetParam().width), h = float(GetParam().height);
  ScreenRect middle{0, h * 0.15f, w, h * 0.75f};
  EXPECT_FALSE(prompt.Overlaps(middle)) << "the prompt spans y " << prompt.bottom << ".." << prompt.top;
  EXPECT_FALSE(ammo.Overlaps(middle));
  EXPECT_FALSE(prompt.Overlaps(ammo));

  std::vector<GameObject*> buttons = ShownButtons(hud);
  if (GetParam().touch) {
    EXPECT_GE(buttons.size(), 6u) << "jump, crouch, sprint, the weapon, the light, pause and the inventory";
  }
  for (GameObject* b : buttons) {
    EXPECT_FALSE(RectOf(*b).Overlaps(prompt)) << b->Path() << " covers the prompt";
    EXPECT_FALSE(RectOf(*b).Overlaps(ammo)) << b->Path() << " covers the ammunition";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, HouseScreen,
                         ::testing::Values(Screen{2400, 1080, true}, Screen{1920, 1080, true},
                                           Screen{1280, 720, false}),
                         [](const ::testing::TestParamInfo<Screen>& p) {
                           return std::to_string(p.param.width) + "x" + std::to_string(p.param.height) +
                                  (p.param.touch ? "Touch" : "Desktop");
                         });

}  // namespace
