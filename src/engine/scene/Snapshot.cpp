/*
 * Turns the world into one JSON document by walking the hierarchy and reading fields through their
 * reflection data. Take builds an entry for each object, which gathers its components and their
 * fields; lists and structs lead back into the same conversion until plain values remain.
 * References are written as paths. The log cursor is the only state kept between snapshots.
 */
#include "engine/scene/Snapshot.h"

#include "engine/scene/LogSink.h"
#include "engine/scene/World.h"

using namespace Platform;
using nlohmann::json;

namespace Engine {
namespace {

json Vec(Vector3 v) { return json::array({v.x, v.y, v.z}); }

json Value(const FieldType& type, void* value);

json ListValue(const FieldType& type, void* list) {
  // Starting from an explicit array makes an empty list come out as [] and not null.
  json out = json::array();
  for (size_t i = 0; i < type.list.size(list); ++i) out.push_back(Value(*type.element, type.list.at(list, i)));
  return out;
}

json StructValue(const std::vector<FieldInfo>& fields, void* owner) {
  json out = json::object();
  for (const FieldInfo& f : fields) out[f.name] = Snapshot::FieldValue(f, owner);
  return out;
}

json HookValue(const EventHook& hook) {
  json out = json::array();
  // A call whose target is gone is still listed, with a null target.
  for (const auto& call : hook.calls)
    out.push_back({{"target", call.target ? json(call.target->Path()) : json(nullptr)},
                   {"kind", call.kind},
                   {"method", call.method}});
  return out;
}

json Value(const FieldType& type, void* v) {
  switch (type.kind) {
    case FieldKind::Bool: return *static_cast<bool*>(v);
    case FieldKind::Int: return *static_cast<int*>(v);
    case FieldKind::Float: return *static_cast<float*>(v);
    case FieldKind::String: return *static_cast<std::string*>(v);
    case FieldKind::Enum: {
      int n = *static_cast<int*>(v);
      // A number that has no name in its enum is written as the number itself.
      const std::string* name = type.enumInfo->NameOf(n);
      return name ? json(*name) : json(n);
    }
    case FieldKind::Vector2: {
      auto* p = static_cast<Vector2*>(v);
      return json::array({p->x, p->y});
    }
    case FieldKind::Vector3: return Vec(*static_cast<Vector3*>(v));
    case FieldKind::Vector4: {
      auto* p = static_cast<Vector4*>(v);
      return json::array({p->x, p->y, p->z, p->w});
    }
    case FieldKind::Color: {
      auto* c = static_cast<Color*>(v);
      return json::array({c->r, c->g, c->b, c->a});
    }
    // Comes out as three Euler angles, not as the four quaternion parts.
    case FieldKind::Rotation: return Vec(static_cast<Quaternion*>(v)->EulerAngles());
    case FieldKind::LayerMask: return static_cast<LayerMask*>(v)->bits;
    case FieldKind::ObjectRef: {
      auto* h = static_cast<Handle<GameObject>*>(v);
      return *h ? json((*h)->Path()) : json(nullptr);
    }
    case FieldKind::ComponentRef: {
      // Gives the path of the object that carries the component, so two components on one object
      // look the same.
      Component* c = type.getComponent(v);
      return c ? json(c->gameObject().Path()) : json(nullptr);
    }
    case FieldKind::Asset: {
      auto asset = type.getAsset(v);
      return asset ? json(asset->path) : json(nullptr);
    }
    case FieldKind::EventHook: return HookValue(*static_cast<EventHook*>(v));
    case FieldKind::List: return ListValue(type, v);
    case FieldKind::Struct: return StructValue(*type.structFields, v);
  }
  return nullptr;
}

json ComponentValue(Component& c) {
  json out = {{"kind", c.Type().name}};
  if (auto* b = dynamic_cast<Behaviour*>(&c)) out["enabled"] = b->Enabled();
  json fields = json::object();
  // The accessors take an untyped pointer, so it has to be made from a Component*, as RangeGuard
  // does; a pointer to a derived class could hold another address.
  for (const FieldInfo& f : c.Type().fields) fields[f.name] = Snapshot::FieldValue(f, static_cast<Component*>(&c));
  out["fields"] = std::move(fields);
  return out;
}

json ObjectValue(GameObject& o) {
  // The transform is left out of this list because the placement is written separately below.
  json components = json::array();
  for (auto& c : o.Components())
    if (!dynamic_cast<Transform*>(c.get())) components.push_back(ComponentValue(*c));
  // Position and rotation are in world space but scale is local: a child of scale 1 under a parent
  // of scale 2 shows 1.
  return {{"path", o.Path()},
          {"name", o.Name()},
          {"active", o.ActiveInHierarchy()},
          {"activeSelf", o.ActiveSelf()},
          {"tag", o.Tag()},
          {"layer", Levels::LayerName(o.Layer())},
          {"position", Vec(o.transform().Position())},
          {"rotation", Vec(o.transform().EulerAngles())},
          {"scale", Vec(o.transform().LocalScale())},
          {"components", std::move(components)}};
}

}  // namespace

// A plain field is converted where it lies. A property can only be read through its getter, which
// fills a local of the matching type first. Property kinds without a case here, such as lists and
// references, give null.
json Snapshot::FieldValue(const FieldInfo& field, void* owner) {
  if (!field.IsProperty()) return Value(*field.type, field.address(owner));
  switch (field.type->kind) {
    case FieldKind::Bool: { bool b; field.get(owner, &b); return b; }
    case FieldKind::Int:
    case FieldKind::Enum: { int i; field.get(owner, &i); return Value(*field.type, &i); }
    case FieldKind::Float: { float f; field.get(owner, &f); return f; }
    case FieldKind::Vector2: { Vector2 v; field.get(owner, &v); return Value(*field.type, &v); }
    case FieldKind::Vector3: { Vector3 v; field.get(owner, &v); return Value(*field.type, &v); }
    case FieldKind::Vector4: { Vector4 v; field.get(owner, &v); return Value(*field.type, &v); }
    case FieldKind::Color: { Color c; field.get(owner, &c); return Value(*field.type, &c); }
    case FieldKind::Rotation: { Quaternion q; field.get(owner, &q); return Value(*field.type, &q); }
    case FieldKind::String: { std::string s; field.get(owner, &s); return s; }
    default: return nullptr;
  }
}

json Snapshot::Take(World& world) {
  json objects = json::array();
  // The visitor returns true for each object, so inactive branches are included.
  world.ForEachObject([&](GameObject& o) {
    objects.push_back(ObjectValue(o));
    return true;
  });
  json log = json::array();
  // Each Snapshot has its own cursor into the shared log, so its first Take returns everything
  // logged so far.
  for (auto& e : LogSink::Since(logCursor_))
    log.push_back({{"level", LogSink::LevelName(e.level)}, {"message", e.message}, {"frame", e.frame}});
  json snapshot = {{"frame", world.Time().frameCount},
                   {"clock", world.Time().clock},
                   {"timeScale", world.Time().timeScale},
                   {"level", world.ActiveLevelName()},
                   {"objects", std::move(objects)},
                   {"log", std::move(log)}};
  // Systems come last, when the document is otherwise complete, and may add to it.
  for (auto& s : world.Systems()) s->Dump(world, snapshot);
  return snapshot;
}

}  // namespace Engine
