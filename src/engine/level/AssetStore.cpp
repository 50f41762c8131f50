/*
 * Turns content-relative path strings into files and loaded assets. Load runs Locate, which runs
 * Resolve, then looks in the cache, and calls the kind's registered loader only on a miss.
 * Failures come back as an empty path or null, with the reason in `error`.
 */
#include "engine/level/AssetStore.h"

namespace Engine {

AssetStore::AssetStore(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

void AssetStore::RegisterLoader(const std::string& kind, Loader loader) { loaders_[kind] = std::move(loader); }

std::filesystem::path AssetStore::Resolve(const std::string& path, std::string& error) const {
  // Normalizing first lets inner ".." cancel out: "a/../b" becomes "b" and passes, while
  // "a/../../b" becomes "../b" and is refused.
  std::filesystem::path relative = std::filesystem::path(path).lexically_normal();
  bool escapes = path.empty() || relative.is_absolute() || relative.has_root_name() ||
                 (!relative.empty() && *relative.begin() == "..");
  if (escapes) {
    error = "asset path \"" + path + "\" leaves the content folder (paths are relative to it, without \"..\" above it)";
    return {};
  }
  return root_ / relative;
}

std::filesystem::path AssetStore::Locate(const std::string& path, std::string& error) const {
  std::filesystem::path file = Resolve(path, error);
  if (!file.empty() && !std::filesystem::is_regular_file(file)) {
    error = "missing file \"" + path + "\"";
    return {};
  }
  return file;
}

std::shared_ptr<Platform::Asset> AssetStore::Load(const std::string& kind, const std::string& path, std::string& error) {
  std::filesystem::path file = Locate(path, error);
  if (file.empty()) return nullptr;
  // The key comes from the normalized file, so "a/../b" and "b" share one cache entry per kind.
  std::string key = file.lexically_relative(root_).generic_string();
  if (auto cached = cache_.find({kind, key}); cached != cache_.end()) return cached->second;
  auto loader = loaders_.find(kind);
  if (loader == loaders_.end()) {
    error = "no loader is registered for " + kind + " assets";
    return nullptr;
  }
  std::string why;
  auto asset = loader->second(file, why);
  // A failed load is not cached, so the next request runs the loader again.
  if (!asset) {
    error = "cannot load " + kind + " \"" + key + "\": " + why;
    return nullptr;
  }
  asset->path = key;
  cache_[{kind, key}] = asset;
  return asset;
}

}  // namespace Engine
