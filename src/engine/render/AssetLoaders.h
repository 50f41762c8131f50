// Readers of the rendering assets: textures (PNG/JPEG), material files (JSON) and static
// glTF 2.0 models. Each returns nullptr with `error` naming the file and the place.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Rendering.h"

namespace Engine {

class AssetStore;

std::shared_ptr<Platform::Texture> LoadTexture(const std::filesystem::path& file, std::string& error);
std::shared_ptr<Platform::Material> LoadMaterial(const std::filesystem::path& file, AssetStore& store,
                                                 std::string& error);
std::shared_ptr<Platform::Mesh> LoadGltf(const std::filesystem::path& file, std::string& error);

void RegisterRenderLoaders(AssetStore& store);

}  // namespace Engine
