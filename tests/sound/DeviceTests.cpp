/*
 * Checks that sound is optional at run time: a world whose output device cannot be opened keeps
 * running and keeps time, and a headless run does not load the sound library before something
 * plays. The first test builds its own world around a sound system with an impossible device and
 * reads the log. The second looks at the libraries mapped into the process, so it depends on what
 * ran earlier in the same process and skips itself if a sound was already made.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Modules.h"
#include "engine/scene/LogSink.h"
#include "engine/sound/ClipDecoder.h"
#include "sound/SoundKit.h"

using namespace Platform;
using namespace SoundTests;

namespace {

// Counts entries that contain the text, not occurrences within an entry.
int Count(const std::vector<Engine::LogSink::Entry>& log, const std::string& text) {
  return int(std::count_if(log.begin(), log.end(), [&](auto& e) { return e.message.find(text) != std::string::npos; }));
}

TEST(Device, WithoutAnOutputDeviceTheGameGoesOnSilentWithOneWarning) {
  TestKit::TempDir dir;
  WriteWav(dir.path() / "roar.wav", {.seconds = 0.25f});
  std::string error;
  auto roar = Engine::LoadAudioClip(dir.path() / "roar.wav", error);
  ASSERT_TRUE(roar) << error;

  size_t cursor = 0;
  Engine::LogSink::Since(cursor);
  Engine::RegisterAllTypes();
  Engine::World world({.contentRoot = dir.path(), .headless = false});
  // With loopback off, the system tries to open a real device, and the made-up name makes that
  // fail on purpose.
  world.AddSystem(std::make_unique<Engine::SoundSystem>(
      Engine::SoundSystem::Options{.loopback = false, .device = "Gravemoor test: no such device"}));
  GameObject::Create("Ears").AddComponent<AudioListener>();
  auto& demon = GameObject::Create("Demon").AddComponent<AudioSource>();
  demon.clip = roar;
  demon.Play();
  demon.PlayOneShot(roar);
  EXPECT_TRUE(demon.IsPlaying());
  // These frames must outlast the 0.25 s roar, or the source would still be playing below.
  for (int i = 0; i < 30; ++i) world.Frame(kFrame);

  EXPECT_EQ(Time::FrameCount(), 30);
  EXPECT_FALSE(demon.IsPlaying());  // the silent stand-in still keeps time
  auto log = Engine::LogSink::Since(cursor);
  EXPECT_EQ(Count(log, "no output device could be opened (\"Gravemoor test: no such device\")"), 1);
  // The wider search also counts the warning above, so a total of one means that neither the two
  // plays nor the thirty frames logged another "sound:" line.
  EXPECT_EQ(Count(log, "sound:"), 1);
}

// Whether a shared library whose file name holds `name` is mapped into this process.
bool Mapped(const std::string& name) {
  // Linux lists each mapping here with its file's path, so a library opened at run time shows up
  // just like a linked one.
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find(name) != std::string::npos) return true;
  return false;
}

// Set during start-up, before a test can run, so true here means that the program itself brought
// the library in.
const bool kLoadedAtStart = Mapped("libopenal") || Mapped("libSDL2");

class Headless : public SoundTest {};

// Each library brings dozens of others (X11, Wayland, PulseAudio, ALSA...): a headless run
// that draws nothing and makes no sound starts without them.
TEST_F(Headless, NoWindowOrSoundLibraryIsLoadedUntilASoundPlays) {
  EXPECT_FALSE(kLoadedAtStart) << "linked into the program instead of opened when needed";
  // A library mapped by an earlier test would make the checks below fail for no fault of this one.
  if (Mapped("libopenal")) GTEST_SKIP() << "an earlier test of this process made a sound";
  Listener();
  auto& board = Source("Board");
  // Listening to a silent scene must not be enough to load OpenAL.
  EXPECT_LT(Listen(10).Peak(), 1e-6f);
  EXPECT_FALSE(Mapped("libopenal"));
  EXPECT_FALSE(Mapped("libSDL2"));
  board.PlayOneShot(Clip("tone.wav", {.frequency = 420, .seconds = 0.5f}));
  EXPECT_GT(Listen(6).ToneAmplitude(420), 0.2f) << "the first sound is heard at once";
  EXPECT_TRUE(Mapped("libopenal"));
  EXPECT_FALSE(Mapped("libSDL2"));
}

}  // namespace
