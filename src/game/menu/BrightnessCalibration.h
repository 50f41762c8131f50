// The brightness screen of the game's first start: over the main menu, a mark drawn a shade
// above black that the player makes barely visible with the slider, the picture following
// the slider at once; Done stores the brightness, so the screen never shows again. With a
// brightness stored it hides at once; the settings panels change it later.
//
// Level authors set: Slider_Brightness (the panel gives it the setting's range). Widgets call
// Done.
#pragma once

#include "platform/Scene.h"
#include "platform/UI.h"

namespace Gravemoor {

class BrightnessCalibration : public Platform::Behaviour {
 public:
  Platform::Handle<Platform::Slider> Slider_Brightness;

  void Start() override;
  void Done();

  static void Reflect(Platform::TypeBuilder<BrightnessCalibration>& t) {
    t.Field("Slider_Brightness", &BrightnessCalibration::Slider_Brightness).Required()
        .Method("Done", &BrightnessCalibration::Done);
  }
};

}  // namespace Gravemoor
