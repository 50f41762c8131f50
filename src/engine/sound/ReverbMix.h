// The rooms the listener hears: of the enabled reverb zones, the two that weigh most where
// the listener stands each fill one auxiliary effect slot, at a gain of their share, and
// every 3D source sends to both. Walking from one zone into the next, the first fades out
// while the second fades in; outside every zone both slots are silent and sound plays dry.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/sound/Efx.h"
#include "platform/Sound.h"

namespace Engine {

class ReverbMix {
 public:
  static constexpr int kSlots = 2;  // OpenAL Soft's sends per source

  struct Share {
    const Platform::ReverbZone* zone = nullptr;
    float weight = 0;
  };

  // The slots and their effects; without EFX it only works out the shares.
  explicit ReverbMix(const EfxLibrary* efx);
  ~ReverbMix();
  ReverbMix(const ReverbMix&) = delete;
  ReverbMix& operator=(const ReverbMix&) = delete;

  void Update(const std::vector<Platform::ReverbZone*>& zones, Platform::Vector3 listener);
  // A zone that is going away; the slot holding it falls silent.
  void Forget(const Platform::ReverbZone& zone);
  // What each slot holds, zone and share (no zone: silent).
  const std::array<Share, kSlots>& Shares() const { return shares_; }
  // The slot names sources send to (0 without EFX).
  unsigned Slot(int index) const { return slots_[size_t(index)]; }

 private:
  void Load(int index, const Platform::ReverbZone& zone);

  const EfxLibrary* efx_;
  std::array<unsigned, kSlots> slots_{}, effects_{};
  std::array<Share, kSlots> shares_{};
  std::array<std::optional<EFXEAXREVERBPROPERTIES>, kSlots> loaded_;
};

}  // namespace Engine
