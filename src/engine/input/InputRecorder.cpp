#include "engine/input/InputRecorder.h"

#include <cstring>
#include <fstream>

#include "engine/input/InputScript.h"

namespace Engine {

namespace {

using Type = InputEvent::Type;

nlohmann::json Point(Platform::Vector2 p) { return {p.x, p.y}; }

// The fields of one event as the script format writes them; false for an event no script
// could hold (a key or button the game does not know), which the game ignored as well.
bool Fields(const InputEvent& e, nlohmann::json& out) {
  switch (e.type) {
    case Type::KeyDown:
    case Type::KeyUp: {
      const std::string* name = Describe(e.key).NameOf(int(e.key));
      if (!name || e.key == Platform::KeyCode::None) return false;
      out["key"] = *name;
      return true;
    }
    case Type::MouseDown:
    case Type::MouseUp:
      out["button"] = e.button;
      return e.button >= 0 && e.button < InputState::kMouseButtons;
    case Type::MouseMove:
      // Both, so the replay puts the pointer and the motion exactly where they were.
      out["position"] = Point(e.position);
      out["delta"] = Point(e.delta);
      return true;
    case Type::DeviceAxis:
      out["axis"] = StickName(e.stick);
      out["value"] = e.value;
      return e.stick < StickAxis::Count;
    case Type::PadDown:
    case Type::PadUp:
      out["pad"] = PadButtonName(e.pad);
      return e.pad < PadButton::Count;
    default:
      out["finger"] = e.finger;
      out["position"] = Point(e.position);
      return e.finger >= 0 && e.finger <= 1000;
  }
}

}  // namespace

void InputRecorder::Capture(int64_t frame, const std::vector<InputEvent>& events) {
  for (const InputEvent& e : events) {
    nlohmann::json entry = {{"frame", frame}, {"event", EventName(e.type)}};
    if (Fields(e, entry)) events_.push_back(std::move(entry));
  }
}

bool InputRecorder::Write(std::string& error) const {
  std::ofstream out(file_, std::ios::binary | std::ios::trunc);
  std::string text = "{\"events\": [\n";
  for (size_t i = 0; i < events_.size(); ++i) text += "  " + events_[i].dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + (i + 1 < events_.size() ? ",\n" : "\n");
  text += "]}\n";
  out << text;
  out.close();
  if (out) return true;
  error = file_.string() + ": cannot write the input recording: " + std::strerror(errno);
  return false;
}

}  // namespace Engine
