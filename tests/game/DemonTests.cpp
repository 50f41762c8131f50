/*
 * Stages demons around the player in an Arena and compares their states, timers, sounds and blows
 * with the game clock. Authored values are patched into the level's JSON before it loads, while
 * live state such as hiding is set after the first tick. Tests that need the player to stay put
 * then call HoldPlayer. A demon decides in behaviour ticks half a second apart, so the tests
 * detect ticks and attacks by watching its time fields change, and Listen both advances the world
 * and returns the sounds that started.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "core/GameContext.h"
#include "demons/DemonScript.h"
#include "demons/EnemySpawnerScript.h"
#include "engine/scene/LogSink.h"
#include "furniture/HideScript.h"
#include "game/Arena.h"
#include "platform/Physics.h"
#include "platform/Preferences.h"

using namespace Platform;
using namespace Gravemoor;
using GameTests::Arena;
using GameTests::CountHeard;
using GameTests::DemonAt;
using GameTests::FieldsOf;
using GameTests::Heard;
using nlohmann::json;

namespace {

// The reference is good only while the demon exists. Tests in which it may be removed keep a
// Handle, which turns false instead.
DemonScript& Demon(Arena& tw, const std::string& name) { return *tw.Find(name)->GetComponent<DemonScript>(); }
HeroPlayerScript& Hero() { return *Game().player; }

// The player stands where the test puts them: no motor, no capsule, no gravity.
void HoldPlayer() {
  // With both off, a position set by a test stays as set until the test changes it.
  Hero().firstPersonController->SetEnabled(false);
  Hero().characterController->SetEnabled(false);
}

// This edits the JSON, so it only works inside an Arena's patch, before the level loads.
void SetGameType(json& level, const char* type) { FieldsOf(level, "manager", "GravemoorGameManager")["gameType"] = type; }

// Follows the first half second frame by frame, because the first behaviour tick and the start
// sequence both set the status, and the later one wins until the next tick.
TEST(Demon, FirstTicksOnTheFirstFrameThenTheStartSequenceSetsIdleAndTheBody) {
  Arena tw([](json& level) {
    level["objects"].push_back(DemonAt("Near", {0, 0, 10}));
    level["objects"].push_back(DemonAt("Crawler", {-20, 0, -20}));
    level["objects"].push_back(DemonAt("Upright", {20, 0, 20}, {{"DemonScript", {{"enemyType", "Walking"}}}}));
    level["objects"].push_back(DemonAt("Either", {-20, 0, 20}, {{"DemonScript", {{"enemyType", "Random"}}}}));
  });
  tw.Tick();
  DemonScript& near = Demon(tw, "Near");
  EXPECT_EQ(near.currentStatus, BehoviourType::Chasing);  // the first tick, before the start sequence
  EXPECT_EQ(near.target.Get(), &Hero().transform());
  EXPECT_EQ(Demon(tw, "Upright").currentStatus, BehoviourType::Idle);  // arrived nowhere: idles
  // 0.1 s rounds to 6 frames, or 0.094 s, so the start sequence is not due yet. The single tick
  // after it reaches 0.109 s and completes it.
  tw.Run(0.1f);  // 0.1 s after its start on the first frame
  EXPECT_EQ(near.currentStatus, BehoviourType::Chasing);
  tw.Tick();
  EXPECT_EQ(near.currentStatus, BehoviourType::Idle);
  EXPECT_GE(near.IdlePeriod, 5);
  EXPECT_LE(near.IdlePeriod, 9);
  // The period is drawn as a whole number of seconds, 5 to 9.
  EXPECT_EQ(near.IdlePeriod, std::floor(near.IdlePeriod));
  EXPECT_FLOAT_EQ(near.InitSpeed, 2.4f);
  // 24 frames, which brings the count since the first tick to 31. The tick below is the 32nd,
  // exactly half a second.
  tw.Run(0.5f - 8 * Arena::Frame);
  EXPECT_EQ(near.currentStatus, BehoviourType::Idle);
  tw.Tick();
  EXPECT_EQ(near.currentStatus, BehoviourType::Chasing);  // the next tick, half a second after the first

  // The third row takes whatever body the demon drew, so it checks only that controller and
  // capsule agree with the draw. The assertion below makes sure that a draw took place.
  struct { const char* name; EnemyType body; } expected[] = {
      {"Crawler", EnemyType::Crawling}, {"Upright", EnemyType::Walking}, {"Either", Demon(tw, "Either").enemyType}};
  ASSERT_NE(expected[2].body, EnemyType::Random);
  tw.Run(3);
  for (auto& e : expected) {
    SCOPED_TRACE(e.name);
    DemonScript& d = Demon(tw, e.name);
    EXPECT_EQ(d.enemyType, e.body);
    bool walking = e.body == EnemyType::Walking;
    EXPECT_EQ(d.animator->controller, walking ? d.walkingAnimatorController : d.crawlingAnimatorController);
    auto* capsule = d.GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->direction, walking ? 1 : 2);
    EXPECT_EQ(capsule->center, walking ? (Vector3{0, 0.8f, 0}) : (Vector3{0, 0.45f, 0.1f}));
  }
}

// The chase range includes its limit: 15 is seen and 15.25 is not. For a hiding player the attack
// range excludes its limit: 3 is missed and 2.75 is perceived.
TEST(Demon, SeesThePlayerAtExactlyItsChaseRangeAndAHidingOneOnlyInsideItsAttackRange) {
  struct Case {
    bool hiding;
    Vector3 at;
    bool perceived;
  } cases[] = {
      {false, {15, 0, 0}, true}, {false, {0, 0, 15.25f}, false}, {false, {-3, 0, 0}, true},
      {true, {15, 0, 0}, false}, {true, {0, 0, 3}, false}, {true, {-2.75f, 0, 0}, true},
  };
  // Hiding is a state of the one player, so the two halves of the table need a level each.
  for (bool hiding : {false, true}) {
    Arena tw([&](json& level) {
      // The index in the table makes the name, D0 to D5, so the checks below find the same demon
      // again. Speed 0 keeps each at its distance.
      for (const Case& c : cases)
        if (c.hiding == hiding)
          level["objects"].push_back(DemonAt("D" + std::to_string(&c - cases), c.at, {{"NavMeshAgent", {{"speed", 0}}}}));
    });
    tw.Tick();
    HoldPlayer();
    Hero().isHiding = hiding;
    // The player's eyes aside, both stand on the same ground: level with the demons' feet.
    Hero().transform().SetPosition({0, Demon(tw, "D" + std::to_string(hiding ? 3 : 0)).transform().Position().y, 0});
    // Half a second brings one more behaviour tick, the first to see the player's new place and
    // hiding state.
    tw.Run(0.5f);
    for (const Case& c : cases) {
      if (c.hiding != hiding) continue;
      SCOPED_TRACE(testing::Message() << "hiding " << hiding << " at " << c.at.x << ", " << c.at.z);
      DemonScript& d = Demon(tw, "D" + std::to_string(&c - cases));
      // Each place lies on one axis, so the sum of x and z is the distance up to its sign. The
      // values are exact in binary, which allows an exact comparison.
      ASSERT_EQ(d.Distance, std::fabs(c.at.x + c.at.z));
      EXPECT_EQ(bool(d.target), c.perceived);
    }
  }
}

// What one behaviour tick did, for the patrol test.
struct TickRecord {
  // The before values are read just ahead of the frame in which the tick ran, and the after
  // values, clock and position just behind it.
  float clock;
  BehoviourType before, after;
  Transform *pointBefore, *pointAfter;
  float idleTimerBefore, idleTimerAfter, idlePeriodBefore, idlePeriodAfter;
  Vector3 position;
};

// Records each behaviour tick for 70 seconds, then checks each kind of transition against the
// timers. The draws are random, so the test sets rules for the transitions and a minimum number of
// them, not a fixed sequence.
TEST(Demon, IdlesPatrolsThePointsAndDrawsAgainOnArrival) {
  Arena tw([](json& level) {
    for (auto [id, x] : {std::pair{"P1", 6}, {"P2", 14}})
      level["objects"].push_back({{"id", id}, {"name", id}, {"position", {x, 0, 26}}});
    // The spawner is here only for its patrol points; with canSpawn off it adds no demon of its
    // own, as the last check confirms.
    level["objects"].push_back({{"name", "Spawner"}, {"components", {{{"kind", "EnemySpawnerScript"}, {"fields", {
        {"Points_Demon", {"P1", "P2"}}, {"DemonPrefab", "prefabs/demon.json"}, {"canSpawn", false}}}}}}});
    level["objects"].push_back(DemonAt("Walker", {10, 0, 22}));
  });
  tw.Tick();
  DemonScript& d = Demon(tw, "Walker");
  const auto& points = Game().spawner->Points_Demon;
  std::vector<TickRecord> ticks;
  for (int f = 0; f < 70 * 64; ++f) {
    // Dead and the zeros only fill the after fields until the tick has run.
    TickRecord r{0, d.currentStatus, BehoviourType::Dead, d.targetLocation, nullptr, d.LastIdleTime, 0, d.IdlePeriod, 0, {}};
    float last = d.LastBehoviourTime;
    tw.Tick();
    // An unchanged time means that no behaviour tick ran in this frame, so the record is dropped.
    if (d.LastBehoviourTime == last) continue;
    r.clock = Time::Clock(), r.after = d.currentStatus, r.pointAfter = d.targetLocation;
    r.idleTimerAfter = d.LastIdleTime, r.idlePeriodAfter = d.IdlePeriod, r.position = d.transform().Position();
    ticks.push_back(r);
  }
  int arrivals = 0, departures = 0, redraws = 0, offAtOnce = 0;
  // Starts at 1 because a departure is compared with the tick before it.
  for (size_t i = 1; i < ticks.size(); ++i) {
    const TickRecord& t = ticks[i];
    SCOPED_TRACE(t.clock);
    if (t.before == BehoviourType::Idle && t.after == BehoviourType::Patrolling) {
      ++departures;
      EXPECT_GE(t.clock, t.idleTimerBefore + t.idlePeriodBefore);
      EXPECT_TRUE(t.pointAfter == points[0].Get() || t.pointAfter == points[1].Get());
      // The agent is read live, after the run, so its state can be checked only against the very
      // last tick.
      EXPECT_FALSE(d.agent->isStopped && i + 1 == ticks.size());
      if (ticks[i - 1].before == BehoviourType::Patrolling && ticks[i - 1].after == BehoviourType::Idle) ++offAtOnce;
    } else if (t.before == BehoviourType::Patrolling && t.after == BehoviourType::Idle) {
      ++arrivals;
      Vector3 to = t.pointBefore->Position() - t.position;
      // Height is left out, since the point and the demon's feet need not be level.
      EXPECT_LT((Vector3{to.x, 0, to.z}).Magnitude(), d.agent->stoppingDistance + 0.2f);
      EXPECT_EQ(t.pointAfter, nullptr);
      // Suppose the timer was last set at 6 s and the demon arrives at 20 s. Even a newly drawn
      // period of 9 ended at 15 s, so it may leave on the next tick.
      EXPECT_EQ(t.idleTimerAfter, t.idleTimerBefore);  // the idle timer is not restarted
      EXPECT_GE(t.idlePeriodAfter, 5);
      EXPECT_LE(t.idlePeriodAfter, 9);
    } else if (t.before == BehoviourType::Idle && t.after == BehoviourType::Idle && t.idleTimerAfter != t.idleTimerBefore) {
      ++redraws;  // drew 0: a new idle period from now
      EXPECT_EQ(t.idleTimerAfter, t.clock);
      EXPECT_GE(t.clock, t.idleTimerBefore + t.idlePeriodBefore);
    } else if (t.before == BehoviourType::Patrolling) {
      EXPECT_EQ(t.after, BehoviourType::Patrolling);
      // The destination must not change on the way; a new one is drawn only on leaving idle.
      EXPECT_EQ(t.pointAfter, t.pointBefore);
    }
  }
  // The minimum counts keep the test from passing on a run in which the demon hardly moved.
  EXPECT_GE(arrivals, 3);
  EXPECT_GE(departures, 3);
  EXPECT_GE(redraws, 1);
  EXPECT_GE(offAtOnce, 1);  // an idle timer long over: it walks off on the tick after arriving
  EXPECT_TRUE(Game().spawner->Demons.empty());
}

TEST(Demon, WithoutPatrolPointsOrSoundsItIdlesQuietlyAndStillFights) {
  Arena tw([](json& level) {
    json silent = {{"Audio_Pains", json::array()}, {"Audio_Dies", json::array()}, {"Audio_Hits", json::array()},
                   {"audios_Roars", json::array()}};
    level["objects"].push_back(DemonAt("Mute", {0, 0, 25}, {{"DemonScript", silent}}));
  });
  size_t cursor = 0;
  // Moves the cursor past what was logged while loading, so the check at the end sees only lines
  // from here on.
  Engine::LogSink::Since(cursor);
  DemonScript* d = nullptr;
  for (int f = 0; f < 12 * 64; ++f) {
    tw.Tick();
    d = &Demon(tw, "Mute");
    ASSERT_NE(d->currentStatus, BehoviourType::Patrolling) << "no spawner, nowhere to walk";
  }
  EXPECT_GT(d->LastIdleTime, 5);  // it drew again and idled on
  // 30 and 80 together exceed the health of 100, so both the burn and the shot run with empty
  // sound lists, and so does the death.
  d->GetDamageByFlashlight(30);
  d->GetDamageByPistolOrBaseBallStick(80);
  EXPECT_EQ(d->currentStatus, BehoviourType::Dead);
  // Nothing has listened before, so this covers all sounds since the level's start, not just the
  // last second.
  EXPECT_TRUE(tw.Listen(1).empty());
  for (const auto& line : Engine::LogSink::Since(cursor)) EXPECT_LT(int(line.level), int(LogLevel::Warning)) << line.message;
}

// Covers the whole life of one demon: a first roar, two shots, death, and removal by the clock.
TEST(Demon, RoarsWhileAliveThenDiesOnceFallsSilentAndIsRemovedAfterThreeSeconds) {
  Arena tw([](json& level) { level["objects"].push_back(DemonAt("Victim", {0, 0, 25})); });
  std::vector<Heard> heard = tw.Listen(7);
  std::vector<float> roars;
  EXPECT_EQ(CountHeard(heard, "demon_roar", &roars), 1);
  ASSERT_FALSE(roars.empty());
  // The start sequence finishes in the eighth frame, at 0.125 s, which puts the roar at 3.125 s.
  EXPECT_FLOAT_EQ(roars[0], 3 + 8 * Arena::Frame);  // 3 s after the start sequence's set-up, 0.1 s in
  for (const Heard& h : heard) EXPECT_EQ(h.source, "Victim/Roar");

  DemonScript& d = Demon(tw, "Victim");
  // Taken before the kill, because the reference d must not be used once the object is gone.
  Handle<GameObject> demon = d.gameObject();
  d.GetDamageByPistolOrBaseBallStick(60);
  // Health goes from 100 to 40 and then to -20; it is not held at 0, which lets the check below
  // notice later damage.
  d.GetDamageByPistolOrBaseBallStick(60);
  EXPECT_EQ(d.currentStatus, BehoviourType::Dead);
  d.GetDamageByFlashlight(5);
  d.GetDamageByPistolOrBaseBallStick(5);
  EXPECT_EQ(d.health, -20);  // damage to a dead demon is ignored
  // Stops one frame short of the three seconds, so the single tick further down is the one that
  // must remove the body.
  heard = tw.Listen(3 - Arena::Frame);
  ASSERT_TRUE(demon);
  EXPECT_EQ(d.animator->CurrentStateName(), "Die");
  EXPECT_EQ(CountHeard(heard, "demon_die"), 1);
  EXPECT_EQ(CountHeard(heard, "demon_roar"), 0);  // the roar due at 8.1 s stays silent
  EXPECT_EQ(CountHeard(heard, "demon_pain"), 1);  // the first shot's cry
  EXPECT_EQ(heard.size(), 2u);
  tw.Tick();
  EXPECT_FALSE(demon);
}

// Follows several attacks of one demon, with the player dodging the third, to show that the range
// is tested again when the blow lands and not just when the attack starts.
TEST(Demon, ChasesThePlayerAndStrikesHalfASecondLaterOnlyIfTheyAreStillInRange) {
  Arena tw([](json& level) {
    SetGameType(level, "DieWhenYourHealthIsRunOut");
    level["objects"].push_back(DemonAt("Hunter", {0, 0, 10}));
  });
  tw.Tick();
  HoldPlayer();
  DemonScript& d = Demon(tw, "Hunter");
  float closest = 10, fastest = 0;
  std::vector<float> attacks;
  std::vector<std::pair<float, int>> blows;
  int health = Hero().Health;
  bool stepAside = false;
  std::vector<Heard> swipes;
  for (int f = 0; f < 12 * 64; ++f) {
    float lastAttack = d.LastAttackTime;
    // Listen runs the frame itself, so it stands in for Tick in this loop.
    auto heard = tw.Listen(Arena::Frame);
    swipes.insert(swipes.end(), heard.begin(), heard.end());
    closest = std::min(closest, Vector3::Distance(d.transform().Position(), Hero().transform().Position()));
    fastest = std::max(fastest, d.animator->GetFloat("locomotion"));
    // A changed LastAttackTime marks the frame in which an attack began.
    if (d.LastAttackTime != lastAttack) {
      attacks.push_back(d.LastAttackTime);
      EXPECT_EQ(d.currentStatus, BehoviourType::Attacking);
      EXPECT_TRUE(d.agent->isStopped);
      if (attacks.size() == 3) {  // the player backs off before the blow lands
        // Five units back takes the player out of reach within the half second before this blow is
        // due.
        Hero().transform().SetPosition(Hero().transform().Position() + Vector3{0, 0, -5});
        stepAside = true;
      }
    }
    // The comma keeps both steps under the condition: the loss is noted and the new health becomes
    // the one to compare with.
    if (Hero().Health != health) blows.push_back({Time::Clock(), health - Hero().Health}), health = Hero().Health;
  }
  ASSERT_TRUE(stepAside);
  EXPECT_GT(fastest, 2);  // running, as the animator hears it
  EXPECT_LE(closest, 3);
  ASSERT_GE(attacks.size(), 4u);
  // The cooldown is more than 2 s from the start of one attack to the start of the next, whether
  // or not the blow landed.
  for (size_t i = 1; i < attacks.size(); ++i) EXPECT_GT(attacks[i] - attacks[i - 1], 2);
  EXPECT_GE(attacks[0], 2);  // the cooldown counts from the start of the game too
  // Blows land 0.5 s after the first two attacks and the fourth; the third missed.
  ASSERT_EQ(blows.size(), attacks.size() - 1);
  // Skips attack index 2, the dodged one, so blows 0, 1 and 2 pair with attacks 0, 1 and 3.
  for (size_t i = 0, a = 0; i < blows.size(); ++i, ++a) {
    if (a == 2) ++a;
    EXPECT_FLOAT_EQ(blows[i].first, attacks[a] + 0.5f);
    EXPECT_EQ(blows[i].second, 20);
  }
  // The swing is heard for every attack, the missed one included, hence the comparison with
  // attacks and not with blows.
  EXPECT_EQ(CountHeard(swipes, "demon_hit"), int(attacks.size()));
  for (const Heard& h : swipes)
    if (h.clip.find("demon_hit") != std::string::npos) { EXPECT_EQ(h.kind, "oneShot"); }
}

// Within its attack range but on the far side of a wall (a shut door, say), the demon
// strikes no blow and catches no one: it keeps coming round.
TEST(Demon, StrikesNoBlowThroughAWall) {
  // A blow costs health in one game type and a catch ends in capture in the other, so the wall
  // must hold in both.
  for (const char* type : {"DieWhenYourHealthIsRunOut", "DieWhenYouAreCaught"}) {
    SCOPED_TRACE(type);
    Arena tw([&](json& level) {
      SetGameType(level, type);
      level["objects"].push_back(DemonAt("Hunter", {0, 0, 2.6f}));
      // The player walled in on every side, the demon outside, 1.4 m beyond the nearest wall.
      for (auto [x, z, w, d] : {std::array<float, 4>{0, 1.2f, 3, 0.2f}, {0, -1.2f, 3, 0.2f}, {1.2f, 0, 0.2f, 3}, {-1.2f, 0, 0.2f, 3}})
        level["objects"].push_back({{"name", "Wall"}, {"position", {x, 1.5, z}},
                                    {"components", {{{"kind", "BoxCollider"}, {"fields", {{"size", {w, 3, d}}}}}}}});
    });
    tw.Tick();
    HoldPlayer();
    DemonScript& d = Demon(tw, "Hunter");
    // Eight seconds leave room for several attacks at a cooldown of 2 s, so an untouched player is
    // not just a matter of timing.
    tw.Run(8);
    EXPECT_EQ(Hero().Health, 100);
    EXPECT_FALSE(Hero().isCaughtByEnemy);
    EXPECT_NE(d.currentStatus, BehoviourType::Attacking);
    EXPECT_LE(Vector3::Distance(d.transform().Position(), Hero().transform().Position()), d.AttackRange)
        << "close enough to strike, but for the wall";
  }
}

// Five combinations of game type, escape, hiding and earlier attacks lead to one of three
// outcomes. A catch hands the player over to the struggle when escape is allowed and kills at once
// when it is not. In the health game, hiding brings a catch only from a demon that has not
// attacked yet.
TEST(Demon, CatchesThePlayerWhoMayEscapeOrKillsThemFaceToFace) {
  struct Case {
    const char* name;
    const char* gameType;
    bool canEscape, hiding, attackedBefore;
    enum { Escape, Kill, Nothing } outcome;
  } cases[] = {
      {"caught, may escape", "DieWhenYouAreCaught", true, false, false, Case::Escape},
      {"caught, no escape", "DieWhenYouAreCaught", false, false, false, Case::Kill},
      {"hiding in the health game", "DieWhenYourHealthIsRunOut", true, true, false, Case::Escape},
      {"hiding, no escape, in the health game", "DieWhenYourHealthIsRunOut", false, true, false, Case::Kill},
      {"hiding from a demon that has attacked", "DieWhenYourHealthIsRunOut", true, true, true, Case::Nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arena tw([&](json& level) {
      SetGameType(level, c.gameType);
      FieldsOf(level, "manager", "GravemoorGameManager")["canPlayerEscapeByClickEnough"] = c.canEscape;
      // Names by id the child that is added to the camera below, which is where a killing demon
      // ends up.
      FieldsOf(level, "player", "HeroPlayerScript")["DemonComingPoint"] = "comingPoint";
      FieldsOf(level, "audio", "AudioManager")["Audio_DemonKilling"] = {"sounds/demon_attack_1.wav"};
      for (auto& o : level["objects"])
        if (o.value("id", "") == "camera") o["children"].push_back({{"id", "comingPoint"}, {"name", "DemonComingPoint"},
                                                           {"position", {0, -1.45, 0.75}}});
      // At 2 m with speed 0 the demon is within reach from the start and cannot move, so only the
      // cooldown delays its attack.
      level["objects"].push_back(DemonAt("Catcher", {0, 0, 2}, {{"NavMeshAgent", {{"speed", 0}}},
                                                                {"DemonScript", {{"attacked", c.attackedBefore}}}}));
    });
    tw.Tick();
    HoldPlayer();
    Hero().isHiding = c.hiding;
    Handle<GameObject> demon = tw.Find("Catcher");
    // A demon that catches removes itself in the frame of its attack: only a handle sees that.
    Handle<DemonScript> d = demon->GetComponent<DemonScript>();
    std::vector<Heard> heard;
    // The handle is tested first, as the demon may be gone by the next check. The clock limit ends
    // the loop if no attack comes.
    while (d && d->LastAttackTime == 0 && Time::Clock() < 4) {
      auto h = tw.Listen(Arena::Frame);
      heard.insert(heard.end(), h.begin(), h.end());
    }
    ASSERT_GT(Time::Clock(), 2);  // the first attack waits out the cooldown from the game's start
    ASSERT_LT(Time::Clock(), 4);
    // One more frame is run and heard, so the cue and the removal are judged once the frame of the
    // attack is over.
    auto h = tw.Listen(Arena::Frame);
    heard.insert(heard.end(), h.begin(), h.end());
    int cues = CountHeard(heard, "demon_attack_1");
    if (c.outcome == Case::Nothing) {
      EXPECT_TRUE(demon);
      EXPECT_FALSE(Hero().isCaughtByEnemy);
      EXPECT_EQ(Hero().Health, 100);
      EXPECT_EQ(cues, 0);
      // The demon and the player are both unchanged in this case, so the checks for a catch do not
      // apply.
      continue;
    }
    EXPECT_EQ(cues, 1);
    if (c.outcome == Case::Escape) {
      EXPECT_FALSE(demon);  // gone at once: the struggle is the player's
      EXPECT_TRUE(Hero().isCaughtByEnemy);
      EXPECT_FALSE(Hero().firstPersonController->Enabled());
      EXPECT_EQ(Hero().Health, 100);
      continue;
    }
    ASSERT_TRUE(demon);
    EXPECT_EQ(Hero().Health, 0);
    // The demon becomes a child of the camera, so its local position must equal that of the coming
    // point, and half a turn makes it face the viewer.
    EXPECT_EQ(demon->transform().Parent(), &Hero().MainCamera->transform());
    EXPECT_EQ(demon->transform().LocalPosition(), (Vector3{0, -1.45f, 0.75f}));
    EXPECT_NEAR(demon->transform().LocalEulerAngles().y, 180, 0.01f);
    // With its collider off and its body kinematic, physics cannot push it away from the camera.
    EXPECT_FALSE(d->GetComponent<CapsuleCollider>()->Enabled());
    EXPECT_TRUE(d->GetComponent<Rigidbody>()->isKinematic);
    tw.Run(0.5f);
    EXPECT_EQ(d->animator->CurrentStateName(), "Attack");
    EXPECT_EQ(demon->transform().LocalPosition(), (Vector3{0, -1.45f, 0.75f}));  // it stays in the player's face
  }
}

// Hidden for real in a bed, the player's own view is off: the bed's view is the main camera.
TEST(Demon, CatchesAPlayerHiddenInABedWithinItsAttackRange) {
  // Here Hide itself puts the player into hiding, whereas the test above only sets the flag.
  for (bool canEscape : {true, false}) {
    SCOPED_TRACE(canEscape ? "may escape" : "no escape");
    Arena tw([&](json& level) {
      SetGameType(level, "DieWhenYourHealthIsRunOut");
      FieldsOf(level, "manager", "GravemoorGameManager")["canPlayerEscapeByClickEnough"] = canEscape;
      // The bed's own camera starts inactive, under a child that the script refers to by id.
      level["objects"].push_back({{"id", "bed"}, {"name", "Bed"}, {"position", {0, 0, 0.5}},
                                  {"components", {{{"kind", "HideScript"}, {"fields", {{"camera", "underBed"}}}}}},
                                  {"children", {{{"id", "underBed"}, {"name", "UnderBed"}, {"active", false},
                                                 {"components", {{{"kind", "Camera"}}}}}}}});
      level["objects"].push_back(DemonAt("Catcher", {0, 0, 2}, {{"NavMeshAgent", {{"speed", 0}}}}));
    });
    tw.Tick();
    HoldPlayer();
    tw.Run(0.3f);  // past the bed's quarter-second guard, well before the demon's first attack
    tw.Find("Bed")->GetComponent<HideScript>()->Hide();
    ASSERT_TRUE(Hero().isHiding);
    while (!Hero().isCaughtByEnemy && Hero().Health == 100 && Time::Clock() < 4) tw.Tick();
    // The loop also ends at 4 s with neither outcome reached, and then this check fails.
    EXPECT_TRUE(canEscape ? Hero().isCaughtByEnemy : Hero().Health == 0) << "hiding is no shelter within reach";
  }
}

// The authored demon has health 100, chase range 15 and speed 2.4. Difficulty 0 gives 80, 10 and
// 2.2, difficulty 1 leaves them alone, and difficulty 2 gives 120, 22.5 and 2.6. Damage is halved
// or doubled in whole numbers, so 21 halves to 10.
struct DifficultyCase {
  int difficulty;
  int authoredDamage;
  float health, chase;
  int damage;
  float speed;
  int hitsToKill;
};

TEST(Demon, DifficultyScalesItOnceAndTheFirstHitReactionRestoresTheAuthoredSpeed) {
  const DifficultyCase cases[] = {
      {0, 20, 80, 10, 10, 2.2f, 2}, {0, 21, 80, 10, 10, 2.2f, 2},
      {1, 20, 100, 15, 20, 2.4f, 3}, {2, 20, 120, 22.5f, 40, 2.6f, 3}};
  for (const DifficultyCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << ", damage " << c.authoredDamage);
    Arena tw([&](json& level) {
      // Stored inside the patch, so the value is in place before the level loads and the demon
      // starts.
      Preferences::SetInt("Difficulty", c.difficulty);
      level["objects"].push_back(DemonAt("D", {0, 0, 25}, {{"DemonScript", {{"AttackDamage", c.authoredDamage}}}}));
    });
    // Past the start sequence at 0.1 s, so the scaled values are final.
    tw.Run(0.25f);
    DemonScript& d = Demon(tw, "D");
    EXPECT_FLOAT_EQ(d.health, c.health);
    EXPECT_FLOAT_EQ(d.ChaseRange, c.chase);
    EXPECT_EQ(d.AttackDamage, c.damage);
    EXPECT_FLOAT_EQ(d.agent->speed, c.speed);
    EXPECT_FLOAT_EQ(d.InitSpeed, 2.4f);
    // Each hit takes 40. Health 80 ends at exactly 0 after two hits, which already counts as dead;
    // 100 needs three and ends at -20.
    for (int hit = 1; hit <= c.hitsToKill; ++hit) {
      d.GetDamageByPistolOrBaseBallStick(40);
      EXPECT_EQ(d.agent->speed, 0);
      EXPECT_EQ(d.currentStatus, hit < c.hitsToKill ? BehoviourType::GettingHit : BehoviourType::Dead);
      // A dead demon does not recover, so the checks below apply only to hits it survives.
      if (hit == c.hitsToKill) break;
      tw.Run(0.5f);
      EXPECT_EQ(d.currentStatus, BehoviourType::Idle);
      // Recovery restores InitSpeed, the authored 2.4, so the 2.2 or 2.6 of the other difficulties
      // lasts only until the first hit.
      EXPECT_FLOAT_EQ(d.agent->speed, 2.4f);
      EXPECT_FALSE(d.animator->GetBool("GetDamage"));
    }
  }
}

// Burns a demon for three seconds, then measures how long it takes to recover once the beam is
// off.
TEST(Demon, BurnsUnderTheFlashlightCryingAtMostEveryHalfSecondAndRecoversAfterIt) {
  Arena tw([](json& level) {
    level["objects"].push_back(DemonAt("Burning", {0, 0, 25}, {{"DemonScript", {{"enemyType", "Walking"}}}}));
  });
  tw.Run(0.25f);
  DemonScript& d = Demon(tw, "Burning");
  std::vector<Heard> heard;
  const int frames = 3 * 64;
  for (int f = 0; f < frames; ++f) {
    // Over 192 frames this takes 48 health in all, so the demon stays alive at 52 and its recovery
    // can be watched.
    d.GetDamageByFlashlight(0.25f);  // as the beam does each frame
    auto h = tw.Listen(Arena::Frame);
    heard.insert(heard.end(), h.begin(), h.end());
  }
  EXPECT_FLOAT_EQ(d.health, 100 - 0.25f * frames);
  EXPECT_EQ(d.currentStatus, BehoviourType::GettingHit);
  EXPECT_EQ(d.agent->speed, 0);
  EXPECT_TRUE(d.animator->GetBool("Burning"));
  EXPECT_TRUE(d.animator->GetBool("GetDamage"));
  EXPECT_EQ(d.animator->CurrentStateName(), "Burning");
  std::vector<float> cries;
  int n = CountHeard(heard, "demon_pain", &cries);
  EXPECT_GE(n, 3);
  // Damage arrives in every frame but a cry does not: each must come more than half a second after
  // the one before.
  for (size_t i = 1; i < cries.size(); ++i) EXPECT_GT(cries[i] - cries[i - 1], 0.5f);
  int burning = 0;
  // Each emitting particle system adds 1; one of them is enough.
  for (const auto& p : d.burningParticles) burning += p->IsEmitting();
  EXPECT_GE(burning, 1);

  const float beamOff = Time::Clock();
  while (d.currentStatus == BehoviourType::GettingHit && Time::Clock() < beamOff + 2) tw.Tick();
  // Recovery must fall between half a second and one second after the last damage, with a frame of
  // slack at the end.
  EXPECT_GT(Time::Clock(), beamOff + 0.5f);
  EXPECT_LE(Time::Clock(), beamOff + 1 + Arena::Frame);
  EXPECT_EQ(d.currentStatus, BehoviourType::Idle);
  EXPECT_FLOAT_EQ(d.agent->speed, 2.4f);
  EXPECT_FALSE(d.animator->GetBool("GetDamage"));
  // Only GetDamage is cleared on recovery; the Burning flag stays set.
  EXPECT_TRUE(d.animator->GetBool("Burning"));
}

}  // namespace
