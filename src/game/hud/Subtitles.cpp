/*
 * Rebuilds the subtitle text each frame from the sounds now playing and touches the widgets only
 * when it differs from Shown. LinesHeard filters the sounds by table entry, audibility and
 * distance, then adds a direction for placed sources. Turning the setting off yields empty text,
 * which hides the panel by the same path.
 */
#include "hud/Subtitles.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Activation.h"
#include "core/Settings.h"
#include "platform/Camera.h"

using namespace Platform;

namespace Gravemoor {

namespace {

// A source turned down this far is not heard (the dread's breathing rests at 0).
constexpr float kAudible = 0.05f;
// Further distinct lines are dropped, in the order the listener reports the sounds.
constexpr size_t kMostLines = 3;

// Where a placed source is, seen from the view: nothing ahead, else its side or behind.
std::string Side(const Transform& view, Vector3 source) {
  const Vector3 local = view.InverseTransformDirection(source - view.Position());
  // 0 is straight ahead and positive is to the right; height is ignored. A source at local x 1, z
  // 0 gives 90, so right; x 0, z -1 gives 180, so behind.
  const float degrees = std::atan2(local.x, local.z) * Mathf::Rad2Deg;
  if (std::fabs(degrees) <= 45) return "";
  if (std::fabs(degrees) >= 135) return " (behind)";
  return degrees > 0 ? " (right)" : " (left)";
}

bool Audible(const AudioSource& source) {
  return source.Enabled() && source.gameObject().ActiveInHierarchy() && !source.mute && source.volume >= kAudible;
}

}  // namespace

void Subtitles::LateUpdate() {
  const std::string lines = Settings::Subtitles.Read() && table ? LinesHeard() : "";
  if (lines == Shown) return;
  Shown = lines;
  SetActive(Panel_Subtitle, !lines.empty());
  if (Text_Subtitle) Text_Subtitle->text = lines;
}

std::string Subtitles::LinesHeard() const {
  const Camera* view = Camera::Main();
  std::vector<std::string> lines;
  for (const AudioListener::Heard& heard : AudioListener::Playing()) {
    auto found = table->lines.find(heard.clip);
    if (found == table->lines.end() || !heard.source || !Audible(*heard.source)) continue;
    const SubtitleTable::Line& line = found->second;
    const Vector3 at = heard.source->transform().Position();
    // A source without spatial blend, or a scene without a main camera, gets neither a distance
    // check nor a side.
    const bool placed = heard.source->spatialBlend > 0 && view;
    if (placed && line.within > 0 && Vector3::Distance(at, view->transform().Position()) > line.within) continue;
    std::string text = line.text + (placed ? Side(view->transform(), at) : "");
    // Compared with the side included, so two equal sounds on the left make one line, but one on
    // each side makes two.
    if (std::find(lines.begin(), lines.end(), text) == lines.end() && lines.size() < kMostLines)
      lines.push_back(std::move(text));
  }
  std::string joined;
  for (const std::string& line : lines) joined += (joined.empty() ? "" : "\n") + line;
  return joined;
}

}  // namespace Gravemoor
