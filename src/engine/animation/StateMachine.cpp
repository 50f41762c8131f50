/*
 * Plays a controller on an object tree: parameter values decide the transitions between states,
 * and the states become weighted clips for the rig. Advance moves the playing states on, ends a
 * finished cross-fade, fires at most one transition, and only then collects the layers and applies
 * them. A state entered in a call is therefore posed in that same call. During a cross-fade
 * current_ is the state being left and next_ the one being entered.
 */
#include "engine/animation/StateMachine.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

using namespace Platform;

namespace Engine {

StateMachine::StateMachine(AssetRef<AnimatorController> controller, Transform& root, std::string owner)
    : controller_(std::move(controller)), owner_(std::move(owner)) {
  // A controller made in code rather than read from a file may hold no states.
  if (!controller_ || !controller_->data || controller_->data->states.empty()) return;
  data_ = controller_->data.get();
  // Same order as the parameters, because conditions and blends use parameter indices on values_.
  for (const auto& p : Data().parameters) values_.push_back(p.initial);
  current_ = {0, 0};
  rig_.Bind(root, Data().clips, owner_);
}

const std::string& StateMachine::NameOf(int state) const {
  static const std::string none;
  return data_ && state >= 0 ? Data().states[size_t(state)].name : none;
}

// Points at the stored value, or is null after a warning. The type must match exactly: an int
// parameter asked for as a float is refused.
float* StateMachine::Value(std::string_view name, ParameterType type) {
  if (!data_) {
    warnings_.Warn(Concat(owner_, " plays no controller, so it has no parameter \"", name, "\""));
    return nullptr;
  }
  int index = Data().ParameterIndex(name);
  if (index < 0) {
    warnings_.Warn(Concat(owner_, " has no parameter \"", name, "\" in ", controller_->path));
    return nullptr;
  }
  ParameterType actual = Data().parameters[size_t(index)].type;
  if (actual != type) {
    warnings_.Warn(
        Concat(owner_, " parameter \"", name, "\" is a ", Engine::NameOf(actual), ", not a ", Engine::NameOf(type)));
    return nullptr;
  }
  return &values_[size_t(index)];
}

// The motions of a state with their blend weights, which sum to 1.
template <class Visit>
void StateMachine::ForEachMotion(const State& s, Visit visit) const {
  const auto& m = s.motions;
  float v = s.blendParameter < 0 ? 0 : values_[size_t(s.blendParameter)];
  // Needs at least one motion. Values outside the thresholds play the end motion alone, which also
  // guarantees that the search below stops inside the list.
  if (m.size() == 1 || v <= m.front().threshold) return visit(m.front(), 1.0f);
  if (v >= m.back().threshold) return visit(m.back(), 1.0f);
  size_t i = 1;
  while (m[i].threshold < v) ++i;
  // With thresholds 0, 2, 6 and v = 3, i stops at 2 and w is (3 - 2) / 4 = 0.25: the motion at 2
  // gets 0.75, the one at 6 gets 0.25.
  float w = (v - m[i - 1].threshold) / (m[i].threshold - m[i - 1].threshold);
  visit(m[i - 1], 1 - w);
  visit(m[i], w);
}

// Blended clips share one normalised time, so that a walk and a run stay in step; the
// state lasts the weighted mean of their lengths.
float StateMachine::Length(const State& s) const {
  // Lengths 1.0 and 0.6 at weights 0.75 and 0.25 give 0.9.
  float length = 0;
  ForEachMotion(s, [&](const Motion& m, float w) { length += w * Data().clips[size_t(m.clip)]->length; });
  return length;
}

void StateMachine::Step(Playing& p, float dt) {
  const State& s = StateOf(p);
  float length = Length(s);
  // With dt 0.1, speed 2 and length 0.8 this adds 0.25 of a pass. A state of no length counts as
  // played once, which avoids dividing by zero. Passes are not capped at 1, so later exit times
  // can be reached.
  p.passes = length > 0 ? p.passes + dt * s.speed / length : 1;
  if (!s.loop) p.passes = std::max(p.passes, 0.0f);
}

void StateMachine::AddLayers(const Playing& p, float weight) {
  const State& s = StateOf(p);
  // At 2.25 passes a looping state is a quarter of the way through, while one that does not loop
  // holds its last pose.
  float phase = s.loop ? p.passes - std::floor(p.passes) : std::clamp(p.passes, 0.0f, 1.0f);
  ForEachMotion(s, [&](const Motion& m, float w) {
    layers_.push_back({m.clip, phase * Data().clips[size_t(m.clip)]->length, w * weight});
  });
}

bool StateMachine::Passes(const Transition& t) const {
  // The exit time is measured on current_, for any-state transitions too.
  if (t.hasExitTime && current_.passes < t.exitTime) return false;
  return std::all_of(t.conditions.begin(), t.conditions.end(),
                     [&](const Condition& c) { return c.Holds(values_[size_t(c.parameter)]); });
}

// Any-state transitions first, never into the state playing or being entered; the current
// state's own only once its cross-fade has ended.
const Transition* StateMachine::Choose() const {
  for (const auto& t : Data().anyState)
    if (t.to != current_.state && t.to != next_.state && Passes(t)) return &t;
  if (Fading()) return nullptr;
  for (const auto& t : StateOf(current_).transitions)
    if (Passes(t)) return &t;
  return nullptr;
}

void StateMachine::Fire(const Transition& t) {
  // Only the transition that fires uses up its triggers; until then a trigger stays set.
  for (const auto& c : t.conditions)
    if (Data().parameters[size_t(c.parameter)].type == ParameterType::Trigger) values_[size_t(c.parameter)] = 0;
  if (Fading()) current_ = next_;  // an interrupted cross-fade goes on from the state it entered
  next_ = {};
  Playing entered{t.to, 0};
  // Without a duration the switch is immediate, so fadeDuration_ is above 0 whenever a fade
  // divides by it.
  if (t.duration > 0) next_ = entered, fade_ = 0, fadeDuration_ = t.duration;
  else current_ = entered;
}

void StateMachine::Advance(float dt) {
  if (!data_) return;
  Step(current_, dt);
  if (Fading()) {
    Step(next_, dt);
    fade_ += dt;
    // next_ keeps the passes it gathered while fading in, so its motion does not restart.
    if (fade_ >= fadeDuration_) current_ = next_, next_ = {};
  }
  if (const Transition* t = Choose()) Fire(*t);
  layers_.clear();
  // At 0.1 seconds into a fade of 0.4 the entered state weighs 0.25 and the one being left 0.75.
  float w = Fading() ? fade_ / fadeDuration_ : 0;
  AddLayers(current_, 1 - w);
  if (Fading()) AddLayers(next_, w);
  rig_.Apply(layers_);
}

nlohmann::json StateMachine::Dump() const {
  nlohmann::json out;
  out["controller"] = controller_ ? controller_->path : "";
  out["state"] = CurrentState();
  // In passes through the state, not seconds.
  out["time"] = current_.passes;
  if (Fading()) out["next"] = NextState(), out["fade"] = fade_ / fadeDuration_;
  nlohmann::json parameters = nlohmann::json::object();
  // Without a controller values_ is empty, so Data() is not reached here.
  for (size_t i = 0; i < values_.size(); ++i) {
    const Parameter& p = Data().parameters[i];
    if (p.type == ParameterType::Float) parameters[p.name] = values_[i];
    else if (p.type == ParameterType::Int) parameters[p.name] = int(values_[i]);
    else parameters[p.name] = values_[i] > 0.5f;
  }
  out["parameters"] = parameters;
  return out;
}

}  // namespace Engine
