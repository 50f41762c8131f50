// Converts reflected field values between level-file JSON, checked scene data and live
// components: reading checks everything (types, enum names, layers, ids, asset paths);
// writing into a component cannot fail; capturing reads a live component back.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/JsonNode.h"
#include "engine/content/Project.h"
#include "engine/level/SceneData.h"

namespace Engine {

class AssetStore;

// What reading values needs besides the JSON: the project's layers and tags, the content
// root, and the objects of the file so far with their ids.
struct ReadContext {
  const Project& project;
  const AssetStore& assets;
  const std::unordered_map<std::string, int>& ids;
  const std::vector<ObjectData>& objects;
  // Where faults that leave the file readable (a state field set, a value out of its
  // range) go, so that a check lists them all; null: the first one fails the read.
  std::vector<std::string>* faults = nullptr;
};

// "min..max" of a ranged field, as messages and the docs write it.
std::string RangeText(const Platform::FieldInfo& field);

// A layer by project name or number 0..31.
int ReadLayer(const JsonNode& node, const Project& project);
Platform::Vector3 ReadVector3(const JsonNode& node);
// The index of the first component of `object` that `accepts` takes, or -1.
int FindComponent(const ObjectData& object, Platform::ComponentMatch accepts);

// The values of `fields` set by a JSON object; `owner` names the kind in messages.
std::vector<FieldValue> ReadFieldValues(const JsonNode& node, const std::vector<Platform::FieldInfo>& fields,
                                        const std::string& owner, const ReadContext& context);

// The objects and components a build created, by scene data index. Null entries write
// references as empty (values of detached components, for level checks).
struct BuiltRefs {
  std::vector<Platform::GameObject*> objects;
  std::vector<std::vector<Platform::Component*>> components;
};
void WriteFieldValue(const FieldValue& value, void* owner, const BuiltRefs& built);

// Where the live objects and components of a copied tree go in its scene data.
using CaptureMap = std::unordered_map<const Platform::Object*, RefValue>;
FieldValue CaptureFieldValue(const Platform::FieldInfo& field, void* owner, const CaptureMap& inside);

// A detached instance of a kind, to ask what it is (a Collider? a GameCanvas?) before any
// object exists. Components join their systems in Awake, never in their constructors, so
// a prototype touches nothing and may be made on a loading thread.
const Platform::Component& Prototype(const Platform::TypeInfo& kind);

}  // namespace Engine
