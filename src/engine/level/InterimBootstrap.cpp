// INTERIM, so that main links while the level loader and the input state are written on
// their own branches: whoever lands the real LevelLoader.cpp / AssetStore.cpp / InputState.cpp
// / Levels functions deletes the matching definitions here (and this file when it is empty).
#include "engine/input/InputState.h"
#include "engine/level/AssetStore.h"
#include "engine/level/LevelLoader.h"

namespace Engine {
struct LevelLoader::Impl {};
LevelLoader::LevelLoader(World&) {}
LevelLoader::~LevelLoader() {}
bool LevelLoader::LoadProject(std::string&) { return true; }
bool LevelLoader::LoadNow(const std::string&, std::string& error) { error = "no level loader yet"; return false; }
bool LevelLoader::LoadFromString(const std::string&, const std::string&, std::string& error) {
  error = "no level loader yet";
  return false;
}
void LevelLoader::EndOfFrame() {}
AssetStore::AssetStore(std::filesystem::path root) : root_(std::move(root)) {}
void AssetStore::RegisterLoader(const std::string& kind, Loader loader) { loaders_[kind] = std::move(loader); }
void InputState::Push(InputEvent) {}
}  // namespace Engine

namespace Platform::Levels {
const std::string& LayerName(int) {
  static const std::string none;
  return none;
}
}  // namespace Platform::Levels
