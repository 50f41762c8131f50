// Where log lines go besides stderr: kept for dumps and tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace Engine::LogSink {

struct Entry {
  Platform::LogLevel level;
  std::string message;
  int64_t frame;
};

// Every line since `cursor`, which moves past them.
std::vector<Entry> Since(size_t& cursor);
// Turns the stderr copy off and on (quiet tests).
void SetEcho(bool echo);
const char* LevelName(Platform::LogLevel level);

}  // namespace Engine::LogSink
