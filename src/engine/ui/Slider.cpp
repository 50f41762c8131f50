/*
 * Holds a slider's value within its range and mirrors it in the anchors of the fill and the
 * handle. Presses, drags and stepped adjustments all end in SetValue, which clamps, stores,
 * redraws and then notifies, so a listener finds the new value already in place.
 */
#include <cmath>

#include "platform/UI.h"

namespace Platform {

float Slider::Clamped(float value) const {
  float v = Mathf::Clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
  return wholeNumbers ? std::round(v) : v;
}

void Slider::Awake() {
  Selectable::Awake();
  value_ = Clamped(value_);
  UpdateVisuals();
}

void Slider::SetValue(float value) {
  // Until the object is live the value is stored as given, with no redraw or event; Awake clamps
  // what it finds.
  if (!Live()) {
    value_ = value;
    return;
  }
  float v = Clamped(value);
  // NaN compares unequal to everything, so it needs a test of its own.
  if (v == value_ || std::isnan(v)) return;
  value_ = v;
  UpdateVisuals();
  Notify(onValueChanged, Argument::Of(v));
}

float Slider::NormalizedValue() const { return Mathf::InverseLerp(minValue, maxValue, value_); }

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) { SetFromPointer(e); }

void Slider::SetFromPointer(const PointerEventData& e) {
  auto* rect = GetComponent<RectTransform>();
  Vector3 world;
  if (!interactable || !rect || !rect->ScreenPointToWorldPointInRectangle(e.position, e.pressEventCamera, world)) return;
  Rect r = rect->GetRect();
  if (r.width <= 0) return;
  float local = transform().InverseTransformPoint(world).x;
  // With r.x = -100, a width of 200 and local = -25, the fraction is 0.375; a range of 0 to 10
  // then gives 3.75, or 4 with wholeNumbers.
  SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01((local - r.x) / r.width)));
}

// The fill spans from the left edge up to the value and the handle stands at it.
void Slider::UpdateVisuals() {
  float n = NormalizedValue();
  if (fillRect) {
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {n, 1};
    fillRect->Apply();
  }
  if (handleRect) {
    handleRect->anchorMin = {n, 0};
    handleRect->anchorMax = {n, 1};
    handleRect->Apply();
  }
}

bool Slider::Adjust(int step) {
  if (!interactable) return false;
  SetValue(value_ + float(step) * (wholeNumbers ? 1 : (maxValue - minValue) / 10));
  return true;
}

}  // namespace Platform
