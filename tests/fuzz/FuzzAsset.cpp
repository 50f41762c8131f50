// Asset files named by a level's field: animation clips, animator controllers, materials,
// glTF models, pictures, sprites, sound clips and subtitle tables. FUZZ_ASSET picks which, at build time.
#include "FuzzKit.h"

namespace {

struct Target {
  const char* folder;
  const char* extension;
  const char* kind;
  const char* field;
  bool list;
};

constexpr Target kTargets[] = {
    {"clips", "json", "Animation", "clips", true},
    {"controllers", "json", "Animator", "controller", false},
    {"materials", "material.json", "MeshRenderer", "materials", true},
    {"models", "gltf", "MeshFilter", "mesh", false},
    {"models", "glb", "MeshFilter", "mesh", false},
    {"ui", "png", "Image", "sprite", false},
    {"ui", "sprite", "Image", "sprite", false},
    {"sounds", "wav", "AudioSource", "clip", false},
    {"sounds", "ogg", "AudioSource", "clip", false},
    {"subtitles", "json", "Subtitles", "table", false},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Target& t = kTargets[FUZZ_ASSET];
  std::string path = FuzzKit::WriteInput(t.folder, t.extension, data, size);
  FuzzKit::LoadAndRun(FuzzKit::LevelNaming(t.kind, t.field, path, t.list));
  return 0;
}
