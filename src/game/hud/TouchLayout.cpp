/*
 * Keeps, edits and stores the player's changes to the touch controls. authored_ and places_ run
 * parallel to Controls: the first holds the level's placement, the second the player's offset,
 * scale and opacity, and Apply combines them. Remember must run before any Apply, since it sizes
 * both lists and records the unmodified state. Edits change places_ and show at once, but reach
 * the preferences only through Store, called by Done.
 */
#include "hud/TouchLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/Activation.h"
#include "core/GravemoorGameManager.h"
#include "core/Settings.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

using namespace Platform;

namespace Gravemoor {

namespace {

// Empty parts are dropped, so doubled or trailing separators do no harm: "a;;b;" gives "a" and
// "b".
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (size_t at = 0; at <= text.size();) {
    size_t end = std::min(text.find(separator, at), text.size());
    if (end > at) parts.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

// The whole text must be a number, so "12px" fails, and so do infinity and NaN, which clamping
// could not handle sensibly. Empty text would pass as 0; Split never yields it.
bool Number(std::string_view text, float& out) {
  std::string copy(text);
  char* end = nullptr;
  out = std::strtof(copy.c_str(), &end);
  return end == copy.c_str() + copy.size() && std::isfinite(out);
}

// A stored value out of its range is read clamped, with a warning naming the entry.
float InRange(float value, float lo, float hi, std::string_view entry) {
  float kept = std::clamp(value, lo, hi);
  if (kept != value)
    Log::Warning("preferences: \"", Settings::TouchLayout.key, "\": \"", entry, "\": ", value, " is outside ", lo,
                 " to ", hi, "; ", kept, " is used");
  return kept;
}

}  // namespace

void TouchLayout::Start() {
  bool touch = GravemoorGameManager::TouchControls();
  SetActive(Button_Open, touch);
  // Done even without touch controls, so the lists match Controls for the other methods.
  Remember();
  if (!touch) return;
  ReadStored();
  for (size_t i = 0; i < Controls.size(); ++i) Apply(i);
}

void TouchLayout::Remember() {
  authored_.assign(Controls.size(), {});
  places_.assign(Controls.size(), {});
  for (size_t i = 0; i < Controls.size(); ++i) {
    if (!Controls[i]) continue;
    if (auto* rect = Controls[i]->GetComponent<RectTransform>()) authored_[i].position = rect->AnchoredPosition();
    for (Graphic* g : Controls[i]->GetComponentsInChildren<Graphic>(true)) authored_[i].alphas.emplace_back(g, g->color.a);
  }
}

void TouchLayout::ReadStored() {
  std::string stored = Settings::TouchLayout.Read();
  for (std::string_view entry : Split(stored, ';')) {
    auto fields = Split(entry, ' ');
    if (fields.empty()) continue;  // blanks between entries
    float n[4];
    // The count is checked first, so the fields exist when read. Since blanks separate fields, a
    // name containing one makes too many and the entry is rejected.
    bool numbers = fields.size() == 5 && Number(fields[1], n[0]) && Number(fields[2], n[1]) &&
                   Number(fields[3], n[2]) && Number(fields[4], n[3]);
    auto named = std::find_if(Controls.begin(), Controls.end(),
                              [&](const Object& o) { return o && o->Name() == fields[0]; });
    if (!numbers || named == Controls.end()) {
      Log::Warning("preferences: \"", Settings::TouchLayout.key, "\": \"", entry,
                   "\" is not a control's name and four numbers; that control keeps its place");
      continue;
    }
    // If a name is stored twice, the later entry wins.
    places_[size_t(named - Controls.begin())] = {
        InRange(n[0], -kMaxOffset, kMaxOffset, entry), InRange(n[1], -kMaxOffset, kMaxOffset, entry),
        InRange(n[2], kMinScale, kMaxScale, entry), InRange(n[3], kMinOpacity, kMaxOpacity, entry)};
  }
}

void TouchLayout::Store() const {
  std::string text;
  for (size_t i = 0; i < Controls.size(); ++i) {
    const Place& p = places_[i];
    // Controls at the level's own placement are left out; if all are, the key is deleted. A moved
    // one is written like "Stick 12.0 -8.0 1.10 0.90".
    if (!Controls[i] || (p.x == 0 && p.y == 0 && p.scale == 1 && p.opacity == 1)) continue;
    char entry[160];
    std::snprintf(entry, sizeof entry, "%s%s %.1f %.1f %.2f %.2f", text.empty() ? "" : ";",
                  Controls[i]->Name().c_str(), p.x, p.y, p.scale, p.opacity);
    text += entry;
  }
  if (text.empty()) Preferences::DeleteKey(Settings::TouchLayout.key);
  else Settings::TouchLayout.Write(text);
}

// Works from the authored values rather than the current ones, so repeated calls do not add up: an
// alpha of 0.8 at opacity 0.5 is 0.4 each time. The scale replaces the object's local scale.
void TouchLayout::Apply(size_t i) {
  if (!Controls[i]) return;
  const Place& p = places_[i];
  if (auto* rect = Controls[i]->GetComponent<RectTransform>())
    rect->SetAnchoredPosition(authored_[i].position + Vector2{p.x, p.y});
  Controls[i]->transform().SetLocalScale({p.scale, p.scale, 1});
  for (auto& [graphic, alpha] : authored_[i].alphas)
    if (graphic) graphic->color.a = alpha * p.opacity;
}

// ---- the editor

void TouchLayout::Open() {
  SetActive(Panel_Pause, false);
  SetActive(Panel_GameUI, true);
  for (size_t i = 0; i < Controls.size(); ++i) {
    // Read before the control is switched on, so Done can restore which controls were showing.
    authored_[i].active = Controls[i] && Controls[i]->ActiveSelf();
    SetActive(Controls[i], true);
  }
  for (auto& outline : Outlines) SetActive(outline, true);
  SetActive(Panel_Editor, true);
  picked_ = -1;
  ShowPicked();
}

void TouchLayout::Done() {
  Store();
  for (size_t i = 0; i < Controls.size(); ++i) SetActive(Controls[i], authored_[i].active);
  for (auto& outline : Outlines) SetActive(outline, false);
  SetActive(Panel_Editor, false);
  SetActive(Panel_GameUI, false);
  SetActive(Panel_Pause, true);
}

void TouchLayout::Reset() {
  places_.assign(Controls.size(), {});
  for (size_t i = 0; i < Controls.size(); ++i) Apply(i);
  // The stored layout goes at once, without waiting for Done.
  Preferences::DeleteKey(Settings::TouchLayout.key);
  ShowPicked();
}

bool TouchLayout::Pick(Vector2 screenPoint) {
  picked_ = -1;
  // Runs backwards and stops at the first hit, so where controls overlap, the later one in
  // Controls is picked. A miss clears the earlier pick.
  for (size_t i = Controls.size(); i-- > 0 && picked_ < 0;) {
    auto* rect = Controls[i] ? Controls[i]->GetComponent<RectTransform>() : nullptr;
    if (rect && Controls[i]->ActiveInHierarchy() && rect->Contains(screenPoint)) picked_ = int(i);
  }
  ShowPicked();
  return picked_ >= 0;
}

float TouchLayout::CanvasScale() const {
  const auto* canvas = GetComponentInParent<Canvas>();
  float s = canvas ? canvas->ScaleFactor() : 1;
  // Drag divides by this, so it must not be 0.
  return s > 0 ? s : 1;
}

void TouchLayout::Drag(Vector2 screenDelta) {
  if (picked_ < 0) return;
  Place& p = places_[size_t(picked_)];
  // Screen pixels become canvas units: 30 pixels at a canvas scale of 1.5 move the control by 20.
  p.x = std::clamp(p.x + screenDelta.x / CanvasScale(), -kMaxOffset, kMaxOffset);
  p.y = std::clamp(p.y + screenDelta.y / CanvasScale(), -kMaxOffset, kMaxOffset);
  Apply(size_t(picked_));
}

void TouchLayout::Change(float scale, float opacity) {
  if (picked_ < 0) return;
  Place& p = places_[size_t(picked_)];
  // The arguments are steps, not new values: -0.1 at the minimum of 0.5 leaves 0.5.
  p.scale = std::clamp(p.scale + scale, kMinScale, kMaxScale);
  p.opacity = std::clamp(p.opacity + opacity, kMinOpacity, kMaxOpacity);
  Apply(size_t(picked_));
  ShowPicked();
}

void TouchLayout::ShowPicked() {
  if (!Text_Picked) return;
  if (picked_ < 0 || !Controls[size_t(picked_)]) {
    Text_Picked->text = "Press a control to move it";
    return;
  }
  const Place& p = places_[size_t(picked_)];
  // Rounding hides the float error that repeated steps of 0.1 build up.
  Text_Picked->text = Controls[size_t(picked_)]->Name() + ": size " + std::to_string(std::lround(p.scale * 100)) +
                      "%, opacity " + std::to_string(std::lround(p.opacity * 100)) + "%";
}

}  // namespace Gravemoor
