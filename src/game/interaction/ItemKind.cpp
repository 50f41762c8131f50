#include "interaction/ItemKind.h"

#include <map>

#include "core/AudioManager.h"
#include "core/GameEvents.h"
#include "core/GameContext.h"
#include "interaction/ItemScript.h"

namespace Gravemoor {

namespace {
std::map<ItemType, std::unique_ptr<ItemKind>>& Kinds() {
  static std::map<ItemType, std::unique_ptr<ItemKind>> kinds;
  return kinds;
}
}  // namespace

std::string ItemKind::Prompt(const ItemScript& item) const {
  switch (item.interactionType) {
    case InteractionType::Grab: return "Press {Interact} to Grab";
    case InteractionType::Hide: return "Press {Interact} to Hide";
    case InteractionType::Carry: return "Press {Interact} to Carry";
    case InteractionType::Read: return "Press {Interact} to Read";
    case InteractionType::Open: return "Press {Interact} to Open";
    case InteractionType::PressAndHold: return "Press and Hold to Maintain";
    case InteractionType::Put: return "Press {Interact} to Put";
    case InteractionType::KnockDown: return "Press {Interact} to Knock Down";
  }
  return "";
}

void PlayItemGrab() {
  Cue(&AudioManager::Play_Item_Grab);
}

void RegisterItemKind(ItemType type, std::unique_ptr<ItemKind> kind) { Kinds()[type] = std::move(kind); }

const ItemKind* FindItemKind(ItemType type) {
  auto found = Kinds().find(type);
  return found == Kinds().end() ? nullptr : found->second.get();
}

}  // namespace Gravemoor
