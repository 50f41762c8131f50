// What belongs to the running level and to no object of it: the shared objects that
// Platform::LevelLocal hands out and the level's event queue with its listeners. The world
// delivers the queue once a frame and drops the whole scope when the level goes.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Object.h"
#include "platform/Scene.h"

namespace Engine {

class LevelScope {
 public:
  void* Local(std::type_index kind, const std::function<std::shared_ptr<void>()>& make);
  void Publish(std::type_index kind, std::shared_ptr<const void> event);
  void Listen(std::type_index kind, Platform::Component& listener, std::function<void(const void*)> handler);
  // Hands every waiting event to the live listeners of its kind, in publish order; events
  // published meanwhile go out in the same delivery.
  void Deliver();

 private:
  struct Listener {
    Platform::Handle<Platform::Component> owner;
    std::function<void(const void*)> handler;
  };
  std::unordered_map<std::type_index, std::shared_ptr<void>> locals_;
  std::vector<std::pair<std::type_index, std::shared_ptr<const void>>> queue_;
  std::unordered_map<std::type_index, std::vector<Listener>> listeners_;
};

}  // namespace Engine
