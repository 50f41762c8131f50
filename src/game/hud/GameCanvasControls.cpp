// The HUD's controls: the inventory panel and its buttons, the flashlight button, the
// ammunition text. The weapon and tool components
// decide when a button shows; these operations only show, hide and fill in.
#include <string>

#include "core/Activation.h"
#include "core/AudioManager.h"
#include "core/GameContext.h"
#include "core/GameEvents.h"
#include "core/GravemoorGameManager.h"
#include "hud/GameCanvas.h"
#include "hud/WidgetPress.h"
#include "interaction/InteractionChooser.h"
#include "interaction/InventoryManager.h"
#include "interaction/ItemScript.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "player/CameraLook.h"
#include "player/HeroPlayerScript.h"
#include "weapons/BaseballScript.h"
#include "weapons/FlashLightScript.h"
#include "weapons/PistolScript.h"

using namespace Platform;

namespace Gravemoor {

void GameCanvas::ReflectControls(TypeBuilder<GameCanvas>& t) {
  using C = GameCanvas;
  t.Method("Click_Inventory_NoHands", &C::Click_Inventory_NoHands)
      .Method("Click_Inventory_UseIt", &C::Click_Inventory_UseIt)
      .Method("Click_Inventory_Drop", &C::Click_Inventory_Drop)
      .Method("Click_Inventory_Left", &C::Click_Inventory_Left)
      .Method("Click_Inventory_Right", &C::Click_Inventory_Right)
      .Method("Activate_FlashLightButton", &C::Activate_FlashLightButton)
      .Method("Click_Hit", &C::Click_Hit)
      .Method("FlashLight_Click", &C::FlashLight_Click)
      .Method("FlashLight_BlueEffect_Down", &C::FlashLight_BlueEffect_Down)
      .Method("FlashLight_BlueEffect_Up", &C::FlashLight_BlueEffect_Up)
      .Method("Click_Button_HideOut", &C::Click_Button_HideOut);
}

void GameCanvas::Click_Button_HideOut() {
  HeroPlayerScript* hero = Game().player;
  if (!hero || !GravemoorGameManager::TouchControls()) return;
  if (hero->isHiding && hero->hidingPlace) hero->hidingPlace->Hide();
}

namespace {
constexpr float TapReach = 2.5f;
// A finger that moves more than this share of the screen's height between press and release
// was dragging the view or pushing the stick, not tapping.
constexpr float TapSlop = 0.03f;

bool IsItem(const GameObject* o) { return o && o->GetComponent<ItemScript>(); }

// The item a tap meant: of the things to use that the ray through the pointer meets within
// reach, short of the first solid thing that is not one of them, the one whose middle lies
// nearest the ray. A drawer's volume reaches round the key lying in it: the ray meets the
// drawer's first, yet a tap on the key takes the key.
GameObject* ItemUnderPointer(LayerMask layers) {
  Camera* camera = Camera::Main();
  if (!camera) return nullptr;
  const Ray ray = camera->ScreenPointToRay(Input::MousePosition());
  float wall = TapReach;
  RaycastHit solid;
  if (Physics::Raycast(ray, solid, TapReach, layers, QueryTriggerInteraction::Ignore) && !IsItem(solid.gameObject.Get()))
    wall = solid.distance;
  GameObject* best = nullptr;
  float bestOff = 0;
  for (const RaycastHit& hit : Physics::RaycastAll(ray, TapReach, layers, QueryTriggerInteraction::Collide)) {
    GameObject* o = hit.gameObject.Get();
    if (!IsItem(o) || hit.distance > wall) continue;
    Vector3 to = o->transform().Position() - ray.origin;
    float off = (to - ray.direction * Vector3::Dot(to, ray.direction)).Magnitude();
    if (!best || off < bestOff) best = o, bestOff = off;
  }
  return best;
}
}  // namespace

void GameCanvas::TouchTaps() {
  if (PressTakenByWidget()) return;
  if (Input::GetMouseButtonDown(0)) {
    LastClickedArea = ItemUnderPointer(layerMaskForInteract);
    tapPressedAt_ = Input::MousePosition();
  } else if (Input::GetMouseButtonUp(0)) {
    bool moved = (Input::MousePosition() - tapPressedAt_).Magnitude() > TapSlop * float(Screen::Height());
    GameObject* item = moved ? nullptr : ItemUnderPointer(layerMaskForInteract);
    if (!item || item != LastClickedArea.Get() || !Game().player) return;
    if (auto* chooser = Game().player->GetComponent<InteractionChooser>())
      chooser->Tapped(*item->GetComponent<ItemScript>());
  }
}

void GameCanvas::Click_Inventory() {
  if (Game().inventory) Game().inventory->Toggle();
}

void GameCanvas::Click_Inventory_NoHands() {
  Game().player->ToggleHandObjects();
  Click_Inventory();
}

void GameCanvas::Click_Inventory_UseIt() { Game().inventory->Use_Item(); }
void GameCanvas::Click_Inventory_Drop() { Game().inventory->Drop_Item(); }
void GameCanvas::Click_Inventory_Left() { Game().inventory->Go_Left(); }
void GameCanvas::Click_Inventory_Right() { Game().inventory->Go_Right(); }

void GameCanvas::Activate_FlashLightButton() { SetActive(Button_Flashlight, true); }

// ---- the weapon and flashlight controls

void GameCanvas::Click_Hit() {
  PistolScript* pistol = Game().pistol;
  BaseballScript* bat = Game().bat;
  if (pistol && pistol->isGrabbed && pistol->Enabled())
    pistol->Fire();
  else if (bat && bat->isGrabbed && bat->Enabled())
    bat->Hit();
}

void GameCanvas::FlashLight_Click() {
  if (!Game().flashlight) return;
  Game().flashlight->FlashLight_Decision(true);
  Cue(&AudioManager::Play_Flashlight_Open);
  if (!Game().manager->blueUVLightAttack) {
    SetActive(Button_Flashlight, false);
    return;
  }
  if (Button_Flashlight)
    if (auto* face = Button_Flashlight->GetComponent<Platform::Image>()) face->color = BlueLightcolor;
}

void GameCanvas::FlashLight_BlueEffect_Down() {
  if (Game().flashlight) Game().flashlight->StartBurst();
}

void GameCanvas::FlashLight_BlueEffect_Up() {
  if (Game().flashlight) Game().flashlight->StopBurst();
}

void GameCanvas::Update_Text_Ammo(int i, int capacity) {
  if (Text_Ammo) Text_Ammo->text = std::to_string(i) + "/" + std::to_string(capacity);
}

}  // namespace Gravemoor
