// Keyframed animation of object trees: the clip player (`Animation`), which plays clips by
// name, and the `Animator`, a state machine of clips driven by named parameters. Both are
// sampled once a frame after the late ticks, in scaled time, so a clip's time set in a
// tick shows in that frame's picture and nothing moves while the time scale is 0.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Scene.h"

namespace Engine {
class AnimationSystem;
class StateMachine;
enum class ParameterType;
}

namespace Platform {

// What a clip does when it reaches its end: stop (Once), start over (Loop), or hold its
// last pose and keep playing (ClampForever).
enum class WrapMode { Once, Loop, ClampForever };
inline const EnumInfo& Describe(WrapMode) {
  static const EnumInfo e{"WrapMode", {{"Once", 0}, {"Loop", 1}, {"ClampForever", 2}}};
  return e;
}

// Keyframed curves over an object and its children, read from a clip file.
class AnimationClip : public Asset {
 public:
  static constexpr const char* AssetKind = "AnimationClip";
  struct Data;  // the curves; only the runtime reads them

  std::string name;  // what Animation::Play looks it up by
  float length = 0;  // seconds
  WrapMode wrapMode = WrapMode::Once;
  std::shared_ptr<const Data> data;
};

// One clip's playback on a clip player: where it is, how fast and which way it goes.
class AnimationState {
 public:
  explicit AnimationState(AssetRef<AnimationClip> clip) : clip_(std::move(clip)) {}

  const std::string& Name() const { return clip_->name; }
  const AssetRef<AnimationClip>& Clip() const { return clip_; }
  float Length() const { return clip_->length; }
  bool IsPlaying() const { return playing_; }

  float Time() const { return time_; }
  // The next picture shows exactly this time, and Play goes on from it.
  void SetTime(float seconds) { time_ = seconds, timeSet_ = true; }
  float Speed() const { return speed_; }
  // Negative plays backwards; a clip played backwards stops at 0.
  void SetSpeed(float speed) { speed_ = speed; }

 private:
  friend class Animation;
  AssetRef<AnimationClip> clip_;
  float time_ = 0;
  float speed_ = 1;
  bool playing_ = false;
  bool timeSet_ = false;  // by code or Play since the last picture: show it as it is
};

// The clip player. It holds the clips an object can play (`clips`) and a default clip
// (`clip`); playing one stops the others. Curves move the object and its children.
//
// Level fields: `clip` (the default clip), `clips` (the others, played by name),
// `playAutomatically` (start the default clip when the object first starts).
// Hooks may call: Play (a clip name, or none for the default clip), Stop.
class Animation : public Behaviour {
 public:
  AssetRef<AnimationClip> clip;
  std::vector<AssetRef<AnimationClip>> clips;
  bool playAutomatically = false;

  Animation();
  ~Animation() override;

  // Plays the clip of that name ("" for `clip`), stopping every other. It starts from its
  // beginning (its end when its speed is negative), also when it is already playing, unless
  // its time was set since it last started. An unknown name warns once.
  void Play(const std::string& name = "");
  void Stop();
  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;
  // The playback of a clip by name, nullptr (and one warning) when the player lacks it.
  AnimationState* State(std::string_view name);

  void Awake() override;
  void Start() override;

  static void Reflect(TypeBuilder<Animation>& t) {
    t.Base<Behaviour>()
        .Field("clip", &Animation::clip)
        .Field("clips", &Animation::clips)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Method("Play", &Animation::Play)
        .Method("Stop", &Animation::Stop);
  }

 private:
  friend class Engine::AnimationSystem;
  struct Bindings;  // the curves of every state bound to this object's tree

  void Gather();
  AnimationState* Find(std::string_view name) const;
  AnimationState* StateOf(const AssetRef<AnimationClip>& c);
  void Advance(float dt);
  void WarnOnce(const std::string& message);

  std::vector<std::unique_ptr<AnimationState>> states_;
  std::unique_ptr<Bindings> bindings_;
};

// A state machine of clips: parameters, states, transitions; read from a controller file.
class AnimatorController : public Asset {
 public:
  static constexpr const char* AssetKind = "AnimatorController";
  struct Data;
  std::shared_ptr<const Data> data;
};

// Plays the states of its `controller` on the object and its children: transitions fire
// on parameter conditions and exit times, and cross-fade for their duration. Assigning a
// different controller (in code too) starts it fresh from its first state, at the next
// parameter call or picture. A parameter name the controller lacks warns once.
//
// Level fields: `controller`.
// Hooks may call: SetTrigger, ResetTrigger (a parameter name).
class Animator : public Behaviour {
 public:
  AssetRef<AnimatorController> controller;

  Animator();
  ~Animator() override;

  void SetFloat(std::string_view name, float value);
  void SetInt(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  // A trigger stays set until a transition that needs it fires.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  float GetFloat(std::string_view name);
  int GetInt(std::string_view name);
  bool GetBool(std::string_view name);

  // The state playing now ("" without a controller); during a cross-fade, the one left.
  const std::string& CurrentStateName();
  // The state being faded into, "" when no cross-fade runs.
  const std::string& NextStateName();
  bool IsInTransition();

  void Awake() override;

  static void Reflect(TypeBuilder<Animator>& t) {
    t.Base<Behaviour>()
        .Field("controller", &Animator::controller)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger);
  }

 private:
  friend class Engine::AnimationSystem;

  // The running controller, started afresh when the field has changed.
  Engine::StateMachine& Sync();
  float* Value(std::string_view name, Engine::ParameterType type);

  std::unique_ptr<Engine::StateMachine> machine_;
};

}  // namespace Platform
