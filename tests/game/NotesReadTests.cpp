// The pause menu's notes read, in the sandbox as it ships: the notes a player has read are
// listed in the order first read, once each, and each opens again on its sheet.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameContext.h"
#include "demons/EnemySpawnerScript.h"
#include "furniture/NoteScript.h"
#include "game/SandboxWalk.h"
#include "game/ScreenClicks.h"
#include "hud/GameCanvas.h"
#include "platform/UI.h"
#include "player/CameraLook.h"
#include "testkit/TestWorld.h"

using namespace Platform;
using namespace Gravemoor;

namespace {

const std::string kNotes = "HUD/Panel_Notes";

class NotesRead : public ::testing::Test {
 protected:
  void SetUp() override { tw.input().SetScreenSize(1920, 1080); }
  void Start(const std::string& level = "sandbox") {
    ASSERT_TRUE(level == "sandbox" ? tw.LoadFile(level) : tw.Load(level)) << tw.LastError();
    tw.Step();
    Game().spawner->canSpawn = false;
  }
  void PressE() { GameTests::Tap(tw, KeyCode::E); }
  void OpenTheList() {
    GameTests::Tap(tw, KeyCode::Escape);
    GameTests::Click(tw, "HUD/Panel_Pause/Button_Notes");
    ASSERT_TRUE(tw.Find(kNotes)->ActiveSelf());
    ASSERT_FALSE(tw.Find("HUD/Panel_Pause")->ActiveSelf());
  }
  bool Shown(const std::string& path) { return tw.Find(kNotes + "/" + path)->ActiveSelf(); }
  // The names on the rows shown, top to bottom.
  std::vector<std::string> Listed() {
    std::vector<std::string> names;
    for (int row = 0; row < 8; ++row) {
      GameObject* button = tw.Find(kNotes + "/Button_Note_" + std::to_string(row));
      if (button->ActiveSelf()) names.push_back(button->GetComponentInChildren<Text>()->text);
    }
    return names;
  }
  std::string Sheet() { return tw.Find(kNotes + "/Panel_Sheet/Text_Sheet")->GetComponent<Text>()->text; }
  const std::string& TextOf(const std::string& note) { return tw.Find(note)->GetComponent<NoteScript>()->noteText; }

  TestKit::TestWorld tw;
};

TEST_F(NotesRead, BeforeAnyNoteTheListSaysNothingIsRead) {
  Start();
  OpenTheList();
  EXPECT_TRUE(Listed().empty());
  EXPECT_TRUE(Shown("Text_Empty"));
  EXPECT_FALSE(Shown("Button_Earlier"));
  EXPECT_FALSE(Shown("Button_Later"));
  GameTests::Click(tw, kNotes + "/Button_Close");
  EXPECT_FALSE(tw.Find(kNotes)->ActiveSelf());
  EXPECT_TRUE(tw.Find("HUD/Panel_Pause")->ActiveSelf());
}

// The letter by the start, read twice, then the diary in the parlour: two rows, the letter
// first; each row opens its own text; Back goes to the list, then to the pause menu, and
// Continue from there plays on.
TEST_F(NotesRead, TheNotesReadAreListedOnceEachInTheOrderFirstReadAndOpenAgain) {
  Start();
  tw.Step(30);
  ASSERT_EQ(GameTests::Prompt(), "Press E to Read");
  for (int read = 0; read < 2; ++read) {
    PressE();
    ASSERT_TRUE(Game().hud->Panel_Note->ActiveSelf());
    tw.Step(40);
    PressE();
    tw.Step(40);
  }
  ASSERT_TRUE(GameTests::WalkTo(tw, 0, -4));
  ASSERT_TRUE(GameTests::WalkTo(tw, -3.5f, -4));
  ASSERT_TRUE(GameTests::WalkTo(tw, -2.4f, -0.1f));
  const Vector3 toDiary =
      tw.Find("Diary on the parlour table")->transform().Position() - tw.Find("Player")->transform().Position();
  Game().look->h = Quaternion::LookRotation({toDiary.x, 0, toDiary.z}).EulerAngles().y;
  tw.Step(10);
  ASSERT_EQ(GameTests::Prompt(), "Press E to Read");
  PressE();
  ASSERT_TRUE(tw.Find("Diary on the parlour table")->GetComponent<NoteScript>()->isReading);
  tw.Step(40);
  PressE();

  OpenTheList();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Letter on the corridor chair", "Diary on the parlour table"}));
  EXPECT_FALSE(Shown("Text_Empty"));
  EXPECT_FALSE(Shown("Panel_Sheet"));
  GameTests::Click(tw, kNotes + "/Button_Note_1");
  EXPECT_TRUE(Shown("Panel_Sheet"));
  EXPECT_EQ(Sheet(), TextOf("Diary on the parlour table"));
  GameTests::Click(tw, kNotes + "/Panel_Sheet/Button_Back");
  EXPECT_FALSE(Shown("Panel_Sheet"));
  GameTests::Click(tw, kNotes + "/Button_Note_0");
  EXPECT_EQ(Sheet(), TextOf("Letter on the corridor chair"));
  EXPECT_FALSE(tw.Find("Letter on the corridor chair")->GetComponent<NoteScript>()->isReading)
      << "the list reads its own copy: the note stays where it lies";

  GameTests::Tap(tw, KeyCode::Escape);
  EXPECT_FALSE(tw.Find(kNotes)->ActiveSelf()) << "Escape plays on from the notes too";
  EXPECT_FALSE(Game().hud->isPaused);
}

// More notes than rows: the list turns by pages, Later and Earlier showing only where they
// lead, and a row of the second page opens the note it names.
TEST_F(NotesRead, MoreNotesThanRowsTurnByPages) {
  std::ifstream file(std::string(GRAVEMOOR_CONTENT) + "/levels/sandbox.json");
  nlohmann::json level = nlohmann::json::parse(file);
  for (int i = 0; i < 11; ++i)
    level["objects"].push_back({{"name", "Note " + std::to_string(i)},
                                {"components", {{{"kind", "NoteScript"},
                                                 {"fields", {{"noteText", "page " + std::to_string(i)}}}}}}});
  Start(level.dump());
  for (int i = 0; i < 11; ++i) {
    tw.Find("Note " + std::to_string(i))->GetComponent<NoteScript>()->Read();
    tw.Step();
    Game().hud->Hide_Note();
    tw.Step();
  }
  OpenTheList();
  EXPECT_EQ(Listed().size(), 8u);
  EXPECT_EQ(Listed().front(), "Note 0");
  EXPECT_FALSE(Shown("Button_Earlier"));
  EXPECT_TRUE(Shown("Button_Later"));
  GameTests::Click(tw, kNotes + "/Button_Later");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Note 8", "Note 9", "Note 10"}));
  EXPECT_TRUE(Shown("Button_Earlier"));
  EXPECT_FALSE(Shown("Button_Later"));
  GameTests::Click(tw, kNotes + "/Button_Note_2");
  EXPECT_EQ(Sheet(), "page 10");
  GameTests::Click(tw, kNotes + "/Panel_Sheet/Button_Back");
  GameTests::Click(tw, kNotes + "/Button_Earlier");
  EXPECT_EQ(Listed().front(), "Note 0");
}

}  // namespace
