/*
 * Parses a JSON list of timed input events into checked entries, then replays them into an
 * InputState. Build runs the parse, hands a LevelError back as text, and splits the entries into
 * one index list for frame-timed events and one for clock-timed events. Both lists must be in
 * ascending order, which CheckOrder enforces, because Feed looks only at the head of each. Feed
 * merges the due heads back into script order, and Play works out the mouse position and delta
 * just before pushing.
 */
#include "engine/input/InputScript.h"

#include <initializer_list>
#include <limits>

#include "engine/content/JsonNode.h"
#include "platform/Log.h"

namespace Engine {

using Platform::Vector2;
using Type = InputEvent::Type;

namespace {

struct EventKind {
  const char* name;
  Type type;
  std::initializer_list<std::string_view> keys;
};

// Each row ties a script name to its type and to the keys its object may have. "frame" and "time"
// are both listed everywhere because When decides that exactly one is present.
const EventKind kKinds[] = {
    {"keyDown", Type::KeyDown, {"frame", "time", "event", "key"}},
    {"keyUp", Type::KeyUp, {"frame", "time", "event", "key"}},
    {"mouseDown", Type::MouseDown, {"frame", "time", "event", "button", "position"}},
    {"mouseUp", Type::MouseUp, {"frame", "time", "event", "button", "position"}},
    {"mouseMove", Type::MouseMove, {"frame", "time", "event", "position", "delta"}},
    {"touchDown", Type::TouchDown, {"frame", "time", "event", "finger", "position"}},
    {"touchMove", Type::TouchMove, {"frame", "time", "event", "finger", "position"}},
    {"touchUp", Type::TouchUp, {"frame", "time", "event", "finger", "position"}},
    {"touchCancel", Type::TouchCancel, {"frame", "time", "event", "finger", "position"}},
    {"deviceAxis", Type::DeviceAxis, {"frame", "time", "event", "axis", "value"}},
    {"padDown", Type::PadDown, {"frame", "time", "event", "pad"}},
    {"padUp", Type::PadUp, {"frame", "time", "event", "pad"}},
};

const EventKind& Kind(const JsonNode& node) {
  for (auto& k : kKinds)
    if (node.String() == k.name) return k;
  // The list of names is built only once the lookup has failed. Fail must not return here, since
  // nothing follows it to supply a result.
  std::string names;
  for (auto& k : kKinds) names += std::string(names.empty() ? "" : ", ") + '"' + k.name + '"';
  node.Fail("unknown event \"" + node.String() + "\" (one of " + names + ")");
}

int IntIn(const JsonNode& node, int lo, int hi) {
  int v = node.Int();
  if (v < lo || v > hi) node.Fail(Platform::Concat("expected a whole number from ", lo, " to ", hi));
  return v;
}

Vector2 Point(const JsonNode& node) {
  if (node.Size() != 2) node.Fail("expected [x, y] in pixels");
  return {node.At(0).Float(), node.At(1).Float()};
}

void When(const JsonNode& node, InputScript::Entry& out) {
  // Equal answers mean both keys are present or neither is, so one comparison rejects both
  // mistakes.
  if (node.Has("frame") == node.Has("time")) node.Fail("give exactly one of \"frame\" and \"time\"");
  if (node.Has("frame")) {
    // Frames count from 1, so 0 is refused. The upper limit is that of int, which IntIn reads,
    // although the entry stores 64 bits.
    out.frame = IntIn(node["frame"], 1, std::numeric_limits<int>::max());
    return;
  }
  out.time = node["time"].Float();
  if (out.time < 0) node["time"].Fail("expected a number of seconds, 0 or more");
}

void Key(const JsonNode& node, InputEvent& out) {
  const int* key = Describe(Platform::KeyCode::None).ValueOf(node.String());
  // None is refused even when it is spelled out as a name, because InputState ignores events for
  // it.
  if (!key || *key == int(Platform::KeyCode::None))
    node.Fail("unknown key \"" + node.String() + "\" (keys are named like \"A\", \"Alpha1\", \"Space\", \"LeftShift\", \"F1\")");
  out.key = Platform::KeyCode(*key);
}

void Pad(const JsonNode& node, InputEvent& out) {
  if (!ParsePadButton(node.String(), out.pad))
    node.Fail("unknown controller button \"" + node.String() +
              "\" (named like \"south\", \"west\", \"start\", \"left shoulder\", \"right trigger\")");
}

void Stick(const JsonNode& node, InputEvent& out) {
  DeviceAxisName name{};
  // ParseDeviceAxis also knows "mouse x" and "mouse y". A DeviceAxis event carries only a stick,
  // so those names have to be turned away here.
  if (!ParseDeviceAxis(node["axis"].String(), name) || name.source != DeviceAxisName::Source::Stick)
    node["axis"].Fail("expected one of \"left stick x\", \"left stick y\", \"right stick x\", \"right stick y\"");
  out.stick = name.stick;
  out.value = node["value"].Float();
  if (out.value < -1 || out.value > 1) node["value"].Fail("expected a number from -1 to 1");
}

// Where a mouse event leaves the pointer: moved to, moved by, or both.
InputScript::Pointer Mouse(const JsonNode& node, InputEvent& out) {
  bool to = node.Has("position"), by = node.Has("delta");
  if (to) out.position = Point(node["position"]);
  if (by) out.delta = Point(node["delta"]);
  // Presses and releases need a button but may omit the position. They then yield Pointer::None
  // and happen wherever the pointer already is.
  if (out.type != Type::MouseMove) out.button = IntIn(node["button"], 0, InputState::kMouseButtons - 1);
  else if (!to && !by) node.Fail("a \"mouseMove\" needs \"position\", \"delta\" or both");
  using P = InputScript::Pointer;
  return to && by ? P::ToAndBy : to ? P::To : by ? P::By : P::None;
}

InputScript::Entry Event(const JsonNode& node) {
  const EventKind& kind = Kind(node["event"]);
  node.ExpectKeys(kind.keys);
  InputScript::Entry entry;
  When(node, entry);
  entry.event.type = kind.type;
  switch (kind.type) {
    case Type::KeyDown:
    case Type::KeyUp: Key(node["key"], entry.event); break;
    case Type::MouseDown:
    case Type::MouseUp:
    case Type::MouseMove: entry.pointer = Mouse(node, entry.event); break;
    case Type::DeviceAxis: Stick(node, entry.event); break;
    case Type::PadDown:
    case Type::PadUp: Pad(node["pad"], entry.event); break;
    // The four touch kinds end up here, and each needs both a finger and a position. A new kind
    // without its own case would be read as a touch.
    default:
      entry.event.finger = IntIn(node["finger"], 0, 1000);
      entry.event.position = Point(node["position"]);
  }
  return entry;
}

// Frame events may not go back in frames, nor time events in time.
void CheckOrder(const JsonNode& events, const std::vector<InputScript::Entry>& entries) {
  const InputScript::Entry *lastFrame = nullptr, *lastTime = nullptr;
  for (size_t i = 0; i < entries.size(); ++i) {
    auto& e = entries[i];
    // Frame and time entries form two separate chains, each compared with its own predecessor.
    // Frame 5, time 0.2, frame 5 passes since equal values are allowed, while a frame 4 after them
    // fails.
    auto*& last = e.frame ? lastFrame : lastTime;
    if (last && (e.frame ? *e.frame < *last->frame : e.time < last->time))
      events.At(i)[e.frame ? "frame" : "time"].Fail(
          "goes back before the event listed before it; list events in the order they happen");
    last = &e;
  }
}

std::vector<InputScript::Entry> Entries(const nlohmann::json& document, const std::string& label) {
  JsonNode root(document, label);
  root.ExpectKeys({"events"});
  JsonNode events = root["events"];
  std::vector<InputScript::Entry> entries;
  events.ForEach([&](const JsonNode& node) { entries.push_back(Event(node)); });
  // This runs after every entry has been parsed, so a bad field anywhere is reported before a
  // wrong order.
  CheckOrder(events, entries);
  return entries;
}

}  // namespace

const char* EventName(Type type) {
  for (auto& k : kKinds)
    if (k.type == type) return k.name;
  return "";
}

std::optional<InputScript> InputScript::Build(const std::function<nlohmann::json()>& read, const std::string& label,
                                              std::string& error) {
  InputScript script;
  try {
    // The document is read inside the try block, so a LevelError from reading is reported the same
    // way as one from checking.
    script.entries_ = Entries(read(), label);
  } catch (const LevelError& e) {
    error = e.what();
    return std::nullopt;
  }
  // Indices are added in script order, so a smaller index always means listed earlier. Feed relies
  // on that to merge the two lists.
  for (size_t i = 0; i < script.entries_.size(); ++i)
    (script.entries_[i].frame ? script.byFrame_ : script.byTime_).push_back(i);
  return script;
}

std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& label, std::string& error) {
  return Build([&] { return ParseJsonText(std::string(text), label); }, label, error);
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
  return Build([&] { return ReadJsonFile(file, file.string()); }, file.string(), error);
}

// Checks just the entry at the cursor. The list is sorted, so if that one is not due, nothing
// behind it is.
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
    // With both heads due, the one listed first goes first. For entries 0 (frame 2), 1 (time 0.01)
    // and 2 (frame 2), a call at frame 2 and clock 0.033 plays 0, 1, 2.
    bool takeFrame = f && (!t || byFrame_[nextFrame_] < byTime_[nextTime_]);
    Play(entries_[takeFrame ? byFrame_[nextFrame_++] : byTime_[nextTime_++]], state);
  }
}

void InputScript::Play(const Entry& entry, InputState& state) {
  if (entry.pointer == Pointer::None) return state.Push(entry.event);
  // Pushed events take effect only at the next BeginFrame, so the state's position is stale within
  // one Feed. Two moves by (10, 0) from x = 100 must reach 110 and then 120, hence the script's
  // own pointer_.
  Vector2 from = pointer_.value_or(state.MousePosition());
  InputEvent move = entry.event;
  move.type = Type::MouseMove;
  if (entry.pointer == Pointer::To) move.delta = move.position - from;
  // Relative motion moves the pointer unless the cursor is locked, as a real mouse does.
  if (entry.pointer == Pointer::By)
    move.position = state.lockMode == Platform::CursorLockMode::Locked ? from : from + move.delta;
  pointer_ = move.position;
  state.Push(move);
  // A press with a position becomes a move followed by the press, so the button goes down at the
  // new place.
  if (entry.event.type != Type::MouseMove) state.Push(entry.event);
}

// True once everything has been pushed, though the last events still wait for the next BeginFrame.
// An empty script is finished from the start.
bool InputScript::Finished() const { return nextFrame_ >= byFrame_.size() && nextTime_ >= byTime_.size(); }

}  // namespace Engine
