/*
 * Runs the HUD from two sides: gameplay events switch panels and fill in texts, while Update reads
 * the desktop keys or the touch taps that pause, open the inventory and back out of menus.
 * Prompts, warnings, hints and the hiding message share one panel, where the latest text wins;
 * warning_ holds that text with its braces, and prompt_ remembers the current prompt through a
 * pause. Pausing, reading a note and opening the inventory take the game UI down, and each has a
 * matching way back that must restore what it took.
 */
#include "hud/GameCanvas.h"

#include "core/Actions.h"
#include "core/Activation.h"
#include "core/AudioManager.h"
#include "core/GameContext.h"
#include "core/GameEvents.h"
#include "core/GravemoorGameManager.h"
#include "hud/ButtonGlyphs.h"
#include "hud/NotesRead.h"
#include "interaction/InventoryManager.h"
#include "platform/Animation.h"
#include "platform/Input.h"
#include "player/CameraLook.h"
#include "player/HeroPlayerScript.h"

using namespace Platform;

namespace Gravemoor {

namespace {

bool Shown(const Handle<GameObject>& o) { return o && o->ActiveSelf(); }

void SetCameraLook(bool enabled) {
  if (Game().look) Game().look->SetEnabled(enabled);
}
void ShowCursor() {
  Cursor::SetLockState(CursorLockMode::Confined);
  Cursor::SetVisible(true);
}
void HideCursor() {
  Cursor::SetLockState(CursorLockMode::Locked);
  Cursor::SetVisible(false);
}
HeroPlayerScript* Hero() { return Game().player; }

// The note reader's close button on the desktop scheme: the key (or button) closes it too.
constexpr std::string_view kCloseNote = "CLOSE ({Interact})";

}  // namespace

void GameCanvas::Awake() {
  // NoteItem goes through this pointer to reach Hide_Note when the player presses on a note that
  // is being read.
  Game().hud = this;
  Listen(*this, &GameCanvas::OnHealth);
  Listen(*this, &GameCanvas::OnPrompt);
  Listen(*this, &GameCanvas::OnWarning);
  Listen(*this, &GameCanvas::OnNote);
  Listen(*this, &GameCanvas::OnHint);
  Listen(*this, &GameCanvas::OnAmmo);
  Listen(*this, &GameCanvas::OnStamina);
  Listen(*this, &GameCanvas::OnWeapon);
  Listen(*this, &GameCanvas::OnFlashlightTaken);
  Listen(*this, &GameCanvas::OnBurst);
  Listen(*this, &GameCanvas::OnMode);
  Listen(*this, &GameCanvas::OnInventory);
  Listen(*this, &GameCanvas::OnItemDropped);
}

void GameCanvas::Start() {
  // Without a manager there are no rules to lay the HUD out by, so the widgets stay as they are
  // and the opening hint is skipped.
  if (!Game().manager) return;
  ConfigureForRules();
  const std::string& first = GravemoorGameManager::TouchControls() ? Hint_AtStart_Touch : Hint_AtStart;
  if (!first.empty()) StartCoroutine(ShowHintInTime(first, Hint_AtStart_Seconds));
}

void GameCanvas::ConfigureForRules() {
  const GravemoorGameManager& rules = *Game().manager;
  // The rules come first and the control scheme second: on the desktop the branch below switches
  // the jump, crouch and sprint buttons off again, so canJump shows a button only on the mobile
  // scheme.
  SetActive(Crosshair, rules.showCrosshair);
  SetActive(Button_Jump, rules.canJump);
  SetActive(Button_Crouch, rules.canCrouch);
  SetActive(Button_Sprint, rules.canSprint);
  // With showHealthBar on and any other game type, the panel keeps the state it already has.
  if (!rules.showHealthBar) SetActive(Panel_Health, false);
  else if (rules.gameType == GameType::DieWhenYourHealthIsRunOut) SetActive(Panel_Health, true);

  bool mobile = rules.controllerType == ControllerType::Mobile;
  if (mobile) {
    for (auto* o : {&Controller_Joystick, &Controller_Touchpad, &Button_Pause}) SetActive(*o, true);
  } else {
    for (auto* o : {&Controller_Joystick, &Controller_Touchpad, &Button_Pause, &Button_Jump, &Button_Crouch,
                    &Button_Sprint, &Button_Hit, &Button_Flashlight})
      SetActive(*o, false);
  }
  if (rules.hasInventory) {
    SetActive(Button_Inventory, mobile);
    if (mobile) {
      SetActive(Button_Inventory_Left_Text, false);
      SetActive(Button_Inventory_Right_Text, false);
    }
  }
}

// ---- what gameplay tells the HUD

void GameCanvas::OnHealth(const HealthChanged& e) {
  // A blow ends the chance to click free, so the escape panel goes with it.
  if (e.cause == HealthCause::Blow) {
    Show_Blood_Effect();
    SetActive(Panel_ClickToEscape, false);
  }
  // The number is read from the hero and not from the event, so the hero's Health must already
  // hold its new value when the event arrives.
  UpdateHealth();
  if (e.cause == HealthCause::Heal) IncreaseHealth();
}

void GameCanvas::OnPrompt(const PromptChanged& e) {
  // Stored before the pause check, so that a prompt that changes under the menu is the one
  // Click_Continue shows. An empty prompt clears the panel even when a hint or warning is on it.
  prompt_ = e.text;
  if (isPaused) return;  // under the pause menu; Continue brings it back
  if (e.text.empty()) Hide_Warning();
  else Show_Warning(e.text);
}

void GameCanvas::OnNote(const NoteOpened& e) {
  Show_Note(e.text);
  // PutNoteAway needs this to give the note its model and trigger back; while it is null, nothing
  // counts as open.
  CurrentNote = e.note;
  // A tap that began on the note does not carry over to whatever is under it once closed.
  LastClickedArea = nullptr;
}

void GameCanvas::OnWarning(const Warning& e) { ShowWarningPanel(e.text); }

void GameCanvas::OnHint(const HintShown& e) { ShowHint(e.text); }

void GameCanvas::OnAmmo(const AmmoChanged& e) { Update_Text_Ammo(e.inMagazine, e.total); }

void GameCanvas::OnStamina(const StaminaChanged& e) {
  if (Slider_Stamina) Slider_Stamina->SetFillAmount(e.fraction);
}

void GameCanvas::OnWeapon(const WeaponInHand& e) {
  switch (e.weapon) {
    case Weapon::Pistol:
      Activate_FiringButton();
      Switch_HitButtonToPistol();
      Activate_PistolPanel();
      break;
    case Weapon::Bat:
      Activate_FiringButton();
      // This also takes the ammo panel off, so a change from pistol to bat needs no separate call.
      Switch_HitButtonToBaseball();
      break;
    case Weapon::None:
      Deactivate_FiringButton();
      Deactivate_PistolPanel();
      break;
  }
}

void GameCanvas::OnInventory(const InventoryShown& e) {
  if (Text_Current_Object_Name) Text_Current_Object_Name->text = e.currentName;
  SetActive(Button_Inventory_Drop, e.hasItems);
  SetActive(Button_Inventory_Use, e.hasItems);
}

void GameCanvas::OnItemDropped(const ItemDropped&) { StartCoroutine(IgnoreInputAfterDrop()); }

Coroutine GameCanvas::IgnoreInputAfterDrop() {
  // While this is set Update stops before the keys and taps, so for one second after a drop no
  // input is handled there and the escape gauge does not drain.
  isDroppingSomething = true;
  co_await Wait(1);
  isDroppingSomething = false;
}

void GameCanvas::OnFlashlightTaken(const FlashlightTaken&) {
  if (GravemoorGameManager::TouchControls()) Activate_FlashLightButton();
  else ShowHint("Press {Flashlight} for Flashlight!");
}

void GameCanvas::OnBurst(const BurstChanged& e) {
  SetActive(Indicator_BlueLight, e.ready);
  isFlashBlueNow = e.running;
  if (Image_BlueLight) Image_BlueLight->SetFillAmount(e.charge);
}

void GameCanvas::OnMode(const ModeChanged& e) {
  switch (e.mode) {
    case Mode::Inventory:
      SetActive(Panel_Inventory, e.entered);
      e.entered ? Hide_GameUI() : Show_GameUI();
      if (GravemoorGameManager::TouchControls()) SetActive(Button_Inventory, !e.entered);
      break;
    case Mode::Hiding:
      Blink();
      ShowHiding(e.entered);
      break;
    // These two change the HUD where they start and end: Click_Pause and Click_Continue, OnNote
    // and Hide_Note.
    case Mode::Paused:
    case Mode::Note:
      break;
    // Leaving this mode clears only the blood; the escape panel goes with a blow or when the gauge
    // is filled.
    case Mode::Caught:
      SetActive(Image_CaughtBlood, e.entered);
      if (e.entered) SetActive(Panel_ClickToEscape, true);
      break;
    case Mode::Dead:
      PutNoteAway();
      Show_GameOverPanel();
      break;
    case Mode::Ended:
      PutNoteAway();
      Hide_Warning();
      Hide_GameUI();
      break;
  }
}

// Runs when the player enters or leaves a hiding place, and again from Click_Continue, because a
// pause takes down both the message and the look pad.
void GameCanvas::ShowHiding(bool hiding) {
  // The touch scheme's way out is its own button.
  if (hiding && !GravemoorGameManager::TouchControls()) Show_Warning("Press {Interact} to come out");
  else Hide_Warning();
  SetActive(Panel_GameUI, !hiding);
  if (!GravemoorGameManager::TouchControls()) return;
  // The look pad stays, wherever the HUD has put it outside Panel_GameUI.
  SetActive(Controller_Touchpad, true);
  SetActive(Button_HideOut, hiding);
}

void GameCanvas::Update() {
  // The glyphs and the text scale come before the drop check, so they keep up even while input is
  // ignored.
  RefreshButtonGlyphs();
  textScale_.Apply(gameObject());
  if (isDroppingSomething) return;
  if (!GravemoorGameManager::TouchControls()) DesktopKeys();
  else TouchTaps();
  const GravemoorGameManager* rules = Game().manager;
  // The gauge loses 0.2 a second, which sets the pace to beat: with neededClickAmountToEscape at
  // 10 a click adds 0.1, so two clicks a second only hold it level.
  if (rules && rules->canPlayerEscapeByClickEnough && Shown(Panel_ClickToEscape) && Image_ClickToEscape)
    Image_ClickToEscape->SetFillAmount(Image_ClickToEscape->FillAmount() - 0.2f * Time::DeltaTime());
}

// Pause is ignored while a note is open so that closing the note stays the reader's own
// business; the inventory still opens then.
void GameCanvas::DesktopKeys() {
  // The chain handles one button a frame. After game over only Back is still looked at, and
  // BackOut does nothing unless the game is paused or the inventory is open.
  if (Input::GetButtonDown(Action::Pause) && !isGameOver && !Shown(Panel_Note)) {
    if (isPaused) Click_Continue();
    else Click_Pause();
  } else if (Input::GetButtonDown(Action::Inventory) && !isGameOver) {
    Click_Inventory();
  } else if (Input::GetButtonDown(Action::Back)) {
    BackOut();
  }
}

// In the game the same button crouches: backing out uses its press up, so that its release
// does not crouch once the menu has closed.
void GameCanvas::BackOut() {
  bool inventory = Game().inventory && Game().inventory->isInventoryOpened;
  // With nothing to back out of, the press is left unconsumed for the crouch.
  if (!isPaused && !inventory) return;
  Input::Consume(Action::Back);
  // The innermost layer goes first: a sheet returns to the notes list, the list closes, settings
  // return to the pause menu, and then the pause ends. If the game is not paused, the check above
  // means the inventory is open.
  auto* notes = GetComponent<NotesRead>();
  if (notes && Shown(notes->Panel_Sheet)) notes->BackToList();
  else if (notes && Shown(notes->Panel_Notes)) notes->Close();
  else if (Shown(Panel_Settings)) Click_Close_Settings();
  else if (isPaused) Click_Continue();
  else Click_Inventory();
}

// ---- health and overlays

void GameCanvas::UpdateHealth() {
  if (Text_Health && Hero()) Text_Health->text = std::to_string(Hero()->Health);
}

void GameCanvas::IncreaseHealth() {
  if (!image_Healing) return;
  SetActive(image_Healing, true);
  StartCoroutine(HideAfter(&image_Healing->gameObject(), 1));
}

void GameCanvas::Show_Blood_Effect() {
  if (!Image_Sprite_Blood) return;
  SetActive(Image_Sprite_Blood, true);
  if (auto* clip = Image_Sprite_Blood->GetComponent<Animation>()) clip->Play("BloodEffect");
  StartCoroutine(HideAfter(&Image_Sprite_Blood->gameObject(), 1));
}

// Each call hides its widget on its own schedule: a later call does not postpone an
// earlier one.
Coroutine GameCanvas::HideAfter(Object widget, float seconds) {
  co_await Wait(seconds);
  SetActive(widget, false);
}

void GameCanvas::Blink() {
  if (!image_Blinking) return;
  if (auto* clip = image_Blinking->GetComponent<Animation>()) clip->Play();
}

// ---- hints and warnings

Platform::Text* GameCanvas::WarningLabel() const {
  // Hide_Warning looks the label up after switching the panel off, so this has to find it on an
  // inactive panel too.
  return Panel_WarningPanel ? Panel_WarningPanel->GetComponentInChildren<Platform::Text>(true) : nullptr;
}

void GameCanvas::ShowWarningPanel(std::string text) {
  if (!Panel_WarningPanel) return;
  Panel_WarningPanel->SetActive(true);
  // The text is kept with its braces and turned into glyphs only when written; the label's own
  // text has lost the action names and could not be redone for another device.
  warning_ = std::move(text);
  WriteWarning();
}

void GameCanvas::WriteWarning() {
  if (auto* label = WarningLabel()) label->text = WithButtonGlyphs(warning_);
}

void GameCanvas::WriteNoteCaption() {
  if (!GravemoorGameManager::TouchControls() && Button_Close_Note_Text)
    Button_Close_Note_Text->text = WithButtonGlyphs(kCloseNote);
}

void GameCanvas::RefreshButtonGlyphs() {
  // Acts only when the device has changed. Texts that are not on show are skipped, since both are
  // written afresh when their panel opens.
  if (Input::LastDevice() == glyphsFor_) return;
  glyphsFor_ = Input::LastDevice();
  if (Shown(Panel_WarningPanel)) WriteWarning();
  if (Shown(Panel_Note)) WriteNoteCaption();
}

void GameCanvas::Show_Warning(std::string textID) { ShowWarningPanel(std::move(textID)); }

void GameCanvas::Hide_Warning() {
  if (!Panel_WarningPanel) return;
  Panel_WarningPanel->SetActive(false);
  // Clearing this also tells a hint still waiting in ShowHintInTime that the panel is no longer
  // its own.
  warning_.clear();
  if (auto* label = WarningLabel()) label->text.clear();
}

void GameCanvas::ShowHint(std::string text) { StartCoroutine(ShowHintInTime(std::move(text))); }

Coroutine GameCanvas::ShowHintInTime(std::string text, float seconds) {
  co_await Wait(0.25f);
  Show_Warning(text);
  co_await Wait(seconds);
  // A prompt or a later message that took the panel meanwhile stays.
  if (warning_ == text) Hide_Warning();
}

// ---- the note reader

void GameCanvas::Show_Note(std::string text) {
  Hide_GameUI();
  if (Hero()) Hero()->DeactivatePlayer();
  SetActive(Panel_Note, true);
  if (Panel_Note_Text)
    if (auto* body = Panel_Note_Text->GetComponent<Platform::Text>()) body->text = std::move(text);
  Cue(&AudioManager::Play_Note_Reading);
  WriteNoteCaption();
}

// The ordinary way to close a note, undoing Show_Note: the game UI and the player's inputs come
// back as well.
void GameCanvas::Hide_Note() {
  Show_GameUI();
  if (Hero()) Hero()->ActivatePlayerInputs();
  PutNoteAway();
  Cue(&AudioManager::Play_Item_Close);
}

// Death and the end of the level call this instead of Hide_Note, which would hand the game UI and
// the inputs back to a player who is finished. A second call finds no CurrentNote and does
// nothing.
void GameCanvas::PutNoteAway() {
  if (!CurrentNote) return;
  CurrentNote->Unread();
  CurrentNote = nullptr;
  SetActive(Panel_Note, false);
  if (Panel_Note_Text)
    if (auto* body = Panel_Note_Text->GetComponent<Platform::Text>()) body->text.clear();
}

void GameCanvas::Click_ShowNote() {
  Hide_GameUI();
  if (Hero()) Hero()->DeactivatePlayer();
}

// A look pad outside Panel_GameUI goes with it, so that nothing turns the view while the
// inventory or a screen is up.
void GameCanvas::Show_GameUI() { ShowGameUI(true); }

void GameCanvas::Hide_GameUI() { ShowGameUI(false); }

void GameCanvas::ShowGameUI(bool shown) {
  SetActive(Panel_GameUI, shown);
  if (GravemoorGameManager::TouchControls()) SetActive(Controller_Touchpad, shown);
}

// ---- pause, settings, leaving the level

void GameCanvas::Click_Pause() {
  // The pause menu does not open over the inventory.
  if (Game().inventory && Game().inventory->isInventoryOpened) return;
  if (!GravemoorGameManager::TouchControls()) ShowCursor();
  if (Hero()) Hero()->DeactivatePlayer();
  SetCameraLook(false);
  Time::SetTimeScale(0);
  // From here OnPrompt only stores its text, so no prompt appears over the menu.
  isPaused = true;
  SetActive(Panel_Pause, true);
  Hide_GameUI();
  // Only the panel goes off. Click_Continue brings back the prompt or the hiding message, but not
  // a hint or warning that was showing.
  SetActive(Panel_WarningPanel, false);
}

// Undoes Click_Pause step by step. Settings and the notes panel are closed too, because the Pause
// button leads here even when one of them is open on top.
void GameCanvas::Click_Continue() {
  if (!GravemoorGameManager::TouchControls()) HideCursor();
  if (Hero()) Hero()->ActivatePlayerInputs();
  SetCameraLook(true);
  Time::SetTimeScale(1);
  isPaused = false;
  SetActive(Panel_Pause, false);
  SetActive(Panel_Settings, false);
  SetActive(Panel_Notes, false);
  // A hidden player gets the hiding layout back instead, since Show_GameUI would switch on the
  // panel that hiding keeps off.
  if (Hero() && Hero()->isHiding) return ShowHiding(true);
  Show_GameUI();
  if (!prompt_.empty()) Show_Warning(prompt_);
}

void GameCanvas::Click_Settings() {
  SetActive(Panel_Settings, true);
  SetActive(Panel_Pause, false);
}

void GameCanvas::Click_Close_Settings() {
  SetActive(Panel_Settings, false);
  SetActive(Panel_Pause, true);
}

void GameCanvas::Click_BacktoMenu() { Levels::Load("Scene_MainMenu"); }

void GameCanvas::Click_Restart() { Levels::Reload(); }

// ---- game over and escaping a demon

void GameCanvas::Show_GameOverPanel() {
  if (Hero()) Hero()->DeactivatePlayer();
  SetCameraLook(false);
  // Set at once, not when the panel appears, so that pause and inventory are already shut out
  // during the delay.
  isGameOver = true;
  // The panel comes after 3 s when the game ends by being caught, or when there is no manager, and
  // after 1 s otherwise.
  bool caught = !Game().manager || Game().manager->gameType == GameType::DieWhenYouAreCaught;
  StartCoroutine(WaitAndShowGameOver(caught ? 3 : 1));
}

Coroutine GameCanvas::WaitAndShowGameOver(int time) {
  // Shown on both control schemes, unlike in Click_Pause, which leaves the cursor alone on touch.
  ShowCursor();
  SetCameraLook(false);
  const GravemoorGameManager* rules = Game().manager;
  // In this game type the delay is 1 s, so the clip has that long before the time scale drops to
  // 0.
  if (rules && rules->gameType == GameType::DieWhenYourHealthIsRunOut && Game().look)
    if (auto* deathView = Game().look->GetComponent<Animation>()) deathView->Play();
  co_await Wait(float(time));
  Time::SetTimeScale(0);
  Hide_GameUI();
  Hide_Warning();
  SetActive(Panel_GameOver, true);
}

void GameCanvas::Click_Escape() {
  const GravemoorGameManager* rules = Game().manager;
  if (!rules || !rules->canPlayerEscapeByClickEnough || !Image_ClickToEscape) return;
  if (Image_ClickToEscape->FillAmount() >= 1) return;
  // With 4 clicks needed each adds 0.25, so the fourth fills the gauge if nothing has drained; the
  // drain in Update makes slow clicking take more.
  Image_ClickToEscape->SetFillAmount(Image_ClickToEscape->FillAmount() + 1.0f / float(rules->neededClickAmountToEscape));
  ShakeView(0.5f);
  if (Image_ClickToEscape->FillAmount() >= 1) {
    // Emptied for the next catch; left full, it would make the check above turn every later click
    // away.
    Image_ClickToEscape->SetFillAmount(0);
    SetActive(Panel_ClickToEscape, false);
    if (Hero()) Hero()->Escape();
  }
}

// ---- the weapon buttons

void GameCanvas::Activate_FiringButton() {
  // The desktop scheme has no hit button to show. Switching it off needs no such check.
  if (GravemoorGameManager::TouchControls()) SetActive(Button_Hit, true);
}

void GameCanvas::Deactivate_FiringButton() { SetActive(Button_Hit, false); }

void GameCanvas::Activate_PistolPanel() { SetActive(Panel_Ammo, true); }

void GameCanvas::Deactivate_PistolPanel() { SetActive(Panel_Ammo, false); }

void GameCanvas::Switch_HitButtonToPistol() {
  if (Button_FireOrHit) Button_FireOrHit->sprite = Pistol_Fire;
  SetActive(Panel_Ammo, true);
}

void GameCanvas::Switch_HitButtonToBaseball() {
  if (Button_FireOrHit) Button_FireOrHit->sprite = BaseballStick_Hit;
  SetActive(Panel_Ammo, false);
}

}  // namespace Gravemoor
