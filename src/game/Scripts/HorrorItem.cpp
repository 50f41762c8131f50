/*
 * Gives HorrorItem an empty reflection body, so nothing is registered.
 */
#include "Scripts/HorrorItem.h"

namespace Gravemoor {

void HorrorItem::Reflect(Platform::TypeBuilder<HorrorItem>&) {}

}  // namespace Gravemoor
