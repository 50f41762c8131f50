// Turns checked scene data into objects of the running world, and live objects back into
// scene data (for copies). Building cannot fail: everything was checked while reading.
#pragma once

#include <functional>
#include <vector>

#include "engine/level/SceneData.h"

namespace Engine {

class World;

// Creates the objects of `data` under `parent` (nullptr: at the root of the level). `place`
// may move the roots after they exist and before any Awake runs. Returns the roots.
std::vector<Platform::GameObject*> BuildScene(
    World& world, const SceneData& data, Platform::Transform* parent,
    const std::function<void(Platform::GameObject& root)>& place = {});

// The object tree under `root` as scene data: references into the tree become indexes,
// references out of it stay on their live targets.
SceneData CaptureTree(const Platform::GameObject& root);

// Logs one warning for each required reference that a component of the level has no
// target for (object, component and field named); the game's own handling stays.
void WarnMissingRequired(World& world);

}  // namespace Engine
