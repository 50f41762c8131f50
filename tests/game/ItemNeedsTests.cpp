#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "core/GameContext.h"
#include "engine/scene/LogSink.h"
#include "game/ItemsWorld.h"
#include "interaction/ItemKind.h"
#include "platform/Input.h"

using namespace Platform;
using namespace Gravemoor;
using GameTests::ComponentJson;
using GameTests::FieldsOf;
using GameTests::ItemsWorld;
using GameTests::LookAt;
using GameTests::TapTheMiddleOfTheScreen;
using GameTests::UseTouchControls;

namespace {

const Vector3 kSpot{6, 0.1f, 3};  // a clear stretch of the slice's floor

// An item of the type with nothing but its volume and a small solid body that the crosshair
// and a tap can hit, at kSpot; `parts` adds to it and `fields` sets its ItemScript.
nlohmann::json BareItem(ItemType type, const nlohmann::json& parts, nlohmann::json fields) {
  fields["itemType"] = *Describe(type).NameOf(int(type));
  nlohmann::json components = {ComponentJson("SphereCollider", {{"isTrigger", true}, {"radius", 1.0}}),
                               ComponentJson("CapsuleCollider", {{"radius", 0.15}, {"height", 0.3}}),
                               ComponentJson("ItemScript", fields)};
  for (const auto& part : parts) components.push_back(part);
  return {{"name", "Thing"}, {"position", {kSpot.x, kSpot.y, kSpot.z}}, {"components", components}};
}

// Takes every component of the kind out of the level, at any depth.
void Remove(nlohmann::json& objects, const std::string& kind) {
  for (auto& o : objects) {
    if (!o.contains("components")) continue;
    auto& parts = o["components"];
    parts.erase(std::remove_if(parts.begin(), parts.end(), [&](auto& part) { return part["kind"] == kind; }),
                  parts.end());
  }
  for (auto& o : objects)
    if (o.contains("children")) Remove(o["children"], kind);
}

// The part of the level an item's kind may need, taken away before the item acts.
struct Without {
  ItemType type;
  const char* part;
  std::function<void(nlohmann::json& level)> take;
  nlohmann::json itemParts = nlohmann::json::array();
  nlohmann::json itemFields = nlohmann::json::object();
};

// Every kind as a bare item, and for the needs a bare item meets or that come after its
// first, the part taken away.
std::vector<Without> Cases() {
  std::vector<Without> cases;
  for (const auto& [name, value] : Describe(ItemType{}).values)
    cases.push_back({ItemType(value), "everything but its volume", [](nlohmann::json&) {}});
  auto removing = [](const char* kind) { return [kind](nlohmann::json& level) { Remove(level["objects"], kind); }; };
  cases.push_back({ItemType::Pistol, "the pistol", removing("PistolScript")});
  cases.push_back({ItemType::BaseBallStick, "the bat", removing("BaseballScript")});
  cases.push_back({ItemType::Ladder, "the player's carry point", [](nlohmann::json& level) {
                     FieldsOf(level, "player", "HeroPlayerScript").erase("LadderPointInCamera");
                   }});
  cases.push_back({ItemType::WoodToBreak, "its box", [](nlohmann::json&) {},
                   nlohmann::json::array({ComponentJson("Rigidbody", {{"isKinematic", true}})})});
  // What every item needs, whatever its kind.
  const nlohmann::json held = {{"interactionType", "PressAndHold"}};
  cases.push_back({ItemType::ItemToMaintain, "its repair", [](nlohmann::json&) {}, nlohmann::json::array(), held});
  cases.push_back({ItemType::ItemToMaintain, "its progress picture", [](nlohmann::json&) {},
                   nlohmann::json::array({ComponentJson("ItemToMaintainScript")}), held});
  return cases;
}

// E, or a tap on what the crosshair is on.
void Act(ItemsWorld& tw, bool touch) {
  if (touch) TapTheMiddleOfTheScreen(tw);
  else tw.TapE();
}

std::vector<std::string> ErrorsSince(size_t& cursor) {
  std::vector<std::string> errors;
  for (auto& line : Engine::LogSink::Since(cursor))
    if (line.level == LogLevel::Error) errors.push_back(line.message);
  return errors;
}

// Every item kind, with each part its kind declares it needs taken away, on either scheme:
// the level start says what it lacks, E or a tap on it leaves it be, and the next item is
// taken as ever.
TEST(ItemNeeds, EveryKindLackingAnyOfItsPartsSaysSoAndThePlayerPlaysOn) {
  std::map<ItemType, std::set<std::string>> said;
  for (const Without& c : Cases()) {
    for (bool touch : {false, true}) {
      SCOPED_TRACE(std::string(*Describe(c.type).NameOf(int(c.type))) + " without " + c.part +
                   (touch ? ", tapped" : ", with E"));
      size_t cursor = 0;
      Engine::LogSink::Since(cursor);
      ItemsWorld tw([&](nlohmann::json& level) {
        level["objects"].push_back(BareItem(c.type, c.itemParts, c.itemFields));
        c.take(level);
        if (touch) UseTouchControls(level);
      });
      const std::string missing = FirstMissing(tw.Item("Thing"));
      const bool kindLacks = missing == FindItemKind(c.type)->Missing(tw.Item("Thing"));
      GameObject* thing = tw.Find("Thing");
      tw.Teleport(kSpot.x, kSpot.z - 0.8f);
      LookAt(tw, kSpot);
      Act(tw, touch);
      std::vector<std::string> errors = ErrorsSince(cursor);
      if (!missing.empty()) {
        if (kindLacks) said[c.type].insert(missing);
        const std::string line = "ItemScript on 'Thing' needs " + missing + "; it is switched off";
        EXPECT_NE(std::find(errors.begin(), errors.end(), line), errors.end()) << ::testing::PrintToString(errors);
        EXPECT_EQ(tw.Find("Thing"), thing) << "the item is still there";
        EXPECT_TRUE(thing->ActiveSelf());
        if (touch) {
          EXPECT_EQ(errors.back(), "ItemScript on 'Thing' cannot act: it needs " + missing);
        }
      }
      tw.Step(30);
      tw.Teleport(-6, -8.8f);
      LookAt(tw, tw.Find("Key 2")->transform().Position());
      Act(tw, touch);
      auto& kept = tw.Inventory().ItemsInInventory;
      EXPECT_TRUE(std::any_of(kept.begin(), kept.end(), [](auto& item) { return item && item->Name() == "Key 2"; }))
          << "the next item is taken as ever";
    }
  }
  for (const auto& [name, value] : Describe(ItemType{}).values) {
    SCOPED_TRACE(name);
    EXPECT_EQ(said[ItemType(value)].size(), FindItemKind(ItemType(value))->needs.size())
        << "each need the kind declares has a case that lacks it";
  }
}

}  // namespace
