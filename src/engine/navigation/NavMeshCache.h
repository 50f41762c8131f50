// Baked navigation meshes kept between runs in the user's cache directory
// ($XDG_CACHE_HOME/gravemoor, else ~/.cache/gravemoor), one file per level, valid only for
// the geometry and settings it was baked from.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Navigation.h"

namespace Engine {

// A hash of everything a bake depends on.
uint64_t NavMeshKey(const std::vector<float>& vertices, const std::vector<int>& triangles,
                    const Platform::NavMeshSettings& settings);

// The cache file of a level ("" when there is no usable home or cache directory).
std::filesystem::path NavMeshCacheFile(const std::string& levelName);

enum class CacheRead { Hit, Missing, Stale, Corrupt };
// Reads the mesh stored under `key`; anything but Hit leaves `data` empty.
CacheRead ReadNavMeshCache(const std::filesystem::path& file, uint64_t key, std::vector<unsigned char>& data);
// Replaces the file atomically; false with `error` when it cannot be written.
bool WriteNavMeshCache(const std::filesystem::path& file, uint64_t key, const std::vector<unsigned char>& data,
                       std::string& error);

}  // namespace Engine
