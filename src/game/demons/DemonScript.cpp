/*
 * Runs a demon as a state machine driven by polling. A coroutine begun in Start sets up body and
 * difficulty, while Update calls BehaviourTick at a fixed period to measure the distance, decide
 * whether the player is perceived and pick idling, patrolling, chasing or attacking. Damage
 * arrives through the two GetDamage methods, which share Hurt, and holds the tick off until
 * FinishedGetDamage ends the reaction. The fields currentStatus, target and Distance carry one
 * tick's result to the next and to the delayed blow.
 */
#include "demons/DemonScript.h"

#include "core/AudioManager.h"
#include "core/GameContext.h"
#include "core/GameEvents.h"
#include "core/GameType.h"
#include "core/GravemoorGameManager.h"
#include "core/Requirements.h"
#include "demons/EnemySpawnerScript.h"
#include "platform/Camera.h"
#include "platform/Events.h"
#include "platform/Physics.h"
#include "player/HeroPlayerScript.h"

using namespace Platform;

namespace Gravemoor {

namespace {

constexpr float AttackCooldown = 2;
constexpr float PainPeriod = 0.5f;

// An empty array plays nothing rather than failing.
AssetRef<AudioClip> AnyOf(const DemonScript::Clips& clips) {
  if (clips.empty()) return nullptr;
  // Relies on the integer Range leaving out its upper bound: three clips give index 0, 1 or 2.
  return clips[size_t(Random::Range(0, int(clips.size())))];
}

float NewIdlePeriod() { return float(Random::Range(5, 10)); }

// Walls, shut doors and furniture: what a blow cannot pass. The bodies of the player and
// the demons, and what lies loose on the floor, are not in the way.
LayerMask Solid() {
  LayerMask mask = Physics::DefaultRaycastLayers();
  // A layer name without an index is skipped, since a shift by a negative count is undefined.
  for (const char* layer : {"Player", "Enemy", "Item"})
    if (int index = Levels::LayerIndex(layer); index >= 0) mask.bits &= ~(1u << index);
  return mask;
}

}  // namespace

// Casts one ray between points 1 unit above both positions, no longer than the gap, so a wall
// behind the player does not count. From (0, 0, 0) to (3, 0, 4) the ray starts at (0, 1, 0) and is
// 5 long.
bool DemonScript::CanReach(const Transform& player) const {
  const Vector3 chest{0, 1, 0};
  Vector3 from = transform().Position() + chest, to = player.Position() + chest - from;
  return !Physics::Raycast(from, to.Normalized(), to.Magnitude(), Solid(), QueryTriggerInteraction::Ignore);
}

void DemonScript::Start() {
  if (!Require(*this)) return;
  StartCoroutine(StartSequence());
}

Coroutine DemonScript::StartSequence() {
  co_await Wait(0.1f);
  IdlePeriod = NewIdlePeriod();
  currentStatus = BehoviourType::Idle;
  InitSpeed = agent->speed;
  InvokeRepeating("Roar", 3, 5);
  // Random must be settled before SetUpBody, which treats whatever is not Walking as crawling;
  // Hurt compares with Walking as well.
  if (enemyType == EnemyType::Random) enemyType = Random::Range(0, 2) == 1 ? EnemyType::Walking : EnemyType::Crawling;
  SetUpBody(enemyType);
  // Comes before the health test because it changes health: at difficulty 2 a demon authored with
  // -10 reaches 10 and lives.
  ApplyDifficulty(Game().manager->Difficulty);
  // Nothing can hurt a demon at 0 health or below: one authored so is dead from the start.
  if (health <= 0) {
    Log::Warning("DemonScript on '", gameObject().Path(), "': health must be above 0 (it is ", health,
                 "): the demon dies at once");
    Die();
  }
}

void DemonScript::SetUpBody(EnemyType body) {
  if (body == EnemyType::Walking) {
    animator->controller = walkingAnimatorController;
    if (auto* capsule = GetComponent<CapsuleCollider>()) {
      capsule->direction = 1;
      capsule->center = {0, 0.8f, 0};
    }
  } else {
    animator->controller = crawlingAnimatorController;
  }
}

// Difficulties other than 0 and 2 leave the authored values alone. From health 100, range 15 and
// damage 20, difficulty 2 gives 120, 22.5 and 40, and difficulty 0 gives 80, 10 and 10. At 0,
// health 15 ends at 1, not -5.
void DemonScript::ApplyDifficulty(int difficulty) {
  if (difficulty == 2) {
    health += 20;
    ChaseRange *= 1.5f;
    AttackDamage *= 2;
    agent->speed += 0.2f;
  } else if (difficulty == 0) {
    if (health > 0) health = std::max(health - 20, 1.0f);  // Easy weakens a demon, never kills it
    ChaseRange /= 1.5f;
    // Damage is an int, so the half is cut down: 25 becomes 12.
    AttackDamage /= 2;
    agent->speed -= 0.2f;
  }
}

// The repeating call goes on in every state, so the state is tested here on each call.
void DemonScript::Roar() {
  if (currentStatus != BehoviourType::Idle && currentStatus != BehoviourType::Chasing) return;
  auto clip = AnyOf(audios_Roars);
  if (!clip) return;
  audioSourceRoar->clip = clip;
  audioSourceRoar->Play();
}

void DemonScript::Update() {
  if (currentStatus == BehoviourType::Dead) return;
  animator->SetFloat("locomotion", agent->Velocity().Magnitude());
  if (currentStatus == BehoviourType::GettingHit) {
    // Ends a burn. PainDue renews the time about every half second while the light stays on the
    // demon, so a full second passes only once the burning stops: last renewed at 10.6, it ends
    // after 11.6.
    if (Time::Clock() > LastTimeFireDamage + 1) FinishedGetDamage();
    // Tested again because FinishedGetDamage may just have made the demon idle, and then it can
    // decide in this same frame.
    if (currentStatus == BehoviourType::GettingHit) return;
  }
  if (Time::Clock() < LastBehoviourTime + BehoviourPeriod) return;
  LastBehoviourTime = Time::Clock();
  BehaviourTick();
}

void DemonScript::BehaviourTick() {
  HeroPlayerScript& hero = *Game().player;
  Distance = Vector3::Distance(transform().Position(), hero.transform().Position());
  // With ranges 15 and 3, a player 10 away is noticed in the open but not in hiding; a hiding one
  // is noticed at 2.9, not at exactly 3.
  const bool perceived = Distance <= ChaseRange && (!hero.isHiding || Distance < AttackRange);
  if (!perceived && target) currentStatus = BehoviourType::Idle;
  // Here target still holds the last tick's answer, so the event goes out only when perception
  // changes; assigning target first would silence it.
  if (perceived != bool(target)) Publish(DemonHunting{this, perceived});
  target = perceived ? &hero.transform() : nullptr;

  if (!target && currentStatus == BehoviourType::Idle) {
    if (Time::Clock() < LastIdleTime + IdlePeriod) return;
    if (Random::Range(0, 2) == 1) {
      Patrol();
    } else {
      agent->isStopped = true;
      IdlePeriod = NewIdlePeriod();
      LastIdleTime = Time::Clock();
    }
  } else if (!target && currentStatus == BehoviourType::Patrolling) {
    if (agent->RemainingDistance() <= agent->stoppingDistance) {
      agent->isStopped = true;
      IdlePeriod = NewIdlePeriod();
      currentStatus = BehoviourType::Idle;
      targetLocation = nullptr;
    } else if (targetLocation) {
      agent->SetDestination(targetLocation->Position());
    }
  } else if (target) {
    // A player within range but behind something solid is still chased, so the demon walks round
    // to a clear line.
    if (Distance > AttackRange || !CanReach(*target)) {
      agent->isStopped = false;
      currentStatus = BehoviourType::Chasing;
      agent->SetDestination(target->Position());
    } else {
      Attack();
    }
  } else if (currentStatus == BehoviourType::Chasing) {
    SetIdle();
  }
}

void DemonScript::Patrol() {
  const EnemySpawnerScript* spawner = Game().spawner;
  if (spawner && !spawner->Points_Demon.empty())
    targetLocation = spawner->Points_Demon[size_t(Random::Range(0, int(spawner->Points_Demon.size())))];
  // Without spawner points, a targetLocation set earlier or by the level's author still serves.
  if (!targetLocation) {
    // Nowhere to walk to: the demon idles on.
    IdlePeriod = NewIdlePeriod();
    LastIdleTime = Time::Clock();
    return;
  }
  agent->isStopped = false;
  currentStatus = BehoviourType::Patrolling;
  agent->SetDestination(targetLocation->Position());
}

void DemonScript::SetIdle() {
  agent->isStopped = true;
  agent->speed = InitSpeed;
  IdlePeriod = NewIdlePeriod();
  currentStatus = BehoviourType::Idle;
  targetLocation = nullptr;
}

void DemonScript::Attack() {
  Camera* camera = Camera::Main();
  if (currentStatus == BehoviourType::GettingHit || !camera) return;
  if (agent->Enabled()) agent->isStopped = true;
  // After a blow at 10 the next must wait until the clock is past 12, though ticks come more
  // often.
  if (!(Time::Clock() > LastAttackTime + AttackCooldown)) return;
  LastAttackTime = Time::Clock();
  currentStatus = BehoviourType::Attacking;

  const GravemoorGameManager& manager = *Game().manager;
  HeroPlayerScript& hero = *Game().player;
  // A hiding player skips the melee blow, even in the health game type, and goes on to the catch
  // below.
  if (manager.gameType == GameType::DieWhenYourHealthIsRunOut && !hero.isHiding) {
    attacked = true;
    animator->SetTrigger("MeeleeAttack");
    if (auto clip = AnyOf(Audio_Hits)) audioSource->PlayOneShot(clip);
    StartCoroutine(HitToPlayer());
    return;
  }

  if (attacked) return;
  const bool canEscape = manager.canPlayerEscapeByClickEnough;
  // With its collider off and its body kinematic, physics no longer moves the demon or lets it
  // push anything.
  if (auto* capsule = GetComponent<CapsuleCollider>()) capsule->SetEnabled(false);
  if (auto* body = GetComponent<Rigidbody>()) body->isKinematic = true;
  attacked = true;
  if (canEscape) {
    hero.GetCaught();
    hero.DeactivatePlayer();
    Cue(&AudioManager::Play_DemonKilling);
    Destroy(gameObject());
    return;
  }
  animator->SetTrigger("Attack");
  // Its legs would pull it back down to the floor; in the player's face it rides the camera.
  agent->SetEnabled(false);
  transform().SetParent(&camera->transform());
  // Set after parenting, so the half turn is relative to the camera and the demon faces back at
  // it.
  transform().SetLocalEulerAngles({0, -180, 0});
  if (hero.DemonComingPoint) transform().SetLocalPosition(hero.DemonComingPoint->LocalPosition());
  hero.GetDamage(100);
  Cue(&AudioManager::Play_DemonKilling);
}

Coroutine DemonScript::HitToPlayer() {
  co_await Wait(0.5f);
  HeroPlayerScript* hero = Game().player;
  // Distance is the latest tick's figure, while CanReach uses the positions of this moment, so a
  // door shut during the half second stops the blow.
  if (Distance <= AttackRange && hero && CanReach(hero->transform())) hero->GetDamage(AttackDamage);
}

void DemonScript::GetDamageByFlashlight(float damage) {
  if (!Hurt(damage, true)) return;
  if (PainDue()) {
    for (const auto& flames : burningParticles)
      if (flames && !flames->IsPlaying() && Random::Range(0, 2) == 0) flames->Play();
    CryInPain();
  }
  if (health <= 0) Die();
}

void DemonScript::GetDamageByPistolOrBaseBallStick(float damage) {
  if (!Hurt(damage, false)) return;
  if (PainDue()) CryInPain();
  StartCoroutine(StopGettingDamage());
  if (health <= 0) Die();
}

bool DemonScript::Hurt(float damage, bool burning) {
  // Keeps a dead demon from going back to GettingHit and from running Die, with its trigger, sound
  // and removal, a second time.
  if (health <= 0) return false;
  health -= damage;
  currentStatus = BehoviourType::GettingHit;
  if (enemyType == EnemyType::Walking) animator->SetBool("Burning", burning);
  animator->SetBool("GetDamage", true);
  // Speed 0 holds the demon in place and leaves its destination alone; FinishedGetDamage gives the
  // speed back.
  agent->speed = 0;
  return true;
}

bool DemonScript::PainDue() {
  if (!(Time::Clock() > LastTimeFireDamage + PainPeriod)) return false;
  LastTimeFireDamage = Time::Clock();
  return true;
}

void DemonScript::CryInPain() {
  // A cry still sounding is left to finish, as a new clip would cut it off.
  if (audioSource->IsPlaying()) return;
  auto clip = AnyOf(Audio_Pains);
  if (!clip) return;
  audioSource->clip = clip;
  audioSource->Play();
}

void DemonScript::Die() {
  agent->isStopped = true;
  agent->speed = 0;
  animator->SetTrigger("Die");
  currentStatus = BehoviourType::Dead;
  // Update returns at once for a dead demon, so no later tick would announce the end of this hunt.
  if (target) Publish(DemonHunting{this, false});
  if (auto clip = AnyOf(Audio_Dies)) audioSource->PlayOneShot(clip);
  Destroy(gameObject(), 3);
}

Coroutine DemonScript::StopGettingDamage() {
  co_await Wait(0.5f);
  FinishedGetDamage();
}

void DemonScript::FinishedGetDamage() {
  // A demon killed during the reaction stays Dead, and one that has already moved on keeps its new
  // state.
  if (health > 0 && currentStatus == BehoviourType::GettingHit) currentStatus = BehoviourType::Idle;
  animator->SetBool("GetDamage", false);
  agent->speed = InitSpeed;
}

}  // namespace Gravemoor
