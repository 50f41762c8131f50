// The runtime log: info, warnings and errors go to stderr and into dumps and tests.
#pragma once

#include <sstream>
#include <string>
#include <string_view>

namespace Platform {

enum class LogLevel { Info, Warning, Error };

// Joins any streamable values into one string: Concat("health ", 3) == "health 3".
template <class... Args>
std::string Concat(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

namespace Log {
void Write(LogLevel level, std::string_view message);

template <class... Args>
void Info(const Args&... args) { Write(LogLevel::Info, Concat(args...)); }
template <class... Args>
void Warning(const Args&... args) { Write(LogLevel::Warning, Concat(args...)); }
template <class... Args>
void Error(const Args&... args) { Write(LogLevel::Error, Concat(args...)); }
}  // namespace Log

}  // namespace Platform
