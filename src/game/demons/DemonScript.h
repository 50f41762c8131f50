// The enemy: a demon that idles, wanders between the spawner's points, notices the player
// within ChaseRange (a hiding player only closer than AttackRange), runs after them on the
// navigation mesh and attacks at close range, where no wall or shut door stands between
// them: a melee blow that costs AttackDamage health
// half a second later in the health game type, otherwise a catch (the player may struggle
// free by tapping, or dies at once with the demon in their face). Its decisions come on a
// behaviour tick every half second; the flashlight burns it, the pistol and the bat hurt it,
// and it dies at 0 health and is removed 3 seconds later. The difficulty scales its health,
// chase range, damage and speed once, when it starts.
//
// Level authors set: enemyType, the two animator controllers, agent, animator, health,
// ChaseRange, AttackRange, AttackDamage, IdlePeriod, burningParticles, the clip arrays and
// the two sound sources (voice and roar). The demon's own CapsuleCollider and Rigidbody
// are on its object. The state fields may be given a starting value.
// The flashlight calls GetDamageByFlashlight; the pistol and the bat
// GetDamageByPistolOrBaseBallStick. Roar is invoked by name.
#pragma once

#include <vector>

#include "demons/BehoviourType.h"
#include "demons/EnemyType.h"
#include "platform/Animation.h"
#include "platform/Navigation.h"
#include "platform/Rendering.h"
#include "platform/Scene.h"
#include "platform/Sound.h"

namespace Gravemoor {

class DemonScript;

// A demon began hunting the player (it perceives them) or gave up (it lost them, or died).
struct DemonHunting {
  Platform::Handle<DemonScript> demon;
  bool hunting = false;
};

class DemonScript : public Platform::Behaviour {
 public:
  using Clips = std::vector<Platform::AssetRef<Platform::AudioClip>>;

  EnemyType enemyType = EnemyType::Crawling;
  Platform::AssetRef<Platform::AnimatorController> crawlingAnimatorController;
  Platform::AssetRef<Platform::AnimatorController> walkingAnimatorController;
  Platform::Handle<Platform::NavMeshAgent> agent;
  Platform::Handle<Platform::Animator> animator;
  float health = 100;
  float ChaseRange = 15;
  float AttackRange = 3;
  int AttackDamage = 20;
  float BehoviourPeriod = 0.5f;
  float LastAttackTime = 0;
  float IdlePeriod = 5;
  float AttackPeriod = 5;
  float LastBehoviourTime = -10;
  float LastIdleTime = 0;
  std::vector<Platform::Handle<Platform::ParticleSystem>> burningParticles;
  BehoviourType currentStatus = BehoviourType::Patrolling;
  Platform::Handle<Platform::Transform> target;
  float Distance = 0;
  Platform::Handle<Platform::Transform> targetLocation;
  float InitSpeed = 0;
  Clips Audio_Pains;
  Clips Audio_Dies;
  Clips Audio_Hits;
  Platform::Handle<Platform::AudioSource> audioSource;
  Platform::Handle<Platform::AudioSource> audioSourceRoar;
  bool attacked = false;
  Clips audios_Roars;
  float LastTimeFireDamage = 0;

  void Start() override;
  void Update() override;

  void Roar();
  void Attack();
  void SetIdle();
  void GetDamageByFlashlight(float damage);
  void GetDamageByPistolOrBaseBallStick(float damage);
  void FinishedGetDamage();
  // The melee blow, landing half a second after the attack if the player is still in range.
  Platform::Coroutine HitToPlayer();
  // Ends a pistol or bat hit reaction half a second after the hit.
  Platform::Coroutine StopGettingDamage();

  static void Reflect(Platform::TypeBuilder<DemonScript>& t) {
    using D = DemonScript;
    t.Field("enemyType", &D::enemyType)
        .Field("crawlingAnimatorController", &D::crawlingAnimatorController).Required()
        .Field("walkingAnimatorController", &D::walkingAnimatorController).Required()
        .Field("agent", &D::agent).Required()
        .Field("animator", &D::animator).Required()
        .Field("health", &D::health)
        .Field("ChaseRange", &D::ChaseRange).Range(0, 1000)
        .Field("AttackRange", &D::AttackRange).Range(0, 1000)
        .Field("AttackDamage", &D::AttackDamage).Range(0, 1000)
        .Field("BehoviourPeriod", &D::BehoviourPeriod).State()
        .Field("LastAttackTime", &D::LastAttackTime).State()
        .Field("IdlePeriod", &D::IdlePeriod).Range(0, 1e6)
        .Field("AttackPeriod", &D::AttackPeriod)
        .Field("LastBehoviourTime", &D::LastBehoviourTime).State()
        .Field("LastIdleTime", &D::LastIdleTime).State()
        .Field("burningParticles", &D::burningParticles)
        .Field("currentStatus", &D::currentStatus)
        .Field("target", &D::target)
        .Field("Distance", &D::Distance)
        .Field("targetLocation", &D::targetLocation)
        .Field("InitSpeed", &D::InitSpeed)
        .Field("Audio_Pains", &D::Audio_Pains)
        .Field("Audio_Dies", &D::Audio_Dies)
        .Field("Audio_Hits", &D::Audio_Hits)
        .Field("audioSource", &D::audioSource).Required()
        .Field("audioSourceRoar", &D::audioSourceRoar).Required()
        .Field("attacked", &D::attacked)
        .Field("audios_Roars", &D::audios_Roars)
        .Field("LastTimeFireDamage", &D::LastTimeFireDamage).State()
        .Method("Roar", &D::Roar)
        .Method("Attack", &D::Attack)
        .Method("SetIdle", &D::SetIdle)
        .Method("GetDamageByFlashlight", &D::GetDamageByFlashlight)
        .Method("GetDamageByPistolOrBaseBallStick", &D::GetDamageByPistolOrBaseBallStick)
        .Method("FinishedGetDamage", &D::FinishedGetDamage);
  }

 private:
  Platform::Coroutine StartSequence();
  void SetUpBody(EnemyType body);
  void ApplyDifficulty(int difficulty);
  void BehaviourTick();
  // Nothing solid (a wall, a shut door) stands between it and the player: a blow lands.
  bool CanReach(const Platform::Transform& player) const;
  void Patrol();
  // Health lost and the hit reaction begun; false for a demon already dead.
  bool Hurt(float damage, bool burning);
  // Pain cries and flames come at most every half second.
  bool PainDue();
  void CryInPain();
  void Die();
};

}  // namespace Gravemoor
