/*
 * Hooks sound into a world: the component types go into the type registry by name, the clip and
 * subtitle loaders into the asset store, and the sound system joins the world's systems.
 */
#include "engine/Modules.h"
#include "engine/content/AssetStore.h"
#include "engine/scene/World.h"
#include "engine/sound/ClipDecoder.h"
#include "engine/sound/SoundSystem.h"
#include "engine/sound/SubtitleLoader.h"

namespace Engine {

void RegisterSoundTypes(Platform::TypeRegistry& registry) {
  registry.Add<Platform::AudioSource>("AudioSource")
      .Add<Platform::AudioListener>("AudioListener")
      .Add<Platform::ReverbZone>("ReverbZone");
}

void AddSoundSystem(World& world) {
  world.Assets().RegisterLoader(Platform::AudioClip::AssetKind, LoadAudioClip);
  AssetStore& store = world.Assets();
  // The lambda keeps the store by reference, because LoadSubtitleTable looks up each named clip
  // there.
  store.RegisterLoader(Platform::SubtitleTable::AssetKind, [&store](const std::filesystem::path& file, std::string& error) {
    return std::static_pointer_cast<Platform::Asset>(LoadSubtitleTable(file, store, error));
  });
  world.AddSystem(std::make_unique<SoundSystem>(SoundSystem::Options{world.Options().headless, ""}));
}

}  // namespace Engine
