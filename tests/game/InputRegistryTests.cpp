// The registry of virtual axes and buttons, read between real frames with real keys and
// sticks: which source wins, when a virtual button reads as down and up, and the four
// complaints about unregistering.
#include <gtest/gtest.h>

#include "engine/scene/LogSink.h"
#include "hud/GravemoorInputManager.h"
#include "testkit/TestWorld.h"

using namespace Platform;
using Gravemoor::GravemoorInputManager;
using Gravemoor::VirtualAxis;
using Gravemoor::VirtualButton;
using Registry = GravemoorInputManager;

namespace {

// Loads a level with no objects, so frames can run and the platform's input can be fed with
// nothing in the scene in the way. The registry is reached through static calls and refers to
// objects the tests hold as locals, so a test unregisters what it registered before those locals
// go out of scope.
class InputRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tw.Load(R"({"objects": []})")) << tw.LastError();
    tw.Step();
  }
  // The event is only queued by Push; the step that follows lets the platform read it, so a
  // reading taken after this call belongs to the new frame.
  void Stick(float x) {
    tw.input().Push(Engine::InputEvent::Stick(Engine::StickAxis::LeftX, x));
    tw.Step();
  }
  TestKit::TestWorld tw;
};

TEST_F(InputRegistry, ThePlatformWinsWhenActiveElseTheFirstVirtualValueThatIsNotZero) {
  VirtualAxis still("Horizontal"), pushed("Horizontal"), against("Horizontal");
  // The value -1 pulls against the stick's 0.4, so a registry that preferred the virtual axis, or
  // added the two, would fail the comparisons below.
  against.Value = -1;
  Registry::RegisterVirtualAxis(against);
  Stick(0.4f);
  float platform = Platform::Input::GetAxisRaw("Horizontal");
  // Equality with the platform proves something only while the platform's axis is off zero, so the
  // test stops here if the stick did not get through.
  ASSERT_GT(platform, 0.1f);
  EXPECT_FLOAT_EQ(Registry::GetAxisRaw("Horizontal"), platform);
  EXPECT_FLOAT_EQ(Registry::GetAxis("Horizontal"), Platform::Input::GetAxis("Horizontal"));

  Registry::UnregisterVirtualAxis(against);
  Stick(0);
  // The axis at 0 is registered ahead of the one at 0.7, so the reading is 0.7 only if a zero is
  // passed over instead of ending the search.
  still.Value = 0, pushed.Value = 0.7f;
  Registry::RegisterVirtualAxis(still);
  Registry::RegisterVirtualAxis(pushed);
  EXPECT_FLOAT_EQ(Registry::GetAxis("Horizontal"), 0.7f);
  EXPECT_FLOAT_EQ(Registry::GetAxisRaw("Horizontal"), 0.7f);

  Registry::UnregisterVirtualAxis(still);
  Registry::UnregisterVirtualAxis(pushed);
  EXPECT_TRUE(Registry::AxisExists("Horizontal"));  // the emptied list stays
  EXPECT_FLOAT_EQ(Registry::GetAxis("Horizontal"), 0);
  // The name is still known but has no axes left under it; the stick has to come through all the
  // same.
  Stick(-0.9f);
  EXPECT_FLOAT_EQ(Registry::GetAxisRaw("Horizontal"), Platform::Input::GetAxisRaw("Horizontal"));
  EXPECT_LT(Registry::GetAxisRaw("Horizontal"), -0.5f);
  Stick(0);
}

TEST_F(InputRegistry, ANameKnownOnlyAsButtonsReadsOneWhileOneIsHeld) {
  VirtualButton up("Vertical"), other("Vertical");
  // This one is registered first and never pressed, so the 1 read below can only come from looking
  // past the first button of the name.
  Registry::RegisterVirtualButton(other);
  Registry::RegisterVirtualButton(up);
  EXPECT_FALSE(Registry::AxisExists("Vertical"));
  EXPECT_TRUE(Registry::ButtonExists("Vertical"));
  up.Press();
  EXPECT_FLOAT_EQ(Registry::GetAxis("Vertical"), 1);
  up.Release();
  // S drives the platform's axis below zero while a held virtual button would read 1, so the sign
  // tells which source answered.
  tw.Press(KeyCode::S);  // released: the platform's own axis again
  tw.Step(10);
  EXPECT_LT(Registry::GetAxisRaw("Vertical"), -0.5f);
  EXPECT_FLOAT_EQ(Registry::GetAxis("Vertical"), Platform::Input::GetAxis("Vertical"));
  tw.Release(KeyCode::S);
  tw.Step();
  Registry::UnregisterVirtualButton(up);
  Registry::UnregisterVirtualButton(other);
}

TEST_F(InputRegistry, AVirtualButtonIsDownAndUpOnlyInTheFrameAfterItsPressAndRelease) {
  VirtualButton jump("Jump");
  Registry::RegisterVirtualButton(jump);
  struct Reading {
    bool held, down, up;
  };
  auto read = [] { return Reading{Registry::GetButton("Jump"), Registry::GetButtonDown("Jump"), Registry::GetButtonUp("Jump")}; };
  auto expect = [&](Reading r, const char* when) {
    Reading got = read();
    EXPECT_EQ(got.held, r.held) << when;
    EXPECT_EQ(got.down, r.down) << when;
    EXPECT_EQ(got.up, r.up) << when;
  };
  // The press comes after frame N has begun: the button is held at once, reads as down only in
  // N+1, and is merely held in N+2.
  jump.Press();  // during frame N
  expect({true, false, false}, "the frame of the press");
  tw.Step();
  // If a repeated press started the count again, this one in N+1 would make the button read as
  // down in N+2, where the test expects false.
  jump.Press();  // held: the first press counts
  expect({true, true, false}, "the next frame");
  tw.Step();
  expect({true, false, false}, "two frames on");
  jump.Release();
  tw.Step();
  expect({false, false, true}, "the frame after the release");
  tw.Step();
  expect({false, false, false}, "then nothing");

  VirtualButton never("Fire1");
  Registry::RegisterVirtualButton(never);
  // A release needs no press before it: the button reads as up in the next frame, and never as
  // down.
  never.Release();
  tw.Step();
  EXPECT_TRUE(Registry::GetButtonUp("Fire1"));
  EXPECT_FALSE(Registry::GetButtonDown("Fire1"));

  // The virtual Jump is released by now, so held and down both come from the key, in the same
  // frame that reads it.
  tw.Press(KeyCode::Space);  // the platform's own button answers first
  tw.Step();
  expect({true, true, false}, "Space");
  tw.Release(KeyCode::Space);
  tw.Step();
  Registry::UnregisterVirtualButton(jump);
  Registry::UnregisterVirtualButton(never);
}

TEST_F(InputRegistry, UnregisteringWhatIsNotThereSaysSoAndChangesNothing) {
  // Two axes share the name "Look" but only one gets registered, which tells apart the two
  // refusals: a name the registry does not know, and an object that is not listed under a known
  // name.
  VirtualAxis listed("Look"), stranger("Look"), nameless("Nobody knows this axis");
  VirtualButton held("Crouch"), unknown("Crouch"), orphan("Nobody knows this button");
  Registry::RegisterVirtualAxis(listed);
  Registry::RegisterVirtualButton(held);
  listed.Value = 0.25f;
  held.Press();
  // This first call moves the cursor past what is already logged, so the later one returns only
  // the lines of the four calls between.
  size_t cursor = 0;
  Engine::LogSink::Since(cursor);
  Registry::UnregisterVirtualAxis(nameless);
  Registry::UnregisterVirtualAxis(stranger);
  Registry::UnregisterVirtualButton(orphan);
  Registry::UnregisterVirtualButton(unknown);
  std::vector<std::string> errors;
  for (auto& line : Engine::LogSink::Since(cursor))
    if (line.level == LogLevel::Error) errors.push_back(line.message);
  // The messages come in the order of the calls, unknown name first and unlisted object second,
  // for axes and then for buttons. They are compared whole, so a change of wording has to be made
  // here too.
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "Trying to unregister an axis Nobody knows this axis is not registered",
                        "Requested axis Look exists.",
                        "Trying to unregister a button that was never registered",
                        "Requested button axis exists, but there's no such virtual button that you're trying to unregister"}));
  EXPECT_FALSE(Registry::AxisExists("Nobody knows this axis"));
  // The refused calls named the same "Look" and "Crouch", yet the registered objects still answer
  // with their own value and state.
  EXPECT_FLOAT_EQ(Registry::GetAxis("Look"), 0.25f);
  EXPECT_TRUE(Registry::GetButton("Crouch"));
  Registry::UnregisterVirtualAxis(listed);
  Registry::UnregisterVirtualButton(held);
}

}  // namespace
