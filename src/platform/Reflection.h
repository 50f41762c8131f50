// Reflection: every component kind declares its fields and callable methods once, in a
// static Reflect function next to the class, and is registered in one explicit list. Level
// files, templates, state dumps, animation curves, event hooks and invoke-by-name all work
// from these declarations.
//
//   static void Reflect(Platform::TypeBuilder<DoorScript>& t) {
//     t.Field("KeyID_ToOpen", &DoorScript::KeyID_ToOpen)
//      .Field("Door_Leaf", &DoorScript::Door_Leaf).Required()
//      .Field("OpenSpeed", &DoorScript::OpenSpeed).Range(0.01, 100)
//      .Field("isOpened", &DoorScript::isOpened).State()
//      .Method("TryToOpen", &DoorScript::TryToOpen);
//   }
//
// State(), Range() and Required() qualify the field declared just before them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

namespace Platform {

class Component;
class GameObject;
class Behaviour;
struct TypeInfo;

// An asset loaded from the content folder (a sound clip, an animation clip, a template...).
// Asset classes name their kind: static constexpr const char* AssetKind = "AudioClip".
class Asset {
 public:
  virtual ~Asset() = default;
  // The path relative to the content root that it was loaded from ("" when made in code).
  std::string path;
};
template <class T>
using AssetRef = std::shared_ptr<T>;

// A set of the 32 layers, one bit each.
struct LayerMask {
  uint32_t bits = 0;
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  bool operator==(const LayerMask&) const = default;
};

// The names of an enum's values; declared next to the enum, found by argument lookup:
//   inline const Platform::EnumInfo& Describe(ItemType) { static const Platform::EnumInfo e{
//       "ItemType", {{"Door", 0}, {"Flashlight", 1}}}; return e; }
struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int>> values;
  const std::string* NameOf(int value) const {
    for (auto& [n, v] : values)
      if (v == value) return &n;
    return nullptr;
  }
  const int* ValueOf(std::string_view name) const {
    for (auto& [n, v] : values)
      if (n == name) return &v;
    return nullptr;
  }
};

// The value passed to a method called from an event hook, a widget or invoke-by-name.
enum class ArgKind { None, Bool, Int, Float, String, Object };
struct Argument {
  ArgKind kind = ArgKind::None;
  bool b = false;
  int i = 0;
  float f = 0;
  std::string s;
  Handle<GameObject> object;

  static Argument Of(bool v) { Argument a; a.kind = ArgKind::Bool, a.b = v; return a; }
  static Argument Of(int v) { Argument a; a.kind = ArgKind::Int, a.i = v; return a; }
  static Argument Of(float v) { Argument a; a.kind = ArgKind::Float, a.f = v; return a; }
  static Argument Of(std::string v) { Argument a; a.kind = ArgKind::String, a.s = std::move(v); return a; }
};

struct MethodInfo {
  std::string name;
  ArgKind argument = ArgKind::None;
  std::function<void(Component&, const Argument&)> call;
};

// A list of calls wired in the level: (object, component kind, method, optional argument).
// Code may add listeners of its own. A hook that carries no argument of its own passes on
// the one given to Invoke (a slider's new value, say).
class EventHook {
 public:
  struct Call {
    Handle<GameObject> target;
    std::string kind;
    std::string method;
    Argument argument;
  };
  std::vector<Call> calls;

  void AddListener(std::function<void(const Argument&)> listener) { listeners_.push_back(std::move(listener)); }
  void Invoke(const Argument& value = {}) const;
  bool Empty() const { return calls.empty() && listeners_.empty(); }

 private:
  std::vector<std::function<void(const Argument&)>> listeners_;
  // A hook whose call fires it again (a game-over hook that deals another fatal blow)
  // would recurse until the stack gives out: the inner firing is skipped, said once.
  mutable bool running_ = false;
  mutable bool warnedReentry_ = false;
};

enum class FieldKind {
  Bool, Int, Float, String, Enum, Vector2, Vector3, Vector4, Color, Rotation, LayerMask,
  ObjectRef, ComponentRef, Asset, EventHook, List, Struct
};

struct FieldInfo;
struct ListOps {
  size_t (*size)(const void* list);
  void (*resize)(void* list, size_t n);
  void* (*at)(void* list, size_t i);
};

// How a field's value is stored: enough for the loader, the dump and template copies.
struct FieldType {
  FieldKind kind = FieldKind::Bool;
  const EnumInfo* enumInfo = nullptr;                       // Enum
  const std::type_info* target = nullptr;                   // ComponentRef, Asset
  const char* targetName = nullptr;                         // Asset: its AssetKind
  bool (*isTarget)(const Component&) = nullptr;             // ComponentRef
  Component* (*getComponent)(const void* field) = nullptr;  // ComponentRef
  void (*setComponent)(void* field, Component*) = nullptr;  // ComponentRef: target must pass isTarget
  void (*setAsset)(void* field, std::shared_ptr<Asset>) = nullptr;  // Asset
  std::shared_ptr<Asset> (*getAsset)(const void* field) = nullptr;  // Asset
  const FieldType* element = nullptr;                       // List
  ListOps list{};                                           // List
  const std::vector<FieldInfo>* structFields = nullptr;     // Struct
  const char* structName = nullptr;                         // Struct
};

// A reflected field. A plain field has an address; a property has a getter and a setter
// (for values whose change must do something, like an image's clamped fill amount).
struct FieldInfo {
  std::string name;
  const FieldType* type = nullptr;
  std::function<void*(void* owner)> address;
  std::function<void(const void* owner, void* out)> get;
  std::function<void(void* owner, const void* in)> set;
  // Runtime state: shown in dumps, but a level may not set it.
  bool state = false;
  // A reference the component cannot work without.
  bool required = false;
  // For numbers: the values that keep the game's state meaningful.
  bool hasRange = false;
  double min = 0, max = 0;
  bool IsProperty() const { return !address; }
};

template <class T>
const FieldType& FieldTypeOf();

template <class S>
const std::vector<FieldInfo>& StructFieldsOf();

// Declares the fields of a component (Owner = Component) or of a plain struct (Owner = T).
template <class T, class Owner>
class FieldsBuilder {
 public:
  explicit FieldsBuilder(std::vector<FieldInfo>& fields) : fields_(fields) {}

  template <class V, class C>
    requires std::is_base_of_v<C, T>
  FieldsBuilder& Field(const char* name, V C::*member) {
    fields_.push_back(FieldInfo{name, &FieldTypeOf<V>(), [member](void* owner) -> void* {
                                  return &(Cast(owner)->*member);
                                }, {}, {}});
    return *this;
  }

  // A value read and written through accessors; V must be a plain value type.
  template <class V, class C, class R>
  FieldsBuilder& Property(const char* name, R (C::*getter)() const, void (C::*setter)(V)) {
    using Value = std::remove_cvref_t<V>;
    static_assert(std::is_same_v<std::remove_cvref_t<R>, Value>);
    fields_.push_back(FieldInfo{
        name, &FieldTypeOf<Value>(), {},
        [getter](const void* owner, void* out) {
          *static_cast<Value*>(out) = (Cast(const_cast<void*>(owner))->*getter)();
        },
        [setter](void* owner, const void* in) { (Cast(owner)->*setter)(*static_cast<const Value*>(in)); }});
    return *this;
  }

  FieldsBuilder& State() {
    Last().state = true;
    return *this;
  }
  FieldsBuilder& Required() {
    Last().required = true;
    return *this;
  }
  FieldsBuilder& Range(double min, double max) {
    FieldInfo& f = Last();
    f.hasRange = true;
    f.min = min;
    f.max = max;
    return *this;
  }

 protected:
  FieldInfo& Last() { return fields_.back(); }
  static T* Cast(void* owner) {
    if constexpr (std::is_same_v<Owner, T>) return static_cast<T*>(owner);
    else return static_cast<T*>(static_cast<Owner*>(owner));
  }
  std::vector<FieldInfo>& fields_;
};

// Everything the runtime knows of one component kind.
struct TypeInfo {
  std::string name;
  const std::type_info* type = nullptr;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;
  bool (*isInstance)(const Component&) = nullptr;
  std::vector<FieldInfo> fields;  // the kind's own, then those of its bases
  std::vector<MethodInfo> methods;
  bool hasUpdate = false, hasLateUpdate = false, hasFixedUpdate = false;
  size_t index = 0;  // its place in the registry

  const FieldInfo* FindField(std::string_view n) const;
  const MethodInfo* FindMethod(std::string_view n) const;
};

template <class T>
class TypeBuilder : public FieldsBuilder<T, Component> {
 public:
  explicit TypeBuilder(TypeInfo& info) : FieldsBuilder<T, Component>(info.fields), info_(info) {}

  template <class V, class C>
  TypeBuilder& Field(const char* name, V C::*member) {
    FieldsBuilder<T, Component>::Field(name, member);
    return *this;
  }
  template <class V, class C, class R>
  TypeBuilder& Property(const char* name, R (C::*getter)() const, void (C::*setter)(V)) {
    FieldsBuilder<T, Component>::Property(name, getter, setter);
    return *this;
  }
  TypeBuilder& State() {
    FieldsBuilder<T, Component>::State();
    return *this;
  }
  TypeBuilder& Required() {
    FieldsBuilder<T, Component>::Required();
    return *this;
  }
  TypeBuilder& Range(double min, double max) {
    FieldsBuilder<T, Component>::Range(min, max);
    return *this;
  }

  // A method that hooks, widgets and invoke-by-name may call: void() or void(one argument).
  template <class C>
  TypeBuilder& Method(const char* name, void (C::*method)()) {
    info_.methods.push_back({name, ArgKind::None, [method](Component& c, const Argument&) {
                               (static_cast<T&>(c).*method)();
                             }});
    return *this;
  }
  template <class C, class A>
  TypeBuilder& Method(const char* name, void (C::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    info_.methods.push_back({name, KindOf<Arg>(), [method](Component& c, const Argument& a) {
                               (static_cast<T&>(c).*method)(Read<Arg>(a));
                             }});
    return *this;
  }

  // Adds the fields and methods of a reflected base kind.
  template <class B>
  TypeBuilder& Base() {
    TypeBuilder<B> base(info_);
    B::Reflect(base);
    return *this;
  }

 private:
  template <class Arg>
  static constexpr ArgKind KindOf() {
    if constexpr (std::is_same_v<Arg, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<Arg, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<Arg, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<Arg, std::string>) return ArgKind::String;
    else {
      static_assert(std::is_same_v<Arg, Handle<GameObject>>, "unsupported method argument");
      return ArgKind::Object;
    }
  }
  template <class Arg>
  static Arg Read(const Argument& a) {
    if constexpr (std::is_same_v<Arg, bool>) return a.kind == ArgKind::Bool ? a.b : a.i != 0;
    else if constexpr (std::is_same_v<Arg, int>) return a.kind == ArgKind::Float ? int(a.f) : a.i;
    else if constexpr (std::is_same_v<Arg, float>) return a.kind == ArgKind::Int ? float(a.i) : a.f;
    else if constexpr (std::is_same_v<Arg, std::string>) return a.s;
    else return a.object;
  }
  TypeInfo& info_;
};

// ---- field types ----------------------------------------------------------------------

template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};
template <class T>
struct IsHandle : std::false_type {};
template <class E>
struct IsHandle<Handle<E>> : std::true_type {};
template <class T>
struct IsAssetRef : std::false_type {};
template <class E>
struct IsAssetRef<std::shared_ptr<E>> : std::is_base_of<Asset, E> {};

template <class T>
const FieldType& FieldTypeOf() {
  static const FieldType type = [] {
    FieldType t;
    if constexpr (std::is_same_v<T, bool>) t.kind = FieldKind::Bool;
    else if constexpr (std::is_same_v<T, int>) t.kind = FieldKind::Int;
    else if constexpr (std::is_same_v<T, float>) t.kind = FieldKind::Float;
    else if constexpr (std::is_same_v<T, std::string>) t.kind = FieldKind::String;
    else if constexpr (std::is_enum_v<T>) {
      t.kind = FieldKind::Enum;
      t.enumInfo = &Describe(T{});
    } else if constexpr (std::is_same_v<T, Vector2>) t.kind = FieldKind::Vector2;
    else if constexpr (std::is_same_v<T, Vector3>) t.kind = FieldKind::Vector3;
    else if constexpr (std::is_same_v<T, Vector4>) t.kind = FieldKind::Vector4;
    else if constexpr (std::is_same_v<T, Color>) t.kind = FieldKind::Color;
    else if constexpr (std::is_same_v<T, Quaternion>) t.kind = FieldKind::Rotation;
    else if constexpr (std::is_same_v<T, LayerMask>) t.kind = FieldKind::LayerMask;
    else if constexpr (std::is_same_v<T, EventHook>) t.kind = FieldKind::EventHook;
    else if constexpr (std::is_same_v<T, Handle<GameObject>>) t.kind = FieldKind::ObjectRef;
    else if constexpr (IsHandle<T>::value) {
      using C = typename T::Target;
      t.kind = FieldKind::ComponentRef;
      t.target = &typeid(C);
      t.isTarget = [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; };
      t.getComponent = [](const void* field) -> Component* { return static_cast<const T*>(field)->Get(); };
      t.setComponent = [](void* field, Component* c) { *static_cast<T*>(field) = dynamic_cast<C*>(c); };
    } else if constexpr (IsAssetRef<T>::value) {
      using A = typename T::element_type;
      t.kind = FieldKind::Asset;
      t.target = &typeid(A);
      t.targetName = A::AssetKind;
      t.setAsset = [](void* field, std::shared_ptr<Asset> a) {
        *static_cast<T*>(field) = std::dynamic_pointer_cast<A>(a);
      };
      t.getAsset = [](const void* field) -> std::shared_ptr<Asset> { return *static_cast<const T*>(field); };
    } else if constexpr (IsVector<T>::value) {
      using E = typename T::value_type;
      static_assert(!std::is_same_v<E, bool>, "use std::vector<int> for a list of flags");
      t.kind = FieldKind::List;
      t.element = &FieldTypeOf<E>();
      t.list.size = [](const void* l) { return static_cast<const T*>(l)->size(); };
      t.list.resize = [](void* l, size_t n) { static_cast<T*>(l)->resize(n); };
      t.list.at = [](void* l, size_t i) -> void* { return &(*static_cast<T*>(l))[i]; };
    } else {
      t.kind = FieldKind::Struct;
      t.structFields = &StructFieldsOf<T>();
      t.structName = T::StructName;
    }
    return t;
  }();
  return type;
}

// A plain struct used as a field declares static constexpr const char* StructName and
//   static void Reflect(Platform::FieldsBuilder<S, S>& t).
template <class S>
const std::vector<FieldInfo>& StructFieldsOf() {
  static const std::vector<FieldInfo> fields = [] {
    std::vector<FieldInfo> f;
    FieldsBuilder<S, S> builder(f);
    S::Reflect(builder);
    return f;
  }();
  return fields;
}

}  // namespace Platform
