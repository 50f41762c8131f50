#include "engine/sound/ReverbMix.h"

#include <algorithm>
#include <cstring>

namespace Engine {

using Platform::ReverbZone;

ReverbMix::ReverbMix(const EfxLibrary* efx) : efx_(efx) {
  if (!efx_) return;
  efx_->alGenAuxiliaryEffectSlots(kSlots, slots_.data());
  efx_->alGenEffects(kSlots, effects_.data());
  for (unsigned slot : slots_) efx_->alAuxiliaryEffectSlotf(slot, AL_EFFECTSLOT_GAIN, 0);
}

ReverbMix::~ReverbMix() {
  if (!efx_) return;
  efx_->alDeleteAuxiliaryEffectSlots(kSlots, slots_.data());
  efx_->alDeleteEffects(kSlots, effects_.data());
}

namespace {

// The zones that weigh most at `listener`, heaviest first, shares summing to at most 1.
std::array<ReverbMix::Share, ReverbMix::kSlots> Heaviest(const std::vector<ReverbZone*>& zones,
                                                         Platform::Vector3 listener) {
  std::array<ReverbMix::Share, ReverbMix::kSlots> best{};
  for (const ReverbZone* zone : zones) {
    ReverbMix::Share s{zone, zone->Weight(listener)};
    if (s.weight <= 0) continue;
    for (auto& slot : best)
      if (s.weight > slot.weight) std::swap(s, slot);
  }
  float total = 0;
  for (const auto& s : best) total += s.weight;
  if (total > 1)
    for (auto& s : best) s.weight /= total;
  return best;
}

bool Same(const EFXEAXREVERBPROPERTIES& a, const EFXEAXREVERBPROPERTIES& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

void ReverbMix::Update(const std::vector<ReverbZone*>& zones, Platform::Vector3 listener) {
  auto wanted = Heaviest(zones, listener);
  std::array<Share, kSlots> next{};
  // A zone already in a slot stays there, so its reverb tail is not cut; the others take
  // the slots left over.
  for (auto& w : wanted)
    for (int i = 0; i < kSlots; ++i)
      if (w.zone && shares_[size_t(i)].zone == w.zone) next[size_t(i)] = std::exchange(w, {});
  for (auto& w : wanted)
    for (auto& n : next)
      if (w.zone && !n.zone) n = std::exchange(w, {});
  shares_ = next;
  for (int i = 0; i < kSlots; ++i) {
    const Share& s = shares_[size_t(i)];
    if (s.zone) Load(i, *s.zone);
    if (efx_) efx_->alAuxiliaryEffectSlotf(slots_[size_t(i)], AL_EFFECTSLOT_GAIN, s.weight);
  }
}

void ReverbMix::Load(int index, const ReverbZone& zone) {
  if (!efx_) return;
  EFXEAXREVERBPROPERTIES p = ReverbProperties(zone);
  auto& loaded = loaded_[size_t(index)];
  if (loaded && Same(*loaded, p)) return;
  loaded = p;
  SetReverb(*efx_, effects_[size_t(index)], p);
  // A slot takes a copy of its effect's settings when the effect is attached.
  efx_->alAuxiliaryEffectSloti(slots_[size_t(index)], AL_EFFECTSLOT_EFFECT, ALint(effects_[size_t(index)]));
}

void ReverbMix::Forget(const ReverbZone& zone) {
  for (int i = 0; i < kSlots; ++i)
    if (shares_[size_t(i)].zone == &zone) {
      shares_[size_t(i)] = {};
      if (efx_) efx_->alAuxiliaryEffectSlotf(slots_[size_t(i)], AL_EFFECTSLOT_GAIN, 0);
    }
}

}  // namespace Engine
