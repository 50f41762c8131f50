/*
 * Hands a behaviour's switches, timed calls and coroutines to the current world, which keeps the
 * queues and works through them in its frame, so a world must be running before such a call.
 */
#include "engine/scene/World.h"

namespace Platform {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Engine::World::Current().EnabledChanged(*this);
}

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && gameObject().ActiveInHierarchy(); }

void Behaviour::StartCoroutine(Coroutine sequence) {
  Engine::World::Current().StartSequence(*this, std::move(sequence));
}

void Behaviour::Invoke(std::string_view method, float delay) {
  Engine::World::Current().Invoke(*this, std::string(method), delay, -1);
}

void Behaviour::InvokeRepeating(std::string_view method, float delay, float rate) {
  Engine::World::Current().Invoke(*this, std::string(method), delay, rate);
}

void Behaviour::CancelInvoke() { Engine::World::Current().CancelInvoke(*this, ""); }

void Behaviour::CancelInvoke(std::string_view method) { Engine::World::Current().CancelInvoke(*this, method); }

bool Behaviour::IsInvoking(std::string_view method) const {
  return Engine::World::Current().IsInvoking(*this, method);
}

// Records the coroutine that is waiting as the sequence's leaf, so the world resumes at this point
// and not in the outermost coroutine.
void Wait::await_suspend(Coroutine::Handle h) const {
  Engine::World::Current().Sleep(*h.promise().state, h, seconds);
}

}  // namespace Platform
