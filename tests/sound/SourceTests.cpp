/*
 * Checks playback of audio sources by ear: one-shots, the source's own clip, pitch, volume,
 * looping, seeking, stopping, warnings and the sound dump. Tests start sounds, step frames of 1/60
 * s and measure the loopback mix, often as a ratio to one plain play so that the device's own gain
 * cancels out. Where a gain or a stop has just changed, one frame is usually discarded before
 * measuring. Timing cases rest on the 0.25 s clip lasting exactly 15 frames.
 */
#include <gtest/gtest.h>

#include "engine/scene/LogSink.h"
#include "engine/scene/Snapshot.h"
#include "sound/SoundKit.h"

using namespace Platform;
using namespace SoundTests;

namespace {

// The clips are member initialisers, so they are written and loaded before the constructor body
// adds the listener; both need the base fixture's folder and world, which exist by then.
class Sources : public SoundTest {
 protected:
  Sources() { Listener(); }
  AssetRef<AudioClip> tone420 = Clip("tone420.wav", {.frequency = 420, .seconds = 2});
  AssetRef<AudioClip> tone660 = Clip("tone660.wav", {.frequency = 660, .seconds = 2, .amplitude = 0.3f});
  AssetRef<AudioClip> shortTone = Clip("short.wav", {.frequency = 420, .seconds = 0.25f});
  AssetRef<AudioClip> silence = Clip("silence.wav", {.frequency = 0, .seconds = 2});

  // The level of one plain play of tone420, heard in the middle of the head.
  float Single() {
    auto& probe = Source("Probe");
    probe.PlayOneShot(tone420);
    float level = Listen(2).ToneAmplitude(420);
    // Without this the 2 s probe would still sound under whatever the test plays next and spoil
    // its ratio.
    probe.Stop();
    return level;
  }
};

TEST_F(Sources, OneShotIsHeardWithoutCountingAsTheSourcePlaying) {
  auto& board = Source("Board");
  EXPECT_LT(Listen(2).Peak(), 1e-6f);
  board.PlayOneShot(tone420);
  Heard heard = Listen(6);
  EXPECT_GT(heard.ToneAmplitude(420), 0.2f);
  EXPECT_NEAR(heard.Frequency(), 420, 10);
  EXPECT_FALSE(board.IsPlaying());
}

TEST_F(Sources, TwoOneShotsOnOneSourceAddUp) {
  float one = Single();
  auto& board = Source("Board");
  board.PlayOneShot(tone420);
  board.PlayOneShot(tone420);
  // Both shots start in the same frame and so in phase; their amplitudes add to twice the single
  // level.
  EXPECT_NEAR(Listen(3).ToneAmplitude(420) / one, 2.0f, 0.02f);
}

TEST_F(Sources, OneShotVolumeScaleMultipliesTheSourceVolume) {
  float one = Single();
  auto& board = Source("Board");
  board.volume = 0.5f;
  board.PlayOneShot(tone420, 0.5f);
  // 0.5 of the source times 0.5 of the shot leaves 0.25.
  EXPECT_NEAR(Listen(3).ToneAmplitude(420) / one, 0.25f, 0.01f);
}

TEST_F(Sources, PlayRestartsTheOwnClipAndLeavesTheOneShotsAlone) {
  float one = Single();
  auto& voice = Source("Voice");
  voice.clip = tone420;
  voice.Play();
  voice.PlayOneShot(tone660);
  // The tones can be measured apart while both play: three frames hold 21 periods of 420 Hz and 33
  // of 660 Hz, so neither leaks into the other.
  float shot = Listen(3).ToneAmplitude(660);
  // 420 Hz has whole periods in a frame: a second play that did not cut the first would
  // come in phase with it and double the level.
  voice.Play();
  Heard heard = Listen(3);
  EXPECT_NEAR(heard.ToneAmplitude(420) / one, 1.0f, 0.02f);
  // An unchanged 660 Hz level shows that the second Play cut the own clip and not the one-shot.
  EXPECT_NEAR(heard.ToneAmplitude(660) / shot, 1.0f, 0.02f);
  EXPECT_TRUE(voice.IsPlaying());
}

TEST_F(Sources, PitchScalesTheFrequency) {
  for (float pitch : {1.0f, 1.5f, 0.5f}) {
    auto& walk = Source("Walk");
    walk.clip = tone420;
    walk.pitch = pitch;
    walk.Play();
    // 30 frames are 0.5 s, where one miscounted crossing is worth 1 Hz, well inside the 2.1 Hz
    // allowed at pitch 0.5. Even at 1.5 the clip has used just 0.75 s of its 2 s.
    EXPECT_NEAR(Listen(30).Frequency(), 420 * pitch, 420 * pitch * 0.01f) << "pitch " << pitch;
    walk.Stop();
  }
}

TEST_F(Sources, MasterVolumeSilencesPlayingSoundsAtOnceAndBringsThemBack) {
  auto& hum = Source("Hum");
  hum.clip = tone420;
  hum.loop = true;
  hum.Play();
  float before = Listen(2).ToneAmplitude(420);
  AudioListener::SetVolume(0);
  Heard muted = Listen(1);
  // OpenAL fades a change of gain over its first 64 samples; after that, nothing.
  muted.left.erase(muted.left.begin(), muted.left.begin() + 64);
  muted.right.erase(muted.right.begin(), muted.right.begin() + 64);
  EXPECT_EQ(muted.Peak(), 0.0f);
  EXPECT_TRUE(hum.IsPlaying());
  AudioListener::SetVolume(1);
  // Lets the gain climb back to full outside the measured frames.
  Listen(1);
  EXPECT_NEAR(Listen(2).ToneAmplitude(420) / before, 1.0f, 0.01f);
}

TEST_F(Sources, MasterVolumeStaysAsSetWhenTheLevelIsReplaced) {
  float one = Single();
  AudioListener::SetVolume(0.25f);
  tw.world().ClearLevel();
  // Clearing the level removes the fixture's objects, so the new level gets its own listener. The
  // clips are held by the fixture and stay usable.
  Listener();
  auto& fresh = Source("Fresh");
  fresh.clip = tone420;
  fresh.Play();
  Listen(1);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.25f);
  EXPECT_NEAR(Listen(2).ToneAmplitude(420) / one, 0.25f, 0.01f);
}

TEST_F(Sources, LoopKeepsPlayingPastTheEndOfItsClip) {
  auto& rattle = Source("Rattle");
  rattle.clip = shortTone;
  rattle.loop = true;
  rattle.Play();
  // One second is four passes of the 0.25 s clip.
  Listen(60);
  EXPECT_TRUE(rattle.IsPlaying());
  EXPECT_GT(Listen(3).ToneAmplitude(420), 0.2f);
}

TEST_F(Sources, LoopTurnedOffFinishesThePassItIsIn) {
  auto& rattle = Source("Rattle");
  rattle.clip = shortTone;
  rattle.loop = true;
  rattle.Play();
  // 20 frames end 5 frames into the second pass, leaving 10 to play; the 16 that follow cover
  // them.
  Listen(20);
  rattle.loop = false;
  Listen(16);  // 0.27 s: past the end of any pass
  EXPECT_FALSE(rattle.IsPlaying());
  EXPECT_EQ(Listen(1).Peak(), 0.0f);
}

TEST_F(Sources, IsPlayingTurnsFalseWhenTheClipEnds) {
  auto& roar = Source("Roar");
  roar.clip = shortTone;
  roar.Play();
  EXPECT_TRUE(roar.IsPlaying());
  Listen(12);  // 0.2 s of 0.25
  EXPECT_TRUE(roar.IsPlaying());
  EXPECT_NEAR(roar.Time(), 0.2f, 0.002f);
  // 16 frames in all, one more than the clip's 15.
  Listen(4);
  EXPECT_FALSE(roar.IsPlaying());
  EXPECT_EQ(Listen(1).Peak(), 0.0f);
}

TEST_F(Sources, SoundRunsOnWhileTheGameIsPaused) {
  auto& roar = Source("Roar");
  roar.clip = shortTone;
  roar.Play();
  Time::SetTimeScale(0);
  EXPECT_GT(Listen(3).ToneAmplitude(420), 0.2f);
  // With the 3 frames before, 16 have passed: the clip ends on real time although game time stands
  // still.
  Listen(13);
  EXPECT_FALSE(roar.IsPlaying());
  // The time scale is static, so it is put back for later tests; the EXPECTs above do not leave
  // the function when they fail.
  Time::SetTimeScale(1);
}

TEST_F(Sources, SetTimeSeeksWithinThePlayingClip) {
  auto& roar = Source("Roar");
  roar.clip = shortTone;
  roar.Play();
  // Leaves 0.05 s, or 3 frames, of the clip: after 2 frames it is still playing at about 0.233 s,
  // after 4 it has ended and the time reads 0.
  roar.SetTime(0.2f);
  Listen(2);
  EXPECT_NEAR(roar.Time(), 0.2f + 2 * kFrame, 0.002f);
  Listen(2);
  EXPECT_FALSE(roar.IsPlaying());
  EXPECT_EQ(roar.Time(), 0.0f);
}

TEST_F(Sources, StopSilencesTheOwnClipAndEveryOneShot) {
  auto& demon = Source("Demon");
  demon.clip = tone420;
  demon.Play();
  demon.PlayOneShot(tone660);
  demon.PlayOneShot(tone660);
  Listen(2);
  demon.Stop();
  EXPECT_FALSE(demon.IsPlaying());
  Listen(1);
  EXPECT_EQ(Listen(2).Peak(), 0.0f);
}

TEST_F(Sources, AFullPoolCutsOffTheOldestOneShot) {
  auto& board = Source("Board");
  board.PlayOneShot(tone420);
  // Counts from 1 because the tone already holds one voice. The silent clips take up the rest
  // unheard, so the 420 Hz level alone tells whether the oldest voice survives.
  for (int i = 1; i < Engine::SoundSystem::kOneShotVoices; ++i) board.PlayOneShot(silence);
  EXPECT_GT(Listen(2).ToneAmplitude(420), 0.2f);
  // One shot more than the pool holds: it takes the tone's voice.
  board.PlayOneShot(silence);
  Listen(1);
  EXPECT_EQ(Listen(2).Peak(), 0.0f);
}

TEST_F(Sources, VolumeAndMuteChangedWhilePlayingAreHeardNextFrame) {
  float one = Single();
  auto& thunder = Source("Thunder");
  thunder.clip = tone420;
  thunder.Play();
  Listen(1);
  thunder.volume = 0.15f;
  Listen(1);
  // Discarding the frame above keeps the ramp from full volume to 0.15 out of the measurement.
  EXPECT_NEAR(Listen(2).ToneAmplitude(420) / one, 0.15f, 0.005f);
  thunder.mute = true;
  Listen(1);
  EXPECT_EQ(Listen(2).Peak(), 0.0f);
}

TEST_F(Sources, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
  AudioSource* hum = nullptr;
  // Fields set between BeginBuild and EndBuild are in place before the source wakes. The Source
  // helper is not used here because it turns playOnAwake off.
  tw.world().BeginBuild();
  hum = &GameObject::Create("Hum").AddComponent<AudioSource>();
  hum->clip = tone420;
  hum->loop = true;
  tw.world().EndBuild();
  EXPECT_TRUE(hum->IsPlaying());
  EXPECT_GT(Listen(2).ToneAmplitude(420), 0.2f);
  hum->gameObject().SetActive(false);
  EXPECT_FALSE(hum->IsPlaying());
  Listen(1);
  EXPECT_EQ(Listen(1).Peak(), 0.0f);
  // Becoming active again starts the loop anew, so playOnAwake acts on every enabling and not just
  // the first.
  hum->gameObject().SetActive(true);
  EXPECT_TRUE(hum->IsPlaying());
}

TEST_F(Sources, ASourceThatCannotPlaySaysSoOnceAndStaysSilent) {
  auto& off = Source("Off");
  off.clip = tone420;
  off.SetEnabled(false);
  auto& empty = Source("Empty");
  size_t cursor = 0;
  Engine::LogSink::Since(cursor);
  // Twelve refused calls must leave two warnings, one per source, with Play and PlayOneShot
  // sharing it.
  for (int i = 0; i < 3; ++i) {
    off.Play();
    off.PlayOneShot(tone420);
    empty.Play();
    empty.PlayOneShot(nullptr);
  }
  EXPECT_FALSE(off.IsPlaying());
  EXPECT_FALSE(empty.IsPlaying());
  EXPECT_EQ(Listen(2).Peak(), 0.0f);
  std::vector<std::string> warnings;
  for (auto& e : Engine::LogSink::Since(cursor)) warnings.push_back(e.message);
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "sound: the AudioSource on 'Off' cannot play while it is disabled or its object is inactive",
                          "sound: the AudioSource on 'Empty' was asked to play without a clip"}));
}

TEST_F(Sources, DumpListsTheSoundsStartedSinceThePreviousOne) {
  auto& walk = Source("Walk");
  walk.clip = tone420;
  walk.pitch = 1.25f;
  walk.volume = 0.8f;
  walk.Play();
  walk.PlayOneShot(tone660, 0.5f);
  Engine::Snapshot snapshots;
  // The two dumps are taken in this order, with no frame stepped between. The first takes the list
  // of started sounds, so the second finds it empty.
  nlohmann::json first = snapshots.Take(tw.world()), second = snapshots.Take(tw.world());
  // The one-shot's volume is 0.8 * 0.5. The long decimals are floats widened to double, and
  // frequency is the clip's sample rate, not its tone.
  EXPECT_EQ(first["sounds"], nlohmann::json::parse(R"([
    {"clip": "sounds/tone420.wav", "source": "Walk", "kind": "play", "pitch": 1.25, "volume": 0.800000011920929,
     "length": 2.0, "frequency": 44100, "channels": 1},
    {"clip": "sounds/tone660.wav", "source": "Walk", "kind": "oneShot", "pitch": 1.25, "volume": 0.4000000059604645,
     "length": 2.0, "frequency": 44100, "channels": 1}
  ])"));
  EXPECT_TRUE(second["sounds"].empty());
}

}  // namespace
