/*
 * Registers the atmosphere components with the type registry by name, then declares what some of
 * them need: a field of their own, a component in their object tree, or something the level must
 * provide. The kinds without a DeclareNeeds call here are registered only.
 */
#include "FeatureKinds.h"

#include "atmosphere/BlinkEffect.h"
#include "atmosphere/EntranceScript.h"
#include "atmosphere/FlickableObject.h"
#include "atmosphere/HorrorDetector.h"
#include "atmosphere/HorrorItem.h"
#include "atmosphere/LightFlicker.h"
#include "atmosphere/MusicDirector.h"
#include "atmosphere/ShakableObject.h"
#include "atmosphere/ThunderManager.h"
#include "core/AudioManager.h"
#include "platform/Rendering.h"
#include "player/CameraLook.h"
#include "player/HeroPlayerScript.h"

namespace Gravemoor {

namespace {
// States one rule twice, for a live component and for one described in a file. Both tests cast to
// ThunderManager unchecked, so this need may be declared for that kind alone.
Need AThunderSound() {
  return NeedOf(
      "at least one of thunderSounds",
      [](const Platform::Component& self) { return !static_cast<const ThunderManager&>(self).thunderSounds.empty(); },
      [](const ComponentInFile& spot) {
        // IsSet comes first, so values is dereferenced only when the file sets the field; a list
        // set but empty still fails.
        return spot.component.IsSet("thunderSounds") &&
               !static_cast<const ThunderManager&>(*spot.component.values).thunderSounds.empty();
      });
}
}  // namespace

void RegisterAtmosphereKinds(Platform::TypeRegistry& registry) {
  registry
      .Add<LightFlicker>("LightFlicker")
      .Add<FlickableObject>("FlickableObject")
      .Add<BlinkEffect>("BlinkEffect")
      .Add<ThunderManager>("ThunderManager")
      .Add<EntranceScript>("EntranceScript")
      .Add<HorrorItem>("HorrorItem")
      .Add<HorrorDetector>("HorrorDetector")
      .Add<ShakableObject>("ShakableObject")
      .Add<MusicDirector>("MusicDirector");
  DeclareNeeds<LightFlicker>({Its("light")});
  DeclareNeeds<BlinkEffect>({InItsTree<Platform::Renderer>()});
  DeclareNeeds<HorrorDetector>(
      {Its("audioSourceBreathing"), Its("audioSourceShakingObjects"), InLevel(&GameContext::player)});
  DeclareNeeds<ThunderManager>({Its("audioSource"), AThunderSound()});
  DeclareNeeds<EntranceScript>({InLevel(&GameContext::sound), InLevel(&GameContext::look)});
}

}  // namespace Gravemoor
