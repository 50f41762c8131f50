// Project files: any bytes read as the project file.
#include "FuzzKit.h"
#include "engine/content/JsonNode.h"
#include "engine/content/Project.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = FuzzKit::WriteInput("fuzz", "json", data, size);
  try {
    Engine::ReadProject(FuzzKit::FileOf(path), path);
  } catch (const Engine::LevelError&) {
    // a refusal with its message is the right answer
  }
  return 0;
}
