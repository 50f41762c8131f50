// A JSON script of timed input events (keys, mouse buttons, mouse motion, touches, stick
// axes, controller buttons) played into the input state by frame number or by unscaled time. It drives headless
// runs (--input) and tests exactly as a player's devices would. The format is documented in
// docs/automation.md, "Input scripts".
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/input/InputState.h"

namespace Engine {

// The script's name of an event kind ("keyDown", "touchMove"...).
const char* EventName(InputEvent::Type type);

class InputScript {
 public:
  // Reads and checks a whole script; nullopt with `error` naming the file and JSON path.
  static std::optional<InputScript> Load(const std::filesystem::path& file, std::string& error);
  // The same from text; `label` stands for the file in errors.
  static std::optional<InputScript> Parse(std::string_view json, const std::string& label, std::string& error);

  // Pushes every event due by this frame (the first frame is 1) or this unscaled clock, in
  // the order the script lists them.
  void Feed(int64_t frame, double clock, InputState& state);
  bool Finished() const;

  // How a mouse event's pointer position is worked out when it is played.
  enum class Pointer { None, To, By, ToAndBy };
  struct Entry {
    std::optional<int64_t> frame;  // else time
    double time = 0;
    InputEvent event;
    Pointer pointer = Pointer::None;
  };

 private:
  static std::optional<InputScript> Build(const std::function<nlohmann::json()>& read, const std::string& label,
                                          std::string& error);
  void Play(const Entry& entry, InputState& state);
  bool Due(const std::vector<size_t>& order, size_t cursor, int64_t frame, double clock) const;

  std::vector<Entry> entries_;
  std::vector<size_t> byFrame_, byTime_;  // indices into entries_, each list in play order
  size_t nextFrame_ = 0, nextTime_ = 0;
  std::optional<Platform::Vector2> pointer_;  // where this script last put the mouse
};

}  // namespace Engine
