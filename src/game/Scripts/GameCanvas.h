// The heads-up display of a gameplay level: every panel, button, image and text of the HUD,
// reached by the rest of the game through Instance. The HUD's operations (health, hints,
// notes, pause, game over, the on-screen buttons) act on these widgets.
//
// Level authors set every widget reference; the flags start false.
#pragma once

#include "platform/Scene.h"
#include "platform/UI.h"

namespace Gravemoor {

class GameCanvas : public Platform::Behaviour {
 public:
  static inline Platform::Handle<GameCanvas> Instance;

  using Object = Platform::Handle<Platform::GameObject>;
  using Image = Platform::Handle<Platform::Image>;
  using Text = Platform::Handle<Platform::Text>;

  Image image_Blinking;
  Image image_Healing;
  Object Indicator_BlueLight;
  Object Panel_ClickToEscape;
  Image Image_ClickToEscape;
  Image Image_BlueLight;
  Object Panel_WarningPanel;
  Object Button_Flashlight;
  Object Button_Jump;
  Object Button_Crouch;
  Object Button_Sprint;
  Object Image_CaughtBlood;
  Object Button_Pause;
  Platform::LayerMask layerMaskForInteract;
  Platform::Color BlueLightcolor;
  Object Panel_GameUI;
  Object Panel_Pause;
  Object Panel_Health;
  Image Slider_Stamina;
  Object Panel_Ammo;
  Object Panel_Settings;
  Object Panel_Note;
  Object Panel_Note_Text;
  Object Button_HideOut;
  Text Button_Close_Note_Text;
  Object Panel_GameOver;
  Image Image_Sprite_Blood;
  Object Controller_Joystick;
  Object Controller_Touchpad;
  Text Text_Health;
  Text Text_Ammo;
  bool isFlashBlueNow = false;
  Object LastClickedArea;
  bool isGameOver = false;
  bool isPaused = false;
  Object Button_Hit;
  Object Crosshair;
  Platform::AssetRef<Platform::Sprite> Pistol_Fire;
  Platform::AssetRef<Platform::Sprite> BaseballStick_Hit;
  Image Button_FireOrHit;
  Object Panel_Inventory;
  Object Button_Inventory;
  Object Button_Inventory_Use;
  Object Button_Inventory_Drop;
  Object Button_Inventory_Left_Text;
  Object Button_Inventory_Right_Text;
  Text Text_Current_Object_Name;
  bool isDroppingSomething = false;

  void Awake() override { Instance = this; }

  static void Reflect(Platform::TypeBuilder<GameCanvas>& t);
};

}  // namespace Gravemoor
