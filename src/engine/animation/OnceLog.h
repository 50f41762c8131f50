// Warnings about a faulty clip or name, logged the first time only: a script that calls
// with a wrong name every frame must not flood the log.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace Engine {

class OnceLog {
 public:
  void Warn(const std::string& message) {
    if (std::find(said_.begin(), said_.end(), message) != said_.end()) return;
    said_.push_back(message);
    Platform::Log::Warning(message);
  }

 private:
  std::vector<std::string> said_;
};

}  // namespace Engine
