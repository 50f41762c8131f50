/*
 * Connects clips and controllers to the asset store and advances their players each frame. The
 * constructor registers both loaders; a controller's loader fetches its clips through the store as
 * well. Components are held by handle, so one may be destroyed at any time: each pass skips dead
 * handles, and the per-frame pass then removes them.
 */
#include "engine/animation/AnimationSystem.h"

#include <nlohmann/json.hpp>

#include "engine/animation/ClipData.h"
#include "engine/animation/ControllerData.h"
#include "engine/animation/StateMachine.h"
#include "engine/content/AssetStore.h"

using namespace Platform;

namespace Engine {

namespace {
// The content path of a file, as errors and dumps name it.
std::string ContentPath(const AssetStore& assets, const std::filesystem::path& file) {
  // Both sides are made canonical first, so links and ".." do not spoil the comparison:
  // /g/content/a/b.json under /g/content becomes a/b.json. With no relative path to be had, the
  // file's own path is used.
  std::error_code ec;
  auto relative = std::filesystem::weakly_canonical(file, ec)
                      .lexically_relative(std::filesystem::weakly_canonical(assets.Root(), ec));
  return relative.empty() ? file.generic_string() : relative.generic_string();
}
}  // namespace

AnimationSystem::AnimationSystem(AssetStore& assets) {
  assets.RegisterLoader(AnimationClip::AssetKind, [&assets](const std::filesystem::path& file, std::string& error) {
    return std::shared_ptr<Asset>(LoadClip(file, ContentPath(assets, file), error));
  });
  // Captured by value below, because this local is gone by the time a controller is loaded.
  ClipSource clips = [&assets](const std::string& path, std::string& error) {
    return assets.Load<AnimationClip>(path, error);
  };
  assets.RegisterLoader(AnimatorController::AssetKind,
                        [&assets, clips](const std::filesystem::path& file, std::string& error) {
                          return std::shared_ptr<Asset>(LoadController(file, ContentPath(assets, file), clips, error));
                        });
}

// Visits the live components that are enabled on active objects; forgets destroyed ones.
// Posing may create objects (an active curve wakes a child), so the list may grow meanwhile.
template <class T, class Visit>
void AnimationSystem::ForEachRunning(std::vector<Handle<T>>& list, Visit visit) {
  // An index survives the list reallocating as it grows, and the size is read anew each time, so
  // components added meanwhile are visited in this same pass.
  for (size_t i = 0; i < list.size(); ++i) {
    T* c = list[i].Get();
    if (c && c->IsActiveAndEnabled()) visit(*c);
  }
  std::erase_if(list, [](const Handle<T>& h) { return !h; });
}

void AnimationSystem::AfterLateUpdate(World&, float dt) {
  ForEachRunning(players_, [dt](Animation& a) { a.Advance(dt); });
  ForEachRunning(animators_, [dt](Animator& a) { a.Sync().Advance(dt); });
}

void AnimationSystem::Dump(World&, nlohmann::json& snapshot) {
  nlohmann::json players = nlohmann::json::array(), animators = nlohmann::json::array();
  // Unlike the per-frame pass, this also lists disabled components.
  for (auto& handle : players_) {
    Animation* a = handle.Get();
    if (!a) continue;
    nlohmann::json playing = nlohmann::json::array();
    for (auto& s : a->states_)
      if (s->IsPlaying()) playing.push_back({{"clip", s->Name()}, {"time", s->Time()}, {"speed", s->Speed()}});
    players.push_back({{"object", a->gameObject().Path()}, {"playing", playing}});
  }
  for (auto& handle : animators_) {
    Animator* a = handle.Get();
    if (!a) continue;
    nlohmann::json entry = a->Sync().Dump();
    entry["object"] = a->gameObject().Path();
    animators.push_back(entry);
  }
  snapshot["animation"] = {{"players", players}, {"animators", animators}};
}

}  // namespace Engine
