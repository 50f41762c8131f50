#include <fstream>
#include <iterator>

#include "engine/Modules.h"
#include "engine/level/AssetStore.h"
#include "engine/scene/World.h"
#include "engine/sound/ClipDecoder.h"
#include "engine/sound/SoundSystem.h"

namespace Engine {

namespace {

std::shared_ptr<Platform::Asset> LoadClip(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be opened";
    return nullptr;
  }
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto clip = DecodeClip(bytes, error);
  if (!clip) error = file.string() + ": " + error;
  return clip;
}

}  // namespace

void RegisterSoundTypes(Platform::TypeRegistry& registry) {
  registry.Add<Platform::AudioSource>("AudioSource").Add<Platform::AudioListener>("AudioListener");
}

void AddSoundSystem(World& world) {
  world.Assets().RegisterLoader(Platform::AudioClip::AssetKind, LoadClip);
  world.AddSystem(std::make_unique<SoundSystem>(SoundSystem::Options{world.Options().headless, ""}));
}

}  // namespace Engine
