// The heads-up display of a gameplay level: every panel, button, image and text of the HUD,
// reached by the rest of the game through the game context. Its operations show the health and the
// damage, healing and blink overlays, hints and warnings, the note reader, and run the
// game's modes: pause with its settings panel, leaving or restarting the level, the
// game-over sequence and the escape-by-tapping bar. Its texts take the stored text size.
// Its frame tick handles the desktop keys
// (Escape pauses, Tab toggles the inventory) and, under touch controls, taps on items.
//
// Level authors set every widget reference and layerMaskForInteract; isFlashBlueNow,
// LastClickedArea, CurrentNote, isGameOver, isPaused and isDroppingSomething are state.
// Widgets and hooks may call every operation below (the Click_ ones are widget actions).
#pragma once

#include <string>

#include "core/GameContext.h"
#include "core/GameEvents.h"
#include "furniture/NoteScript.h"
#include "hud/TextScale.h"
#include "platform/Scene.h"
#include "platform/Input.h"
#include "platform/UI.h"

namespace Gravemoor {

class GameCanvas : public Platform::Behaviour {
 public:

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
  // What a newcomer is told when the level starts, on each scheme (empty: nothing), and for
  // how long.
  std::string Hint_AtStart;
  std::string Hint_AtStart_Touch;
  float Hint_AtStart_Seconds = 8;
  Platform::Color BlueLightcolor;
  Object Panel_GameUI;
  Object Panel_Pause;
  Object Panel_Health;
  Image Slider_Stamina;
  Object Panel_Ammo;
  Object Panel_Settings;
  Object Panel_Notes;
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
  Platform::Handle<NoteScript> CurrentNote;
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

  void Awake() override;
  void Start() override;
  void Update() override;

  // ---- health and overlays
  // Text_Health shows the player's Health.
  void UpdateHealth();
  // The healing overlay for 1 second.
  void IncreaseHealth();
  // The damage flash ("BloodEffect") for 1 second.
  void Show_Blood_Effect();
  void Blink();

  // ---- hints and warnings: the warning panel stays until Hide_Warning
  void ShowWarningPanel(std::string text);
  void Show_Warning(std::string textID);
  void Hide_Warning();
  // The hint appears after 0.25 s and the panel hides 3 s later, whatever it shows then.
  void ShowHint(std::string text);
  Platform::Coroutine ShowHintInTime(std::string text, float seconds = 3);

  // ---- the note reader
  void Show_Note(std::string text);
  void Hide_Note();
  void Click_ShowNote();
  void Show_GameUI();
  void Hide_GameUI();

  // ---- pause, settings, leaving the level
  void Click_Pause();
  void Click_Continue();
  void Click_Settings();
  void Click_Close_Settings();
  void Click_BacktoMenu();
  void Click_Restart();

  // ---- game over and escaping a demon
  void Show_GameOverPanel();
  Platform::Coroutine WaitAndShowGameOver(int time);
  // One press towards breaking free; a full bar calls HeroPlayerScript::Escape.
  void Click_Escape();

  // ---- the weapon buttons
  void Activate_FiringButton();
  void Deactivate_FiringButton();
  void Activate_PistolPanel();
  void Deactivate_PistolPanel();
  void Switch_HitButtonToPistol();
  void Switch_HitButtonToBaseball();

  // ---- controls (GameCanvasControls.cpp): the inventory panel and its buttons, the
  // flashlight button and the ammunition text
  // Opens or closes the inventory; refused while the weapon in hand fires or swings.
  void Click_Inventory();
  void Click_Inventory_NoHands();
  void Click_Inventory_UseIt();
  void Click_Inventory_Drop();
  void Click_Inventory_Left();
  void Click_Inventory_Right();
  void Activate_FlashLightButton();
  // Text_Ammo becomes "i/capacity".
  void Update_Text_Ammo(int i, int capacity);
  // Leaves the hiding place the player is in (touch controls only).
  void Click_Button_HideOut();
  static void ReflectControls(Platform::TypeBuilder<GameCanvas>& t);

  // ---- the weapon and flashlight controls (GameCanvasControls.cpp)
  // Fires the grabbed pistol in hand, or else swings the grabbed bat in hand.
  void Click_Hit();
  // The touch flashlight button: the light goes on (never off); the button then serves the
  // ultraviolet burst, or goes away when the burst is not allowed.
  void FlashLight_Click();
  // The flashlight's ultraviolet burst starts or ends (FlashLightScript.StartBurst, StopBurst).
  void FlashLight_BlueEffect_Down();
  void FlashLight_BlueEffect_Up();

  static void Reflect(Platform::TypeBuilder<GameCanvas>& t) {
    using C = GameCanvas;
    t.Field("image_Blinking", &C::image_Blinking)
        .Field("image_Healing", &C::image_Healing)
        .Field("Indicator_BlueLight", &C::Indicator_BlueLight)
        .Field("Panel_ClickToEscape", &C::Panel_ClickToEscape)
        .Field("Image_ClickToEscape", &C::Image_ClickToEscape)
        .Field("Image_BlueLight", &C::Image_BlueLight)
        .Field("Panel_WarningPanel", &C::Panel_WarningPanel)
        .Field("Button_Flashlight", &C::Button_Flashlight)
        .Field("Button_Jump", &C::Button_Jump)
        .Field("Button_Crouch", &C::Button_Crouch)
        .Field("Button_Sprint", &C::Button_Sprint)
        .Field("Image_CaughtBlood", &C::Image_CaughtBlood)
        .Field("Button_Pause", &C::Button_Pause)
        .Field("layerMaskForInteract", &C::layerMaskForInteract)
        .Field("BlueLightcolor", &C::BlueLightcolor)
        .Field("Panel_GameUI", &C::Panel_GameUI)
        .Field("Panel_Pause", &C::Panel_Pause)
        .Field("Panel_Health", &C::Panel_Health)
        .Field("Slider_Stamina", &C::Slider_Stamina)
        .Field("Panel_Ammo", &C::Panel_Ammo)
        .Field("Panel_Settings", &C::Panel_Settings)
        .Field("Panel_Notes", &C::Panel_Notes)
        .Field("Panel_Note", &C::Panel_Note)
        .Field("Panel_Note_Text", &C::Panel_Note_Text)
        .Field("Button_HideOut", &C::Button_HideOut)
        .Field("Button_Close_Note_Text", &C::Button_Close_Note_Text)
        .Field("Panel_GameOver", &C::Panel_GameOver)
        .Field("Image_Sprite_Blood", &C::Image_Sprite_Blood)
        .Field("Controller_Joystick", &C::Controller_Joystick)
        .Field("Controller_Touchpad", &C::Controller_Touchpad)
        .Field("Text_Health", &C::Text_Health)
        .Field("Text_Ammo", &C::Text_Ammo)
        .Field("Hint_AtStart", &C::Hint_AtStart)
        .Field("Hint_AtStart_Touch", &C::Hint_AtStart_Touch)
        .Field("Hint_AtStart_Seconds", &C::Hint_AtStart_Seconds).Range(0, 600)
        .Field("isFlashBlueNow", &C::isFlashBlueNow).State()
        .Field("LastClickedArea", &C::LastClickedArea).State()
        .Field("CurrentNote", &C::CurrentNote).State()
        .Field("isGameOver", &C::isGameOver).State()
        .Field("isPaused", &C::isPaused).State()
        .Field("Button_Hit", &C::Button_Hit)
        .Field("Crosshair", &C::Crosshair)
        .Field("Pistol_Fire", &C::Pistol_Fire)
        .Field("BaseballStick_Hit", &C::BaseballStick_Hit)
        .Field("Button_FireOrHit", &C::Button_FireOrHit)
        .Field("Panel_Inventory", &C::Panel_Inventory)
        .Field("Button_Inventory", &C::Button_Inventory)
        .Field("Button_Inventory_Use", &C::Button_Inventory_Use)
        .Field("Button_Inventory_Drop", &C::Button_Inventory_Drop)
        .Field("Button_Inventory_Left_Text", &C::Button_Inventory_Left_Text)
        .Field("Button_Inventory_Right_Text", &C::Button_Inventory_Right_Text)
        .Field("Text_Current_Object_Name", &C::Text_Current_Object_Name)
        .Field("isDroppingSomething", &C::isDroppingSomething).State()
        .Method("UpdateHealth", &C::UpdateHealth)
        .Method("IncreaseHealth", &C::IncreaseHealth)
        .Method("Show_Blood_Effect", &C::Show_Blood_Effect)
        .Method("Blink", &C::Blink)
        .Method("ShowWarningPanel", &C::ShowWarningPanel)
        .Method("Show_Warning", &C::Show_Warning)
        .Method("Hide_Warning", &C::Hide_Warning)
        .Method("ShowHint", &C::ShowHint)
        .Method("Show_Note", &C::Show_Note)
        .Method("Hide_Note", &C::Hide_Note)
        .Method("Click_ShowNote", &C::Click_ShowNote)
        .Method("Show_GameUI", &C::Show_GameUI)
        .Method("Hide_GameUI", &C::Hide_GameUI)
        .Method("Click_Pause", &C::Click_Pause)
        .Method("Click_Continue", &C::Click_Continue)
        .Method("Click_Settings", &C::Click_Settings)
        .Method("Click_Close_Settings", &C::Click_Close_Settings)
        .Method("Click_BacktoMenu", &C::Click_BacktoMenu)
        .Method("Click_Restart", &C::Click_Restart)
        .Method("Show_GameOverPanel", &C::Show_GameOverPanel)
        .Method("Click_Escape", &C::Click_Escape)
        .Method("Activate_FiringButton", &C::Activate_FiringButton)
        .Method("Deactivate_FiringButton", &C::Deactivate_FiringButton)
        .Method("Activate_PistolPanel", &C::Activate_PistolPanel)
        .Method("Deactivate_PistolPanel", &C::Deactivate_PistolPanel)
        .Method("Switch_HitButtonToPistol", &C::Switch_HitButtonToPistol)
        .Method("Switch_HitButtonToBaseball", &C::Switch_HitButtonToBaseball)
        .Method("Click_Inventory", &C::Click_Inventory);
    ReflectControls(t);
  }

 private:
  // What gameplay tells the HUD (core/GameEvents.h).
  void OnHealth(const HealthChanged& e);
  void OnPrompt(const PromptChanged& e);
  void OnWarning(const Warning& e);
  void OnNote(const NoteOpened& e);
  void OnHint(const HintShown& e);
  void OnAmmo(const AmmoChanged& e);
  void OnStamina(const StaminaChanged& e);
  void OnWeapon(const WeaponInHand& e);
  void OnFlashlightTaken(const FlashlightTaken& e);
  void OnBurst(const BurstChanged& e);
  void OnMode(const ModeChanged& e);
  void OnInventory(const InventoryShown& e);
  void OnItemDropped(const ItemDropped& e);
  Platform::Coroutine IgnoreInputAfterDrop();
  // Closes the note being read, if any, and gives the note back to the level.
  void PutNoteAway();
  void ShowGameUI(bool shown);
  // What the HUD shows while the player hides (or once they come out).
  void ShowHiding(bool hiding);
  std::string prompt_;  // the item's prompt the player would act on, kept over a pause
  std::string warning_;  // the shown warning as written, its buttons still by action name
  Platform::InputDevice glyphsFor_ = Platform::InputDevice::KeyboardMouse;
  Platform::Text* WarningLabel() const;
  void WriteWarning();
  void WriteNoteCaption();
  // Writes the shown texts again with the buttons of the device the player just took up.
  void RefreshButtonGlyphs();
  TextScale textScale_;
  // The widgets the level's rules leave out or add (jumping, the touch controls...).
  void ConfigureForRules();
  void DesktopKeys();
  // A controller's back button: from a note read again to the notes list, from the list or
  // the settings to the pause menu, out of the pause menu or the inventory.
  void BackOut();
  // Touch only: a press and a release on the same item, the finger kept in place, interact
  // with it; a drag of the view or a push of the stick that ends over an item does not.
  void TouchTaps();
  Platform::Vector2 tapPressedAt_;
  Platform::Coroutine HideAfter(Object widget, float seconds);
};

}  // namespace Gravemoor
