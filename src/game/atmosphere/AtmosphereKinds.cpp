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

namespace Gravemoor {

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
}

}  // namespace Gravemoor
