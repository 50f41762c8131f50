/*
 * Stores a baked mesh as a fixed header followed by its raw bytes, and reads it back only if the
 * header vouches for it. The caller hashes the bake's inputs with NavMeshKey, gets a path from
 * NavMeshCacheFile, then tries ReadNavMeshCache; after baking it passes the same key to
 * WriteNavMeshCache. One FNV hash serves both the key and the checksum.
 */
#include "engine/navigation/NavMeshCache.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/navigation/NavMeshBuilder.h"

namespace Engine {

namespace {

constexpr char Magic[8] = {'G', 'M', 'N', 'A', 'V', 'M', 'S', '1'};

// Written and read as raw memory, so field order and sizes are the file format: four 8-byte
// fields, 32 bytes.
struct Header {
  char magic[8];
  uint64_t key;
  uint64_t size;
  uint64_t checksum;  // of the mesh bytes, so a torn or damaged file is not trusted
};

// FNV-1a, 64 bits: stable across runs and machines, unlike std::hash.
class Fnv {
 public:
  void Add(const void* bytes, size_t n) {
    auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < n; ++i) value_ = (value_ ^ p[i]) * 1099511628211ull;
  }
  uint64_t Value() const { return value_; }

 private:
  uint64_t value_ = 14695981039346656037ull;
};

uint64_t Checksum(const std::vector<unsigned char>& data) {
  Fnv h;
  h.Add(data.data(), data.size());
  return h.Value();
}

// "Level 1" becomes "Level_1.navmesh". "Level-1" maps to the same file, where the key tells their
// meshes apart.
std::string FileNameFor(const std::string& levelName) {
  std::string name;
  for (char c : levelName) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return (name.empty() ? std::string("level") : name) + ".navmesh";
}

}  // namespace

uint64_t NavMeshKey(const std::vector<float>& vertices, const std::vector<int>& triangles,
                    const Platform::NavMeshSettings& s) {
  Fnv h;
  h.Add(Magic, sizeof Magic);
  // Raising the version changes every key, so older files read as Stale.
  h.Add(&NavMeshBakeVersion, sizeof NavMeshBakeVersion);
  const float settings[] = {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize};
  h.Add(settings, sizeof settings);
  h.Add(vertices.data(), vertices.size() * sizeof(float));
  h.Add(triangles.data(), triangles.size() * sizeof(int));
  return h.Value();
}

std::filesystem::path NavMeshCacheFile(const std::string& levelName) {
  std::filesystem::path root;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) root = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home) root = std::filesystem::path(home) / ".cache";
  else return {};
  return root / "gravemoor" / "navmesh" / FileNameFor(levelName);
}

CacheRead ReadNavMeshCache(const std::filesystem::path& file, uint64_t key, std::vector<unsigned char>& data) {
  data.clear();
  std::ifstream in(file, std::ios::binary);
  if (!in) return CacheRead::Missing;
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || std::memcmp(h.magic, Magic, sizeof Magic) != 0)
    return CacheRead::Corrupt;
  // Checked before the body is read, so an outdated mesh costs only a header read.
  if (h.key != key) return CacheRead::Stale;
  data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A truncated body fails the size test, and changed bytes of the right length fail the checksum.
  if (data.size() != h.size || Checksum(data) != h.checksum) {
    data.clear();
    return CacheRead::Corrupt;
  }
  return CacheRead::Hit;
}

bool WriteNavMeshCache(const std::filesystem::path& file, uint64_t key, const std::vector<unsigned char>& data,
                       std::string& error) {
  std::error_code ec;
  // A failure here isn't tested: without the directory the stream below cannot open, and that is
  // reported.
  std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path temporary = file;
  // The temporary sits beside the target, so the rename stays within one directory.
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    Header h{};
    std::memcpy(h.magic, Magic, sizeof Magic);
    h.key = key;
    h.size = data.size();
    h.checksum = Checksum(data);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    out.flush();
    if (!out) {
      error = "cannot write " + temporary.string();
      return false;
    }
  }
  // Runs after the block above has closed the stream; until then the old file stays untouched.
  std::filesystem::rename(temporary, file, ec);
  if (ec) error = "cannot replace " + file.string() + ": " + ec.message();
  return !ec;
}

}  // namespace Engine
