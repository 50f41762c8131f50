/*
 * Creates live objects from scene data and captures live objects as scene data; Instantiate joins
 * the two to make copies. BuildScene works in two passes between BeginBuild and EndBuild: first
 * the objects with their components, then the field values, whose indexes are resolved through
 * BuiltRefs. CaptureTree also takes two passes: it numbers the tree, then records each object,
 * looking its references up in that numbering. A template's data goes straight to BuildScene,
 * while a live object is captured first.
 */
#include "engine/level/SceneBuilder.h"

#include "engine/level/FieldCodec.h"
#include "engine/scene/EngineAccess.h"
#include "engine/scene/World.h"

using namespace Platform;

namespace Engine {
namespace {

// Only values the data holds are applied, so an unset one keeps what the world gave the new
// object. Position, rotation and scale are local to the parent.
GameObject& CreateObject(World& world, const ObjectData& o, Transform* parent) {
  GameObject& object = world.CreateObject(o.name, parent);
  if (o.tag) object.SetTag(*o.tag);
  if (o.layer) object.SetLayer(*o.layer);
  if (o.active) object.SetActive(*o.active);
  Transform& t = object.transform();
  if (o.position) t.SetLocalPosition(*o.position);
  if (o.rotation) t.SetLocalRotation(*o.rotation);
  if (o.scale) t.SetLocalScale(*o.scale);
  return object;
}

}  // namespace

std::vector<GameObject*> BuildScene(World& world, const SceneData& data, Transform* parent,
                                    const std::function<void(GameObject&)>& place) {
  BuiltRefs built;
  built.objects.reserve(data.objects.size());
  built.components.resize(data.objects.size());
  std::vector<GameObject*> roots;
  world.BeginBuild();
  for (size_t i = 0; i < data.objects.size(); ++i) {
    const ObjectData& o = data.objects[i];
    // Parents come before their children in the data, so the parent's entry in built.objects is
    // already filled. Only roots, with parent -1, go under the caller's parent.
    GameObject& object = CreateObject(world, o, o.parent < 0 ? parent : &built.objects[size_t(o.parent)]->transform());
    built.objects.push_back(&object);
    if (o.parent < 0) roots.push_back(&object);
    for (const ComponentData& c : o.components) {
      Component& component = object.AddComponent(*c.kind);
      // The cast is unchecked: enabled may be set only for kinds derived from Behaviour, which
      // both the file reader and CaptureObject see to.
      if (c.enabled) static_cast<Behaviour&>(component).SetEnabled(*c.enabled);
      // One entry per ComponentData, in the same order, because the field pass and component
      // references use the same index k for both.
      built.components[i].push_back(&component);
    }
  }
  // Fields only now, when every object they may point at exists.
  for (size_t i = 0; i < data.objects.size(); ++i)
    for (size_t k = 0; k < data.objects[i].components.size(); ++k)
      for (const FieldValue& f : data.objects[i].components[k].fields)
        WriteFieldValue(f, static_cast<Component*>(built.components[i][k]), built);
  // Runs after the fields are written and before EndBuild, so a placement replaces the position
  // from the data before any Awake can see it.
  if (place)
    for (GameObject* root : roots) place(*root);
  world.EndBuild();
  return roots;
}

void WarnMissingRequired(World& world) {
  world.ForEachObject([](GameObject& object) {
    for (auto& c : object.Components())
      for (const FieldInfo& field : c->Type().fields) {
        if (!field.required || field.IsProperty()) continue;
        void* address = field.address(c.get());
        // A required field that is neither an asset nor a component reference is read as a
        // Handle<GameObject>, so required may be put on no other kind of field.
        bool set = field.type->kind == FieldKind::Asset         ? bool(field.type->getAsset(address))
                   : field.type->kind == FieldKind::ComponentRef ? field.type->getComponent(address) != nullptr
                                                                 : bool(*static_cast<Handle<GameObject>*>(address));
        if (!set)
          Log::Warning(object.Path(), ": ", c->Type().name, ".", field.name,
                       " is required but has no target; the component may not work");
      }
    return true;
  });
}

namespace {

// The transform comes with every object, and a component on its way out is not copied.
bool Copied(Component& c) { return !dynamic_cast<Transform*>(&c) && !EngineAccess::Destroying(c); }

// Numbers the objects of the tree depth first and their components in order.
void IndexTree(const GameObject& o, std::vector<const GameObject*>& objects, CaptureMap& inside) {
  int i = int(objects.size());
  objects.push_back(&o);
  // The object and its transform share one entry, since component -1 stands for the transform.
  inside[&o] = RefValue::Inside(i);
  inside[&o.transform()] = RefValue::Inside(i);
  int k = 0;
  // k advances only for components that are copied, matching the list CaptureObject builds. With a
  // transform, A, a dying B and C, A gets 0 and C gets 1.
  for (auto& c : o.Components())
    if (Copied(*c)) inside[c.get()] = RefValue::Inside(i, k++);
  for (Transform* child : o.transform().Children()) IndexTree(child->gameObject(), objects, inside);
}

ObjectData CaptureObject(const GameObject& o, int parent, const CaptureMap& inside) {
  ObjectData d;
  d.parent = parent;
  d.name = o.Name();
  d.tag = o.Tag();
  d.layer = o.Layer();
  d.active = o.ActiveSelf();
  d.position = o.transform().LocalPosition();
  d.rotation = o.transform().LocalRotation();
  d.scale = o.transform().LocalScale();
  for (auto& c : o.Components()) {
    if (!Copied(*c)) continue;
    ComponentData& cd = d.components.emplace_back();
    cd.kind = &c->Type();
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) cd.enabled = b->Enabled();
    for (const FieldInfo& f : cd.kind->fields)
      cd.fields.push_back(CaptureFieldValue(f, static_cast<Component*>(c.get()), inside));
  }
  return d;
}

}  // namespace

SceneData CaptureTree(const GameObject& root) {
  std::vector<const GameObject*> objects;
  CaptureMap inside;
  IndexTree(root, objects, inside);
  SceneData data;
  // The root is given -1 even when it has a live parent, because that parent is outside the tree
  // and inside.at would throw for it. Every other object's parent was numbered before it.
  for (const GameObject* o : objects)
    data.objects.push_back(CaptureObject(*o, o == &root ? -1 : inside.at(o->transform().Parent()).object, inside));
  return data;
}

}  // namespace Engine

namespace Platform {
namespace {

GameObject& Copy(const Engine::SceneData* data, const std::string& name, Transform* parent,
                 const std::function<void(GameObject&)>& place) {
  Engine::World& world = Engine::World::Current();
  // Callers receive a reference, so there must be an object to return even when the template has
  // no data or no objects.
  if (!data || data->objects.empty()) {
    Log::Error("Instantiate: the template \"", name, "\" holds no objects");
    return world.CreateObject("(empty template)", parent);
  }
  return *Engine::BuildScene(world, *data, parent, place).front();
}

std::function<void(GameObject&)> PlaceAt(Vector3 position, Quaternion rotation) {
  // Captures by value, since the returned function runs after this call's parameters are gone.
  return [=](GameObject& root) { root.transform().SetPositionAndRotation(position, rotation); };
}

}  // namespace

GameObject& Instantiate(const Template& original, Vector3 position, Quaternion rotation, Transform* parent) {
  return Copy(original.data.get(), original.path, parent, PlaceAt(position, rotation));
}

GameObject& Instantiate(const Template& original, Transform* parent) {
  return Copy(original.data.get(), original.path, parent, {});
}

GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
  // The capture is complete before anything is built, so the copy cannot include itself even when
  // parent lies inside the original's tree.
  Engine::SceneData data = Engine::CaptureTree(original);
  return Copy(&data, original.Name(), parent, PlaceAt(position, rotation));
}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
  Engine::SceneData data = Engine::CaptureTree(original);
  return Copy(&data, original.Name(), parent, {});
}

}  // namespace Platform
