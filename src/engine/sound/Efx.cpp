/*
 * Binds the EFX entry points of an open device, turns a reverb zone into a full set of EAX reverb
 * parameters, and writes such a set into an effect object. The steps build on each other:
 * SetReverb needs a table that Load returned complete.
 */
#include "engine/sound/Efx.h"

#include "engine/sound/OpenAlLibrary.h"

namespace Engine {

using Platform::ReverbPreset;

std::optional<EfxLibrary> EfxLibrary::Load(ALCdevice* device) {
  if (!Al().alcIsExtensionPresent(device, "ALC_EXT_EFX")) return std::nullopt;
  EfxLibrary efx;
  // One missing function rejects the whole table, so holders of an EfxLibrary need not test single
  // pointers.
  bool complete = true;
#define GRAVEMOOR_EFX_BIND(type, name)                                    \
  efx.name = reinterpret_cast<type>(Al().alGetProcAddress(#name));        \
  complete = complete && efx.name != nullptr;
  GRAVEMOOR_EFX_FUNCTIONS(GRAVEMOOR_EFX_BIND)
#undef GRAVEMOOR_EFX_BIND
  if (!complete) return std::nullopt;
  return efx;
}

// For a named preset the zone's own decay, density, diffusion and gain are ignored; they count
// only for Custom.
EFXEAXREVERBPROPERTIES ReverbProperties(const Platform::ReverbZone& zone) {
  // The rooms of an old house, from the EFX preset that comes nearest to each.
  switch (zone.preset) {
    case ReverbPreset::CarpetedRoom: return EFX_REVERB_PRESET_LIVINGROOM;
    case ReverbPreset::WoodenHall: return EFX_REVERB_PRESET_WOODEN_HALL;
    case ReverbPreset::TiledKitchen: return EFX_REVERB_PRESET_BATHROOM;
    case ReverbPreset::StoneCellar: return EFX_REVERB_PRESET_STONEROOM;
    case ReverbPreset::StairHall: return EFX_REVERB_PRESET_HALLWAY;
    case ReverbPreset::OutdoorsNight: return EFX_REVERB_PRESET_OUTDOORS_BACKYARD;
    case ReverbPreset::Custom: break;
  }
  // The zone sets just five values. The generic preset supplies the rest, such as reflections,
  // echo and the reference frequencies, so no field is left undefined.
  EFXEAXREVERBPROPERTIES p = EFX_REVERB_PRESET_GENERIC;
  p.flDecayTime = zone.decayTime;
  p.flDecayHFRatio = zone.decayHFRatio;
  p.flDensity = zone.density;
  p.flDiffusion = zone.diffusion;
  p.flGain = zone.gain;
  return p;
}

// Changes the effect object only. A slot that already holds the effect keeps its earlier copy
// until the effect is attached again, as ReverbMix::Load does.
void SetReverb(const EfxLibrary& efx, ALuint effect, const EFXEAXREVERBPROPERTIES& p) {
  // The type comes first: a new effect is of the null type, which accepts none of the reverb
  // parameters below.
  efx.alEffecti(effect, AL_EFFECT_TYPE, AL_EFFECT_EAXREVERB);
  efx.alEffectf(effect, AL_EAXREVERB_DENSITY, p.flDensity);
  efx.alEffectf(effect, AL_EAXREVERB_DIFFUSION, p.flDiffusion);
  efx.alEffectf(effect, AL_EAXREVERB_GAIN, p.flGain);
  efx.alEffectf(effect, AL_EAXREVERB_GAINHF, p.flGainHF);
  efx.alEffectf(effect, AL_EAXREVERB_GAINLF, p.flGainLF);
  efx.alEffectf(effect, AL_EAXREVERB_DECAY_TIME, p.flDecayTime);
  efx.alEffectf(effect, AL_EAXREVERB_DECAY_HFRATIO, p.flDecayHFRatio);
  efx.alEffectf(effect, AL_EAXREVERB_DECAY_LFRATIO, p.flDecayLFRatio);
  efx.alEffectf(effect, AL_EAXREVERB_REFLECTIONS_GAIN, p.flReflectionsGain);
  efx.alEffectf(effect, AL_EAXREVERB_REFLECTIONS_DELAY, p.flReflectionsDelay);
  // The two pans are three-component vectors, hence the fv call.
  efx.alEffectfv(effect, AL_EAXREVERB_REFLECTIONS_PAN, p.flReflectionsPan);
  efx.alEffectf(effect, AL_EAXREVERB_LATE_REVERB_GAIN, p.flLateReverbGain);
  efx.alEffectf(effect, AL_EAXREVERB_LATE_REVERB_DELAY, p.flLateReverbDelay);
  efx.alEffectfv(effect, AL_EAXREVERB_LATE_REVERB_PAN, p.flLateReverbPan);
  efx.alEffectf(effect, AL_EAXREVERB_ECHO_TIME, p.flEchoTime);
  efx.alEffectf(effect, AL_EAXREVERB_ECHO_DEPTH, p.flEchoDepth);
  efx.alEffectf(effect, AL_EAXREVERB_MODULATION_TIME, p.flModulationTime);
  efx.alEffectf(effect, AL_EAXREVERB_MODULATION_DEPTH, p.flModulationDepth);
  efx.alEffectf(effect, AL_EAXREVERB_AIR_ABSORPTION_GAINHF, p.flAirAbsorptionGainHF);
  efx.alEffectf(effect, AL_EAXREVERB_HFREFERENCE, p.flHFReference);
  efx.alEffectf(effect, AL_EAXREVERB_LFREFERENCE, p.flLFReference);
  efx.alEffectf(effect, AL_EAXREVERB_ROOM_ROLLOFF_FACTOR, p.flRoomRolloffFactor);
  efx.alEffecti(effect, AL_EAXREVERB_DECAY_HFLIMIT, p.iDecayHFLimit);
}

}  // namespace Engine
