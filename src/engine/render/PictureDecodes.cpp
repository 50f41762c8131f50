/*
 * Splits loading a picture into a quick check and a decode collected later. Start measures the
 * picture, returns a texture with its size and file set, and launches DecodePicture; Take hands
 * over the outcome once, found by the address of that texture. Both change pending_ without a
 * lock, so their calls must not overlap.
 */
#include "engine/render/PictureDecodes.h"

#include <vector>

#include "engine/content/AssetStore.h"
#include "engine/render/AssetLoaders.h"

namespace Engine {

namespace {

#ifdef __EMSCRIPTEN__
constexpr std::launch kDecodeLaunch = std::launch::deferred;
#else
constexpr std::launch kDecodeLaunch = std::launch::async;
#endif

}  // namespace

std::shared_ptr<Platform::Texture> PictureDecodes::Start(const std::filesystem::path& file, std::string& error) {
  std::vector<uint8_t> bytes = ReadFileBytes(file);
  auto texture = std::make_shared<Platform::Texture>();
  std::string why;
  if (!MeasurePicture(bytes, texture->width, texture->height, why)) {
    error = file.string() + ": not a readable image (" + why + ")";
    return nullptr;
  }
  texture->file = file;
  // Pictures let go of their creators: a level unloaded before they are drawn frees them.
  std::erase_if(pending_, [](auto& entry) { return entry.second.asset.expired(); });
  // The task owns copies of the path and bytes, so it does not touch the texture handed out.
  pending_[texture.get()] = {texture, std::async(kDecodeLaunch, [file, bytes = std::move(bytes)] {
                               Decoded d;
                               std::string why;
                               d.picture = DecodePicture(bytes, why);
                               if (!d.picture) d.error = file.string() + ": not a readable image (" + why + ")";
                               else d.picture->file = file;
                               return d;
                             })};
  return texture;
}

std::shared_ptr<Platform::Texture> PictureDecodes::Take(const Platform::Texture& texture, std::string& error) {
  auto it = pending_.find(&texture);
  if (it == pending_.end()) return nullptr;
  if (it->second.asset.expired()) {  // another picture now lives where the one decoded did
    pending_.erase(it);
    return nullptr;
  }
  // Waits for a worker still decoding, or runs a deferred decode right here. A future yields its
  // result once, so the entry goes and a second Take finds nothing.
  Decoded d = it->second.decoded.get();
  pending_.erase(it);
  error = d.error;
  return d.picture;
}

}  // namespace Engine
