/*
 * Gives game code access to an animator's parameters and current state. Each of these calls goes
 * through Sync, which creates the state machine on first use, so they work before the first frame.
 * Every parameter is stored as a float whatever its type; when the lookup yields null, setters do
 * nothing and getters return zero or false.
 */
#include "platform/Animation.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/StateMachine.h"
#include "engine/scene/World.h"

namespace Platform {

using Engine::ParameterType;

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Awake() {
  if (auto* system = Engine::World::Current().Service<Engine::AnimationSystem>()) system->Add(*this);
}

Engine::StateMachine& Animator::Sync() {
  // A changed controller replaces the whole machine, along with the values and state it held.
  // References and value pointers from before the change must not be kept.
  if (!machine_ || machine_->Controller() != controller)
    machine_ = std::make_unique<Engine::StateMachine>(controller, transform(),
                                                      Concat("Animator on \"", gameObject().Path(), "\""));
  return *machine_;
}

float* Animator::Value(std::string_view name, ParameterType type) { return Sync().Value(name, type); }

void Animator::SetFloat(std::string_view name, float value) {
  if (float* v = Value(name, ParameterType::Float)) *v = value;
}
void Animator::SetInt(std::string_view name, int value) {
  // A float holds whole numbers exactly only up to 16777216; 16777217 would read back as 16777216.
  if (float* v = Value(name, ParameterType::Int)) *v = float(value);
}
void Animator::SetBool(std::string_view name, bool value) {
  if (float* v = Value(name, ParameterType::Bool)) *v = value ? 1.0f : 0.0f;
}
void Animator::SetTrigger(const std::string& name) {
  if (float* v = Value(name, ParameterType::Trigger)) *v = 1;
}
void Animator::ResetTrigger(const std::string& name) {
  if (float* v = Value(name, ParameterType::Trigger)) *v = 0;
}
float Animator::GetFloat(std::string_view name) {
  float* v = Value(name, ParameterType::Float);
  return v ? *v : 0;
}
int Animator::GetInt(std::string_view name) {
  float* v = Value(name, ParameterType::Int);
  return v ? int(*v) : 0;
}
bool Animator::GetBool(std::string_view name) {
  float* v = Value(name, ParameterType::Bool);
  // SetBool stores 1 or 0, so the halfway point separates them.
  return v && *v > 0.5f;
}

const std::string& Animator::CurrentStateName() { return Sync().CurrentState(); }
const std::string& Animator::NextStateName() { return Sync().NextState(); }
bool Animator::IsInTransition() { return Sync().Fading(); }

}  // namespace Platform
