/*
 * Plays clips on an object by keeping a time for each and posing a rig from them. Awake hands the
 * component to the animation system, Play marks one state as playing and resets the others, and
 * Advance moves the time, wraps it and passes the result to the rig. A state's position in states_
 * is also its clip's index in the rig, so a new state marks the bindings stale and the rig is
 * bound again before the next pose.
 */
#include "platform/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Rig.h"
#include "engine/scene/World.h"

namespace Platform {

struct Animation::Bindings {
  Engine::Rig rig;
  bool stale = true;  // a state was added since the curves were bound
  Engine::OnceLog warnings;
  std::vector<Engine::WeightedClip> layers;
};

namespace {

// Moves a playing state by its speed and applies the clip's wrap mode; returns the time to
// sample at, and whether the clip ran out (a clip played once, past either end).
struct Step {
  float sampleAt;
  bool ended;
};
Step Wrap(float time, float speed, float length, WrapMode mode) {
  switch (mode) {
    case WrapMode::Loop: {
      // fmod by a zero length would give NaN.
      if (length <= 0) return {0, false};
      float t = std::fmod(time, length);
      // fmod keeps the sign, so a backward loop needs lifting: time -0.5 in a 2 s clip becomes
      // 1.5.
      return {t < 0 ? t + length : t, false};
    }
    case WrapMode::ClampForever: return {std::clamp(time, 0.0f, length), false};
    case WrapMode::Once: break;
  }
  // A forward clip ends on reaching its length, but a backward one starts there and ends only if
  // it lies beyond. At speed -1 and time 2 of 2 it plays on; zero is treated the same way in
  // mirror image.
  if (speed > 0 ? time >= length : time > length) return {length, true};
  if (speed < 0 ? time <= 0 : time < 0) return {0, true};
  return {time, false};
}

}  // namespace

Animation::Animation() : bindings_(std::make_unique<Bindings>()) {}
Animation::~Animation() = default;

void Animation::Awake() {
  if (auto* system = Engine::World::Current().Service<Engine::AnimationSystem>()) system->Add(*this);
}

void Animation::Start() {
  if (playAutomatically) Play();
}

AnimationState* Animation::StateOf(const AssetRef<AnimationClip>& c) {
  for (auto& s : states_)
    if (s->clip_ == c) return s.get();
  // Each state has its own allocation, so pointers handed out earlier stay valid when the vector
  // grows.
  states_.push_back(std::make_unique<AnimationState>(c));
  bindings_->stale = true;
  return states_.back().get();
}

// Every clip of the fields has its state, also clips assigned in code since.
void Animation::Gather() {
  if (clip) StateOf(clip);
  for (auto& c : clips)
    if (c) StateOf(c);
}

AnimationState* Animation::Find(std::string_view name) const {
  for (auto& s : states_)
    if (s->Name() == name) return s.get();
  return nullptr;
}

AnimationState* Animation::State(std::string_view name) {
  Gather();
  AnimationState* s = Find(name);
  if (!s) WarnOnce(Concat("has no clip \"", name, "\""));
  return s;
}

void Animation::Play(const std::string& name) {
  Gather();
  AnimationState* s = name.empty() ? (clip ? StateOf(clip) : nullptr) : Find(name);
  if (!s) {
    WarnOnce(name.empty() ? std::string("has no default clip to play") : Concat("has no clip \"", name, "\" to play"));
    return;
  }
  for (auto& other : states_)
    if (other.get() != s) other->playing_ = false, other->time_ = 0, other->timeSet_ = false;
  // A time set beforehand is kept; otherwise a backward clip starts at its end.
  if (!s->timeSet_) s->time_ = s->speed_ < 0 ? s->Length() : 0;
  s->playing_ = true;
  s->timeSet_ = true;  // the first picture shows where it starts
}

void Animation::Stop() {
  for (auto& s : states_) s->playing_ = false, s->time_ = 0, s->timeSet_ = false;
}

bool Animation::IsPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](auto& s) { return s->playing_; });
}

bool Animation::IsPlaying(std::string_view name) const {
  AnimationState* s = Find(name);
  return s && s->playing_;
}

void Animation::Advance(float dt) {
  Gather();
  if (bindings_->stale) {
    std::vector<AssetRef<AnimationClip>> bound;
    // The order must match states_, because the layers below name clips by index.
    for (auto& s : states_) bound.push_back(s->clip_);
    bindings_->rig.Bind(transform(), std::move(bound), Concat("Animation on \"", gameObject().Path(), "\""));
    bindings_->stale = false;
  }
  auto& layers = bindings_->layers;
  layers.clear();
  for (size_t i = 0; i < states_.size(); ++i) {
    AnimationState& s = *states_[i];
    if (!s.playing_) continue;
    // A freshly set time is shown once before it moves; without this the first frame would be
    // skipped.
    if (!s.timeSet_) s.time_ += s.speed_ * dt;
    s.timeSet_ = false;
    Step step = Wrap(s.time_, s.speed_, s.Length(), s.clip_->wrapMode);
    // Added before the end is handled, so a clip that runs out still shows its last pose: 0.95 +
    // 0.1 in a 1 s clip samples at 1, then the state stops and rewinds to 0.
    layers.push_back({int(i), step.sampleAt, 1});
    if (step.ended) s.playing_ = false, s.time_ = 0;
    else s.time_ = step.sampleAt;
  }
  bindings_->rig.Apply(layers);
}

void Animation::WarnOnce(const std::string& message) {
  bindings_->warnings.Warn(Concat("Animation on \"", gameObject().Path(), "\" ", message));
}

}  // namespace Platform
