// A named axis that an on-screen control drives in place of a platform axis of the same
// name ("Horizontal"): the control registers it with GravemoorInputManager and writes its
// Value. Owned by the control; the registry only refers to it.
#pragma once

#include <string>

namespace Gravemoor {

class VirtualAxis {
 public:
  explicit VirtualAxis(std::string name);

  std::string Name;
  float Value = 0;
};

}  // namespace Gravemoor
