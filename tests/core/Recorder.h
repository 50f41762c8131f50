// Small component kinds that write what happens to them into one shared journal.
#pragma once

#include <string>
#include <vector>

#include "platform/Scene.h"

namespace CoreTests {

// A static inside an inline function gives every source file that includes this header the same
// vector. It keeps its entries between tests, so a test that compares the whole journal has to
// clear it first.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class Recorder : public Platform::Behaviour {
 public:
  std::string label = "r";
  int updates = 0;
  Platform::Handle<Platform::GameObject> other;

  void Awake() override { Journal().push_back(label + ".Awake"); }
  void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
  void Start() override { Journal().push_back(label + ".Start"); }
  void Update() override {
    // Counts every tick but logs just the first, so long runs do not flood the journal.
    if (updates++ == 0) Journal().push_back(label + ".FirstUpdate");
  }
  void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
  void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
  void Ping() { Journal().push_back(label + ".Ping"); }
  void Say(std::string word) { Journal().push_back(label + ".Say " + word); }

  // Lookups by name depend on this list; updates is left out and is reachable from C++ alone.
  static void Reflect(Platform::TypeBuilder<Recorder>& t) {
    t.Field("label", &Recorder::label)
        .Field("other", &Recorder::other)
        .Method("Ping", &Recorder::Ping)
        .Method("Say", &Recorder::Say);
  }
};

inline void RegisterRecorder() { Platform::TypeRegistry::Global().Add<Recorder>("Recorder"); }

}  // namespace CoreTests
