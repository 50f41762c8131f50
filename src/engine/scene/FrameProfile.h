// Where a frame's time goes, part by part of the runtime, for the benchmarks and the
// developer overlay. Off (the default) a Scope costs one test. On, each Scope charges the
// time it encloses to its part, minus what inner Scopes charge to theirs, so the parts add
// up to the frame.
#pragma once

#include <array>
#include <chrono>

namespace Engine {

class FrameProfile {
 public:
  enum Part { Other, Scripts, PhysicsSync, PhysicsStep, Triggers, Controller, Crowd, Animation, Sound, Render, PartCount };
  static const char* Name(Part part);

  void SetOn(bool on);
  bool On() const { return on_; }
  // Seconds charged to `part` since the profile was switched on or reset.
  double Seconds(Part part) const { return seconds_[part]; }
  void Reset() { seconds_.fill(0); }

  class Scope {
   public:
    Scope(FrameProfile& profile, Part part);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    FrameProfile* profile_;
    Part outer_ = Other;
  };

 private:
  using Clock = std::chrono::steady_clock;
  void SwitchTo(Part part);
  bool on_ = false;
  Part current_ = Other;
  Clock::time_point since_;
  std::array<double, PartCount> seconds_{};
};

}  // namespace Engine
