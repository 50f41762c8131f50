// Everything the runtime owns (scene objects and components) is an Object; the game keeps
// Handles to them. A handle tests false once its object has been destroyed, so a stale
// reference is a null reference and never a dangling pointer.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace Platform {

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { *life_ = nullptr; }

  // The cell every handle to this object shares; it is cleared when the object dies.
  const std::shared_ptr<Object*>& Life() const { return life_; }

 protected:
  Object() : life_(std::make_shared<Object*>(this)) {}

 private:
  std::shared_ptr<Object*> life_;
};

template <class T>
class Handle {
 public:
  using Target = T;

  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) : life_(object ? static_cast<const Object*>(object)->Life() : nullptr) {}
  Handle(T& object) : Handle(&object) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Handle(const Handle<U>& other) : Handle(other.Get()) {}

  T* Get() const { return life_ && *life_ ? static_cast<T*>(*life_) : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return life_ && *life_; }  // without T complete
  operator T*() const { return Get(); }

  bool operator==(const Handle& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  std::shared_ptr<Object*> life_;
};

}  // namespace Platform
