#include <gtest/gtest.h>

#include "engine/Modules.h"
#include "engine/scene/LogSink.h"
#include "engine/sound/ClipDecoder.h"
#include "sound/SoundKit.h"

using namespace Platform;
using namespace SoundTests;

namespace {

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
  world.AddSystem(std::make_unique<Engine::SoundSystem>(
      Engine::SoundSystem::Options{.loopback = false, .device = "Gravemoor test: no such device"}));
  GameObject::Create("Ears").AddComponent<AudioListener>();
  auto& demon = GameObject::Create("Demon").AddComponent<AudioSource>();
  demon.clip = roar;
  demon.Play();
  demon.PlayOneShot(roar);
  EXPECT_TRUE(demon.IsPlaying());
  for (int i = 0; i < 30; ++i) world.Frame(kFrame);

  EXPECT_EQ(Time::FrameCount(), 30);
  EXPECT_FALSE(demon.IsPlaying());  // the silent stand-in still keeps time
  auto log = Engine::LogSink::Since(cursor);
  EXPECT_EQ(Count(log, "no output device could be opened (\"Gravemoor test: no such device\")"), 1);
  EXPECT_EQ(Count(log, "sound:"), 1);
}

}  // namespace
