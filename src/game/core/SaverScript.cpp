#include "core/SaverScript.h"

#include "core/Settings.h"
#include "platform/Preferences.h"

namespace Gravemoor {

void SaverScript::OnTriggerEnter(Platform::Collider& other) {
  if (Settings::SavePointReachedHere() >= SavingIndex || !other.CompareTag("Player")) return;
  Settings::StoreSavePointHere(SavingIndex);
  Platform::Preferences::Save();  // progress must survive a crash right after the save point
}

}  // namespace Gravemoor
