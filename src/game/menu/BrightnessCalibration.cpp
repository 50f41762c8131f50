/*
 * Links the slider to the live picture while the player tries values; moving it stores nothing,
 * and only Done writes the setting.
 */
#include "menu/BrightnessCalibration.h"

#include "core/Settings.h"
#include "platform/Rendering.h"

namespace Gravemoor {

void BrightnessCalibration::Start() {
  if (Settings::Brightness.Stored() || !Slider_Brightness) {
    gameObject().SetActive(false);
    return;
  }
  Platform::Slider& slider = *Slider_Brightness;
  slider.minValue = Settings::Brightness.min;
  slider.maxValue = Settings::Brightness.max;
  // Set before the listener is attached, so showing the first value does not itself change the
  // picture.
  slider.SetValue(Settings::Brightness.Read());
  Platform::Handle<Platform::Slider> source(&slider);
  slider.onValueChanged.AddListener([source](const Platform::Argument&) {
    if (source) Platform::QualitySettings::SetBrightness(source->Value());
  });
}

void BrightnessCalibration::Done() {
  if (Slider_Brightness) Settings::Brightness.Write(Slider_Brightness->Value());
  Settings::ApplyPicture();
  gameObject().SetActive(false);
}

}  // namespace Gravemoor
