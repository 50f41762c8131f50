/*
 * Creates demons on a timer: each due check drops the removed ones from the list, then adds at
 * most one if there is room.
 */
#include "demons/EnemySpawnerScript.h"

#include "demons/DemonScript.h"

using namespace Platform;

namespace Gravemoor {

void EnemySpawnerScript::Start() {
  // Set ahead of the clock to delay the first check: started at 100 with a delay of 60 and a
  // period of 30, it comes at 190.
  LastCheckTime = Time::Clock() + FirstDemonAfter;
  for (const auto& point : Points_Demon)
    if (point) point->gameObject().SetActive(false);
}

void EnemySpawnerScript::Update() {
  if (!canSpawn) return;
  if (Time::Clock() < LastCheckTime + EnemyBornPeriod) return;
  LastCheckTime = Time::Clock();
  ResetDemonList();
  if (int(Demons.size()) < MaxDemonCountAlive) Spawn();
}

void EnemySpawnerScript::ResetDemonList() {
  // The index moves on only past a kept entry, because erase shifts the next one into place i.
  for (size_t i = 0; i < Demons.size();) {
    if (Demons[i]) ++i;
    else Demons.erase(Demons.begin() + std::ptrdiff_t(i));
  }
}

void EnemySpawnerScript::Spawn() {
  // Without points or a template there is nowhere to put a demon, and nothing to put.
  if (Points_Demon.empty() || !DemonPrefab) return;
  randomPosition = Points_Demon[size_t(Random::Range(0, int(Points_Demon.size())))];
  if (!randomPosition) return;
  GameObject& demon = Instantiate(*DemonPrefab, randomPosition->Position(), Quaternion::Identity());
  if (DemonScript* script = demon.GetComponent<DemonScript>()) script->enemyType = EnemyTypeToSpawn;
  Demons.push_back(demon);
}

}  // namespace Gravemoor
