/*
 * Connects the UI to the engine: one function registers the component types under their names, the
 * other registers the sprite and font loaders and then adds the system that lays out and draws the
 * canvases.
 */
#include "engine/Modules.h"
#include "engine/content/AssetStore.h"
#include "engine/scene/World.h"
#include "engine/ui/UiAssets.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void RegisterUiTypes(Platform::TypeRegistry& registry) {
  using namespace Platform;
  registry.Add<Canvas>("Canvas")
      .Add<RectTransform>("RectTransform")
      .Add<Image>("Image")
      .Add<Text>("Text")
      .Add<EmptyGraphic>("EmptyGraphic")
      .Add<Button>("Button")
      .Add<Slider>("Slider")
      .Add<Toggle>("Toggle")
      .Add<Dropdown>("Dropdown")
      .Add<EventTrigger>("EventTrigger")
      .Add<DropdownItem>("DropdownItem");
}

void AddUiSystem(World& world) {
  // The lambda widens the sprite pointer to the Asset pointer; a null stays null, so a failed load
  // still shows.
  world.Assets().RegisterLoader(Platform::Sprite::AssetKind, [](const std::filesystem::path& file, std::string& error) {
    return std::shared_ptr<Platform::Asset>(LoadSprite(file, error));
  });
  world.Assets().RegisterLoader(Platform::Font::AssetKind, [](const std::filesystem::path& file, std::string& error) {
    return std::shared_ptr<Platform::Asset>(LoadFont(file, error));
  });
  world.AddSystem(std::make_unique<UiSystem>(world.GetProject()));
}

}  // namespace Engine
