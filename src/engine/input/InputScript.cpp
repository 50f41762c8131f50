#include "engine/input/InputScript.h"

#include <cmath>
#include <initializer_list>

#include "engine/prefs/JsonFile.h"
#include "platform/Log.h"

namespace Engine {

using json = nlohmann::json;
using Platform::Vector2;
using Type = InputEvent::Type;

namespace {

struct EventKind {
  const char* name;
  Type type;
  std::initializer_list<const char*> fields;  // besides "frame", "time" and "event"
};

const EventKind kKinds[] = {
    {"keyDown", Type::KeyDown, {"key"}},
    {"keyUp", Type::KeyUp, {"key"}},
    {"mouseDown", Type::MouseDown, {"button", "position"}},
    {"mouseUp", Type::MouseUp, {"button", "position"}},
    {"mouseMove", Type::MouseMove, {"position", "delta"}},
    {"touchDown", Type::TouchDown, {"finger", "position"}},
    {"touchMove", Type::TouchMove, {"finger", "position"}},
    {"touchUp", Type::TouchUp, {"finger", "position"}},
    {"touchCancel", Type::TouchCancel, {"finger", "position"}},
    {"deviceAxis", Type::DeviceAxis, {"axis", "value"}},
};

std::string KindList() {
  std::string out;
  for (auto& k : kKinds) out += std::string(out.empty() ? "" : ", ") + '"' + k.name + '"';
  return out;
}

// Reads one script, stopping at the first fault, which it words as "label: path: what".
class Reader {
 public:
  Reader(const std::string& label, std::string& error) : label_(label), error_(error) {}

  bool Fail(const std::string& path, const std::string& what) {
    error_ = label_ + ": " + path + ": " + what;
    return false;
  }

  bool Script(const json& root, std::vector<InputScript::Entry>& out) {
    if (!root.is_object()) return Fail("(top)", "expected an object with an \"events\" list");
    for (auto& [key, value] : root.items())
      if (key != "events") return Fail(key, "unknown key (a script has only \"events\")");
    auto events = root.find("events");
    if (events == root.end()) return Fail("(top)", "missing \"events\"");
    if (!events->is_array()) return Fail("events", "expected a list of events");
    for (size_t i = 0; i < events->size(); ++i) {
      InputScript::Entry entry;
      if (!Event((*events)[i], "events[" + std::to_string(i) + "]", entry)) return false;
      out.push_back(entry);
    }
    return Ordered(out);
  }

 private:
  bool Event(const json& e, const std::string& path, InputScript::Entry& out) {
    if (!e.is_object()) return Fail(path, "expected an object");
    const EventKind* kind = nullptr;
    if (!Kind(e, path, kind) || !KnownFields(e, path, *kind) || !When(e, path, out)) return false;
    out.event.type = kind->type;
    switch (kind->type) {
      case Type::KeyDown:
      case Type::KeyUp: return KeyField(e, path, out.event);
      case Type::MouseDown:
      case Type::MouseUp: return MouseButton(e, path, out);
      case Type::MouseMove: return MouseMove(e, path, out);
      case Type::DeviceAxis: return Stick(e, path, out.event);
      default: return Finger(e, path, out.event);
    }
  }

  bool Kind(const json& e, const std::string& path, const EventKind*& out) {
    auto it = e.find("event");
    if (it == e.end() || !it->is_string()) return Fail(path + ".event", "expected one of " + KindList());
    for (auto& k : kKinds)
      if (*it == k.name) out = &k;
    return out || Fail(path + ".event", "unknown event \"" + it->get<std::string>() + "\" (one of " + KindList() + ")");
  }

  bool KnownFields(const json& e, const std::string& path, const EventKind& kind) {
    for (auto& [key, value] : e.items()) {
      if (key == "frame" || key == "time" || key == "event") continue;
      bool known = false;
      for (const char* f : kind.fields) known |= key == f;
      if (!known) return Fail(path + "." + key, std::string("unknown field for a \"") + kind.name + "\" event");
    }
    return true;
  }

  bool When(const json& e, const std::string& path, InputScript::Entry& out) {
    auto frame = e.find("frame"), time = e.find("time");
    if ((frame == e.end()) == (time == e.end())) return Fail(path, "give exactly one of \"frame\" and \"time\"");
    if (frame != e.end()) {
      if (!frame->is_number_integer() || frame->get<int64_t>() < 1)
        return Fail(path + ".frame", "expected a whole frame number, 1 or more");
      out.frame = frame->get<int64_t>();
      return true;
    }
    if (!time->is_number() || !(time->get<double>() >= 0) || !std::isfinite(time->get<double>()))
      return Fail(path + ".time", "expected a number of seconds, 0 or more");
    out.time = time->get<double>();
    return true;
  }

  bool Number(const json& e, const std::string& path, const char* field, double lo, double hi, double& out) {
    auto it = e.find(field);
    std::string where = path + "." + field;
    if (it == e.end()) return Fail(where, "missing");
    if (!it->is_number() || !(it->get<double>() >= lo && it->get<double>() <= hi))
      return Fail(where, Platform::Concat("expected a number from ", lo, " to ", hi));
    out = it->get<double>();
    return true;
  }

  bool Integer(const json& e, const std::string& path, const char* field, int lo, int hi, int& out) {
    auto it = e.find(field);
    std::string where = path + "." + field;
    if (it == e.end()) return Fail(where, "missing");
    if (!it->is_number_integer() || it->get<int64_t>() < lo || it->get<int64_t>() > hi)
      return Fail(where, Platform::Concat("expected a whole number from ", lo, " to ", hi));
    out = int(it->get<int64_t>());
    return true;
  }

  bool Point(const json& e, const std::string& path, const char* field, Vector2& out) {
    const json& v = e.at(field);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      return Fail(path + "." + field, "expected [x, y] in pixels");
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
  }

  bool KeyField(const json& e, const std::string& path, InputEvent& out) {
    auto it = e.find("key");
    const int* key = it != e.end() && it->is_string() ? Describe(Platform::KeyCode::None).ValueOf(it->get<std::string>()) : nullptr;
    if (!key || *key == int(Platform::KeyCode::None))
      return Fail(path + ".key", "expected a key name like \"A\", \"Alpha1\", \"Space\", \"LeftShift\", \"F1\"");
    out.key = Platform::KeyCode(*key);
    return true;
  }

  bool MouseButton(const json& e, const std::string& path, InputScript::Entry& out) {
    if (!Integer(e, path, "button", 0, InputState::kMouseButtons - 1, out.event.button)) return false;
    if (!e.contains("position")) return true;
    out.pointer = InputScript::Pointer::To;
    return Point(e, path, "position", out.event.position);
  }

  bool MouseMove(const json& e, const std::string& path, InputScript::Entry& out) {
    bool to = e.contains("position"), by = e.contains("delta");
    if (!to && !by) return Fail(path, "a \"mouseMove\" needs \"position\", \"delta\" or both");
    out.pointer = to && by ? InputScript::Pointer::ToAndBy : to ? InputScript::Pointer::To : InputScript::Pointer::By;
    return (!to || Point(e, path, "position", out.event.position)) && (!by || Point(e, path, "delta", out.event.delta));
  }

  bool Finger(const json& e, const std::string& path, InputEvent& out) {
    if (!Integer(e, path, "finger", 0, 1000, out.finger)) return false;
    if (!e.contains("position")) return Fail(path + ".position", "missing");
    return Point(e, path, "position", out.position);
  }

  bool Stick(const json& e, const std::string& path, InputEvent& out) {
    auto it = e.find("axis");
    DeviceAxisName name{};
    bool ok = it != e.end() && it->is_string() && ParseDeviceAxis(it->get<std::string>(), name) &&
              name.source == DeviceAxisName::Source::Stick;
    if (!ok)
      return Fail(path + ".axis", "expected one of \"left stick x\", \"left stick y\", \"right stick x\", \"right stick y\"");
    out.stick = name.stick;
    double value = 0;
    if (!Number(e, path, "value", -1, 1, value)) return false;
    out.value = float(value);
    return true;
  }

  // Frame events must not go back in frames, nor time events in time.
  bool Ordered(const std::vector<InputScript::Entry>& entries) {
    const InputScript::Entry *lastFrame = nullptr, *lastTime = nullptr;
    for (size_t i = 0; i < entries.size(); ++i) {
      auto& e = entries[i];
      auto*& last = e.frame ? lastFrame : lastTime;
      if (last && (e.frame ? *e.frame < *last->frame : e.time < last->time))
        return Fail(Platform::Concat("events[", i, "].", e.frame ? "frame" : "time"),
                    "goes back before the event listed before it; list events in the order they happen");
      last = &e;
    }
    return true;
  }

  const std::string& label_;
  std::string& error_;
};

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& label, std::string& error) {
  auto root = ParseJson(std::string(text), error);
  if (!root) {
    error = label + ": " + error;
    return std::nullopt;
  }
  InputScript script;
  if (!Reader(label, error).Script(*root, script.entries_)) return std::nullopt;
  for (size_t i = 0; i < script.entries_.size(); ++i)
    (script.entries_[i].frame ? script.byFrame_ : script.byTime_).push_back(i);
  return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
  auto text = ReadTextFile(file);
  if (!text) {
    error = file.string() + ": cannot read the input script";
    return std::nullopt;
  }
  return Parse(*text, file.string(), error);
}

bool InputScript::Due(const std::vector<size_t>& order, size_t cursor, int64_t frame, double clock) const {
  if (cursor >= order.size()) return false;
  const Entry& e = entries_[order[cursor]];
  constexpr double kClockTolerance = 1e-6;  // 1/60 summed 60 times is not exactly 1
  return e.frame ? *e.frame <= frame : e.time <= clock + kClockTolerance;
}

void InputScript::Feed(int64_t frame, double clock, InputState& state) {
  for (;;) {
    bool f = Due(byFrame_, nextFrame_, frame, clock), t = Due(byTime_, nextTime_, frame, clock);
    if (!f && !t) return;
    bool takeFrame = f && (!t || byFrame_[nextFrame_] < byTime_[nextTime_]);
    Play(entries_[takeFrame ? byFrame_[nextFrame_++] : byTime_[nextTime_++]], state);
  }
}

void InputScript::Play(const Entry& entry, InputState& state) {
  if (entry.pointer == Pointer::None) return state.Push(entry.event);
  Vector2 from = pointer_.value_or(state.MousePosition());
  InputEvent move = entry.event;
  move.type = Type::MouseMove;
  if (entry.pointer == Pointer::To) move.delta = move.position - from;
  // Relative motion moves the pointer unless the cursor is locked, as a real mouse does.
  if (entry.pointer == Pointer::By)
    move.position = state.lockMode == Platform::CursorLockMode::Locked ? from : from + move.delta;
  pointer_ = move.position;
  state.Push(move);
  if (entry.event.type != Type::MouseMove) state.Push(entry.event);
}

bool InputScript::Finished() const { return nextFrame_ >= byFrame_.size() && nextTime_ >= byTime_.size(); }

}  // namespace Engine
