#include "game/HouseRoute.h"

#include <cmath>

#include "core/Actions.h"
#include "core/GameContext.h"
#include "furniture/DoorScript.h"
#include "game/ScreenClicks.h"
#include "hud/GameCanvas.h"
#include "interaction/InventoryManager.h"
#include "interaction/ItemScript.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/UI.h"
#include "player/CameraLook.h"
#include "player/HeroPlayerScript.h"

using namespace Platform;
using Gravemoor::Game;

namespace GameTests {

namespace {
constexpr float kRadToDeg = 57.2957795f;
constexpr int kStuckFrames = 90;  // no headway for 1.5 s: a wall or a shut door is in the way
// W is let go this far short of a point: the walk axis takes a third of a second to fall
// back to rest, and the motor keeps full speed (4 m/s) meanwhile.
constexpr float kCoast = 4.0f / 3;

}  // namespace

void KeyboardHands::Walk(bool forward) { forward ? tw_.Press(KeyCode::W) : tw_.Release(KeyCode::W); }

void KeyboardHands::Steer(float yaw, float pitch) {
  Game().look->h = yaw;
  Game().look->v = pitch;
}

void KeyboardHands::Face(float yaw, float pitch) {
  Steer(yaw, pitch);
  tw_.Step(20);  // the view eases round
}

void KeyboardHands::Hold(std::string_view action, bool down) {
  if (action == Gravemoor::Action::Interact) return down ? tw_.Press(KeyCode::E) : tw_.Release(KeyCode::E);
  if (action == Gravemoor::Action::Inventory) return down ? tw_.Press(KeyCode::Tab) : tw_.Release(KeyCode::Tab);
  tw_.input().Push(Engine::InputEvent::MouseButton(0, down));  // repairing, the padlock
}

void KeyboardHands::Press(const std::string& widget) { Click(tw_, widget); }

void HouseRun::Tap(std::string_view action) {
  hands_->Hold(action, true);
  tw_.Step();
  hands_->Hold(action, false);
  tw_.Step(35);  // past the half second between interactions
}

Transform& HouseRun::Player() const { return Game().player->transform(); }

bool HouseRun::WalkTo(float x, float z, int maxFrames) {
  auto away = [&] {
    Vector3 p = Player().Position();
    return Vector3{x - p.x, 0, z - p.z}.Magnitude();
  };
  auto heading = [&] {
    Vector3 p = Player().Position();
    return std::atan2(x - p.x, z - p.z) * kRadToDeg;
  };
  hands_->Walk(true);
  float best = away();
  int sinceBest = 0;
  for (int i = 0; i < maxFrames && away() > kCoast && sinceBest < kStuckFrames; ++i) {
    hands_->Steer(heading(), 0);
    tw_.Step();
    if (away() < best - 0.05f) best = away(), sinceBest = 0;
    else ++sinceBest;
  }
  hands_->Walk(false);
  tw_.Step(20);  // the walk axis falls back to rest
  // The last stretch, shorter than the coast: short steps.
  for (int tap = 0; tap < 40 && away() > 0.45f && away() < kCoast; ++tap) {
    hands_->Steer(heading(), 0);
    hands_->Walk(true);
    tw_.Step(2);
    hands_->Walk(false);
    tw_.Step(12);
  }
  return away() < 0.6f;
}

bool HouseRun::Walk(std::vector<std::pair<float, float>> points, int maxFramesEach) {
  for (auto [x, z] : points)
    if (!WalkTo(x, z, maxFramesEach)) return false;
  return true;
}

void HouseRun::Face(const Vector3& target) {
  Vector3 eye = Camera::Main()->transform().Position();
  Vector3 to = target - eye;
  hands_->Face(std::atan2(to.x, to.z) * kRadToDeg, -std::atan2(to.y, std::hypot(to.x, to.z)) * kRadToDeg);
}

bool HouseRun::Use(const std::string& object) {
  GameObject* o = tw_.Find(object);
  if (!o) return false;
  Face(o->transform().Position());
  Tap(Gravemoor::Action::Interact);
  return true;
}

bool HouseRun::HoldAt(const std::string& object, float seconds) {
  GameObject* o = tw_.Find(object);
  if (!o) return false;
  Face(o->transform().Position());
  hands_->Hold(Gravemoor::Action::Repair, true);
  tw_.RunFor(seconds);
  hands_->Hold(Gravemoor::Action::Repair, false);
  tw_.Step(5);
  return true;
}

bool HouseRun::TakeIntoHand(const std::string& name) {
  Gravemoor::InventoryManager& inventory = *Game().inventory;
  hands_->Hold(Gravemoor::Action::Inventory, true);
  tw_.Step();
  hands_->Hold(Gravemoor::Action::Inventory, false);
  tw_.Step();
  if (!inventory.isInventoryOpened) return false;
  for (size_t i = 0; i <= inventory.ItemsInInventory.size() && Game().hud->Text_Current_Object_Name->text != name; ++i) {
    hands_->Press("Button_Inventory_Right");
    tw_.Step(10);
  }
  bool found = Game().hud->Text_Current_Object_Name->text == name;
  hands_->Press(found ? "Button_Inventory_Use" : "Button_Inventory_Close");
  tw_.RunFor(0.5f);
  return found;
}

bool HouseRun::PlayPadlock(const std::string& chest) {
  GameObject* pointer = tw_.Find(chest + "/Lock/Pointer");
  GameObject* mark = tw_.Find(chest + "/Lock/Mark");
  if (!pointer || !mark || !pointer->ActiveInHierarchy()) return false;
  auto roll = [](GameObject* part) {
    float r = part->transform().LocalEulerAngles().z;
    return r > 180 ? r - 360 : r;
  };
  hands_->Hold(Gravemoor::Action::TryPadlock, true);
  tw_.Step();
  for (int i = 0; i < 600 && std::fabs(roll(pointer) - roll(mark)) > 4; ++i) tw_.Step();
  hands_->Hold(Gravemoor::Action::TryPadlock, false);
  tw_.RunFor(1.2f);  // the lid opens
  return true;
}

void HouseRun::PutAt(float x, float y, float z) {
  Gravemoor::HeroPlayerScript& hero = *Game().player;
  hero.characterController->SetEnabled(false);
  Player().SetPosition({x, y, z});
  hero.characterController->SetEnabled(true);
  tw_.Step(10);
}

bool HouseRun::Won() const {
  GameObject* win = tw_.Find("Screens/Panel_Win");
  return win && win->ActiveSelf();
}

bool HouseRun::DoorOpen(const std::string& door) const {
  GameObject* o = tw_.Find(door);
  auto* script = o ? o->GetComponent<Gravemoor::DoorScript>() : nullptr;
  return script && script->isOpened;
}

std::string HouseRun::Carried() const {
  std::string names;
  for (GameObject* item : Game().inventory->ItemsInInventory)
    names += std::string(names.empty() ? "" : ", ") + item->GetComponent<Gravemoor::ItemScript>()->Name;
  return names;
}

// Points are (x, z) of the floor plan in tools/levels/house.py.
const std::vector<RouteStep>& HouseRoute() {
  static const std::vector<RouteStep> route = {
      {"the flashlight", [](HouseRun& r) { return r.Walk({{0.3f, -4.9f}}) && r.Use("Flashlight"); }},
      {"the drawer's key", [](HouseRun& r) {
         return r.Walk({{0, -4}, {-3.2f, -4}, {-6, -6.4f}}) && r.Use("Parlour drawers/Drawer1") &&
                (r.tw().RunFor(1.2f), r.Use("Study key"));
       }},
      {"the locked study", [](HouseRun& r) {
         return r.TakeIntoHand("Study key") && r.Walk({{-3.2f, -4}, {-0.6f, -4}, {0.4f, -2.5f}, {1.1f, -2.5f}}) && r.Use("Study door") &&
                (r.tw().RunFor(1.5f), true);
       }},
      {"the padlock's note", [](HouseRun& r) {
         bool read = r.Walk({{3.4f, -2.5f}, {6.6f, -2.2f}}) && r.Use("Note on the study desk");
         r.tw().RunFor(0.5f);
         bool putDown = read && r.Use("Note on the study desk");
         r.tw().RunFor(1.0f);  // time stands while a note is read: the closet swings open now
         return putDown;
       }},
      {"the padlocked chest", [](HouseRun& r) {
         return r.Walk({{7.6f, -3.6f}, {8.5f, -4.2f}, {8.5f, -6.3f}}) && r.Use("Padlocked chest") &&
                r.PlayPadlock("Padlocked chest") && r.Use("Pantry key");
       }},
      {"the locked pantry", [](HouseRun& r) {
         return r.TakeIntoHand("Pantry key") &&
                r.Walk({{8.5f, -4.2f}, {3.4f, -2.5f}, {0.5f, -2.5f}, {0, 1}, {0, 4}, {3, 4}, {8.6f, 4}}) &&
                r.Use("Pantry door") && (r.tw().RunFor(1.5f), true);
       }},
      {"the ladder", [](HouseRun& r) {
         return r.Walk({{11.5f, 4}, {12.2f, 4}}) && r.Use("Ladder") &&
                r.Walk({{8.6f, 4}, {3, 4}, {0, 4}, {-2.8f, 4}, {-2.8f, 1.1f}, {-6.8f, 1.1f}, {-8, 2.4f}}) &&
                r.Use("Ladder place");
       }},
      {"up to the gallery", [](HouseRun& r) { return r.Walk({{-8, 4.5f}, {-8, 6.7f}, {-3, 6.75f}}); }},
      {"the fuse box", [](HouseRun& r) { return r.Walk({{0, 6.75f}, {1.0f, 7.0f}}) && r.HoldAt("Fuse box", 3.6f); }},
      {"the pistol", [](HouseRun& r) {
         return r.Walk({{0, 4}, {1.1f, 4}}) && r.Use("Nursery door") && (r.tw().RunFor(1.0f), r.Walk({{3.5f, 4}, {5.3f, 1.9f}})) &&
                r.Use("Pistol");
       }},
      {"down to the cellar", [](HouseRun& r) {
         return r.Walk({{3.5f, 4}, {0, 4}, {0, 6.75f}, {-8, 6.75f}, {-8, 2.6f}, {-6.8f, 1.1f}, {-3.1f, 1.1f},
                        {-3.1f, 4}, {0, 4}, {3, 4}, {9, 6.5f}, {9, 9}, {9, 12.8f}, {9, 14.2f}, {9.5f, 18.0f}});
       }},
      {"the planks", [](HouseRun& r) {
         bool all = r.Use("Plank 1") && r.Use("Plank 2") && r.Use("Plank 3");
         r.tw().RunFor(2.5f);  // the boards fall and are cleared away
         return all;
       }},
      {"the gate key", [](HouseRun& r) {
         return r.Walk({{9.5f, 20.5f}, {9.5f, 22.1f}}) && r.Use("Back room cabinet/Hinge") &&
                (r.tw().RunFor(1.2f), r.Use("Gate key"));
       }},
      {"the garden gate", [](HouseRun& r) {
         return r.TakeIntoHand("Gate key") &&
                r.Walk({{9.5f, 20}, {9.5f, 18}, {9, 14.2f}, {9, 12.8f}, {9, 9}, {9, 6.5f}, {3.5f, 6.4f}, {3.5f, 7.1f}}) &&
                r.Use("Back door/LeafLeft") && (r.tw().RunFor(1.2f), r.Walk({{3.5f, 10}, {0, 15}, {0, 19.1f}})) &&
                r.Use("Garden gate/LeafLeft") && (r.tw().RunFor(1.5f), true);
       }},
      {"the way out", [](HouseRun& r) { return r.Walk({{0, 21}, {0, 23}}) || r.Won(); }},
  };
  return route;
}

}  // namespace GameTests
