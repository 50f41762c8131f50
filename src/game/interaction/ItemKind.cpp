/*
 * Keeps one behaviour object per item type in a process-wide map and answers what an item still
 * lacks before that behaviour can act. Registration fills the map, and lookups hand out plain
 * pointers into it, with null for a type that has no entry. The check of a live item and the check
 * of an item in a file share one walk over the kind's needs and differ only in which function of
 * each need they call.
 */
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

namespace {
// The walk stops at the first need with a non-empty answer, so the order of the needs at
// registration decides which one is reported.
template <class Judge>
std::string FirstMissing(const ItemKind& kind, Judge judge) {
  for (const Need& need : kind.needs)
    if (std::string missing = judge(need); !missing.empty())
      return missing + " (a " + *Describe(kind.type).NameOf(int(kind.type)) + ")";
  return "";
}
const char* const kUnknownKind = "a behaviour registered for its itemType";
}  // namespace

std::string ItemKind::Missing(const ItemScript& item) const {
  return FirstMissing(*this, [&](const Need& need) { return need.missing(item); });
}

std::string ItemKind::MissingInFile(const ComponentInFile& item) const {
  return FirstMissing(*this, [&](const Need& need) { return need.missingInFile(item); });
}

// Both functions cast to ItemScript without a test, so this need may be declared for ItemScript
// only.
Need WhatItsKindNeeds() {
  return {[](const Platform::Component& self) { return static_cast<const ItemScript&>(self).Missing(); },
          [](const ComponentInFile& spot) {
            const ItemKind* kind = FindItemKind(static_cast<const ItemScript&>(*spot.component.values).itemType);
            return kind ? kind->MissingInFile(spot) : kUnknownKind;
          }};
}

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

void RegisterItemKind(ItemType type, std::unique_ptr<ItemKind> kind, std::vector<Need> needs) {
  kind->type = type;
  kind->needs = std::move(needs);
  // Replacing an entry destroys the old kind, so a pointer that FindItemKind gave out earlier for
  // this type must not be used afterwards.
  Kinds()[type] = std::move(kind);
}

const ItemKind* FindItemKind(ItemType type) {
  auto found = Kinds().find(type);
  return found == Kinds().end() ? nullptr : found->second.get();
}

}  // namespace Gravemoor
