/*
 * Makes the menu's component types known to the registry by name, then declares which fields four
 * of them cannot work without.
 */
#include "FeatureKinds.h"

#include "menu/MainMenuCanvas.h"
#include "menu/SettingsScript.h"
#include "menu/ShowCursorOnEnable.h"
#include "menu/Timer.h"
#include "menu/YouWin.h"

namespace Gravemoor {

void RegisterMenuKinds(Platform::TypeRegistry& registry) {
  // The leading :: picks classes declared outside the Gravemoor namespace.
  registry
      .Add<SettingsScript>("SettingsScript")
      .Add<MainMenuCanvas>("MainMenuCanvas")
      .Add<::Timer>("Timer")
      .Add<::YouWin>("YouWin")
      .Add<ShowCursorOnEnable>("ShowCursorOnEnable");
  DeclareNeeds<::Timer>({Its("timerText")});
  // These texts must match the field names in Reflect. The panel's optional widgets are left out
  // because its code tests each of them before use.
  DeclareNeeds<SettingsScript>(
      {Its("DropDown_Quality"), Its("DropDown_Difficulty"), Its("Slider_Mouse"), Its("Toggle_SoundFX")});
  DeclareNeeds<MainMenuCanvas>({Its("Panel_MainMenu"), Its("Panel_Settings"), Its("image_Progress"),
                                Its("Panel_Loading"), Its("text_Progress"), Its("ButtonStart")});
  DeclareNeeds<::YouWin>({Its("winUI"), Its("player")});
}

}  // namespace Gravemoor
