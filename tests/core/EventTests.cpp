// The level's event queue and its shared objects, stepped frame by frame.
#include <gtest/gtest.h>

#include "core/Recorder.h"
#include "engine/scene/World.h"
#include "platform/Events.h"
#include "testkit/TestWorld.h"

using namespace Platform;
using CoreTests::Journal;

namespace {

// The event these tests publish; a Listener receives it by type, through the signature of Hear.
struct Said {
  std::string word;
};

// Hears Said events; on "echo" it publishes one more, which goes out in the same delivery.
class Listener : public Behaviour {
 public:
  std::string label = "l";
  void Awake() override { Listen(*this, &Listener::Hear); }
  void LateUpdate() override { Journal().push_back(label + ".LateUpdate"); }
  void Hear(const Said& said) {
    Journal().push_back(label + " hears " + said.word);
    // Each listener that hears "echo" publishes its own "echoed", so two listeners make two
    // further events.
    if (said.word == "echo") Publish(Said{"echoed"});
  }
  static void Reflect(TypeBuilder<Listener>&) {}
};

class Events : public ::testing::Test {
 protected:
  void SetUp() override {
    // The type is registered before AddListener creates the component. The journal is shared by
    // the tests, so it has to be emptied as well.
    TypeRegistry::Global().Add<Listener>("EventTestListener");
    Journal().clear();
  }
  Listener& AddListener(const std::string& label) {
    tw.world().BeginBuild();
    auto& l = GameObject::Create(label).AddComponent<Listener>();
    tw.world().EndBuild();
    // Set after the build, when Awake may have run already; that does no harm, since Awake does
    // not read the label.
    l.label = label;
    return l;
  }
  TestKit::TestWorld tw;
};

TEST_F(Events, ReachEveryListenerAfterLateUpdateInPublishOrder) {
  AddListener("a");
  AddListener("b");
  Publish(Said{"one"});
  Publish(Said{"echo"});
  EXPECT_TRUE(Journal().empty()) << "nothing is delivered before the frame's delivery point";
  tw.Step();
  // "echoed" joins the back of the queue, so b still hears "echo" before it. Two such events times
  // two listeners give the last four entries.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.LateUpdate", "b.LateUpdate", "a hears one", "b hears one",
                                                 "a hears echo", "b hears echo", "a hears echoed", "b hears echoed",
                                                 "a hears echoed", "b hears echoed"}));
}

TEST_F(Events, ARemovedListenerHearsNothingAndALevelSwitchDropsQueueListenersAndLocals) {
  Listener& gone = AddListener("gone");
  AddListener("stays");
  Destroy(gone.gameObject());
  tw.Step();
  // Drops what the frame of the removal logged, so only the next frame is compared.
  Journal().clear();
  Publish(Said{"after"});
  tw.Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"stays.LateUpdate", "stays hears after"}));

  LevelLocal<int>() = 7;
  Publish(Said{"lost"});
  // Comes between publishing and delivery, so "lost" is still waiting in the queue when the level
  // goes.
  tw.world().ClearLevel();
  Journal().clear();
  tw.Step();
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(LevelLocal<int>(), 0) << "a new level starts with fresh shared objects";
}

}  // namespace
