/*
 * Registers the drawable component types by name and adds the render system to a world, with the
 * asset loaders and the render system sharing one background picture decoder.
 */
#include "engine/Modules.h"
#include "engine/content/AssetStore.h"
#include "engine/render/AssetLoaders.h"
#include "engine/render/PictureDecodes.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "platform/Rendering.h"

namespace Engine {

void RegisterRenderTypes(Platform::TypeRegistry& registry) {
  registry.Add<Platform::MeshFilter>("MeshFilter")
      .Add<Platform::Renderer>("Renderer")
      .Add<Platform::MeshRenderer>("MeshRenderer")
      .Add<Platform::Light>("Light")
      .Add<Platform::RenderSettings>("RenderSettings")
      .Add<Platform::ParticleSystem>("ParticleSystem");
}

void AddRenderSystem(World& world) {
  bool window = !world.Options().headless;
  // In a headless world both receivers are handed a null decoder, so they must accept null.
  auto decodes = window ? std::make_shared<PictureDecodes>() : nullptr;
  RegisterRenderLoaders(world.Assets(), window, decodes);
  world.AddSystem(std::make_unique<RenderSystem>(world, decodes));
}

}  // namespace Engine
