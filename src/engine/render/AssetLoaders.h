// Readers of the rendering assets: textures (PNG/JPEG), material files (JSON) and static
// glTF 2.0 models. Each returns nullptr with `error` naming the file and the place.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "platform/Rendering.h"

namespace Engine {

class AssetStore;
class PictureDecodes;

// PNG, JPEG and the other formats stb reads, any depth, up to kMaxPictureSide pixels a side,
// as 8-bit RGBA; `error` says why not.
constexpr int kMaxPictureSide = 8192;
// The size a picture's header claims; false with `error` when it is no picture or too large.
bool MeasurePicture(std::span<const uint8_t> bytes, int& width, int& height, std::string& error);
std::shared_ptr<Platform::Texture> DecodePicture(std::span<const uint8_t> bytes, std::string& error);
std::shared_ptr<Platform::Texture> LoadTexture(const std::filesystem::path& file, std::string& error);
std::shared_ptr<Platform::Material> LoadMaterial(const std::filesystem::path& file, AssetStore& store,
                                                 std::string& error);
// Buffers and pictures the model names are read through `store`, so from the content folder
// only; a picture file is decoded once for every model and material file naming it.
std::shared_ptr<Platform::Mesh> LoadGltf(const std::filesystem::path& file, AssetStore& store, std::string& error);

// Lets a picture's pixels go when it can read them again from its file.
void ReleasePixels(Platform::Texture& texture);

// keepPixels false: pictures let their pixels go once read (a world that draws only when asked).
// With `decodes`, pictures are only measured when loaded and decode in the background (a window's).
void RegisterRenderLoaders(AssetStore& store, bool keepPixels = true, std::shared_ptr<PictureDecodes> decodes = nullptr);

}  // namespace Engine
