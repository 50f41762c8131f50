/*
 * Time is charged at each switch to the part that was current, and a Scope gives control back to
 * the part it interrupted.
 */
#include "engine/scene/FrameProfile.h"

namespace Engine {

const char* FrameProfile::Name(Part part) {
  static const char* names[PartCount] = {"other", "scripts", "physics_sync", "physics_step", "triggers",
                                         "controller", "crowd", "animation", "sound", "render"};
  return names[part];
}

void FrameProfile::SetOn(bool on) {
  on_ = on;
  current_ = Other;
  since_ = Clock::now();
}

void FrameProfile::SwitchTo(Part part) {
  Clock::time_point now = Clock::now();
  // A 3 ms inner Scope within a 10 ms outer one leaves 7 ms to the outer part.
  seconds_[current_] += std::chrono::duration<double>(now - since_).count();
  since_ = now;
  current_ = part;
}

// A Scope opened while the profile is off stays idle to its end, even if the profile is switched
// on meanwhile.
FrameProfile::Scope::Scope(FrameProfile& profile, Part part) : profile_(profile.on_ ? &profile : nullptr) {
  if (!profile_) return;
  outer_ = profile_->current_;
  profile_->SwitchTo(part);
}

FrameProfile::Scope::~Scope() {
  if (profile_) profile_->SwitchTo(outer_);
}

}  // namespace Engine
