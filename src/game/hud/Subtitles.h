// The subtitle line at the bottom of the HUD: while the stored subtitles setting is on, it
// names each sound of its table that is playing now, for as long as it plays, with the side
// it comes from when its source is placed in the world ("A demon roars (behind)"); nothing
// shows for a source that is silent, muted, or further than its line's `within`. Several
// sounds at once show as several lines, the same line once.
//
// Level authors set: table (a subtitle table, see docs/levels.md), Panel_Subtitle (the
// line's backing, authored inactive) and Text_Subtitle. Shown is state.
#pragma once

#include <string>

#include "platform/Scene.h"
#include "platform/Sound.h"
#include "platform/UI.h"

namespace Gravemoor {

class Subtitles : public Platform::Behaviour {
 public:
  Platform::AssetRef<Platform::SubtitleTable> table;
  Platform::Handle<Platform::GameObject> Panel_Subtitle;
  Platform::Handle<Platform::Text> Text_Subtitle;
  std::string Shown;

  void LateUpdate() override;

  static void Reflect(Platform::TypeBuilder<Subtitles>& t) {
    t.Field("table", &Subtitles::table).Required()
        .Field("Panel_Subtitle", &Subtitles::Panel_Subtitle)
        .Field("Text_Subtitle", &Subtitles::Text_Subtitle)
        .Field("Shown", &Subtitles::Shown).State();
  }

 private:
  // The lines of the sounds heard now, one under the other.
  std::string LinesHeard() const;
};

}  // namespace Gravemoor
