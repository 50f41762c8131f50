// Small component kinds for the loader's tests: one of every kind of field a level can set,
// a lamp to aim hooks at, and a text asset with a loader that can refuse a file.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/Modules.h"
#include "engine/content/AssetStore.h"
#include "engine/level/LevelLoader.h"
#include "platform/Camera.h"
#include "platform/Sound.h"
#include "testkit/TestWorld.h"

namespace LevelTests {

using namespace Platform;

// The values skip 2, so a level that writes the number 2 must be refused while 1 loads as Wary. A
// mere range check from 0 to 3 would let 2 through.
enum class Mood { Calm = 0, Wary = 1, Angry = 3 };
// The unnamed argument only selects this overload by its type. The names and numbers repeat the
// enum by hand and must be changed along with it.
inline const EnumInfo& Describe(Mood) {
  static const EnumInfo e{"Mood", {{"Calm", 0}, {"Wary", 1}, {"Angry", 3}}};
  return e;
}

class Note : public Asset {
 public:
  // The key under which LevelTest registers the loader, and the word used in messages such as
  // "cannot load TestNote".
  static constexpr const char* AssetKind = "TestNote";
  std::string text;
};

class Lamp : public Behaviour {
 public:
  float Intensity = 1;
  // Counts calls made through hooks. Reflect leaves it out, so it is not among the fields a level
  // can set.
  int flashes = 0;
  void Flash() { ++flashes; }
  void SetIntensity(float v) { Intensity = v; }
  static void Reflect(TypeBuilder<Lamp>& t) {
    t.Field("Intensity", &Lamp::Intensity).Method("Flash", &Lamp::Flash).Method("SetIntensity", &Lamp::SetIntensity);
  }
};

// A value that goes through a setter, which keeps it within 0..1.
class Gauge : public Behaviour {
 public:
  float Fill() const { return fill_; }
  void SetFill(float v) { fill_ = std::clamp(v, 0.0f, 1.0f); }
  // Registers a getter and setter in place of a member, so an authored 1.7 is stored as 1.
  static void Reflect(TypeBuilder<Gauge>& t) { t.Property("fill", &Gauge::Fill, &Gauge::SetFill); }

 private:
  float fill_ = 0.5f;
};

// A plain struct used as a list element, not a component. StructName is what messages call it, as
// in "unknown field "wiat" of Waypoint".
struct Waypoint {
  static constexpr const char* StructName = "Waypoint";
  Handle<GameObject> target;
  float wait = 0;
  static void Reflect(FieldsBuilder<Waypoint, Waypoint>& t) { t.Field("target", &Waypoint::target).Field("wait", &Waypoint::wait); }
};

class Guard : public Behaviour {
 public:
  float Speed = 1;
  int Count = 0;
  bool Loud = false;
  std::string Title;
  Mood mood = Mood::Calm;
  Vector2 Offset;
  Vector3 Home;
  Color Tint;
  Quaternion Facing;
  LayerMask Sees;
  Handle<GameObject> Buddy;
  Handle<Transform> Post;
  Handle<Lamp> Light;
  std::shared_ptr<Note> Orders;
  std::shared_ptr<Template> Prefab;
  std::vector<Waypoint> Route;
  std::vector<int> Codes;
  EventHook OnAlarm;

  // What Awake and Start saw, to show every field is in place before either runs.
  bool buddyAtAwake = false;
  float lightAtAwake = 0;
  // Start overwrites this with Count, which is 0 by default, so -1 can only mean that Start has
  // not run.
  int countAtStart = -1;

  void Awake() override {
    buddyAtAwake = bool(Buddy);
    lightAtAwake = Light ? Light->Intensity : 0;
  }
  void Start() override { countAtStart = Count; }
  void Alarm() { OnAlarm.Invoke(); }

  // The strings are the keys a level file uses and must match it letter for letter, including the
  // lower-case "mood".
  static void Reflect(TypeBuilder<Guard>& t) {
    t.Field("Speed", &Guard::Speed).Field("Count", &Guard::Count).Field("Loud", &Guard::Loud)
     .Field("Title", &Guard::Title).Field("mood", &Guard::mood).Field("Offset", &Guard::Offset)
     .Field("Home", &Guard::Home).Field("Tint", &Guard::Tint).Field("Facing", &Guard::Facing)
     .Field("Sees", &Guard::Sees).Field("Buddy", &Guard::Buddy).Field("Post", &Guard::Post)
     .Field("Light", &Guard::Light).Field("Orders", &Guard::Orders).Field("Prefab", &Guard::Prefab)
     .Field("Route", &Guard::Route).Field("Codes", &Guard::Codes).Field("OnAlarm", &Guard::OnAlarm)
     .Method("Alarm", &Guard::Alarm);
  }
};

// A world over the loader's fixture content, with the test kinds and the note loader.
class LevelTest : public ::testing::Test {
 protected:
  // gtest runs this before it constructs the suite's first fixture, so the kinds are registered
  // before any test loads a level.
  static void SetUpTestSuite() {
    Engine::RegisterAllTypes();
    TypeRegistry::Global().Add<Guard>("Guard").Add<Lamp>("Lamp").Add<Gauge>("Gauge");
  }

  // Members are constructed before this body runs, so tw is ready here although it is declared
  // last.
  LevelTest() {
    tw.world().Assets().RegisterLoader(Note::AssetKind, [](const std::filesystem::path& file, std::string& error) {
      std::ifstream in(file);
      std::stringstream text;
      text << in.rdbuf();
      // Searching backwards from position 0 can match only at the very start, so this tests for a
      // prefix.
      if (text.str().rfind("CORRUPT", 0) == 0) {
        error = "the note is scrambled";
        // A null asset together with a filled error is how a loader refuses a file. Both returns
        // spell out the Asset pointer because the lambda's return type is deduced and they must
        // agree.
        return std::shared_ptr<Asset>();
      }
      auto note = std::make_shared<Note>();
      note->text = text.str();
      return std::shared_ptr<Asset>(note);
    });
  }

  static std::filesystem::path Content() { return std::filesystem::path(GRAVEMOOR_FIXTURES) / "content"; }

  // The caller must name an object that exists and carries a T. The checks are EXPECT because
  // gtest's ASSERT cannot be used in a function that returns a value.
  template <class T>
  T& Get(const std::string& object) {
    GameObject* o = tw.Find(object);
    EXPECT_NE(o, nullptr) << "no object " << object;
    T* c = o ? o->GetComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << object << " has no such component";
    return *c;
  }

  int ObjectCount() {
    int n = 0;
    // The comma operator counts the object first and then yields true as the callback's result.
    tw.world().ForEachObject([&](GameObject&) { return ++n, true; });
    return n;
  }

  TestKit::TestWorld tw{Content()};
};

}  // namespace LevelTests
