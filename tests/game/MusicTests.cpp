// The music heard in the loopback mix: the chase layer comes in while a demon hunts the
// player, holds a moment after it loses them, then goes; the heartbeat quickens as it nears.
#include <gtest/gtest.h>

#include <cmath>

#include "atmosphere/MusicDirector.h"
#include "core/GameContext.h"
#include "engine/sound/SoundSystem.h"
#include "game/Arena.h"
#include "player/HeroPlayerScript.h"

using namespace Platform;
using namespace Gravemoor;
using GameTests::Arena;
using GameTests::ComponentJson;
using GameTests::DemonAt;
using nlohmann::json;

namespace {

// Only the music is heard: every other group is turned down once the world has applied the
// stored settings.
class Music : public ::testing::Test {
 protected:
  ~Music() override { SetOthers(1); }
  static void SetOthers(float volume) {
    for (AudioGroup g : {AudioGroup::Effects, AudioGroup::Ambience, AudioGroup::Voice})
      AudioListener::SetGroupVolume(g, volume);
  }
};

json MusicSource(const std::string& id, const std::string& clip) {
  return {{"id", id}, {"name", id},
          {"components", {ComponentJson("AudioSource", {{"clip", clip}, {"loop", true}, {"playOnAwake", false},
                                                        {"group", "Music"}})}}};
}

void AddMusic(json& level, bool withHeartbeat) {
  json fields = {{"chase", "chase"}, {"ChaseLinger", 2}, {"ChaseFadeOut", 2.5}};
  level["objects"].push_back(MusicSource("chase", "sounds/music_chase.wav"));
  if (withHeartbeat) {
    level["objects"].push_back(MusicSource("heart", "sounds/heartbeat.wav"));
    fields["heartbeat"] = "heart";
  }
  level["objects"].push_back({{"name", "Music"}, {"components", {ComponentJson("MusicDirector", fields)}}});
}

// The level of what was mixed over `seconds`, in dBFS (root mean square of both ears).
float MixLevel(Arena& tw, float seconds) {
  double energy = 0;
  size_t n = 0;
  for (int f = int(seconds / Arena::Frame); f > 0; --f) {
    tw.Tick();
    for (float s : tw.world().Service<Engine::SoundSystem>()->LastSamples()) energy += double(s) * s, ++n;
  }
  return n && energy > 0 ? float(10 * std::log10(energy / double(n))) : -200.0f;
}

void HoldPlayerAt(Vector3 at) {
  HeroPlayerScript& hero = *Game().player;
  hero.firstPersonController->SetEnabled(false);
  hero.characterController->SetEnabled(false);
  hero.transform().SetPosition(at);
}

TEST_F(Music, TheChaseLayerPlaysWhileADemonHuntsAndIsGoneAFewSecondsAfterItLosesThePlayer) {
  Arena tw([](json& level) {
    AddMusic(level, false);
    level["objects"].push_back(DemonAt("Hunter", {0, 0, 10}, {{"DemonScript", {{"AttackRange", 1}}}}));
  });
  SetOthers(0);
  HoldPlayerAt({0, 0, -30});
  MusicDirector& music = *tw.Find("Music")->GetComponent<MusicDirector>();
  EXPECT_LT(MixLevel(tw, 1), -90) << "the demon is far off: silence";

  HoldPlayerAt({0, 0, 0});
  float hunted = MixLevel(tw, 2);
  EXPECT_EQ(music.hunters.size(), 1u);
  float full = MixLevel(tw, 1);
  RecordProperty("chaseWhileHuntedDbfs", std::to_string(full));
  EXPECT_GT(full, -40) << "the chase layer at full";
  EXPECT_LT(hunted, full) << "it faded in";

  HoldPlayerAt({0, 0, -30});  // out of the demon's chase range
  float lingering = MixLevel(tw, 1.5f);
  EXPECT_TRUE(music.hunters.empty());
  EXPECT_GT(lingering, -45) << "it holds a moment after the hunt";
  MixLevel(tw, 3.5f);
  float after = MixLevel(tw, 1);
  RecordProperty("chaseFiveSecondsAfterDbfs", std::to_string(after));
  EXPECT_LT(after, -90) << "gone five seconds after the demon lost the player";
  EXPECT_FALSE(tw.Find("chase")->GetComponent<AudioSource>()->IsPlaying());
}

TEST_F(Music, TheHeartbeatQuickensAndSwellsAsAHunterCloses) {
  Arena tw([](json& level) {
    AddMusic(level, true);
    level["objects"].push_back(DemonAt("Hunter", {0, 0, 11}, {{"DemonScript", {{"AttackRange", 1}}}}));
  });
  tw.Tick();
  HoldPlayerAt({0, 0, 0});
  AudioSource& heart = *tw.Find("heart")->GetComponent<AudioSource>();
  tw.Run(0.6f);
  float farPitch = heart.pitch, farVolume = heart.volume;
  EXPECT_TRUE(heart.IsPlaying());
  EXPECT_GT(farPitch, 1);
  tw.Run(2);
  EXPECT_GT(heart.pitch, farPitch);
  EXPECT_GT(heart.volume, farVolume);
}

}  // namespace
