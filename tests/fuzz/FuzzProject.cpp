// Project files: any bytes read as the project file, the game's actions declared so that
// bindings of them get through to their keys.
#include "FuzzKit.h"
#include "GameTypes.h"
#include "engine/content/JsonNode.h"
#include "engine/content/Project.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RegisterGameTypes();
  std::string path = FuzzKit::WriteInput("fuzz", "json", data, size);
  try {
    Engine::ReadProject(FuzzKit::FileOf(path), path);
  } catch (const Engine::LevelError&) {
    // a refusal with its message is the right answer
  }
  return 0;
}
