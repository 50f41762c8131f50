// The clip player as the game uses it: door leaves, drawers, hands, the blood overlay.
#include <nlohmann/json.hpp>

#include "AnimationWorld.h"
#include "engine/scene/Snapshot.h"

using namespace Platform;

namespace {

// Sets a clip's time from its frame tick, as the game's scripts do.
class Seeker : public Behaviour {
 public:
  // A negative value means no seek is waiting, which leaves 0 free as a real target: the start of
  // the clip.
  float seekTo = -1;
  void Update() override {
    if (seekTo < 0) return;
    // Both lookups are dereferenced at once, so the object must carry an Animation that holds a
    // clip named "Slide".
    GetComponent<Animation>()->State("Slide")->SetTime(seekTo);
    // One request is used up by one frame. Left in place, it would set the same time again in each
    // later frame and the clip would never move on.
    seekTo = -1;
  }
  static void Reflect(TypeBuilder<Seeker>&) {}
};

class ClipPlayer : public AnimationWorld {
 protected:
  // An object with a clip player and one moving child, "Part" (or "Leaf" for doors).
  Animation& Rig(const std::vector<std::string>& clipFiles, const std::string& child = "Part") {
    GameObject& root = Make("Rig");
    // Curves find the object they move by name, so this has to match the path inside the clip
    // file. The warning test passes "NotPart" to break that match on purpose.
    part = &Make(child, &root).transform();
    Animation& a = root.AddComponent<Animation>();
    for (auto& f : clipFiles) a.clips.push_back(Load<AnimationClip>(f));
    return a;
  }
  float X() const { return part->LocalPosition().x; }
  // The size of the turn away from no rotation, in degrees. It carries no sign and no axis, so a
  // leaf turned 45 degrees either way gives 45.
  float Yaw() const { return Quaternion::Angle(part->LocalRotation(), Quaternion::Identity()); }

  // Set by Rig, or by a test that builds its own objects; X and Yaw need it set first.
  Transform* part = nullptr;
};

TEST_F(ClipPlayer, PlaysForwardToTheEndThenStopsHoldingTheLastPose) {
  Animation& a = Rig({"clips/slide.json"});
  // Having a clip in the list starts nothing: without Play the part stays at 0.
  Step();
  EXPECT_FALSE(a.IsPlaying());
  EXPECT_EQ(X(), 0);

  a.Play("Slide");
  Step();
  EXPECT_TRUE(a.IsPlaying());
  EXPECT_TRUE(a.IsPlaying("Slide"));
  EXPECT_FLOAT_EQ(X(), 0) << "the first picture shows the start";
  // Each frame is 1/8 s and the first one after Play shows time 0, so n frames show (n - 1) / 8 s.
  // Five frames in all make 0.5 s, half of the slide from 0 to 10.
  Step(4);
  EXPECT_FLOAT_EQ(X(), 5);
  EXPECT_FLOAT_EQ(a.State("Slide")->Time(), 0.5f);
  // The ninth frame reaches 1 s. It has to show the last pose and end the clip in the same frame.
  Step(4);
  EXPECT_FLOAT_EQ(X(), 10);
  EXPECT_FALSE(a.IsPlaying());
  EXPECT_FALSE(a.IsPlaying("Slide"));
  Step(3);
  EXPECT_FLOAT_EQ(X(), 10) << "a clip played once leaves its last pose";
}

TEST_F(ClipPlayer, DoorClosesByPlayingItsOpenClipBackwardsFromTheEnd) {
  Animation& a = Rig({"clips/door_left_open.json", "clips/door_left_try.json"}, "Leaf");
  AnimationState* open = a.State("Custom_Animation_DoorLeft_Open");
  ASSERT_TRUE(open);
  open->SetTime(0);
  open->SetSpeed(1);
  a.Play("Custom_Animation_DoorLeft_Open");
  Step(9);
  EXPECT_NEAR(Yaw(), 90, 0.01);
  EXPECT_FALSE(a.IsPlaying());

  // Running backwards needs both the time at the end and a negative speed before Play. Playing
  // from time 0 at speed -1 would have nothing left to play.
  open->SetTime(open->Length());
  open->SetSpeed(-1);
  a.Play("Custom_Animation_DoorLeft_Open");
  Step();
  EXPECT_NEAR(Yaw(), 90, 0.01) << "starts from the open pose";
  Step(4);
  EXPECT_NEAR(Yaw(), 45, 0.01);
  EXPECT_TRUE(a.IsPlaying("Custom_Animation_DoorLeft_Open"));
  Step(4);
  EXPECT_NEAR(Yaw(), 0, 0.01);
  EXPECT_FALSE(a.IsPlaying());
  // A clip that ran out backwards rests at exactly 0, not at a time below it.
  EXPECT_EQ(open->Time(), 0);
}

TEST_F(ClipPlayer, RotationsTurnThroughTheirEulerAnglesAboutEveryAxis) {
  Animation& a = Rig({"clips/tumble.json"});
  a.Play("Tumble");
  Step(5);
  // Half way, each Euler angle is half its final value: 240 degrees about y gives 120. Blending
  // the two end rotations by the shortest way would turn 120 degrees in the opposite direction and
  // show -60 here.
  EXPECT_LT(Quaternion::Angle(part->LocalRotation(), Quaternion::Euler(15, 120, 22.5f)), 0.01f);
  Step(4);
  EXPECT_LT(Quaternion::Angle(part->LocalRotation(), Quaternion::Euler(30, 240, 45)), 0.01f);
}

TEST_F(ClipPlayer, PlayingOneClipStopsTheOthersAndStopStopsAll) {
  Animation& a = Rig({"clips/door_left_open.json", "clips/door_left_try.json"}, "Leaf");
  a.Play("Custom_Animation_DoorLeft_Open");
  Step(2);
  a.Play("Custom_Animation_DoorLeft_Try");
  // The switch happens inside Play itself; no frame runs between the call and these checks.
  EXPECT_FALSE(a.IsPlaying("Custom_Animation_DoorLeft_Open"));
  EXPECT_TRUE(a.IsPlaying("Custom_Animation_DoorLeft_Try"));
  Step(2);  // 0.125 s into the rattle: 3 degrees at 0.2 s
  // This is 1.875 degrees. If the open clip still had a say, its own 90 degrees per second would
  // pull the leaf towards 11.25.
  EXPECT_NEAR(Yaw(), 3 * 0.125 / 0.2, 0.01);
  a.Stop();
  EXPECT_FALSE(a.IsPlaying());
  Step(2);
  EXPECT_NEAR(Yaw(), 3 * 0.125 / 0.2, 0.01) << "a stopped clip leaves the pose where it was";
}

TEST_F(ClipPlayer, PlayingAClipAgainStartsItOver) {
  Animation& a = Rig({"clips/slide.json"});
  a.Play("Slide");
  Step(5);
  EXPECT_FLOAT_EQ(X(), 5);
  // The clip is still playing at 0.5 s here, so Play must rewind it rather than let it carry on to
  // 6.25.
  a.Play("Slide");
  Step();
  EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(ClipPlayer, LoopWrapsAroundPastTheEnd) {
  Animation& a = Rig({"clips/slide_loop.json"});
  a.Play("SlideLoop");
  Step(11);  // 1.25 s
  // 1.25 s is 0.25 s into the second round, hence 2.5.
  EXPECT_FLOAT_EQ(X(), 2.5f);
  EXPECT_TRUE(a.IsPlaying());
  a.State("SlideLoop")->SetSpeed(-1);
  // Four frames back take 0.5 s off: 0.25 - 0.5 = -0.25, which must wrap to 0.75 and not stop at
  // the start.
  Step(4);  // back through the start: 0.75 s
  EXPECT_FLOAT_EQ(X(), 7.5f);
}

TEST_F(ClipPlayer, ClampForeverHoldsTheEndAndKeepsPlaying) {
  Animation& a = Rig({"clips/hold.json"});
  a.Play("Hold");
  // Twelve frames reach 1.375 s, past the last key. A clip played once would have stopped by now;
  // this one still counts as playing.
  Step(12);
  EXPECT_FLOAT_EQ(part->LocalScale().x, 2);
  EXPECT_TRUE(a.IsPlaying("Hold"));
}

TEST_F(ClipPlayer, SmoothKeysEaseInAndOut) {
  Animation& a = Rig({"clips/hold.json"});
  a.Play("Hold");
  // Set after Play and before the first frame, so that frame shows exactly 0.25 s with nothing
  // added.
  a.State("Hold")->SetTime(0.25f);
  Step();
  // The easing is 3t² - 2t³: for t = 0.25 that is 0.1875 - 0.03125 = 0.15625, added to the
  // starting scale of 1.
  EXPECT_FLOAT_EQ(part->LocalScale().y, 1 + 0.15625f) << "a quarter of the way eases to 0.156, not 0.25";
}

TEST_F(ClipPlayer, TheDefaultClipIsSetInCodeAndPlayed) {
  Animation& a = Rig({});
  AssetRef<AnimationClip> clips[] = {Load<AnimationClip>("clips/slide.json"), Load<AnimationClip>("clips/hold.json")};
  // The list of clips is empty, so Play without a name has to work from this field alone.
  a.clip = clips[1];
  a.Play();
  Step(12);
  EXPECT_FLOAT_EQ(part->LocalScale().z, 2);
  EXPECT_FLOAT_EQ(X(), 0);
  a.clip = clips[0];
  a.Play();
  // Hold never ends by itself, so it is the second Play that must stop it.
  EXPECT_FALSE(a.IsPlaying("Hold"));
  Step(3);
  EXPECT_FLOAT_EQ(X(), 2.5f);
}

TEST_F(ClipPlayer, ATimeSetInAFrameTickShowsInThatFrame) {
  TypeRegistry::Global().Add<Seeker>("TestSeeker");
  Animation& a = Rig({"clips/slide.json"});
  Seeker& seeker = a.gameObject().AddComponent<Seeker>();
  a.Play("Slide");
  Step(2);
  seeker.seekTo = 0.75f;
  // The seek runs in this frame's Update and must show unchanged: 7.5, not the 8.75 that a further
  // 1/8 s on top would give.
  Step();
  EXPECT_FLOAT_EQ(X(), 7.5f);
  Step();
  EXPECT_FLOAT_EQ(X(), 8.75f);
}

TEST_F(ClipPlayer, TimeScaleZeroHoldsThePoseButATimeSetStillShows) {
  Animation& a = Rig({"clips/slide.json"});
  a.Play("Slide");
  Step(3);
  Time::SetTimeScale(0);
  // Ten frames of zero length: the clip stays at 0.25 s and still counts as playing.
  Step(10);
  EXPECT_FLOAT_EQ(X(), 2.5f);
  EXPECT_TRUE(a.IsPlaying());
  // With time standing still no clip advances, so the pose has to be written again because the
  // time was set, not because it moved.
  a.State("Slide")->SetTime(0.75f);
  Step();
  EXPECT_FLOAT_EQ(X(), 7.5f);
  Time::SetTimeScale(1);
  Step();
  EXPECT_FLOAT_EQ(X(), 8.75f);
}

TEST_F(ClipPlayer, ActiveFlagAndComponentFieldsFollowTheirCurves) {
  GameObject& lamp = Make("Lamp");
  GameObject& bulb = Make("Bulb", &lamp);
  TestLamp& light = bulb.AddComponent<TestLamp>();
  // The player sits on the lamp, above the bulb it switches, so it keeps running while the bulb is
  // off and can turn it on again.
  Animation& a = lamp.AddComponent<Animation>();
  a.clip = Load<AnimationClip>("clips/flash.json");
  a.Play();
  Step();
  EXPECT_FALSE(bulb.ActiveSelf());
  EXPECT_EQ(light.intensity, 0);
  Step(2);  // 0.25 s
  EXPECT_TRUE(bulb.ActiveSelf());
  EXPECT_EQ(light.intensity, 0) << "a constant key holds until the next";
  EXPECT_FLOAT_EQ(light.GetColor().g, 0.75f);
  Step(3);  // 0.625 s
  EXPECT_FLOAT_EQ(light.intensity, 3);
  // The seventh frame, 0.75 s, switches the bulb off again.
  Step(1);
  EXPECT_FALSE(bulb.ActiveSelf());
}

TEST_F(ClipPlayer, PlayAutomaticallyStartsTheDefaultClip) {
  GameObject& root = Make("Rig");
  part = &Make("Part", &root).transform();
  Animation& a = root.AddComponent<Animation>();
  a.clip = Load<AnimationClip>("clips/slide.json");
  // Set after the component was added, so the flag must still count when the first frame runs.
  // Three frames then show 0.25 s, as after a Play by hand.
  a.playAutomatically = true;
  Step(3);
  EXPECT_TRUE(a.IsPlaying("Slide"));
  EXPECT_FLOAT_EQ(X(), 2.5f);
}

TEST_F(ClipPlayer, AnInactiveOrDisabledPlayerStandsStill) {
  Animation& a = Rig({"clips/slide.json"});
  a.Play("Slide");
  Step(2);
  a.SetEnabled(false);
  Step(4);
  EXPECT_FLOAT_EQ(X(), 1.25f);
  // The four disabled frames are not made up for: the clip goes on from 0.125 s to 0.25 s.
  a.SetEnabled(true);
  Step();
  EXPECT_FLOAT_EQ(X(), 2.5f);
}

TEST_F(ClipPlayer, UnknownNamesAndMissingPartsWarnOnceAndPlayNothing) {
  Animation& a = Rig({"clips/slide.json"}, "NotPart");
  a.Play("Nope");
  a.Play("Nope");
  EXPECT_EQ(a.State("Nope"), nullptr);
  EXPECT_FALSE(a.IsPlaying());
  a.Play("Slide");
  Step(3);
  a.clip = Load<AnimationClip>("clips/hold.json");  // the padlock's way: a new current clip
  a.Play();
  Step();
  // Slide has already warned about its missing part. Playing Hold in between must not make it warn
  // again.
  a.Play("Slide");
  Step();
  auto warnings = Warnings();
  // Two warnings come from the calls naming "Nope", then one for each clip whose part is missing.
  // The test stops here on a wrong count, as the lines below index the list.
  ASSERT_EQ(warnings.size(), 4u);
  EXPECT_NE(warnings[0].find("has no clip \"Nope\" to play"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[2].find("clips/slide.json"), std::string::npos) << warnings[2];
  EXPECT_NE(warnings[2].find("no object \"Part\""), std::string::npos) << warnings[2];
  EXPECT_NE(warnings[3].find("clips/hold.json"), std::string::npos) << warnings[3];
  EXPECT_EQ(part->LocalPosition().x, 0);
}

TEST_F(ClipPlayer, TheDumpShowsPlayingClipsAndTimes) {
  Animation& a = Rig({"clips/slide.json", "clips/hold.json"});
  a.Play("Slide");
  Step(3);
  nlohmann::json snapshot = Engine::Snapshot().Take(world.world());
  auto& player = snapshot["animation"]["players"][0];
  EXPECT_EQ(player["object"], "Rig");
  // Hold is loaded but not playing, so it must not be listed.
  ASSERT_EQ(player["playing"].size(), 1u);
  EXPECT_EQ(player["playing"][0]["clip"], "Slide");
  EXPECT_FLOAT_EQ(player["playing"][0]["time"].get<float>(), 0.25f);
}

}  // namespace
