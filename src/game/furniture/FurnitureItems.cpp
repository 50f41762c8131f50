#include "furniture/FurnitureItems.h"

#include "atmosphere/BlinkEffect.h"
#include "core/AudioManager.h"
#include "core/GameContext.h"
#include "core/GameEvents.h"
#include "furniture/BoxScript.h"
#include "furniture/CabinetScript.h"
#include "furniture/ChestScript.h"
#include "furniture/DoorScript.h"
#include "furniture/DrawerScript.h"
#include "furniture/HideScript.h"
#include "furniture/LadderScript.h"
#include "furniture/NoteScript.h"
#include "hud/GameCanvas.h"
#include "interaction/ItemScript.h"
#include "player/HeroPlayerScript.h"

using namespace Platform;

namespace Gravemoor {

namespace {
// Whether the key in hand is the right one plays no part in the prompt.
std::string LockPrompt(bool locked, bool opened) {
  GameObject* key = Game().player->Hand_Key;
  if (locked) return key && key->ActiveSelf() ? "Press {Interact} to Unlock" : "Press {Interact} to Open";
  return opened ? "Press {Interact} to Close" : "Press {Interact} to Open";
}

void StopBlinking(ItemScript& item) {
  for (BlinkEffect* blink : item.GetComponentsInChildren<BlinkEffect>()) blink->Disable();
}
}  // namespace

std::string DoorItem::Prompt(const ItemScript& item) const {
  auto* door = item.GetComponent<DoorScript>();
  if (!door || item.interactionType != InteractionType::Open) return ItemKind::Prompt(item);
  return LockPrompt(door->isLocked, door->isOpened);
}

void DoorItem::Act(ItemScript& item) const { item.GetComponent<DoorScript>()->TryToOpen(); }

std::string DrawerItem::Prompt(const ItemScript& item) const {
  auto* drawer = item.GetComponent<DrawerScript>();
  if (!drawer || item.interactionType != InteractionType::Open) return ItemKind::Prompt(item);
  return LockPrompt(drawer->isLocked, drawer->isOpened);
}

void DrawerItem::Act(ItemScript& item) const {
  item.GetComponent<DrawerScript>()->Interact();
  item.RunHook();
}

void CabinetItem::Act(ItemScript& item) const {
  item.GetComponent<CabinetScript>()->Open();
  item.RunHook();
}

void BoxItem::Act(ItemScript& item) const {
  item.GetComponent<BoxScript>()->Interact();
  item.RunHook();
}

void BedItem::Act(ItemScript& item) const {
  item.GetComponent<HideScript>()->Hide();
  item.RunHook();
}

void ChestItem::Act(ItemScript& item) const {
  StopBlinking(item);
  if (auto* hide = item.GetComponent<HideScript>()) hide->Hide();
  else item.GetComponent<ChestScript>()->ShowPadlock();
  item.RunHook();
}

void NoteItem::Act(ItemScript& item) const {
  NoteScript& note = *item.GetComponent<NoteScript>();
  if (note.isReading) {
    if (Game().hud) Game().hud->Hide_Note();  // the HUD is the note's reader
    return;
  }
  note.Read();
  item.RunHook();
}

// The ladder hangs at the player's carry point and moves with the camera.
void LadderItem::Act(ItemScript& item) const {
  if (item.GetComponent<LadderScript>()->isPut) return;
  HeroPlayerScript& hero = *Game().player;
  hero.Carrying_Ladder = item.gameObject();
  for (SphereCollider* sphere : item.GetComponents<SphereCollider>()) sphere->SetEnabled(false);
  if (auto* box = item.GetComponent<BoxCollider>()) box->SetEnabled(false);
  StopBlinking(item);
  PlayItemGrab();
  // Its volume is gone with the player still inside: no exit comes, and a stale in-range
  // flag would keep the carried ladder among the items a press may act on.
  item.playerInRange = false;
  Transform& ladder = item.transform();
  Transform& point = hero.LadderPointInCamera->transform();
  ladder.SetParent(point.Parent());
  ladder.SetPosition(point.Position());
  ladder.SetEulerAngles(point.EulerAngles());
  ladder.SetLocalScale(point.LocalScale());
  item.RunHook();
}

namespace {
// Stands the carried ladder at the place and removes the place's object.
void StandCarriedLadder(HeroPlayerScript& hero, GameObject& ladder, Transform& place) {
  ladder.SetActive(true);
  Transform& t = ladder.transform();
  t.SetParent(nullptr);
  t.SetPosition(place.Position());
  t.SetEulerAngles(place.EulerAngles());
  t.SetLocalScale(place.LocalScale());
  if (auto* box = ladder.GetComponent<BoxCollider>()) box->SetEnabled(true);
  ladder.SetTag("Untagged");
  LadderScript* state = ladder.GetComponent<LadderScript>();
  if (auto* item = ladder.GetComponent<ItemScript>()) {
    Destroy(*item);
    if (state) Destroy(*state);
  }
  PlayItemGrab();
  // Removal waits for the end of the frame, so the component still takes the flag now.
  if (state) state->isPut = true;
  hero.Carrying_Ladder = nullptr;
  Destroy(place.gameObject());
}
}  // namespace

void LadderPlaceItem::Act(ItemScript& item) const {
  HeroPlayerScript& hero = *Game().player;
  GameObject* ladder = hero.Carrying_Ladder;
  LadderScript* state = ladder ? ladder->GetComponent<LadderScript>() : nullptr;
  if (state && !state->isPut) StandCarriedLadder(hero, *ladder, item.transform());
  item.RunHook();
}

void PlankItem::Act(ItemScript& item) const {
  Rigidbody& body = *item.GetComponent<Rigidbody>();
  body.isKinematic = false;
  body.useGravity = true;
  body.AddExplosionForce(100, item.transform().Position(), 1);
  int x = Random::Range(-90, 90);
  int y = Random::Range(-90, 90);
  int z = Random::Range(-90, 90);
  body.AddTorque(Vector3{float(x), float(y), float(z)});
  Cue(&AudioManager::Play_WoodBreakable);
  if (auto* blink = item.GetComponent<BlinkEffect>()) blink->Disable();
  item.GetComponent<BoxCollider>()->SetEnabled(false);
  item.RunHook();
  Destroy(item.gameObject(), 2);
}

}  // namespace Gravemoor
