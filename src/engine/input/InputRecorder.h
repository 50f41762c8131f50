// Records the input events the game receives, frame by frame, and writes them as an input
// script: a session played in the window (--record) replays headless with --input, frame
// for frame, as a test or a bug report.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/InputState.h"

namespace Engine {

class InputRecorder {
 public:
  explicit InputRecorder(std::filesystem::path file) : file_(std::move(file)) {}

  const std::filesystem::path& File() const { return file_; }
  // Notes the events applied at the start of this frame.
  void Capture(int64_t frame, const std::vector<InputEvent>& events);
  // Writes the script; false with `error` naming the file when it cannot.
  bool Write(std::string& error) const;

 private:
  std::filesystem::path file_;
  nlohmann::json events_ = nlohmann::json::array();
};

}  // namespace Engine
