// Loads assets (sound clips, animation clips, controllers, templates, sprites, fonts...) by
// path relative to the content root, each once; a path may not leave the root. Engine
// systems register a loader for each asset kind they own, when they are created: a level
// loading in the background checks paths and kinds from its own thread, while loaders
// themselves only ever run on the main thread.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Reflection.h"

namespace Engine {

class AssetStore {
 public:
  // Reads the file at `file` (absolute); on failure returns nullptr and says why in `error`.
  using Loader = std::function<std::shared_ptr<Platform::Asset>(const std::filesystem::path& file,
                                                                std::string& error)>;

  explicit AssetStore(std::filesystem::path contentRoot);

  const std::filesystem::path& Root() const { return root_; }
  void RegisterLoader(const std::string& kind, Loader loader);
  bool HasLoader(const std::string& kind) const { return loaders_.count(kind) != 0; }

  // The asset of a kind at a content path, loaded on first use; nullptr with `error` set
  // when the path leaves the root, the file is missing or the loader refuses it.
  std::shared_ptr<Platform::Asset> Load(const std::string& kind, const std::string& path, std::string& error);
  template <class T>
  std::shared_ptr<T> Load(const std::string& path, std::string& error) {
    return std::dynamic_pointer_cast<T>(Load(T::AssetKind, path, error));
  }

  // Every asset of a kind loaded so far.
  std::vector<std::shared_ptr<Platform::Asset>> Loaded(const std::string& kind) const;

  // Forgets the loaded assets nothing else holds any more: a later Load reads their files
  // again. Main thread only, between levels.
  void ReleaseUnused();

  // The absolute file of a content path, or empty with `error` set if it leaves the root,
  // also through a link.
  std::filesystem::path Resolve(const std::string& path, std::string& error) const;
  // The same for a file that must exist.
  std::filesystem::path Locate(const std::string& path, std::string& error) const;

 private:
  std::filesystem::path root_;
  std::filesystem::path realRoot_;  // the root with its links followed
  std::map<std::string, Loader> loaders_;
  std::map<std::pair<std::string, std::string>, std::shared_ptr<Platform::Asset>> cache_;
};

// The whole of a file in one read (empty if it cannot be read).
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& file);

}  // namespace Engine
