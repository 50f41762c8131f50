// Keeps the level populated with demons: every EnemyBornPeriod seconds it forgets the
// demons that have been removed and, while fewer than MaxDemonCountAlive of its own are
// left, creates one from DemonPrefab at a random point of Points_Demon. The same points are
// where every demon of the level patrols. The points are invisible markers: their objects
// are switched off when the level starts. Reached through the game context.
//
// The periods count from the level's start, not the game's, so a Restart or a level loaded
// from the menu gets its quiet first minutes again: none comes before FirstDemonAfter plus
// one period has passed since the level started.
//
// Level authors set: Points_Demon (ids of marker objects), DemonPrefab (a template with a
// DemonScript), MaxDemonCountAlive, EnemyBornPeriod, FirstDemonAfter, canSpawn,
// EnemyTypeToSpawn (the body given to every demon it creates). Demons authored in the level
// are not counted. Hooks may call StartSpawning (a level that starts with canSpawn off lets
// a moment of its route wake the house), SetMaxDemonCountAlive and SetEnemyBornPeriod (the
// pressure growing along the route).
#pragma once

#include <vector>

#include "core/GameContext.h"
#include "demons/EnemyType.h"
#include "platform/Scene.h"

namespace Gravemoor {

class EnemySpawnerScript : public Platform::Behaviour {
 public:

  std::vector<Platform::Handle<Platform::Transform>> Points_Demon;
  Platform::AssetRef<Platform::Template> DemonPrefab;
  int MaxDemonCountAlive = 3;
  std::vector<Platform::Handle<Platform::GameObject>> Demons;
  float LastCheckTime = 0;
  float EnemyBornPeriod = 0;
  float FirstDemonAfter = 0;
  bool canSpawn = true;
  Platform::Handle<Platform::Transform> randomPosition;
  EnemyType EnemyTypeToSpawn = EnemyType::Crawling;

  void Awake() override { Game().spawner = this; }
  void Start() override;
  void Update() override;

  // Forgets every demon whose object no longer exists.
  void ResetDemonList();
  void StartSpawning() { canSpawn = true; }
  void SetMaxDemonCountAlive(int count) { MaxDemonCountAlive = count; }
  void SetEnemyBornPeriod(float seconds) { EnemyBornPeriod = seconds; }

  static void Reflect(Platform::TypeBuilder<EnemySpawnerScript>& t) {
    using E = EnemySpawnerScript;
    t.Field("Points_Demon", &E::Points_Demon)
        .Field("DemonPrefab", &E::DemonPrefab).Required()
        .Field("MaxDemonCountAlive", &E::MaxDemonCountAlive).Range(0, 1000)
        .Field("Demons", &E::Demons).State()
        .Field("LastCheckTime", &E::LastCheckTime).State()
        .Field("EnemyBornPeriod", &E::EnemyBornPeriod).Range(0, 1e6)
        .Field("FirstDemonAfter", &E::FirstDemonAfter).Range(0, 1e6)
        .Field("canSpawn", &E::canSpawn)
        .Field("randomPosition", &E::randomPosition).State()
        .Field("EnemyTypeToSpawn", &E::EnemyTypeToSpawn)
        .Method("StartSpawning", &E::StartSpawning)
        .Method("SetMaxDemonCountAlive", &E::SetMaxDemonCountAlive)
        .Method("SetEnemyBornPeriod", &E::SetEnemyBornPeriod);
  }

 private:
  void Spawn();
};

}  // namespace Gravemoor
