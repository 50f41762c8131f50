// gm_texturegen OUT_DIR [SEED]: paints every material tile of the game (albedo, normal and
// roughness PNGs) into OUT_DIR. The same seed always gives the same files.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Recipes.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s OUT_DIR [SEED]\n", argv[0]);
    return 2;
  }
  std::string out = argv[1];
  uint32_t seed = argc == 3 ? uint32_t(std::strtoul(argv[2], nullptr, 10)) : 1977;
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "%s: cannot create the folder: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }
  const auto& recipes = TextureGen::Recipes();
  // Ints, not bools: vector<bool> packs its elements into shared bits, so the threads' writes
  // would race.
  std::vector<int> ok(recipes.size(), 0);
  std::vector<std::thread> workers;
  for (size_t i = 0; i < recipes.size(); ++i)
    workers.emplace_back([&, i] {
      // A worker paints its own surface and writes its own slot of ok, so no lock is needed.
      const auto& r = recipes[i];
      TextureGen::Surface surface(r.size);
      r.paint(surface, seed + uint32_t(i) * 7919u);
      // A larger tile spreads the same relief over more pixels, which flattens the slope per
      // pixel; the factor makes up for it: 8 at 512, 4 at 256.
      ok[i] = surface.WriteMaps(out, r.name, r.normalStrength * float(r.size) / 64.0f);
    });
  // Joined before ok is read, since the workers write to it.
  for (auto& w : workers) w.join();
  int failed = 0;
  for (size_t i = 0; i < recipes.size(); ++i)
    if (!ok[i]) std::fprintf(stderr, "%s/%s: cannot write the maps\n", out.c_str(), recipes[i].name.c_str()), ++failed;
  return failed ? 1 : 0;
}
