// The OpenAL effects extension (EFX): reverb in auxiliary effect slots and low-pass
// filters on sources. Its functions are looked up from the open device, which may lack
// them (a browser's Web Audio has none): the game then plays dry.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx-presets.h>
#include <AL/efx.h>

#include <optional>

#include "platform/Sound.h"

#define GRAVEMOOR_EFX_FUNCTIONS(X)                                                                   \
  X(LPALGENEFFECTS, alGenEffects) X(LPALDELETEEFFECTS, alDeleteEffects) X(LPALEFFECTI, alEffecti)    \
  X(LPALEFFECTF, alEffectf) X(LPALEFFECTFV, alEffectfv) X(LPALGENFILTERS, alGenFilters)              \
  X(LPALDELETEFILTERS, alDeleteFilters) X(LPALFILTERI, alFilteri) X(LPALFILTERF, alFilterf)          \
  X(LPALGENAUXILIARYEFFECTSLOTS, alGenAuxiliaryEffectSlots)                                          \
  X(LPALDELETEAUXILIARYEFFECTSLOTS, alDeleteAuxiliaryEffectSlots)                                    \
  X(LPALAUXILIARYEFFECTSLOTI, alAuxiliaryEffectSloti) X(LPALAUXILIARYEFFECTSLOTF, alAuxiliaryEffectSlotf)

namespace Engine {

struct EfxLibrary {
#define GRAVEMOOR_EFX_SLOT(type, name) type name = nullptr;
  GRAVEMOOR_EFX_FUNCTIONS(GRAVEMOOR_EFX_SLOT)
#undef GRAVEMOOR_EFX_SLOT

  // The effects of the device whose context is current; nothing when it has none.
  static std::optional<EfxLibrary> Load(ALCdevice* device);
};

// The reverb a zone asks for: its preset's, or its own parameters for Custom.
EFXEAXREVERBPROPERTIES ReverbProperties(const Platform::ReverbZone& zone);
void SetReverb(const EfxLibrary& efx, ALuint effect, const EFXEAXREVERBPROPERTIES& p);

}  // namespace Engine
