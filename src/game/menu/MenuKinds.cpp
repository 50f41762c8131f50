#include "FeatureKinds.h"

#include "menu/MainMenuCanvas.h"
#include "menu/SettingsScript.h"
#include "menu/ShowCursorOnEnable.h"
#include "menu/Timer.h"
#include "menu/YouWin.h"

namespace Gravemoor {

void RegisterMenuKinds(Platform::TypeRegistry& registry) {
  registry
      .Add<SettingsScript>("SettingsScript")
      .Add<MainMenuCanvas>("MainMenuCanvas")
      .Add<::Timer>("Timer")
      .Add<::YouWin>("YouWin")
      .Add<ShowCursorOnEnable>("ShowCursorOnEnable");
}

}  // namespace Gravemoor
