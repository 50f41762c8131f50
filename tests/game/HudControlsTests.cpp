/*
 * Opens and closes the inventory and writes the ammunition text through the HUD, then checks that
 * the rest of the game follows. Each test builds its own ItemsWorld, two of them with the level's
 * JSON edited first. A click switches the inventory's flag within the call, while the panel is
 * read after a further frame. The clock, the cursor and the player's motor and look have to switch
 * along with the panel, both ways.
 */
#include <gtest/gtest.h>

#include "core/GameContext.h"
#include "game/ItemsWorld.h"
#include "platform/Input.h"
#include "weapons/BaseballScript.h"
#include "weapons/PistolScript.h"

using namespace Platform;
using namespace Gravemoor;
using GameTests::FieldsOf;
using GameTests::ItemsWorld;

namespace {

TEST(HudControls, TheAmmunitionTextIsMagazineSlashReserve) {
  ItemsWorld tw;
  const std::pair<Vector2, const char*> cases[] = {{{7, 21}, "7/21"}, {{0, 0}, "0/0"}, {{3, 12}, "3/12"}};
  for (auto& [n, text] : cases) {
    tw.Hud().Update_Text_Ammo(int(n.x), int(n.y));
    EXPECT_EQ(tw.Hud().Text_Ammo->text, text);
  }
}

TEST(HudControls, TheInventoryPanelPausesTheGameAndFreesTheCursorOnBothSchemes) {
  for (const char* scheme : {"PcAndConsole", "Mobile"}) {
    SCOPED_TRACE(scheme);
    ItemsWorld tw([&](nlohmann::json& level) {
      FieldsOf(level, "manager", "GravemoorGameManager")["controllerType"] = scheme;
    });
    bool desktop = std::string(scheme) == "PcAndConsole";
    GameCanvas& hud = tw.Hud();
    hud.Click_Inventory();
    tw.Step();
    EXPECT_TRUE(hud.Panel_Inventory->ActiveSelf());
    EXPECT_TRUE(tw.Inventory().isInventoryOpened);
    EXPECT_EQ(Time::TimeScale(), 0);
    EXPECT_TRUE(Cursor::Visible());
    // Confined and not Locked, because the pointer has to move over the panel.
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::Confined);
    EXPECT_FALSE(tw.Motor().Enabled());
    EXPECT_FALSE(tw.Look().Enabled());
    EXPECT_EQ(hud.Button_Inventory->ActiveSelf(), false);

    hud.Click_Inventory();
    tw.Step();
    EXPECT_FALSE(hud.Panel_Inventory->ActiveSelf());
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(Cursor::Visible(), !desktop);
    if (desktop) { EXPECT_EQ(Cursor::LockState(), CursorLockMode::Locked); }
    EXPECT_TRUE(tw.Motor().Enabled());
    EXPECT_TRUE(tw.Look().Enabled());
    // The button comes back under touch alone; on the desktop Tab does its work.
    EXPECT_EQ(hud.Button_Inventory->ActiveSelf(), !desktop);
  }
}

TEST(HudControls, TheInventoryNeitherOpensNorClosesWhileTheWeaponInHandIsBusy) {
  ItemsWorld tw;
  PistolScript& pistol = *Game().pistol;
  BaseballScript& bat = *Game().bat;
  struct Case {
    bool pistolOn, firing, batOn, hitting, toggles;
  };
  const Case cases[] = {
      {true, true, false, false, false},
      {false, false, true, true, false},
      {false, true, true, false, true},  // a disabled pistol's flag does not count
      {true, false, false, true, true},
  };
  for (const Case& c : cases) {
    for (bool open : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.pistolOn << c.firing << c.batOn << c.hitting << " open " << open);
      // Clears what the round before left, or the setup click below would be refused: after the
      // first case with the inventory closed, the pistol is still on and firing, and the next
      // round needs that click to open it.
      pistol.isFiring = bat.isHitting = false;
      if (tw.Inventory().isInventoryOpened != open) tw.Hud().Click_Inventory();
      pistol.SetEnabled(c.pistolOn);
      pistol.isFiring = c.firing;
      bat.SetEnabled(c.batOn);
      bat.isHitting = c.hitting;
      tw.Hud().Click_Inventory();
      EXPECT_EQ(tw.Inventory().isInventoryOpened, c.toggles ? !open : open);
      tw.Step();
      EXPECT_EQ(tw.Hud().Panel_Inventory->ActiveSelf(), tw.Inventory().isInventoryOpened);
    }
  }
}

TEST(HudControls, TabTogglesTheInventoryOnTheDesktop) {
  ItemsWorld tw;
  tw.Press(KeyCode::Tab);
  tw.Step();
  // Letting go for a frame makes the second press a new one.
  tw.Release(KeyCode::Tab);
  tw.Step();
  EXPECT_TRUE(tw.Inventory().isInventoryOpened);
  tw.Press(KeyCode::Tab);
  tw.Step();
  EXPECT_FALSE(tw.Inventory().isInventoryOpened);
}

TEST(HudControls, TabDoesNothingWhenTheLevelLeftTheInventoryWithoutItsSlots) {
  // Takes away the reference but keeps the manager, so Tab has to be refused as a whole: neither
  // the flag nor the panel may change.
  ItemsWorld tw([](nlohmann::json& level) { FieldsOf(level, "inventoryManager", "InventoryManager").erase("SlotContainer"); });
  tw.Press(KeyCode::Tab);
  tw.Step();
  tw.Release(KeyCode::Tab);
  tw.Step();
  EXPECT_FALSE(tw.Inventory().isInventoryOpened);
  EXPECT_FALSE(Game().hud->Panel_Inventory->ActiveSelf());
}

}  // namespace
