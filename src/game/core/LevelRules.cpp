#include "core/LevelRules.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "core/AudioManager.h"
#include "core/GravemoorGameManager.h"
#include "core/ItemVolumes.h"
#include "core/Requirements.h"
#include "core/SaverScript.h"
#include "demons/DemonScript.h"
#include "hud/GameCanvas.h"
#include "platform/Camera.h"
#include "platform/LevelChecks.h"
#include "platform/Physics.h"
#include "player/HeroPlayerScript.h"

using Platform::LevelView;
using Faults = std::vector<std::string>;

namespace {

// The singletons store themselves at creation: a second one silently takes over from the first.
template <class T>
void OnlyOne(const char* what) {
  Platform::AddLevelCheck(std::string("one ") + what, [what](const LevelView& level, Faults& faults) {
    auto found = level.ObjectsWith<T>();
    for (size_t i = 1; i < found.size(); ++i)
      faults.push_back(found[i]->where + ": a second " + what + " (the first is on \"" + found[0]->path +
                       "\"): a level has one");
  });
}

bool IsGameplay(const LevelView& level) { return !level.ObjectsWith<Gravemoor::GravemoorGameManager>().empty(); }

void MainCamera(const LevelView& level, Faults& faults) {
  if (!IsGameplay(level)) return;
  auto cameras = level.ObjectsWith<Platform::Camera>();
  for (const auto* o : cameras)
    if (o->tag == "MainCamera") return;
  faults.push_back(level.file + ": " +
                   (cameras.empty() ? std::string("no camera: the player sees nothing")
                                    : "no camera is tagged \"MainCamera\": the player's view is the one so tagged"));
}

// A save point stores progress only through its own trigger volume (its index's range is
// its field's), and two with one index make one of them useless.
void SavePoints(const LevelView& level, Faults& faults) {
  std::map<int, const Platform::LevelObjectView*> byIndex;
  for (const auto* o : level.ObjectsWith<Gravemoor::SaverScript>()) {
    const auto& saver = *o->Find<Gravemoor::SaverScript>();
    int index = static_cast<const Gravemoor::SaverScript*>(saver.values)->SavingIndex;
    bool trigger = false;
    for (const auto& c : o->components)
      if (auto* collider = dynamic_cast<const Platform::Collider*>(c.values)) trigger = trigger || collider->isTrigger;
    if (!trigger) faults.push_back(o->where + ": a save point without a trigger collider on its object never saves");
    if (auto [first, added] = byIndex.emplace(index, o); !added)
      faults.push_back(saver.where + "/fields/SavingIndex: " + std::to_string(index) + " is also the index of \"" +
                       first->second->path + "\"");
  }
}

// The game manager puts the player back only at save points its SavingAreas lists: any other
// stores progress that no level start restores.
void SavePointsListed(const LevelView& level, Faults& faults) {
  auto managers = level.ObjectsWith<Gravemoor::GravemoorGameManager>();
  if (managers.empty()) return;
  const Platform::LevelObjectView& manager = *managers[0];
  std::vector<int> listed = manager.Find<Gravemoor::GravemoorGameManager>()->Targets("SavingAreas");
  for (const auto* o : level.ObjectsWith<Gravemoor::SaverScript>())
    if (std::find(listed.begin(), listed.end(), level.IndexOf(*o)) == listed.end())
      faults.push_back(o->where + ": a save point that the SavingAreas of the GravemoorGameManager on \"" +
                       manager.path + "\" do not list: the player is never put back here");
}

std::string Number(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// Nothing can hurt a demon at 0 health or below.
void DemonHealth(const LevelView& level, Faults& faults) {
  for (const auto* o : level.ObjectsWith<Gravemoor::DemonScript>()) {
    const auto& demon = *o->Find<Gravemoor::DemonScript>();
    float health = static_cast<const Gravemoor::DemonScript*>(demon.values)->health;
    if (health <= 0)
      faults.push_back(demon.where + "/fields/health: must be above 0 (found " + Number(health) +
                       "): such a demon cannot be hurt or killed");
  }
}

// What each component kind needs (core/Requirements.h), as its components say when they start.
void ComponentNeeds(const LevelView& level, Faults& faults) {
  if (level.starting) return;  // each component says it itself as it starts
  for (const auto& object : level.objects)
    for (const auto& component : object.components)
      for (const Gravemoor::Need& need : Gravemoor::NeedsOf(*component.values))
        if (std::string missing = need.missingInFile({level, object, component}); !missing.empty())
          faults.push_back(component.where + ": " + Gravemoor::SwitchedOff(*component.values, object.path, missing));
}

}  // namespace

void RegisterLevelRules() {
  using namespace Gravemoor;
  OnlyOne<GravemoorGameManager>("GravemoorGameManager");
  OnlyOne<HeroPlayerScript>("player (HeroPlayerScript)");
  OnlyOne<GameCanvas>("HUD (GameCanvas)");
  OnlyOne<AudioManager>("sound board (AudioManager)");
  Platform::AddLevelCheck("a main camera", MainCamera);
  Platform::AddLevelCheck("save points that can work", SavePoints);
  Platform::AddLevelCheck("save points the game manager restores", SavePointsListed);
  Platform::AddLevelCheck("demons that can die", DemonHealth);
  RegisterItemVolumeRule();
  Platform::AddLevelCheck("what each component needs", ComponentNeeds);
}
