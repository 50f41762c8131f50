#include "core/Requirements.h"

namespace Gravemoor {

bool Require(Platform::Behaviour& self, std::initializer_list<std::pair<bool, const char*>> needs) {
  for (const auto& [present, what] : needs) {
    if (present) continue;
    Platform::Log::Error(self.Type().name, " on '", self.gameObject().Path(), "' needs ", what,
                         "; it is switched off");
    self.SetEnabled(false);
    return false;
  }
  return true;
}

}  // namespace Gravemoor
