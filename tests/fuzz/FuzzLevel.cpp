// Level files: any bytes, loaded as a level and run for a few frames.
#include "FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzKit::LoadAndRun(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
