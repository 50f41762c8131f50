/*
 * Maps a kind and a content path to one shared asset. Load normalises the path into a cache key;
 * on a miss, Locate and Resolve turn it into a file under the root, and the loader registered for
 * the kind builds the asset. Failures come back as an empty result with the reason in error. The
 * cache owns a reference, so assets live until ReleaseUnused drops them.
 */
#include "engine/content/AssetStore.h"

#include <algorithm>
#include <fstream>

namespace Engine {

AssetStore::AssetStore(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {
  std::error_code ec;
  realRoot_ = std::filesystem::weakly_canonical(root_, ec);
}

// Registering a kind again replaces its loader, but assets already cached stay as they are.
void AssetStore::RegisterLoader(const std::string& kind, Loader loader) { loaders_[kind] = std::move(loader); }

namespace {

// Expects a normalised path, where ".." can remain only at the front: "a/../../b" becomes "../b"
// and is refused, "a/../b" becomes "b" and passes. The empty test must come first, as begin() of
// an empty path cannot be dereferenced.
bool Escapes(const std::filesystem::path& relative) {
  return relative.empty() || relative.is_absolute() || relative.has_root_name() || *relative.begin() == "..";
}

}  // namespace

std::filesystem::path AssetStore::Resolve(const std::string& path, std::string& error) const {
  std::filesystem::path relative = std::filesystem::path(path).lexically_normal();
  if (path.empty() || Escapes(relative)) {
    error = "asset path \"" + path + "\" leaves the content folder (paths are relative to it, without \"..\" above it)";
    return {};
  }
  // A link inside the folder may still point out of it: where the path really lands counts.
  std::error_code ec;
  // Follows links in the part of the path that exists, so a missing file gets through here and is
  // reported by Locate.
  std::filesystem::path real = std::filesystem::weakly_canonical(root_ / relative, ec);
  if (ec) {
    error = "asset path \"" + path + "\" cannot be followed: " + ec.message();
    return {};
  }
  if (real != realRoot_ && Escapes(real.lexically_relative(realRoot_))) {
    error = "asset path \"" + path + "\" leads out of the content folder through a link";
    return {};
  }
  return root_ / relative;
}

std::filesystem::path AssetStore::Locate(const std::string& path, std::string& error) const {
  std::filesystem::path file = Resolve(path, error);
  std::error_code ec;
  if (!file.empty() && !std::filesystem::is_regular_file(file, ec)) {
    error = "missing file \"" + path + "\"" + (ec ? " (" + ec.message() + ")" : "");
    return {};
  }
  return file;
}

std::vector<std::shared_ptr<Platform::Asset>> AssetStore::Loaded(const std::string& kind) const {
  std::vector<std::shared_ptr<Platform::Asset>> assets;
  for (const auto& [key, asset] : cache_)
    if (key.first == kind) assets.push_back(asset);
  return assets;
}

// A count of 1 means the cache is the sole owner. An asset held by another cached one goes in the
// same pass only if its holder comes earlier in key order.
void AssetStore::ReleaseUnused() {
  std::erase_if(cache_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

std::shared_ptr<Platform::Asset> AssetStore::Load(const std::string& kind, const std::string& path, std::string& error) {
  // Only paths that resolved once are cached, so a hit needs no look at the disk.
  std::string key = std::filesystem::path(path).lexically_normal().generic_string();
  if (auto cached = cache_.find({kind, key}); cached != cache_.end()) return cached->second;
  std::filesystem::path file = Locate(path, error);
  if (file.empty()) return nullptr;
  auto loader = loaders_.find(kind);
  if (loader == loaders_.end()) {
    error = "no loader is registered for " + kind + " assets";
    return nullptr;
  }
  std::string why;
  auto asset = loader->second(file, why);
  if (!asset) {
    error = "cannot load " + kind + " \"" + key + "\": " + why;
    return nullptr;
  }
  asset->path = key;
  // Only successes are stored, so a failed load is tried again on the next call.
  cache_[{kind, key}] = asset;
  return asset;
}

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  // Opened at the end, so tellg gives the size; a failed open gives 0.
  std::vector<uint8_t> bytes(in ? size_t(std::max<std::streamoff>(in.tellg(), 0)) : 0);
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  // After a short read only the bytes that arrived are kept: 60 of an expected 100 leave 60.
  bytes.resize(in ? bytes.size() : size_t(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

}  // namespace Engine
