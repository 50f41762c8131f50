/*
 * Holds one level's shared objects and passes its events to listeners. Publish only queues, and
 * handlers run when Deliver is called, so publishing does not run a handler directly. The free
 * functions at the end offer the same calls on the current world's level.
 */
#include "engine/scene/LevelScope.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "platform/Events.h"
#include "platform/Log.h"

namespace Engine {

namespace {
// A listener that publishes what it hears could keep a delivery going for ever.
constexpr int kMaxRoundsPerDelivery = 64;
}  // namespace

void* LevelScope::Local(std::type_index kind, const std::function<std::shared_ptr<void>()>& make) {
  auto& slot = locals_[kind];
  // Made on the first request for its kind; if make returns null, the next request tries again.
  if (!slot) slot = make();
  return slot.get();
}

void LevelScope::Publish(std::type_index kind, std::shared_ptr<const void> event) {
  queue_.emplace_back(kind, std::move(event));
}

void LevelScope::Listen(std::type_index kind, Platform::Component& listener,
                        std::function<void(const void*)> handler) {
  listeners_[kind].push_back({&listener, std::move(handler)});
}

void LevelScope::Deliver() {
  for (int round = 0; !queue_.empty(); ++round) {
    // Rounds 0 to 63 are delivered; whatever is still queued when round 64 begins is dropped.
    if (round == kMaxRoundsPerDelivery) {
      Platform::Log::Error("events keep publishing events while they are delivered; ", queue_.size(),
                           " are dropped this frame");
      queue_.clear();
      return;
    }
    // Taking the queue out lets handlers publish into an empty one, which the next round delivers,
    // without disturbing this walk.
    auto due = std::exchange(queue_, {});
    for (const auto& [kind, event] : due) {
      auto found = listeners_.find(kind);
      if (found == listeners_.end()) continue;
      auto& list = found->second;
      // Listeners whose owner is gone are cleared out when an event of their kind arrives.
      std::erase_if(list, [](const Listener& l) { return !l.owner; });
      // A handler may add listeners of this kind: walk a copy.
      for (const Listener& l : std::vector<Listener>(list))
        if (l.owner) l.handler(event.get());
    }
  }
}

}  // namespace Engine

namespace Platform::Detail {

void* LevelLocalSlot(std::type_index kind, const std::function<std::shared_ptr<void>()>& make) {
  return Engine::World::Current().Level().Local(kind, make);
}

void PublishEvent(std::type_index kind, std::shared_ptr<const void> event) {
  Engine::World::Current().Level().Publish(kind, std::move(event));
}

void ListenToEvent(std::type_index kind, Component& listener, std::function<void(const void*)> handler) {
  Engine::World::Current().Level().Listen(kind, listener, std::move(handler));
}

}  // namespace Platform::Detail
