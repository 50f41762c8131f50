// The mix over the sources: group volumes, the dip of ambience and music under a stinger,
// the limiter on the master, and the HRTF mode.
#include <gtest/gtest.h>

#include "engine/scene/Snapshot.h"
#include "sound/SoundKit.h"

using namespace Platform;
using namespace SoundTests;

namespace {

class Mix : public SoundTest {
 protected:
  // Group volumes and the HRTF mode are static and outlive a test, so the volumes are set here and
  // both are put back in the destructor. The tone holds 420 * 4 = 1680 whole cycles, so it loops
  // without a click.
  Mix() {
    Listener();
    tone = Clip("tone.wav", {.frequency = 420, .seconds = 4, .amplitude = 0.2f});
    for (int g = 0; g < kAudioGroups; ++g) AudioListener::SetGroupVolume(AudioGroup(g), 1);
  }
  ~Mix() override {
    for (int g = 0; g < kAudioGroups; ++g) AudioListener::SetGroupVolume(AudioGroup(g), 1);
    AudioListener::SetHrtf(HrtfMode::Automatic);
  }
  AudioSource& Playing(const std::string& name, AudioGroup group, float volume = 1) {
    AudioSource& source = Source(name);
    source.clip = tone;
    source.loop = true;
    source.group = group;
    source.volume = volume;
    source.Play();
    return source;
  }

  AssetRef<AudioClip> tone;
};

// Levels are compared as ratios to the full one, so the gain of the rest of the chain cancels out.
// Moving the playing source into the silenced Effects group shows that its group is followed while
// it sounds, not just at Play.
TEST_F(Mix, EachGroupFollowsItsOwnVolumeUnderTheMaster) {
  AudioSource& music = Playing("Music", AudioGroup::Music);
  float full = SettledLevel(tw);
  AudioListener::SetGroupVolume(AudioGroup::Music, 0.25f);
  EXPECT_NEAR(SettledLevel(tw) / full, 0.25f, 0.01f);
  AudioListener::SetGroupVolume(AudioGroup::Effects, 0);
  EXPECT_NEAR(SettledLevel(tw) / full, 0.25f, 0.01f) << "another group's volume leaves it alone";
  music.group = AudioGroup::Effects;
  EXPECT_LT(SettledLevel(tw), 1e-4f);
}

TEST_F(Mix, AmbienceAndMusicDipUnderAStingerAndComeBackAfterIt) {
  Playing("Rain", AudioGroup::Ambience);
  float before = SettledLevel(tw);
  auto sting = Clip("sting.wav", {.frequency = 660, .seconds = 0.5f, .amplitude = 0.2f});
  Source("Board").PlayStinger(sting);
  Listen(6);  // 0.1 s
  // Three frames are 0.05 s, which holds 21 cycles of the 420 Hz tone and 33 of the stinger's 660
  // Hz. Over whole cycles the stinger averages out, so this measures the ambience alone. A dip of
  // 10 dB leaves about 0.316 of the amplitude.
  float under = Listen(3).ToneAmplitude(420);
  EXPECT_NEAR(20 * std::log10(under / before), -10, 0.5f);
  Listen(120);  // the stinger ends at 0.5 s, the dip is gone 0.8 s later
  EXPECT_NEAR(SettledLevel(tw) / before, 1, 0.01f);
}

TEST_F(Mix, AnEffectDoesNotDipUnderAStinger) {
  Playing("Door", AudioGroup::Effects);
  float before = SettledLevel(tw);
  Source("Board").PlayStinger(Clip("sting.wav", {.frequency = 660, .seconds = 1, .amplitude = 0.2f}));
  // Ten frames are about 0.17 s, so the one-second stinger is still sounding when the level is
  // measured.
  Listen(10);
  EXPECT_NEAR(Listen(3).ToneAmplitude(420) / before, 1, 0.01f);
}

TEST_F(Mix, ManyLoudSoundsTogetherNeverPassMinusOneDecibelFullScale) {
  for (int i = 0; i < 12; ++i) Playing("Loud " + std::to_string(i), AudioGroup::Effects);
  Heard heard = Listen(60);
  // -1 dBFS is 10^(-1/20), about 0.8913. Twelve tones of amplitude 0.2 could add up to 2.4, so the
  // limiter has to act; the lower bound shows that it holds the mix near the ceiling.
  EXPECT_LE(heard.Peak(), 0.8913f);
  EXPECT_GT(heard.Peak(), 0.85f) << "limited, not silenced";
}

TEST_F(Mix, HrtfIsOnlyWhereItIsAskedFor) {
  Playing("Hum", AudioGroup::Effects);
  Listen(1);
  // Each call takes a new snapshot, so it reports the state after the last frame stepped; hence
  // the Listen(1) after each change of mode.
  auto hrtf = [&] { return Engine::Snapshot().Take(tw.world())["mix"]["hrtf"].get<bool>(); };
  EXPECT_FALSE(hrtf()) << "automatic: the loopback device reports no headphones";
  AudioListener::SetHrtf(HrtfMode::On);
  Listen(1);
  EXPECT_TRUE(hrtf());
  EXPECT_GT(SettledLevel(tw), 0.01f) << "a sound playing goes on through the change";
  AudioListener::SetHrtf(HrtfMode::Off);
  Listen(1);
  EXPECT_FALSE(hrtf());
}

}  // namespace
