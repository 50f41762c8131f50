#include "core/SaverScript.h"

#include "platform/Preferences.h"

namespace Gravemoor {

void SaverScript::OnTriggerEnter(Platform::Collider& other) {
  namespace Preferences = Platform::Preferences;
  if (Preferences::GetInt("SavingIndex", -1) >= SavingIndex || !other.CompareTag("Player")) return;
  Preferences::SetInt("SavingIndex", SavingIndex);
  Preferences::Save();  // progress must survive a crash right after the save point
}

}  // namespace Gravemoor
