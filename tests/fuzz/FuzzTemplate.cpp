// Templates: any bytes as a template file, placed by a level.
#include <nlohmann/json.hpp>

#include "FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = FuzzKit::WriteInput("prefabs", "json", data, size);
  FuzzKit::LoadAndRun(nlohmann::json{{"objects", {{{"template", path}}, {{"template", path}, {"name", "Again"}}}}}.dump());
  return 0;
}
