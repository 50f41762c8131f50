// Scene objects, components, transforms, behaviours, timed sequences and the level's
// services: the heart of what the game sees of the runtime.
//
// Lifecycle of a component: Awake when its object is first active (at level build, at
// creation from a template, or on first activation); OnEnable/OnDisable follow the active
// and enabled flags; Start once, before its first frame tick, while enabled and active;
// OnDestroy when removed. All Awakes of a loaded level run before any Start.
//
// One frame: input, fixed physics steps (triggers after each), Update, timed sequences and
// delayed invocations that are due, LateUpdate, removal of destroyed objects, animation
// sampling, rendering, sound.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Reflection.h"

namespace Platform {

class GameObject;
class Transform;
class Collider;
struct ControllerColliderHit;
struct EngineAccess;  // the runtime's own door into the internals below

using ComponentMatch = bool (*)(const Component&);
template <class T>
bool IsA(const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }

class Component : public Object {
 public:
  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const TypeInfo& Type() const { return *type_; }
  const std::string& Name() const;
  bool CompareTag(std::string_view tag) const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Called once when the component's object is first active.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend struct EngineAccess;
  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool awoken_ = false;
  bool enabledNotified_ = false;  // OnEnable delivered and not yet matched by OnDisable
  bool destroying_ = false;
};

enum class Space { World, Self };

// Position, rotation and scale, relative to the parent; every object has exactly one.
class Transform final : public Component {
 public:
  Vector3 LocalPosition() const { return localPosition_; }
  Quaternion LocalRotation() const { return localRotation_; }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalPosition(Vector3 p) { localPosition_ = p; Touch(); }
  void SetLocalRotation(Quaternion r) { localRotation_ = r.Normalized(); Touch(); }
  void SetLocalScale(Vector3 s) { localScale_ = s; Touch(); }
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 Position() const;
  Quaternion Rotation() const;
  Vector3 LossyScale() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion r);
  void SetPositionAndRotation(Vector3 p, Quaternion r) { SetPosition(p), SetRotation(r); }
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }

  void Translate(Vector3 delta, Space space = Space::Self);
  void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
  void LookAt(Vector3 target, Vector3 up = Vector3::Up());

  Vector3 TransformPoint(Vector3 p) const;
  Vector3 InverseTransformPoint(Vector3 p) const;
  Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(Rotation()) * d; }
  Vector3 TransformVector(Vector3 v) const;
  Matrix4x4 LocalToWorldMatrix() const;

  Transform* Parent() const { return parent_; }
  Transform& Root();
  // Keeps the world placement when worldPositionStays, else keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return int(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(size_t(i)); }
  const std::vector<Transform*>& Children() const { return children_; }
  int GetSiblingIndex() const;
  // A descendant by a slash-separated path of names ("Hands/Pistol").
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;

  // Grows whenever this transform's local placement changes (not its parents').
  uint32_t Version() const { return version_; }

  static void Reflect(TypeBuilder<Transform>&) {}

 private:
  friend struct EngineAccess;
  void Touch() { ++version_; }
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint32_t version_ = 0;
};

// A scene object: a name, a tag, a layer, an active flag, a transform and components.
class GameObject final : public Object {
 public:
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  // "Root/Child/Grandchild", unique enough for dumps and messages.
  std::string Path() const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  Component& AddComponent(const TypeInfo& kind);
  // Throws std::logic_error naming the kind when it is not registered (a fault of the code).
  Component& AddComponent(const std::type_info& kind);
  template <class T> T& AddComponent();

  enum class Scope { Self, Children, Parents };
  Component* FindComponent(ComponentMatch match, Scope scope, bool includeInactive) const;
  void FindComponents(ComponentMatch match, Scope scope, bool includeInactive, std::vector<Component*>& out) const;

  template <class T> T* GetComponent() const {
    return static_cast<T*>(FindComponent(&IsA<T>, Scope::Self, true));
  }
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    return static_cast<T*>(FindComponent(&IsA<T>, Scope::Children, includeInactive));
  }
  template <class T> T* GetComponentInParent(bool includeInactive = false) const {
    return static_cast<T*>(FindComponent(&IsA<T>, Scope::Parents, includeInactive));
  }
  template <class T> std::vector<T*> GetComponents() const { return Collect<T>(Scope::Self, true); }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    return Collect<T>(Scope::Children, includeInactive);
  }

  // A new empty object in the current level, at the root or under a parent.
  static GameObject& Create(std::string name, Transform* parent = nullptr);
  // The first active object with this name, or with this tag.
  static GameObject* Find(std::string_view name);

  ~GameObject() override;

 private:
  friend struct EngineAccess;
  GameObject();
  template <class T> std::vector<T*> Collect(Scope scope, bool includeInactive) const {
    std::vector<Component*> found;
    FindComponents(&IsA<T>, scope, includeInactive, found);
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found) out.push_back(static_cast<T*>(c));
    return out;
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool live_ = false;  // built and taking part in the lifecycle
  bool destroying_ = false;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

// ---- timed sequences ----------------------------------------------------------------------

// Scheduling state of one running sequence, shared by the sequences it awaits.
struct SequenceState {
  std::coroutine_handle<> leaf;  // the innermost suspended sequence, resumed next
  float wakeAt = 0;              // game clock at which it may go on
  int64_t wakeFrame = 0;         // and not before this frame
  bool finished = false;
};

// A timed sequence: a coroutine started on a behaviour with StartCoroutine.
//   Coroutine Blink() { co_await Wait(0.5f); SetEnabled(false); }
// It stops when its object is destroyed or deactivated, not when the behaviour is disabled.
// Awaiting another sequence runs that one to its end first.
class [[nodiscard]] Coroutine {
 public:
  struct promise_type {
    SequenceState* state = nullptr;
    std::coroutine_handle<> continuation;

    Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.continuation) {
          p.state->leaf = p.continuation;
          return p.continuation;
        }
        p.state->finished = true;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine(Coroutine&& other) noexcept : h_(std::exchange(other.h_, {})) {}
  Coroutine& operator=(Coroutine&&) = delete;
  ~Coroutine() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }

  struct Awaiter {
    Handle child;
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
      child.promise().state = parent.promise().state;
      child.promise().continuation = parent;
      parent.promise().state->leaf = child;
      return child;
    }
    void await_resume() noexcept {}
  };
  Awaiter operator co_await() & noexcept { return {h_}; }
  Awaiter operator co_await() && noexcept { return {h_}; }

 private:
  explicit Coroutine(Handle h) : h_(h) {}
  Handle h_;
};

// co_await Wait(seconds): goes on once that much game time has passed, and never in the
// same frame; Wait(0) lasts one frame. Stands still while the time scale is 0.
struct Wait {
  float seconds = 0;
  explicit Wait(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const noexcept {}
};

// A component with an enabled flag, frame ticks, timed sequences and invocations.
class Behaviour : public Component {
 public:
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  // Trigger contacts and character-controller hits; delivered to the behaviours of both objects.
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnControllerColliderHit(const ControllerColliderHit& hit) {}

  // Starts a sequence now; it runs to its first wait at once. Refused (one warning) on an
  // inactive object.
  void StartCoroutine(Coroutine sequence);
  // Calls a reflected method by name after a delay in game seconds, once or repeatedly.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;

  static void Reflect(TypeBuilder<Behaviour>&) {}

 private:
  friend struct EngineAccess;
  bool enabled_ = true;
  bool started_ = false;
  bool startQueued_ = false;
  int tickSlot_[3] = {-1, -1, -1};  // places in the Update, LateUpdate and FixedUpdate lists
};

// ---- templates and the level's services ----------------------------------------------------

// A template (prefab): an object tree in its own file, copied into the level on demand.
class Template : public Asset {
 public:
  static constexpr const char* AssetKind = "Template";
  struct Data;
  std::shared_ptr<const Data> data;
};

// A copy of a template (or of an object already in the level). The copy's references to
// objects inside it point into the copy. Awake runs at once, Start before its first tick.
GameObject& Instantiate(const Template& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
GameObject& Instantiate(const Template& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);

// Removes an object (with its children) or a component at the end of this frame, or after
// a delay in game seconds. Until then it is still there and handles still see it.
void Destroy(Object& object, float delay = 0);

// Every component of a kind on active objects of the level, in hierarchy order.
std::vector<Component*> FindComponentsOfKind(ComponentMatch match, bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (Component* c : FindComponentsOfKind(&IsA<T>, includeInactive)) out.push_back(static_cast<T*>(c));
  return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  auto all = FindObjectsOfType<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

namespace Time {
float Clock();              // game clock: scaled seconds since the game started, fixed within a frame
float DeltaTime();          // scaled length of this frame (the fixed step inside FixedUpdate)
float UnscaledTime();
float UnscaledDeltaTime();
float FixedDeltaTime();
int64_t FrameCount();
float TimeScale();
void SetTimeScale(float scale);
}  // namespace Time

// One seeded generator for all of gameplay.
namespace Random {
void Seed(uint64_t seed);
int Range(int minInclusive, int maxExclusive);      // an empty range gives minInclusive
float Range(float minInclusive, float maxInclusive);
float Value();                                      // [0, 1]
Vector2 InsideUnitCircle();
}  // namespace Random

// A level loading in the background. Progress reaches 0.9 when it is ready and waits
// there until activation is allowed; then it becomes the level at the end of a frame.
class LevelLoad {
 public:
  struct State;
  LevelLoad() = default;  // no load: progress 0, never done
  explicit LevelLoad(std::shared_ptr<State> s) : state_(std::move(s)) {}
  float Progress() const;
  bool IsDone() const;
  // Allowed unless the game holds it back; a held-back level waits at 0.9.
  void SetAllowActivation(bool allow);
  const std::string& Error() const;  // empty unless the level failed to load

 private:
  std::shared_ptr<State> state_;
};

namespace Levels {
// Replaces the current level at the end of this frame. A level that fails to load leaves
// the current one running and logs the error.
void Load(std::string_view nameOrPath);
void Load(int buildIndex);
LevelLoad LoadAsync(std::string_view nameOrPath);
// A fresh copy of the current level at the end of this frame, from the file it was read
// from (one the project does not list as well).
void Reload();
int ActiveIndex();  // build index of the current level, -1 if it is not in the project
std::string ActiveName();
int Count();  // levels in the project's build order
// The index of a layer by its project name, -1 if there is none.
int LayerIndex(std::string_view name);
const std::string& LayerName(int index);
}  // namespace Levels

namespace Application {
void Quit();
bool IsQuitting();
// Runs `hook` whenever the game starts (each world the runtime starts), once its services
// are up and before the first level's first frame: where stored preferences are applied.
void OnStart(std::function<void()> hook);
}  // namespace Application


// ---- the registry of component kinds -------------------------------------------------------

// Every component kind, registered in one explicit list at start-up
// (the runtime's own in src/engine/Modules.cpp, the game's in src/game/GameTypes.cpp).
// Registering a kind again under its own name does nothing; two kinds under one name, one
// kind under two names, or a field qualifier that cannot apply (Range on a string,
// Required on a number) are faults: the world refuses to start and names them.
class TypeRegistry {
 public:
  static TypeRegistry& Global();

  template <class T>
  TypeRegistry& Add(const char* name) {
    static_assert(std::is_base_of_v<Component, T>);
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = &typeid(T);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      info->create = [] { return std::unique_ptr<Component>(new T()); };
    info->isInstance = &IsA<T>;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
      info->hasUpdate = !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
      info->hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
      info->hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
    }
    TypeBuilder<T> builder(*info);
    T::Reflect(builder);
    return Insert(std::move(info));
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(const std::type_info& type) const;
  const std::vector<std::unique_ptr<TypeInfo>>& All() const { return types_; }
  // The registration faults so far, one message each.
  const std::vector<std::string>& Faults() const { return faults_; }

 private:
  TypeRegistry& Insert(std::unique_ptr<TypeInfo> info);
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::vector<std::string> faults_;
};

inline const TypeInfo* RegisteredType(const std::type_info& type) { return TypeRegistry::Global().Find(type); }

// ---- inline templates ------------------------------------------------------------------------

template <class T> T& GameObject::AddComponent() {
  static_assert(!std::is_same_v<T, Transform>, "every object already has its transform");
  return static_cast<T&>(AddComponent(typeid(T)));
}
template <class T> T* Component::GetComponent() const { return gameObject().GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inactive) const {
  return gameObject().GetComponentInChildren<T>(inactive);
}
template <class T> T* Component::GetComponentInParent(bool inactive) const {
  return gameObject().GetComponentInParent<T>(inactive);
}
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject().GetComponents<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inactive) const {
  return gameObject().GetComponentsInChildren<T>(inactive);
}
inline Transform& Component::transform() const { return owner_->transform(); }
inline const std::string& Component::Name() const { return owner_->Name(); }
inline bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

}  // namespace Platform
