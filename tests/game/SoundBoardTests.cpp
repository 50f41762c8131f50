/*
 * Drives the slice through held keys or direct calls to the sound board, then checks which sounds
 * started. Listen is the common path: it steps the world, takes a snapshot after each frame and
 * turns its sounds into Heard entries that the tests filter by clip name. Sounds stay pending
 * until a snapshot takes them, so some tests call Listen once first to discard what the level's
 * opening frame started.
 */
#include <gtest/gtest.h>

#include "core/GameContext.h"
#include "engine/scene/Snapshot.h"
#include "game/SliceWorld.h"
#include "platform/Input.h"

using namespace Platform;
using namespace Gravemoor;
using GameTests::SliceWorld;

namespace {

struct Heard {
  int frame;
  std::string clip;
  std::string kind;
  float pitch;
};

// Steps frame by frame and lists every sound that started since the last call, with its frame.
std::vector<Heard> Listen(SliceWorld& tw, int frames) {
  Engine::Snapshot snapshot;
  std::vector<Heard> heard;
  for (int i = 0; i < frames; ++i) {
    tw.Step();
    nlohmann::json taken = snapshot.Take(tw.world());
    // The frame is that of the snapshot: a sound started between two calls is listed under the
    // next step.
    for (auto& s : taken["sounds"]) heard.push_back({int(Time::FrameCount()), s["clip"], s["kind"], s["pitch"]});
  }
  return heard;
}

TEST(SoundBoard, FootstepsComeAtRandomGapsWithRandomPitch) {
  SliceWorld tw;
  tw.Press(KeyCode::W);
  auto heard = Listen(tw, 600);
  std::vector<Heard> steps;
  for (auto& h : heard)
    if (h.clip == "sounds/footstep.wav") steps.push_back(h);
  // 600 frames are 10 s, and even gaps of 46 frames fit 13 times, so 12 leaves room for a late
  // first step.
  ASSERT_GE(steps.size(), 12u);
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].kind, "play");
    EXPECT_GE(steps[i].pitch, 1.0f);
    EXPECT_LE(steps[i].pitch, 1.5f);
    if (i == 0) continue;
    float gap = float(steps[i].frame - steps[i - 1].frame) / 60;
    EXPECT_GE(gap, 0.4f);
    // A step can only start on a whole frame, so a 0.75 s gap (45 frames) may show as 46, or 0.767
    // s.
    EXPECT_LE(gap, 0.75f + 1.0f / 60);
  }
}

TEST(SoundBoard, BoardsCreakUnderStepsOnACreakingFloorByItsChance) {
  struct Case {
    float chance;
    Vector3 floorAt;
    bool creaks, always;
  };
  // Loose boards under the player: always, sometimes, never; and loose boards elsewhere.
  for (Case c : {Case{1, {0, 0, 0}, true, true}, Case{0.5f, {0, 0, 0}, true, false}, Case{0, {0, 0, 0}, false, false},
                 Case{1, {0, 50, 0}, false, false}}) {
    SliceWorld tw([&](nlohmann::json& level) {
      level["objects"].push_back({{"name", "Loose boards"}, {"position", {c.floorAt.x, c.floorAt.y, c.floorAt.z}},
                                  {"components", {GameTests::ComponentJson("CreakingFloor", {
                                      {"size", {100, 4, 200}}, {"chance", c.chance},
                                      {"creaks", {"sounds/floor_creak_1.wav", "sounds/floor_creak_2.wav"}}})}}});
    });
    tw.Press(KeyCode::W);
    int steps = 0, creaks = 0;
    for (auto& h : Listen(tw, 240)) {
      steps += h.clip == "sounds/footstep.wav";
      creaks += h.clip.find("floor_creak") != std::string::npos;
    }
    // Needed by the checks below: with no steps, 0 == 0 would count as always creaking, and the
    // 0.5 case needs enough steps to show both outcomes.
    ASSERT_GE(steps, 6);
    EXPECT_EQ(creaks > 0, c.creaks) << "chance " << c.chance;
    EXPECT_EQ(creaks == steps, c.always) << "chance " << c.chance << ": " << creaks << " of " << steps;
  }
}

TEST(SoundBoard, NoFootstepStartsWhileTimeIsFrozen) {
  SliceWorld tw;
  tw.Press(KeyCode::W);
  Listen(tw, 1);
  Time::SetTimeScale(0);
  // Asks for the cue directly as well, so silence doesn't depend on the held key alone.
  for (int i = 0; i < 120; ++i) Game().sound->Play_Player_Walk();
  auto heard = Listen(tw, 120);
  EXPECT_TRUE(heard.empty());
}

TEST(SoundBoard, OneShotCuesOverlapOnTheBoardsSource) {
  SliceWorld tw;
  Listen(tw, 1);
  Game().sound->Play_Jump();
  Game().sound->Play_Door_Close();
  // The repeated jump must add a third sound, not restart or replace the first.
  Game().sound->Play_Jump();
  Game().sound->Play_Door_TryOpen();  // no clip assigned: silently nothing
  auto heard = Listen(tw, 1);
  ASSERT_EQ(heard.size(), 3u);
  for (auto& h : heard) EXPECT_EQ(h.kind, "oneShot");
  EXPECT_EQ(heard[0].clip, "sounds/jump.wav");
  EXPECT_TRUE(heard[1].clip == "sounds/door_close_1.wav" || heard[1].clip == "sounds/door_close_2.wav");
}

TEST(SoundBoard, AJumpAndAnExhaustedSprintSoundTheirCues) {
  SliceWorld tw;
  tw.Press(KeyCode::LeftShift);
  tw.Press(KeyCode::Space);
  // The jump starts in this step but is still pending, so the first snapshot in Listen reports it.
  tw.Step();
  tw.Release(KeyCode::Space);
  auto heard = Listen(tw, 300);
  int jumps = 0, breaths = 0;
  for (auto& h : heard) {
    jumps += h.clip == "sounds/jump.wav";
    breaths += h.clip == "sounds/stamina_breathing.wav";
  }
  EXPECT_EQ(jumps, 1);
  EXPECT_EQ(breaths, 1);
}

}  // namespace
