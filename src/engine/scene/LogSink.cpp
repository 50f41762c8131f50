/*
 * Keeps log lines in memory under one mutex, with level and frame, and copies them to stderr while
 * echo is on. Each reader holds its own cursor, so several can follow the log independently.
 */
#include "engine/scene/LogSink.h"

#include <cstdio>
#include <mutex>

#include "platform/Scene.h"

namespace Engine::LogSink {
namespace {
std::mutex mutex;
std::vector<Entry> entries;
bool echo = true;
}  // namespace

std::vector<Entry> Since(size_t& cursor) {
  std::lock_guard lock(mutex);
  // A cursor beyond the end gives an empty result and is then brought back to the end.
  std::vector<Entry> out(entries.begin() + std::min(cursor, entries.size()), entries.end());
  cursor = entries.size();
  return out;
}

void SetEcho(bool on) { echo = on; }

const char* LevelName(Platform::LogLevel level) {
  switch (level) {
    case Platform::LogLevel::Info: return "info";
    case Platform::LogLevel::Warning: return "warning";
    case Platform::LogLevel::Error: return "error";
  }
  return "info";
}

}  // namespace Engine::LogSink

namespace Platform::Log {

void Write(LogLevel level, std::string_view message) {
  using namespace Engine::LogSink;
  std::lock_guard lock(mutex);
  entries.push_back({level, std::string(message), Time::FrameCount()});
  // A string_view need not end in a zero byte, so its length is passed along.
  if (echo) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
}

}  // namespace Platform::Log
