/*
 * Carries field values through one intermediate form, Value, which sits between JSON and live
 * memory. ReadFieldValues builds Values from JSON, WriteFieldValue stores them in a component, and
 * CaptureFieldValue makes them from one. Each switches on the field's kind and recurses into lists
 * and structs. References travel as scene data indexes until a build supplies the real pointers,
 * or as live handles when they point outside a copied tree. Plain fields are reached by address,
 * while properties go through a temporary and their getter or setter.
 */
#include "engine/level/FieldCodec.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <sstream>

#include "engine/content/AssetStore.h"

using namespace Platform;

namespace Engine {
namespace {

// Calls use(T{}) with the plain C++ type a property of this kind is read and written
// through; false for kinds that only exist as fields (lists, hooks, assets...).
template <class F>
bool WithPlainType(FieldKind kind, F&& use) {
  // The value handed to `use` is an empty temporary that only tells the type; callers fill it
  // themselves. A kind added here becomes settable as a property, so Write and Capture must handle
  // it with the same C++ type.
  switch (kind) {
    case FieldKind::Bool: use(bool{}); return true;
    case FieldKind::Int:
    case FieldKind::Enum: use(int{}); return true;
    case FieldKind::Float: use(float{}); return true;
    case FieldKind::String: use(std::string{}); return true;
    case FieldKind::Vector2: use(Vector2{}); return true;
    case FieldKind::Vector3: use(Vector3{}); return true;
    case FieldKind::Vector4: use(Vector4{}); return true;
    case FieldKind::Color: use(Color{}); return true;
    case FieldKind::Rotation: use(Quaternion{}); return true;
    case FieldKind::LayerMask: use(LayerMask{}); return true;
    case FieldKind::ObjectRef: use(Handle<GameObject>{}); return true;
    default: return false;
  }
}

std::string Names(const EnumInfo& e) {
  return JoinNames(e.values, [](auto& value) { return value.first; });
}

// ---- reading ---------------------------------------------------------------------------

Value ReadValue(const FieldType& type, const JsonNode& node, const ReadContext& context);

void ReadNumbers(const JsonNode& node, size_t count, float* out, const char* what) {
  // The size is checked before any At(i), and the code after a Fail relies on Fail not returning,
  // here and in the other readers.
  if (!node.Value().is_array() || node.Size() != count) node.Fail(std::string("expected ") + what);
  for (size_t i = 0; i < count; ++i) out[i] = node.At(i).Float();
}

int ReadEnum(const EnumInfo& e, const JsonNode& node) {
  if (node.Value().is_string()) {
    const int* value = e.ValueOf(node.String());
    if (!value) node.Fail("\"" + node.String() + "\" is not a value of " + e.name + " (values: " + Names(e) + ")");
    return *value;
  }
  if (!node.Value().is_number_integer()) node.Fail("expected a value of " + e.name + ", by name or number");
  int n = node.Int();
  // A number must also belong to a named value, so an integer between or beyond the enum's values
  // is refused just like an unknown name.
  if (!e.NameOf(n)) node.Fail(std::to_string(n) + " is not a value of " + e.name + " (values: " + Names(e) + ")");
  return n;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void ReadColor(const JsonNode& node, float* out) {
  if (node.Value().is_string()) {
    const std::string& s = node.String();
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    // Alpha starts opaque, and only the nine-character form overwrites it.
    out[3] = 1;
    // Steps over digit pairs: i = 1, 3, 5, 7 fill out[0] to out[3]. "#ff8000" gives 255/255 = 1,
    // 128/255 = about 0.502 and 0, with alpha left at 1. The length test above keeps s[i + 1]
    // inside the string, and a bad digit ends the loop before the failure is raised.
    for (size_t i = 1; ok && i < s.size(); i += 2) {
      int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
      ok = hi >= 0 && lo >= 0;
      out[i / 2] = float(hi * 16 + lo) / 255.0f;
    }
    if (!ok) node.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    return;
  }
  if (!node.Value().is_array() || (node.Size() != 3 && node.Size() != 4))
    node.Fail("expected a colour [r, g, b] or [r, g, b, a] or \"#rrggbb\"");
  out[3] = 1;
  // Array components are taken as written, with no scaling by 255 and no clamping to 0..1.
  for (size_t i = 0; i < node.Size(); ++i) out[i] = node.At(i).Float();
}

uint32_t ReadLayerMask(const JsonNode& node, const Project& project) {
  if (node.Value().is_number_integer()) {
    // The JSON library stores a parsed non-negative integer as unsigned, so this branch takes
    // plain masks up to 32 bits; negative numbers fall through to the test for -1.
    if (node.Value().is_number_unsigned() && node.Value().get<uint64_t>() <= 0xffffffffu)
      return uint32_t(node.Value().get<uint64_t>());
    if (node.Value().get<int64_t>() == -1) return 0xffffffffu;  // "everything"
    node.Fail("a layer mask number must lie between 0 and 4294967295");
  }
  if (!node.Value().is_array()) node.Fail("expected a list of layer names or a number");
  uint32_t bits = 0;
  // Layers 0 and 3 give 1 | 8 = 9. An empty list gives 0, and naming a layer twice changes
  // nothing.
  node.ForEach([&](const JsonNode& item) { bits |= 1u << ReadLayer(item, project); });
  return bits;
}

RefValue ReadObjectRef(const JsonNode& node, const ReadContext& context) {
  // Null gives a reference whose object index is negative, which callers test to tell "no object"
  // from a real index.
  if (node.IsNull()) return {};
  if (!node.Value().is_string()) node.Fail("expected the \"id\" of an object, or null");
  auto it = context.ids.find(node.String());
  // Only ids already in the context can be found, so the caller must have entered an object's id
  // before values naming it are read.
  if (it == context.ids.end()) node.Fail("no object with id \"" + node.String() + "\" in this file");
  return RefValue::Inside(it->second);
}

std::string KindName(const std::type_info& type) {
  const TypeInfo* info = TypeRegistry::Global().Find(type);
  // An unregistered type falls back to the compiler's own type name, which is enough for a
  // message.
  return info ? info->name : type.name();
}

RefValue ReadComponentRef(const FieldType& type, const JsonNode& node, const ReadContext& context) {
  RefValue ref = ReadObjectRef(node, context);
  // A Transform is not looked up in the component list: the reference keeps a negative component
  // index, which ComponentOf later turns into the object's transform.
  if (ref.object < 0 || *type.target == typeid(Transform)) return ref;
  // When several components match, the reference goes to the first one in the object's list.
  ref.component = FindComponent(context.objects[size_t(ref.object)], type.isTarget);
  if (ref.component < 0)
    node.Fail("object \"" + node.String() + "\" has no " + KindName(*type.target) + " component");
  return ref;
}

void ReadAsset(const FieldType& type, const JsonNode& node, const ReadContext& context, Value& out) {
  if (node.IsNull()) return;
  const std::string& path = node.String();
  if (!context.assets.HasLoader(type.targetName))
    node.Fail(std::string("no loader is registered for ") + type.targetName + " assets");
  std::string error;
  // The asset is not loaded here, only its loader and file are checked. The path and its place in
  // the JSON are kept so that a later load can find it and report against the right line of the
  // file.
  if (context.assets.Locate(path, error).empty()) node.Fail(error);
  out.text = path;
  out.where = node.Where();
}

std::string MethodNames(const TypeInfo& kind) {
  return kind.methods.empty() ? "none" : JoinNames(kind.methods, [](auto& m) { return m.name; });
}

void ReadArgument(const JsonNode& node, const MethodInfo& method, HookCallValue& call, const ReadContext& context) {
  switch (method.argument) {
    // Reached only when the call has an "argument" key, so even a null argument is refused for a
    // method that takes none.
    case ArgKind::None: node.Fail(call.kind + "." + method.name + " takes no argument");
    case ArgKind::Bool: call.argument = Argument::Of(node.Bool()); break;
    case ArgKind::Int: call.argument = Argument::Of(node.Int()); break;
    case ArgKind::Float: call.argument = Argument::Of(node.Float()); break;
    case ArgKind::String: call.argument = Argument::Of(node.String()); break;
    case ArgKind::Object:
      // No live object exists yet, so the target is kept as a RefValue beside the argument; Write
      // puts the object into the argument once it is built.
      call.argumentObject = ReadObjectRef(node, context);
      call.argument.kind = ArgKind::Object;
      break;
  }
}

HookCallValue ReadHookCall(const JsonNode& node, const ReadContext& context) {
  node.ExpectKeys({"target", "kind", "method", "argument"});
  // The checks run in the order target, kind, method, because each needs the one before: the kind
  // is looked for among the target's components, and the method among the kind's.
  HookCallValue call;
  JsonNode target = node["target"];
  call.target = ReadObjectRef(target, context);
  // ReadObjectRef accepts null, but a hook call cannot, and the index is used to subscript
  // context.objects just below.
  if (call.target.object < 0) target.Fail("a hook call needs a target object");
  JsonNode kindNode = node["kind"];
  const TypeInfo* kind = TypeRegistry::Global().Find(kindNode.String());
  if (!kind) kindNode.Fail("unknown component kind \"" + kindNode.String() + "\"");
  if (FindComponent(context.objects[size_t(call.target.object)], kind->isInstance) < 0)
    kindNode.Fail("object \"" + target.String() + "\" has no " + kind->name + " component");
  JsonNode methodNode = node["method"];
  const MethodInfo* method = kind->FindMethod(methodNode.String());
  if (!method)
    methodNode.Fail(kind->name + " has no method \"" + methodNode.String() + "\" (methods: " + MethodNames(*kind) + ")");
  call.kind = kind->name;
  call.method = method->name;
  // A missing argument is not an error, even for a method that takes one: the call keeps its
  // default argument.
  if (node.Has("argument")) ReadArgument(node["argument"], *method, call, context);
  return call;
}

Value ReadValue(const FieldType& type, const JsonNode& node, const ReadContext& context) {
  Value v;
  // The Value points at its FieldType instead of copying it, so the type description must outlive
  // every value read through it.
  v.type = &type;
  switch (type.kind) {
    case FieldKind::Bool: v.flag = node.Bool(); break;
    case FieldKind::Int: v.number = node.Int(); break;
    case FieldKind::Float: v.v[0] = node.Float(); break;
    case FieldKind::String: v.text = node.String(); break;
    case FieldKind::Enum: v.number = ReadEnum(*type.enumInfo, node); break;
    case FieldKind::Vector2: ReadNumbers(node, 2, v.v, "[x, y]"); break;
    case FieldKind::Vector3: ReadNumbers(node, 3, v.v, "[x, y, z]"); break;
    case FieldKind::Vector4: ReadNumbers(node, 4, v.v, "[x, y, z, w]"); break;
    case FieldKind::Color: ReadColor(node, v.v); break;
    case FieldKind::Rotation: {
      ReadNumbers(node, 3, v.v, "Euler angles [x, y, z] in degrees");
      // Files hold degrees, but Value holds the quaternion as x, y, z, w, the same layout Capture
      // produces, so Write needs no conversion. The angles are consumed before the slots are
      // overwritten.
      Quaternion q = Quaternion::Euler(v.v[0], v.v[1], v.v[2]);
      v.v[0] = q.x, v.v[1] = q.y, v.v[2] = q.z, v.v[3] = q.w;
      break;
    }
    case FieldKind::LayerMask: v.bits = ReadLayerMask(node, context.project); break;
    case FieldKind::ObjectRef: v.ref = ReadObjectRef(node, context); break;
    case FieldKind::ComponentRef: v.ref = ReadComponentRef(type, node, context); break;
    case FieldKind::Asset: ReadAsset(type, node, context, v); break;
    case FieldKind::EventHook:
      node.ForEach([&](const JsonNode& call) { v.calls.push_back(ReadHookCall(call, context)); });
      break;
    case FieldKind::List:
      node.ForEach([&](const JsonNode& item) { v.items.push_back(ReadValue(*type.element, item, context)); });
      break;
    case FieldKind::Struct: v.members = ReadFieldValues(node, *type.structFields, type.structName, context); break;
  }
  return v;
}

// ---- writing -----------------------------------------------------------------------------

GameObject* ObjectOf(const RefValue& ref, const BuiltRefs& built) {
  // A non-negative index means an object of the scene data, which may be a null entry for detached
  // values. Otherwise the live handle is used, and an empty one gives null.
  if (ref.object >= 0) return built.objects[size_t(ref.object)];
  return dynamic_cast<GameObject*>(ref.live.Get());
}

Component* ComponentOf(const RefValue& ref, const BuiltRefs& built) {
  if (ref.object < 0) return dynamic_cast<Component*>(ref.live.Get());
  if (!built.objects[size_t(ref.object)]) return nullptr;  // detached values (see BuiltRefs)
  // The object is known but no component index was set, which is how a reference to the Transform
  // is stored.
  if (ref.component < 0) return &built.objects[size_t(ref.object)]->transform();
  return built.components[size_t(ref.object)][size_t(ref.component)];
}

// `field` must point at storage of exactly the C++ type that belongs to the value's kind, since
// the casts check nothing.
void Write(const Value& v, void* field, const BuiltRefs& built) {
  const FieldType& type = *v.type;
  switch (type.kind) {
    case FieldKind::Bool: *static_cast<bool*>(field) = v.flag; break;
    case FieldKind::Int:
    case FieldKind::Enum: *static_cast<int*>(field) = v.number; break;
    case FieldKind::Float: *static_cast<float*>(field) = v.v[0]; break;
    case FieldKind::String: *static_cast<std::string*>(field) = v.text; break;
    case FieldKind::Vector2: *static_cast<Vector2*>(field) = {v.v[0], v.v[1]}; break;
    case FieldKind::Vector3: *static_cast<Vector3*>(field) = {v.v[0], v.v[1], v.v[2]}; break;
    case FieldKind::Vector4: *static_cast<Vector4*>(field) = {v.v[0], v.v[1], v.v[2], v.v[3]}; break;
    case FieldKind::Color: *static_cast<Color*>(field) = {v.v[0], v.v[1], v.v[2], v.v[3]}; break;
    case FieldKind::Rotation: *static_cast<Quaternion*>(field) = {v.v[0], v.v[1], v.v[2], v.v[3]}; break;
    case FieldKind::LayerMask: static_cast<LayerMask*>(field)->bits = v.bits; break;
    case FieldKind::ObjectRef: *static_cast<Handle<GameObject>*>(field) = ObjectOf(v.ref, built); break;
    case FieldKind::ComponentRef: type.setComponent(field, ComponentOf(v.ref, built)); break;
    case FieldKind::Asset: type.setAsset(field, v.asset); break;
    case FieldKind::EventHook: {
      auto& calls = static_cast<EventHook*>(field)->calls;
      // Calls are replaced, not appended, so whatever the component's constructor put in the hook
      // is gone after a write.
      calls.clear();
      for (const HookCallValue& c : v.calls) {
        calls.push_back({ObjectOf(c.target, built), c.kind, c.method, c.argument});
        // Done after the push, because c.argument carries only the kind for objects; the pointer
        // comes from argumentObject.
        if (c.argument.kind == ArgKind::Object) calls.back().argument.object = ObjectOf(c.argumentObject, built);
      }
      break;
    }
    case FieldKind::List:
      // The list takes the value's length first, so that at(field, i) is valid for each item and
      // old surplus items go away.
      type.list.resize(field, v.items.size());
      for (size_t i = 0; i < v.items.size(); ++i) Write(v.items[i], type.list.at(field, i), built);
      break;
    case FieldKind::Struct:
      // The struct's own address is the owner here, since member fields are addressed relative to
      // the struct and not to the component.
      for (const FieldValue& m : v.members) WriteFieldValue(m, field, built);
      break;
  }
}

// ---- capturing -----------------------------------------------------------------------------

RefValue RefTo(const Object* target, const CaptureMap& inside) {
  // Gives an index when the target belongs to the copied tree, so the copy will refer to its own
  // counterpart. A target outside the tree stays a live handle, and the copy goes on pointing at
  // the same object.
  if (!target) return {};
  auto it = inside.find(target);
  if (it != inside.end()) return it->second;
  RefValue ref;
  ref.live = const_cast<Object*>(target);
  return ref;
}

Value Capture(const FieldType& type, void* field, const CaptureMap& inside) {
  Value v;
  v.type = &type;
  // Reads n floats onward from the first member, so it depends on those types keeping their float
  // members adjacent and in the order x, y, z, w or r, g, b, a.
  auto copy = [&](const float* from, int n) { std::copy(from, from + n, v.v); };
  switch (type.kind) {
    case FieldKind::Bool: v.flag = *static_cast<bool*>(field); break;
    case FieldKind::Int:
    case FieldKind::Enum: v.number = *static_cast<int*>(field); break;
    case FieldKind::Float: v.v[0] = *static_cast<float*>(field); break;
    case FieldKind::String: v.text = *static_cast<std::string*>(field); break;
    case FieldKind::Vector2: copy(&static_cast<Vector2*>(field)->x, 2); break;
    case FieldKind::Vector3: copy(&static_cast<Vector3*>(field)->x, 3); break;
    case FieldKind::Vector4: copy(&static_cast<Vector4*>(field)->x, 4); break;
    case FieldKind::Color: copy(&static_cast<Color*>(field)->r, 4); break;
    case FieldKind::Rotation: copy(&static_cast<Quaternion*>(field)->x, 4); break;
    case FieldKind::LayerMask: v.bits = static_cast<LayerMask*>(field)->bits; break;
    case FieldKind::ObjectRef: v.ref = RefTo(static_cast<Handle<GameObject>*>(field)->Get(), inside); break;
    case FieldKind::ComponentRef: v.ref = RefTo(type.getComponent(field), inside); break;
    // Capturing takes the loaded asset itself, whereas reading from JSON records only its path.
    case FieldKind::Asset: v.asset = type.getAsset(field); break;
    case FieldKind::EventHook:
      for (const EventHook::Call& c : static_cast<EventHook*>(field)->calls)
        v.calls.push_back({RefTo(c.target.Get(), inside), c.kind, c.method, c.argument, RefTo(c.argument.object.Get(), inside)});
      break;
    case FieldKind::List:
      for (size_t i = 0; i < type.list.size(field); ++i) v.items.push_back(Capture(*type.element, type.list.at(field, i), inside));
      break;
    case FieldKind::Struct:
      for (const FieldInfo& f : *type.structFields) v.members.push_back(CaptureFieldValue(f, field, inside));
      break;
  }
  return v;
}

}  // namespace

Vector3 ReadVector3(const JsonNode& node) {
  float v[3];
  ReadNumbers(node, 3, v, "[x, y, z]");
  return {v[0], v[1], v[2]};
}

// Asks each kind's prototype instead of comparing kinds, because no component has been built yet
// and the match may accept a whole family of kinds.
int FindComponent(const ObjectData& object, ComponentMatch accepts) {
  for (size_t i = 0; i < object.components.size(); ++i)
    if (accepts(Prototype(*object.components[i].kind))) return int(i);
  return -1;
}

int ReadLayer(const JsonNode& node, const Project& project) {
  if (node.Value().is_number_integer()) {
    int layer = node.Int();
    // A layer is also a bit position in a 32-bit mask, hence the limit of 31. A number needs no
    // name in the project, unlike a string.
    if (layer < 0 || layer > 31) node.Fail("a layer number must lie between 0 and 31");
    return layer;
  }
  if (!node.Value().is_string()) node.Fail("expected a layer name or number");
  int layer = project.LayerIndex(node.String());
  if (layer < 0) node.Fail("unknown layer \"" + node.String() + "\" (not named in the project file)");
  return layer;
}

std::string RangeText(const FieldInfo& field) {
  auto number = [](double v) {
    std::ostringstream s;
    // Stream output drops trailing zeros, so bounds 0 and 1 read "0..1" and 0.5 stays "0.5".
    s << v;
    return s.str();
  };
  return number(field.min) + ".." + number(field.max);
}

namespace {
void Fault(const JsonNode& at, const std::string& message, const ReadContext& context) {
  // Without a fault list this throws out of the read; with one it returns, so callers must be able
  // to carry on after it.
  if (!context.faults) at.Fail(message);
  context.faults->push_back(at.Where() + ": " + message);
}

// Every number of a ranged value (the field's own, or each of a list's), against the range.
void CheckRange(const FieldInfo& field, const Value& v, const JsonNode& node, const std::string& owner,
                const ReadContext& context) {
  if (v.type->kind == FieldKind::List) {
    // ReadValue adds exactly one item per JSON element, so the indexes match and a fault points at
    // the offending element.
    for (size_t i = 0; i < v.items.size(); ++i) CheckRange(field, v.items[i], node.At(i), owner, context);
    return;
  }
  // A float field holds its value rounded to float: compare it with bounds rounded alike,
  // so a value written as the bound itself is inside.
  bool outside = v.type->kind == FieldKind::Int
                     ? double(v.number) < field.min || double(v.number) > field.max
                     : v.v[0] < float(field.min) || v.v[0] > float(field.max);
  // With a maximum of 0.1, a file's 0.1 is held as about 0.1000000015, which is above the double
  // 0.1 but equal to float(0.1), so it passes.
  if (outside)
    Fault(node, field.name + " of " + owner + " must lie in " + RangeText(field) + " (found " + node.Value().dump() + ")",
          context);
}
}  // namespace

std::vector<FieldValue> ReadFieldValues(const JsonNode& node, const std::vector<FieldInfo>& fields,
                                        const std::string& owner, const ReadContext& context) {
  std::vector<FieldValue> out;
  // Walks the JSON members and not the fields, so a field the file leaves out yields no value and
  // the component keeps its default.
  node.ForEachMember([&](const std::string& name, const JsonNode& value) {
    auto field = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == name; });
    if (field == fields.end()) value.Fail("unknown field \"" + name + "\" of " + owner);
    // WriteFieldValue would silently do nothing for such a property, so it is refused while there
    // is still a place in the file to name.
    if (field->IsProperty() && !WithPlainType(field->type->kind, [](auto) {}))
      value.Fail("field \"" + name + "\" of " + owner + " cannot be set from a level file");
    // The value is not even read, and nothing is stored for it; when faults are collected, the
    // remaining members are still checked.
    if (field->state) {
      Fault(value, name + " of " + owner + " is runtime state, which the game sets: a level may not set it", context);
      return;
    }
    Value read = ReadValue(*field->type, value, context);
    // When faults are collected, an out-of-range value is reported and still kept in the result.
    if (field->hasRange) CheckRange(*field, read, value, owner, context);
    // Stores a pointer into `fields`, so that vector must neither be changed nor destroyed while
    // the values are in use.
    out.push_back({&*field, std::move(read)});
  });
  return out;
}

void WriteFieldValue(const FieldValue& value, void* owner, const BuiltRefs& built) {
  const FieldInfo& field = *value.field;
  if (!field.IsProperty()) return Write(value.value, field.address(owner), built);
  // A property has no address to write to, so the value is written into a temporary of its plain
  // type and passed to the setter, which can then do its own work.
  WithPlainType(field.type->kind, [&](auto plain) {
    Write(value.value, &plain, built);
    field.set(owner, &plain);
  });
}

FieldValue CaptureFieldValue(const FieldInfo& field, void* owner, const CaptureMap& inside) {
  if (!field.IsProperty()) return {&field, Capture(*field.type, field.address(owner), inside)};
  FieldValue out{&field, {}};
  // Set before the getter runs, so a property without a plain type still yields a value with a
  // valid type, though an empty one.
  out.value.type = field.type;
  WithPlainType(field.type->kind, [&](auto plain) {
    field.get(owner, &plain);
    out.value = Capture(*field.type, &plain, inside);
  });
  return out;
}

const Component& Prototype(const TypeInfo& kind) {
  static std::mutex mutex;
  static std::unordered_map<const TypeInfo*, std::unique_ptr<Component>> prototypes;
  // Loading threads may ask at the same time, so lookup and creation share one lock. The mutex is
  // not recursive: a component's constructor must not call Prototype.
  std::lock_guard lock(mutex);
  auto& prototype = prototypes[&kind];
  if (!prototype) prototype = kind.create();
  // The reference outlives the lock because the map owns the component through a pointer, which
  // stays put when the map grows, and no entry is removed.
  return *prototype;
}

}  // namespace Engine
