// Templates placed in a level and copied at run time, and copies of live objects: values
// carry over, references inside the copy point into the copy, references out of it stay.
#include "LevelKinds.h"

#include "engine/scene/LogSink.h"

namespace LevelTests {
namespace {

// The demon's guard points at its own eye four ways: object, transform, component, list.
void ExpectPointsAtOwnEye(GameObject& demon) {
  // Looks the child up before following it, so a demon without an Eye gives null and fails the
  // next check instead of crashing.
  GameObject* eye = demon.transform().Find("Eye") ? &demon.transform().Find("Eye")->gameObject() : nullptr;
  // ASSERT leaves only this helper; the calling test goes on.
  ASSERT_NE(eye, nullptr) << demon.Path();
  Guard& g = *demon.GetComponent<Guard>();
  EXPECT_EQ(g.Buddy.Get(), eye) << demon.Path();
  EXPECT_EQ(g.Post.Get(), &eye->transform()) << demon.Path();
  EXPECT_EQ(g.Light.Get(), eye->GetComponent<Lamp>()) << demon.Path();
  ASSERT_EQ(g.Route.size(), 1u);
  EXPECT_EQ(g.Route[0].target.Get(), eye) << demon.Path();
  // Compared with the count before the call, so the lamp may have flashed already. A hook aimed at
  // another demon's eye would leave this count unchanged.
  int before = eye->GetComponent<Lamp>()->flashes;
  g.Alarm();
  EXPECT_EQ(eye->GetComponent<Lamp>()->flashes, before + 1) << demon.Path();
}

TEST_F(LevelTest, TemplateInstancesTakeOverridesAndKeepTheirOwnReferences) {
  // Places one template twice with different overrides, so a value leaking from one instance into
  // the other or into the template would show. Overrides are keyed by component kind, and
  // childOverrides by the child's name first.
  ASSERT_TRUE(tw.Load(R"({"objects": [
    {"template": "prefabs/Demon.json", "id": "d1", "name": "Left", "position": [-3, 0, 0],
     "overrides": {"Guard": {"Speed": 6, "Title": "first"}}},
    {"template": "prefabs/Demon.json", "id": "d2", "name": "Right", "position": [3, 0, 0], "layer": "Default",
     "childOverrides": {"Eye": {"Lamp": {"Intensity": 0.5}}}},
    {"name": "Watcher", "components": [{"kind": "Guard", "fields": {"Buddy": "d2", "Route": [{"target": "d1"}]}}]}
  ]})")) << tw.LastError();
  GameObject& left = *tw.Find("Left");
  GameObject& right = *tw.Find("Right");
  EXPECT_EQ(left.GetComponent<Guard>()->Speed, 6);
  EXPECT_EQ(left.GetComponent<Guard>()->Title, "first");
  EXPECT_EQ(right.GetComponent<Guard>()->Speed, 2) << "the template's own value";
  EXPECT_EQ(left.Tag(), "Enemy");
  // Tag and layer come from the template unless the level gives its own: Right says "Default" and
  // gets layer 0.
  EXPECT_EQ(left.Layer(), 11);
  EXPECT_EQ(right.Layer(), 0);
  EXPECT_EQ(left.transform().Position(), Vector3(-3, 0, 0));
  // Right stands at (3, 0, 0), which leaves (0, 1.7, 0.2) as the eye's own offset from it.
  EXPECT_EQ(tw.Find("Right/Eye")->transform().Position(), Vector3(3, 1.7f, 0.2f));
  EXPECT_FLOAT_EQ(tw.Find("Left/Eye")->GetComponent<Lamp>()->Intensity, 3);
  // Only this lamp takes the override; Left's keeps the template's 3.
  EXPECT_FLOAT_EQ(tw.Find("Right/Eye")->GetComponent<Lamp>()->Intensity, 0.5f);
  ExpectPointsAtOwnEye(left);
  ExpectPointsAtOwnEye(right);
  Guard& watcher = Get<Guard>("Watcher");
  // An id given to a placed template names that instance's root, so other objects can tell two
  // instances apart.
  EXPECT_EQ(watcher.Buddy.Get(), &right);
  EXPECT_EQ(watcher.Route[0].target.Get(), &left);
}

TEST_F(LevelTest, ACopyFromATemplateAwakesAtOnceAndStartsBeforeItsFirstTick) {
  ASSERT_TRUE(tw.Load(R"({"objects": [
    {"name": "Spawner", "components": [{"kind": "Guard", "fields": {"Prefab": "prefabs/Demon.json"}}]}
  ]})")) << tw.LastError();
  Guard& spawner = Get<Guard>("Spawner");
  // The level gives only a path, and the field's type makes it a loaded template.
  ASSERT_TRUE(spawner.Prefab);

  GameObject& a = Instantiate(*spawner.Prefab, Vector3(5, 0, 5), Quaternion::Euler(0, 180, 0));
  Guard& g = *a.GetComponent<Guard>();
  EXPECT_TRUE(g.buddyAtAwake) << "Awake ran at once, with the copy's references set";
  // The eye's lamp has 3 in the template, not the default 1, so its fields were set before the
  // root's Awake.
  EXPECT_FLOAT_EQ(g.lightAtAwake, 3);
  g.Count = 9;  // set right after creation: Start sees it
  GameObject& b = Instantiate(*spawner.Prefab);
  tw.Step();
  // Count became 9 after Awake and before the first frame, so Start must have waited for that
  // frame.
  EXPECT_EQ(g.countAtStart, 9);
  EXPECT_EQ(a.transform().Position(), Vector3(5, 0, 5));
  EXPECT_NEAR(a.transform().EulerAngles().y, 180, 1e-3);
  // Two objects are named Eye by now, one in each copy, so only the height is compared.
  EXPECT_NEAR(tw.Find("Eye")->transform().Position().y, 1.7f, 1e-5);
  ExpectPointsAtOwnEye(a);
  ExpectPointsAtOwnEye(b);
}

TEST_F(LevelTest, ACopyOfALiveObjectRemapsReferencesIntoItselfAndKeepsTheRest) {
  // Every reference goes one of two ways: to the boss and its hand, which are copied, or to the
  // street lamp, which is not. Guard is disabled and Hand inactive so that those states are seen
  // to carry over as well.
  ASSERT_TRUE(tw.Load(R"({"objects": [
    {"id": "lamp", "name": "Street Lamp", "components": [{"kind": "Lamp"}]},
    {"id": "boss", "name": "Boss", "components": [
      {"kind": "Guard", "enabled": false, "fields": {
        "Buddy": "hand", "Light": "lamp", "Post": "boss",
        "Route": [{"target": "hand"}, {"target": "lamp"}],
        "OnAlarm": [{"target": "hand", "kind": "Lamp", "method": "Flash"},
                    {"target": "lamp", "kind": "Lamp", "method": "Flash"}]}}],
     "children": [
       {"id": "hand", "name": "Hand", "active": false, "position": [1, 0, 0], "components": [{"kind": "Lamp"}]}
     ]}
  ]})")) << tw.LastError();
  GameObject& boss = *tw.Find("Boss");
  GameObject& hand = *tw.Find("Hand");
  GameObject& street = *tw.Find("Street Lamp");
  boss.GetComponent<Guard>()->Speed = 8;  // changed at run time: the copy takes the live value
  hand.GetComponent<Lamp>()->Intensity = 5;
  GameObject& holder = GameObject::Create("Holder");
  // Tells the two ways of keeping a place apart: the boss is at the origin, so a copy that keeps
  // its local position ends at height 10, and one that kept its world position would be at 0.
  holder.transform().SetPosition(Vector3(0, 10, 0));

  GameObject& copy = Instantiate(boss, &holder.transform());
  // Taken by position under the copy, because there are now two objects named Hand.
  GameObject& copyHand = copy.transform().GetChild(0)->gameObject();
  Guard& g = *copy.GetComponent<Guard>();
  EXPECT_NE(&copyHand, &hand);
  EXPECT_FLOAT_EQ(g.Speed, 8);
  EXPECT_FALSE(g.Enabled());
  EXPECT_FALSE(copyHand.ActiveSelf());
  EXPECT_FLOAT_EQ(copyHand.GetComponent<Lamp>()->Intensity, 5);
  EXPECT_EQ(copy.transform().Position(), Vector3(0, 10, 0)) << "local placement kept under the new parent";
  EXPECT_EQ(g.Buddy.Get(), &copyHand);
  // "boss" is the root itself, so a reference to the copied root is remapped just like one to a
  // child.
  EXPECT_EQ(g.Post.Get(), &copy.transform());
  EXPECT_EQ(g.Light.Get(), street.GetComponent<Lamp>());
  EXPECT_EQ(g.Route[0].target.Get(), &copyHand);
  EXPECT_EQ(g.Route[1].target.Get(), &street);

  // Rings only the copy's hooks: its own hand and the shared street lamp flash once, the original
  // hand not at all. A disabled Guard and an inactive Hand do not stop the calls.
  g.Alarm();
  EXPECT_EQ(copyHand.GetComponent<Lamp>()->flashes, 1);
  EXPECT_EQ(hand.GetComponent<Lamp>()->flashes, 0);
  EXPECT_EQ(street.GetComponent<Lamp>()->flashes, 1);
}

TEST_F(LevelTest, ATemplateMadeInCodeWithoutObjectsGivesAnEmptyObjectAndSaysSo) {
  size_t cursor = 0;
  // Moves the cursor past earlier entries, so the log read below holds only what Instantiate
  // wrote.
  Engine::LogSink::Since(cursor);
  // Built in memory; no file is read, and the path serves only to name the template in the
  // message.
  Template empty;
  empty.path = "prefabs/Nothing.json";
  GameObject& made = Instantiate(empty);
  // The transform counts as a component, so an empty object has exactly one.
  EXPECT_TRUE(made.Components().size() == 1 && made.transform().ChildCount() == 0);
  auto log = Engine::LogSink::Since(cursor);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].message, "Instantiate: the template \"prefabs/Nothing.json\" holds no objects");
}

}  // namespace
}  // namespace LevelTests
