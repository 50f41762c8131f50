// gm_propgen OUT_DIR: writes every prop and hand model of the game as glTF into OUT_DIR
// (the content folder's models/). A prop with several parts is also written one file per
// part, each with its origin at the part's pivot, so a template can move its door leaf,
// drawer or lid on its own.
#include <cstdio>
#include <filesystem>
#include <string>

#include "GltfWriter.h"
#include "Props.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
    return 2;
  }
  std::string out = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "%s: cannot create the folder: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }
  int failed = 0;
  auto write = [&](const PropGen::Model& m, const std::vector<int>& parts, bool atOrigin, const std::string& name) {
    std::string file = out + "/" + name + ".gltf";
    if (!PropGen::WriteGltf(m, parts, atOrigin, file)) std::fprintf(stderr, "%s: cannot write it\n", file.c_str()), ++failed;
  };
  auto models = PropGen::Props();
  for (auto& hand : PropGen::Hands()) models.push_back(std::move(hand));
  for (const auto& m : models) {
    std::vector<int> all;
    for (size_t i = 0; i < m.Parts().size(); ++i) all.push_back(int(i));
    write(m, all, false, m.Name());
    if (m.Parts().size() > 1 && !m.Name().starts_with("hand_"))
      for (int p : all) write(m, {p}, true, m.Name() + "_" + m.Parts()[size_t(p)].name);
  }
  return failed ? 1 : 0;
}
