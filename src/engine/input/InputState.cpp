/*
 * Queues raw input events and turns them, once per BeginFrame, into the state that the queries
 * read for that frame. BeginFrame first drops last frame's edges and ages the touches, then
 * applies the queue in order, and finally derives the named axes and buttons from the result.
 * Physical keys, mouse buttons and pad buttons each have an Edge, which named buttons combine
 * through their sources. SetBindings replaces the named lists without touching the physical state.
 * Consume marks physical edges, so its effect on named buttons shows from the next BeginFrame.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Log.h"

namespace Engine {

using Platform::KeyCode;
using Platform::Touch;
using Platform::TouchPhase;
using Platform::Vector2;

namespace {

// The state of one physical or named button within a frame. A repeated press while held changes
// nothing, so key repeat gives no second down. A press and release in one frame leave down and up
// set with held false.
struct Edge {
  bool held = false, down = false, up = false;
  bool consumed = false;  // its press was used up: until released it feeds no named button
  void Press() {
    if (!held) held = down = true;
  }
  void Release() {
    // A release with no press before it is dropped, so up is never reported for something that was
    // not held.
    if (held) {
      held = false;
      up = true;
    }
  }
};

using Source = InputSource;

// An axis binding with its current output. For key axes, sensitivity and gravity are speeds in
// units per second; for device axes, sensitivity is a plain multiplier and gravity is unused. raw
// is the unsmoothed target and value is what has been reached so far.
struct AxisRuntime {
  std::string name;
  std::vector<Source> positive, negative;
  bool device = false;
  DeviceAxisName deviceAxis{};
  float sensitivity = 0, gravity = 0, deadZone = 0;
  bool snap = false;
  float value = 0, raw = 0;
};

struct ButtonRuntime {
  std::string name;
  std::vector<Source> sources;
  Edge state;
};

// Per touch, what the public Touch record cannot say.
struct TouchExtra {
  bool liftPending = false;  // lifted in the frame it landed: Ended is shown next frame
  TouchPhase liftPhase = TouchPhase::Ended;
};

// Lands exactly on the target instead of overshooting: from 0.2 towards 1 with step 0.3 gives 0.5,
// and from 0.9 it gives 1.
float MoveTowards(float from, float to, float step) {
  if (std::fabs(to - from) <= step) return to;
  return from + (to > from ? step : -step);
}

bool IsLifted(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

}  // namespace

namespace {
constexpr std::pair<const char*, DeviceAxisName> kDeviceAxes[] = {
    {"mouse x", {DeviceAxisName::Source::MouseX, StickAxis::LeftX}},
    {"mouse y", {DeviceAxisName::Source::MouseY, StickAxis::LeftX}},
    {"left stick x", {DeviceAxisName::Source::Stick, StickAxis::LeftX}},
    {"left stick y", {DeviceAxisName::Source::Stick, StickAxis::LeftY}},
    {"right stick x", {DeviceAxisName::Source::Stick, StickAxis::RightX}},
    {"right stick y", {DeviceAxisName::Source::Stick, StickAxis::RightY}},
};
}  // namespace

bool ParseDeviceAxis(std::string_view name, DeviceAxisName& out) {
  for (auto& [n, axis] : kDeviceAxes)
    if (n == name) {
      out = axis;
      return true;
    }
  return false;
}

// The source has to be compared as well as the stick, because the mouse rows carry LeftX as a
// filler. Without that check LeftX would come back as "mouse x".
const char* StickName(StickAxis stick) {
  for (auto& [n, axis] : kDeviceAxes)
    if (axis.source == DeviceAxisName::Source::Stick && axis.stick == stick) return n;
  return "";
}

struct InputState::Impl {
  std::vector<InputEvent> queue;
  std::array<Edge, size_t(KeyCode::Count)> keys{};
  std::array<Edge, kMouseButtons> mouse{};
  std::array<Edge, size_t(PadButton::Count)> pads{};
  Vector2 mousePosition, mouseDelta;
  std::vector<Touch> touches;
  std::vector<TouchExtra> touchExtras;  // parallel to touches
  int primaryFinger = -1;               // the finger standing in for the mouse, -1 if none
  std::array<float, size_t(StickAxis::Count)> sticks{};
  std::vector<AxisRuntime> axes;
  std::vector<ButtonRuntime> buttons;
  Platform::InputDevice lastDevice = Platform::InputDevice::KeyboardMouse;
  std::optional<Rumble> rumble;
  // Mutable because the const queries add to it when they meet an unknown name.
  mutable std::vector<std::pair<const char*, std::string>> reportedUnknown;  // (what, name)

  Impl() {
    queue.reserve(256);
    touches.reserve(16);
    touchExtras.reserve(16);
  }

  bool Held(Source s) const { return EdgeOf(s).held; }
  // Indexes without a range check, so a Source must hold a code that is valid for its device's
  // array.
  const Edge& EdgeOf(Source s) const {
    switch (s.device) {
      case Source::Device::Mouse: return mouse[s.code];
      case Source::Device::Pad: return pads[s.code];
      case Source::Device::Key: break;
    }
    return keys[s.code];
  }

  int FindTouch(int finger) const {
    for (size_t i = 0; i < touches.size(); ++i)
      if (touches[i].fingerId == finger) return int(i);
    return -1;
  }

  void ClearEdges() {
    auto clear = [](Edge& e) {
      e.down = e.up = false;
      // A consumed mark outlives the release by one frame. In the frame of the release it is still
      // set, so UpdateButton skips the up edge; the next BeginFrame removes it and the key works
      // normally again.
      if (!e.held) e.consumed = false;
    };
    for (auto& k : keys) clear(k);
    for (auto& m : mouse) clear(m);
    for (auto& p : pads) clear(p);
    mouseDelta = {};
  }

  // Reuses the const lookup instead of repeating its switch. The cast is sound because the arrays
  // themselves are not const and this method needs a non-const Impl.
  Edge& MutableEdge(Source s) { return const_cast<Edge&>(EdgeOf(s)); }

  // Touches lifted last frame leave; the rest start the frame Stationary.
  void AgeTouches() {
    // Compacts both vectors in place and keeps their order. kept never passes i, so no unread
    // touch is overwritten, and both must be written together to stay parallel.
    size_t kept = 0;
    for (size_t i = 0; i < touches.size(); ++i) {
      if (IsLifted(touches[i].phase)) continue;
      Touch t = touches[i];
      TouchExtra x = touchExtras[i];
      // A finger that landed and lifted in frame N shows Began in N, gets its lift phase here in
      // N+1, and is dropped by the check above in N+2.
      t.phase = x.liftPending ? x.liftPhase : TouchPhase::Stationary;
      t.deltaPosition = {};
      x.liftPending = false;
      touches[kept] = t;
      touchExtras[kept++] = x;
    }
    touches.resize(kept);
    touchExtras.resize(kept);
  }

  void Apply(const InputEvent& e) {
    NoteDevice(e);
    using T = InputEvent::Type;
    switch (e.type) {
      case T::KeyDown:
      case T::KeyUp:
        // Keeps the array index in range; None and anything outside the enum are ignored.
        if (e.key <= KeyCode::None || e.key >= KeyCode::Count) return;
        e.type == T::KeyDown ? keys[size_t(e.key)].Press() : keys[size_t(e.key)].Release();
        return;
      case T::MouseDown:
      case T::MouseUp:
        if (e.button < 0 || e.button >= kMouseButtons) return;
        e.type == T::MouseDown ? mouse[e.button].Press() : mouse[e.button].Release();
        return;
      case T::MouseMove:
        // Position is replaced while motion adds up, so two moves by 3 and 4 in one frame give a
        // delta of 7.
        mousePosition = e.position;
        mouseDelta += e.delta;
        return;
      case T::TouchDown: return TouchDown(e.finger, e.position);
      case T::TouchMove: return TouchMove(e.finger, e.position);
      case T::TouchUp: return TouchLift(e.finger, e.position, TouchPhase::Ended);
      case T::TouchCancel: return TouchLift(e.finger, e.position, TouchPhase::Canceled);
      case T::DeviceAxis:
        // A stick keeps this value until its next event, since ClearEdges does not reset it.
        if (e.stick < StickAxis::Count) sticks[size_t(e.stick)] = std::clamp(e.value, -1.0f, 1.0f);
        return;
      case T::PadDown:
      case T::PadUp:
        if (e.pad >= PadButton::Count) return;
        e.type == T::PadDown ? pads[size_t(e.pad)].Press() : pads[size_t(e.pad)].Release();
        return;
    }
  }

  // Decides which device the player is using, which Glyph relies on. Releases do not count, so
  // letting go of a key after picking up the controller does not switch the prompts back.
  void NoteDevice(const InputEvent& e) {
    using T = InputEvent::Type;
    using Platform::InputDevice;
    constexpr float kStickPushed = 0.5f;  // a resting stick drifts; a thumb on it goes further
    switch (e.type) {
      case T::TouchDown:
      case T::TouchMove: lastDevice = InputDevice::Touch; return;
      case T::PadDown: lastDevice = InputDevice::Controller; return;
      case T::DeviceAxis:
        if (std::fabs(e.value) > kStickPushed) lastDevice = InputDevice::Controller;
        return;
      case T::MouseMove:
        // A move event with no motion does not count as using the mouse.
        if (e.delta != Vector2{}) lastDevice = InputDevice::KeyboardMouse;
        return;
      case T::KeyDown:
      case T::MouseDown: lastDevice = InputDevice::KeyboardMouse; return;
      default: return;
    }
  }

  void TouchDown(int finger, Vector2 position) {
    // A second landing of a finger already in the list is ignored, which keeps one record per
    // finger.
    if (FindTouch(finger) >= 0) return;
    touches.push_back({finger, TouchPhase::Began, position, {}});
    touchExtras.push_back({});
    // Only a finger that lands while there is no primary one drives the mouse. It sets the
    // position and button 0 but adds nothing to mouseDelta.
    if (primaryFinger >= 0) return;
    primaryFinger = finger;
    mousePosition = position;
    mouse[0].Press();
  }

  void TouchMove(int finger, Vector2 position) {
    int i = FindTouch(finger);
    if (i < 0 || IsLifted(touches[i].phase)) return;
    Touch& t = touches[i];
    // In its first frame a touch stays Began and only its position follows, with a zero delta. In
    // later frames the steps add up: from x = 10 to 15 and then 18 gives a delta of 8.
    if (t.phase != TouchPhase::Began && position != t.position) {
      t.deltaPosition += position - t.position;
      t.phase = TouchPhase::Moved;
    }
    t.position = position;
    if (finger == primaryFinger) mousePosition = position;
  }

  void TouchLift(int finger, Vector2 position, TouchPhase phase) {
    int i = FindTouch(finger);
    if (i < 0 || IsLifted(touches[i].phase) || touchExtras[i].liftPending) return;
    // The last step is recorded as a move first, so the final frame includes it in position and
    // delta. It has to come before the phase is set, because TouchMove ignores lifted touches.
    TouchMove(finger, position);
    // Began must be visible for one frame, so the lift is parked for AgeTouches. The mouse button
    // does not wait: a quick tap gives button 0 down and up in the same frame.
    if (touches[i].phase == TouchPhase::Began)
      touchExtras[i] = {true, phase};
    else
      touches[i].phase = phase;
    if (finger != primaryFinger) return;
    // Fingers still on the screen are not promoted. The next finger to land becomes the primary
    // one.
    primaryFinger = -1;
    mouse[0].Release();
  }

  bool AnyHeld(const std::vector<Source>& sources) const {
    return std::any_of(sources.begin(), sources.end(), [&](Source s) { return Held(s); });
  }

  float DeviceValue(const AxisRuntime& a) const {
    switch (a.deviceAxis.source) {
      case DeviceAxisName::Source::MouseX: return mouseDelta.x * a.sensitivity;
      case DeviceAxisName::Source::MouseY: return mouseDelta.y * a.sensitivity;
      case DeviceAxisName::Source::Stick: break;
    }
    float v = sticks[size_t(a.deviceAxis.stick)];
    // The dead zone cuts without rescaling: with a zone of 0.2, a stick at 0.19 gives 0 and one at
    // 0.2 gives 0.2 times the sensitivity.
    return std::fabs(v) < a.deadZone ? 0.0f : v * a.sensitivity;
  }

  void UpdateAxis(AxisRuntime& a, float dt) const {
    if (a.device) {
      // Device axes are not smoothed, so value and raw are equal and dt plays no part.
      a.value = a.raw = DeviceValue(a);
      return;
    }
    // Opposite keys held together cancel to 0, and the value then falls back at the gravity rate.
    // Only held is read here, so a consumed key still moves an axis.
    float target = float(AnyHeld(a.positive)) - float(AnyHeld(a.negative));
    a.raw = target;
    if (target == 0) {
      a.value = MoveTowards(a.value, 0, a.gravity * dt);
      return;
    }
    // A negative product means the value is still on the other side. From 0.8 towards -1 with
    // sensitivity 3 and dt 0.1, snap gives -0.3, while without it the value is only down to 0.5.
    if (a.snap && a.value * target < 0) a.value = 0;
    a.value = MoveTowards(a.value, target, a.sensitivity * dt);
  }

  // Merges all sources into one button. Pressing a second bound key while the first is held gives
  // no new down, and up comes only when no source is held any more. Consumed sources are left out
  // altogether, edges included.
  void UpdateButton(ButtonRuntime& b) const {
    bool was = b.state.held;
    bool down = false, up = false, held = false;
    for (Source s : b.sources) {
      const Edge& e = EdgeOf(s);
      if (e.consumed) continue;
      down |= e.down;
      up |= e.up;
      held |= e.held;
    }
    b.state.held = held;
    b.state.down = down && !was;
    b.state.up = up && !b.state.held;
  }

  // Logs each pair of kind and name once, since queries may ask for it every frame. The pointer in
  // what is stored as it is, so callers must pass a string that outlives this object, such as a
  // literal.
  void ReportUnknown(const char* what, std::string_view name) const {
    for (auto& [w, n] : reportedUnknown)
      if (std::string_view(w) == what && n == name) return;
    reportedUnknown.emplace_back(what, std::string(name));
    Platform::Log::Error("input ", what, " \"", name, "\" is not set up in the project file");
  }

  // Calls visit on every axis or button of this name, reporting a name that has none.
  template <class List, class Visit>
  void ForNamed(const List& list, std::string_view name, const char* what, Visit visit) const {
    bool found = false;
    for (auto& item : list)
      if (item.name == name) {
        found = true;
        visit(item);
      }
    if (!found) ReportUnknown(what, name);
  }

  float AxisValue(std::string_view name, bool raw) const {
    float best = 0;
    ForNamed(axes, name, "axis", [&](const AxisRuntime& a) {
      float v = raw ? a.raw : a.value;
      // The strict comparison lets the earlier binding win a tie: 0.5 listed before -0.5 reads
      // 0.5.
      if (std::fabs(v) > std::fabs(best)) best = v;
    });
    return best;
  }

  // The member pointer selects held, down or up, so the three button queries share this loop.
  // Bindings with the same name are combined with or.
  bool ButtonFlag(std::string_view name, bool Edge::*flag) const {
    bool any = false;
    ForNamed(buttons, name, "button", [&](const ButtonRuntime& b) { any |= b.state.*flag; });
    return any;
  }
};

InputState::InputState() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to destroy it, and the header only
// declares that type.
InputState::~InputState() = default;

void InputState::Push(const InputEvent& event) { impl_->queue.push_back(event); }

// Refers to the live queue: a later Push may invalidate iterators into it, and BeginFrame empties
// it.
const std::vector<InputEvent>& InputState::Pending() const { return impl_->queue; }

void InputState::BeginFrame(float dt) {
  Impl& s = *impl_;
  s.ClearEdges();
  s.AgeTouches();
  for (const InputEvent& e : s.queue) s.Apply(e);
  s.queue.clear();
  // Axes and buttons come last because they read the edges, sticks and mouse motion that the
  // events have just set.
  for (auto& a : s.axes) s.UpdateAxis(a, dt);
  for (auto& b : s.buttons) s.UpdateButton(b);
}

namespace {

// A name that cannot be parsed adds a fault and is skipped, so the binding keeps its other
// sources. The index is appended to the path, as in "/axes/1/negative/0".
void ParseSources(const std::vector<std::string>& names, std::vector<Source>& out, const std::string& where,
                  std::vector<std::string>& faults) {
  for (size_t i = 0; i < names.size(); ++i) {
    Source s;
    if (ParseInputSource(names[i], s))
      out.push_back(s);
    else
      faults.push_back(Platform::Concat(where, "/", i, ": unknown key \"", names[i],
                                        "\" (keys are named like \"A\", \"Alpha1\", \"Space\", \"LeftShift\", \"mouse 0\")"));
  }
}

// The JSON pointer of a binding's field in the project file: "/axes/1/negative".
std::string Where(const char* list, size_t index, const char* field) {
  return Platform::Concat("/", list, "/", index, "/", field);
}

}  // namespace

// Named state starts afresh while the physical edges stay. A key held across the change therefore
// makes its button read held at the next BeginFrame, but without a down edge.
std::vector<std::string> InputState::SetBindings(const std::vector<AxisBinding>& axes,
                                                 const std::vector<ButtonBinding>& buttons,
                                                 const std::vector<ButtonBinding>& actions) {
  std::vector<std::string> faults;
  Impl& s = *impl_;
  s.axes.clear();
  s.buttons.clear();
  for (size_t i = 0; i < axes.size(); ++i) {
    const AxisBinding& b = axes[i];
    // Filled by position, so this must follow the field order of AxisRuntime. Swapping two of its
    // floats would still compile.
    AxisRuntime a{b.name, {}, {}, !b.deviceAxis.empty(), {}, b.sensitivity, b.gravity, b.deadZone, b.snap};
    if (a.device && !ParseDeviceAxis(b.deviceAxis, a.deviceAxis)) {
      a.device = false;  // reads 0, as an axis with no keys
      faults.push_back(Where("axes", i, "device") + ": unknown device axis \"" + b.deviceAxis +
                       "\" (one of \"mouse x\", \"mouse y\", \"left stick x\", \"left stick y\", \"right stick x\", "
                       "\"right stick y\")");
    }
    ParseSources(b.positiveKeys, a.positive, Where("axes", i, "positive"), faults);
    ParseSources(b.negativeKeys, a.negative, Where("axes", i, "negative"), faults);
    s.axes.push_back(std::move(a));
  }
  // Buttons and actions go into one list and share their names when queried; where only affects
  // the fault text.
  auto addButtons = [&](const std::vector<ButtonBinding>& list, const char* where) {
    for (size_t i = 0; i < list.size(); ++i) {
      ButtonRuntime r{list[i].name, {}, {}};
      ParseSources(list[i].keys, r.sources, Where(where, i, "keys"), faults);
      s.buttons.push_back(std::move(r));
    }
  };
  addButtons(buttons, "buttons");
  addButtons(actions, "actions");
  return faults;
}

void InputState::SetScreenSize(int width, int height) {
  screenWidth = width;
  screenHeight = height;
}

bool InputState::Key(KeyCode k) const { return k > KeyCode::None && k < KeyCode::Count && impl_->keys[size_t(k)].held; }
bool InputState::KeyDown(KeyCode k) const { return k > KeyCode::None && k < KeyCode::Count && impl_->keys[size_t(k)].down; }
bool InputState::KeyUp(KeyCode k) const { return k > KeyCode::None && k < KeyCode::Count && impl_->keys[size_t(k)].up; }

bool InputState::Mouse(int b) const { return b >= 0 && b < kMouseButtons && impl_->mouse[b].held; }
bool InputState::MouseDown(int b) const { return b >= 0 && b < kMouseButtons && impl_->mouse[b].down; }
bool InputState::MouseUp(int b) const { return b >= 0 && b < kMouseButtons && impl_->mouse[b].up; }

float InputState::Axis(std::string_view name) const { return impl_->AxisValue(name, false); }
float InputState::AxisRaw(std::string_view name) const { return impl_->AxisValue(name, true); }
bool InputState::Button(std::string_view name) const { return impl_->ButtonFlag(name, &Edge::held); }
bool InputState::ButtonDown(std::string_view name) const { return impl_->ButtonFlag(name, &Edge::down); }
bool InputState::ButtonUp(std::string_view name) const { return impl_->ButtonFlag(name, &Edge::up); }

Vector2 InputState::MousePosition() const {
  // The stored position is left alone while locked, so it is what reads again after unlocking.
  if (lockMode == Platform::CursorLockMode::Locked) return {screenWidth * 0.5f, screenHeight * 0.5f};
  return impl_->mousePosition;
}

Vector2 InputState::MouseDelta() const { return impl_->mouseDelta; }

const std::vector<Touch>& InputState::Touches() const { return impl_->touches; }

Platform::InputDevice InputState::LastDevice() const { return impl_->lastDevice; }

namespace {

std::string SourceGlyph(Source s) {
  // Needs a name for each mouse button. If kMouseButtons grew past the list, the extra entries
  // would be null and could not become a string.
  static const char* const kMouse[kMouseButtons] = {"Left click", "Right click", "Middle click"};
  switch (s.device) {
    case Source::Device::Mouse: return kMouse[s.code];
    case Source::Device::Pad: return PadButtonGlyph(PadButton(s.code));
    case Source::Device::Key: break;
  }
  // The code must belong to a named KeyCode, as the result is dereferenced directly.
  return *Describe(KeyCode::None).NameOf(s.code);
}

}  // namespace

// Anything but a controller, touch included, asks for a keyboard or mouse source. If the name has
// no source of the wanted sort, the result is empty even when the other sort is bound.
std::string InputState::Glyph(std::string_view name) const {
  bool wantPad = impl_->lastDevice == Platform::InputDevice::Controller;
  for (const ButtonRuntime& b : impl_->buttons)
    if (b.name == name)
      for (Source s : b.sources)
        if ((s.device == Source::Device::Pad) == wantPad) return SourceGlyph(s);
  return "";
}

// Marks the physical sources, so every button sharing a key goes quiet: with E bound to two
// actions, consuming one mutes both. Flags already worked out for this frame stay, and from the
// next BeginFrame the key reads as not held, with no up on release.
void InputState::Consume(std::string_view name) {
  Impl& s = *impl_;
  for (const ButtonRuntime& b : s.buttons)
    if (b.name == name)
      for (Source source : b.sources)
        if (s.Held(source)) s.MutableEdge(source).consumed = true;
}

void InputState::RequestRumble(float strength, float seconds) {
  strength = std::clamp(strength, 0.0f, 1.0f);
  if (seconds <= 0 || strength <= 0) return;
  auto& r = impl_->rumble;
  // Requests between two calls of TakeRumble do not add up; the strongest wins with its own
  // duration. 0.3 for 2 seconds followed by 0.8 for 0.1 leaves 0.8 for 0.1, and an equal strength
  // keeps the earlier one.
  if (!r || strength > r->strength) r = Rumble{strength, seconds};
}

// Hands over the request and clears it in one step, so each is delivered once.
std::optional<InputState::Rumble> InputState::TakeRumble() { return std::exchange(impl_->rumble, std::nullopt); }

}  // namespace Engine
