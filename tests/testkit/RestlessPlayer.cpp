/*
 * Turns seeded random draws into key, mouse and tap events, one call per frame, and reads the
 * process's resident memory from Linux's /proc.
 */
#include "testkit/RestlessPlayer.h"

#include <unistd.h>

#include <fstream>

namespace TestKit {

using Platform::KeyCode;

void RestlessPlayer::Frame(bool caught) {
  // Press and release on alternate frames, as fast as a frantic thumb.
  tapping_ = caught && !tapping_;
  if (caught || tapping_) tw_.input().Push(Engine::InputEvent::MouseButton(0, tapping_));
  // The counter starts at 0, so the first call already picks keys; a draw of 20 brings the next
  // pick 20 calls later.
  if (--framesLeft_ > 0) return;
  for (KeyCode key : held_) tw_.Release(key);
  held_.clear();
  for (KeyCode key : {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D, KeyCode::LeftShift, KeyCode::Space,
                      KeyCode::LeftControl})
    if (std::uniform_int_distribution<int>(0, 3)(random_) == 0) held_.push_back(key);
  for (KeyCode key : held_) tw_.Press(key);
  float turn = std::uniform_real_distribution<float>(-400, 400)(random_);
  tw_.input().Push(Engine::InputEvent::MouseMotion({640, 360}, {turn, turn * 0.1f}));
  framesLeft_ = std::uniform_int_distribution<int>(20, 180)(random_);
}

long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  // The file counts pages, not bytes: 1000 pages of 4096 bytes give 4000.
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace TestKit
