/*
 * Merges a JSON fixture of items into the base slice and gives the item tests short ways to move
 * the player, tap keys and read the HUD and sounds. Fields in the fixture overlay those of the
 * slice's own components, and a test's patch comes last. Lookups by id or name throw, so a
 * misspelt one ends the test with a message.
 */
#include "game/ItemsWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/scene/Snapshot.h"
#include "platform/Input.h"

namespace GameTests {

namespace {
// Objects without an id compare as "" and are passed over. The result refers into the array
// itself, so appending to `objects` can invalidate it.
nlohmann::json& ObjectById(nlohmann::json& objects, const std::string& id) {
  for (auto& o : objects)
    if (o.value("id", "") == id) return o;
  throw std::runtime_error("the slice has no object " + id);
}

void AddItems(nlohmann::json& level) {
  std::ifstream file(std::string(GRAVEMOOR_FIXTURES) + "/items.json");
  nlohmann::json items = nlohmann::json::parse(file);
  auto& objects = level["objects"];
  for (auto& o : items["objects"]) objects.push_back(o);
  for (auto& o : items["cameraChildren"]) ObjectById(objects, "camera")["children"].push_back(o);
  for (auto& o : items["handsChildren"]) ObjectById(objects, "hands")["children"].push_back(o);
  // Taken only after the loop above has finished growing `objects`.
  auto& hud = ObjectById(objects, "hud");
  for (auto& o : items["hudChildren"]) hud["children"].push_back(o);
  // `update` replaces the fields the fixture names and keeps the others.
  FieldsOf(level, "hud", "GameCanvas").update(items["hud"]);
  FieldsOf(level, "audio", "AudioManager").update(items["audio"]);
  FieldsOf(level, "player", "HeroPlayerScript").update(items["player"]);
}
}  // namespace

ItemsWorld::ItemsWorld(const Patch& patch)
    : SliceWorld([&](nlohmann::json& level) {
        AddItems(level);
        if (patch) patch(level);
      }) {
  RunFor(0.5f);
}

Gravemoor::ItemScript& ItemsWorld::Item(const std::string& name) {
  Platform::GameObject* o = Find(name);
  if (!o || !o->GetComponent<Gravemoor::ItemScript>()) throw std::runtime_error("no item " + name);
  return *o->GetComponent<Gravemoor::ItemScript>();
}

// Writes a height of 0 whatever the player's height was, so it suits spots at floor level.
void ItemsWorld::Teleport(float x, float z) {
  Capsule().SetEnabled(false);
  Player().SetPosition({x, 0, z});
  Capsule().SetEnabled(true);
  Step(2);
}

void ItemsWorld::TapE() {
  Press(Platform::KeyCode::E);
  Step();
  Release(Platform::KeyCode::E);
  Step();
}

std::string ItemsWorld::Warning() {
  auto& panel = Hud().Panel_WarningPanel;
  if (!panel || !panel->ActiveSelf()) return "";
  return panel->GetComponentInChildren<Platform::Text>()->text;
}

std::vector<std::string> ItemsWorld::Sounds() {
  Engine::Snapshot snapshot;
  std::vector<std::string> heard;
  nlohmann::json taken = snapshot.Take(world());
  for (auto& s : taken["sounds"]) heard.push_back(s["clip"]);
  return heard;
}

bool ItemsWorld::Has(const std::vector<std::string>& clips, const std::string& clip) {
  return std::find(clips.begin(), clips.end(), clip) != clips.end();
}

// Heading runs from +z towards +x, and a positive pitch looks down: a point due +x gives h = 90,
// one a metre ahead and a metre below gives v = 45.
void LookAt(ItemsWorld& tw, Platform::Vector3 point) {
  Platform::Vector3 to = point - tw.Look().transform().Position();
  tw.Look().h = std::atan2(to.x, to.z) * Platform::Mathf::Rad2Deg;
  tw.Look().v = std::atan2(-to.y, std::sqrt(to.x * to.x + to.z * to.z)) * Platform::Mathf::Rad2Deg;
  tw.Step(30);
}

void TapTheMiddleOfTheScreen(ItemsWorld& tw) {
  Platform::Vector2 centre{Platform::Screen::Width() / 2.0f, Platform::Screen::Height() / 2.0f};
  tw.Tap(centre);
  tw.Step(2);
}

void UseTouchControls(nlohmann::json& level) {
  FieldsOf(level, "manager", "GravemoorGameManager")["controllerType"] = "Mobile";
  FieldsOf(level, "hud", "GameCanvas")["layerMaskForInteract"] = {"Default"};
}

}  // namespace GameTests
