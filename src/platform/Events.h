// What lives exactly as long as one level: state that its components share without any of
// them owning it, and the level's queue of typed events.
//
// Events are how gameplay tells the rest of the level what happened (health changed, a
// prompt shown, the game paused) without knowing who listens. A published event waits in
// the level's queue; once a frame, after every LateUpdate and before destroyed objects go,
// the queue is delivered to the listeners of its kind in the order the events were
// published. A listener hears an event only while its component exists; a level without a
// listener of a kind simply drops those events. Both the queue and the listeners go with
// the level.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <utility>

#include "platform/Scene.h"

namespace Platform {

namespace Detail {
// The level's object of a kind, made by `make` the first time it is asked for.
void* LevelLocalSlot(std::type_index kind, const std::function<std::shared_ptr<void>()>& make);
void PublishEvent(std::type_index kind, std::shared_ptr<const void> event);
void ListenToEvent(std::type_index kind, Component& listener, std::function<void(const void*)> handler);
}  // namespace Detail

// The current level's one T, default-constructed on first use and dropped with the level.
template <class T>
T& LevelLocal() {
  return *static_cast<T*>(Detail::LevelLocalSlot(typeid(T), [] { return std::make_shared<T>(); }));
}

template <class E>
void Publish(E event) {
  Detail::PublishEvent(typeid(E), std::make_shared<const E>(std::move(event)));
}

// `listener.handler(event)` for every event of kind E published in this level from now on.
template <class E, class C>
void Listen(C& listener, void (C::*handler)(const E&)) {
  static_assert(std::is_base_of_v<Component, C>);
  Detail::ListenToEvent(typeid(E), listener, [&listener, handler](const void* event) {
    (listener.*handler)(*static_cast<const E*>(event));
  });
}

}  // namespace Platform
