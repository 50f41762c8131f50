/*
 * Checks coroutines and named invocations against the frame count and game time. Sequencer logs
 * each step with its frame number, so an expected string such as "zero.end@2" states both order
 * and timing. The fixture creates one object with one Sequencer outside a build; tests start work
 * on it, step the world, and read its log or ping count. Where a warning is expected, the LogSink
 * cursor is first moved past older lines.
 */
#include <gtest/gtest.h>

#include "core/Recorder.h"
#include "engine/scene/LogSink.h"
#include "testkit/TestWorld.h"

using namespace Platform;
using CoreTests::Journal;

namespace {

// Writes the frame number at each step of its sequences.
class Sequencer : public Behaviour {
 public:
  std::vector<std::string> log;
  int pings = 0;

  void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::FrameCount())); }
  // The text is taken by value because it is read again after the wait; the coroutine keeps its
  // own copy, while a reference could outlive the caller's string.
  Coroutine WaitThenNote(float seconds, std::string what) {
    Note(what + ".begin");
    co_await Wait(seconds);
    Note(what + ".end");
  }
  Coroutine Outer() {
    co_await WaitThenNote(0, "inner");
    Note("outer.after");
  }
  void Ping() { ++pings; }
  static void Reflect(TypeBuilder<Sequencer>& t) { t.Method("Ping", &Sequencer::Ping); }
};

class Sequences : public ::testing::Test {
 protected:
  void SetUp() override {
    TypeRegistry::Global().Add<Sequencer>("Sequencer");
    object = &GameObject::Create("seq");
    s = &object->AddComponent<Sequencer>();
  }
  TestKit::TestWorld tw;
  GameObject* object = nullptr;
  Sequencer* s = nullptr;
};

TEST_F(Sequences, WaitsCountGameSecondsAndWaitZeroLastsOneFrame) {
  tw.Step();  // frame 1
  s->StartCoroutine(s->WaitThenNote(0.5f, "half"));
  s->StartCoroutine(s->WaitThenNote(0, "zero"));
  // A coroutine runs at once up to its first wait, hence both begins in frame 1. Half a second is
  // 30 frames, so "half" ends in frame 31; the zero wait ends in the next frame.
  tw.Step(31);
  EXPECT_EQ(s->log, (std::vector<std::string>{"half.begin@1", "zero.begin@1", "zero.end@2", "half.end@31"}));
}

TEST_F(Sequences, AwaitingASequenceRunsItToItsEndFirst) {
  tw.Step();
  s->StartCoroutine(s->Outer());
  tw.Step(2);
  // The outer sequence goes on in the same frame in which the inner one ends, with no extra frame
  // between.
  EXPECT_EQ(s->log, (std::vector<std::string>{"inner.begin@1", "inner.end@2", "outer.after@2"}));
}

TEST_F(Sequences, DisablingKeepsThemRunningDeactivatingStopsThem) {
  s->StartCoroutine(s->WaitThenNote(0.1f, "a"));
  s->SetEnabled(false);
  tw.Step(10);
  EXPECT_EQ(s->log.size(), 2u);

  s->StartCoroutine(s->WaitThenNote(0.1f, "b"));
  // Deactivation ends "b" for good: activating the object again does not resume it, so its begin
  // stays the last entry after 20 more frames.
  object->SetActive(false);
  object->SetActive(true);
  tw.Step(20);
  EXPECT_EQ(s->log.back().substr(0, 7), "b.begin");
}

TEST_F(Sequences, ASequenceCannotStartOnAnInactiveObject) {
  object->SetActive(false);
  size_t cursor = 0;
  // Moves the cursor past lines already logged, so the later call returns just what this test
  // caused.
  Engine::LogSink::Since(cursor);
  s->StartCoroutine(s->WaitThenNote(0, "never"));
  tw.Step(3);
  EXPECT_TRUE(s->log.empty());
  auto lines = Engine::LogSink::Since(cursor);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Warning);
}

TEST_F(Sequences, TimeScaleZeroHoldsWaitsUntilTimeRuns) {
  s->StartCoroutine(s->WaitThenNote(0, "z"));
  Time::SetTimeScale(0);
  tw.Step(10);
  // The begin was logged when the coroutine started; even a zero wait does not end while game time
  // stands still.
  EXPECT_EQ(s->log.size(), 1u);
  Time::SetTimeScale(1);
  tw.Step();
  EXPECT_EQ(s->log.size(), 2u);
}

TEST_F(Sequences, RemovingTheObjectEndsItsSequencesAndInvocations) {
  s->StartCoroutine(s->WaitThenNote(1, "gone"));
  s->InvokeRepeating("Ping", 0.1f, 0.1f);
  Destroy(*object);
  tw.Step(120);
  SUCCEED();  // the frames above resumed nothing of a destroyed owner (ASan would say otherwise)
}

TEST_F(Sequences, InvokeOnceAndRepeatingByNameKeepGoingWhileDisabled) {
  s->Invoke("Ping", 0.25f);
  s->InvokeRepeating("Ping", 0.5f, 0.5f);
  s->SetEnabled(false);
  // Fourteen frames are about 0.233 s, just before the single call at 0.25 s.
  tw.Step(14);
  EXPECT_EQ(s->pings, 0);
  tw.Step(1);  // 0.25 s
  EXPECT_EQ(s->pings, 1);
  tw.Step(105);  // 2.0 s: repeats at 0.5, 1.0, 1.5, 2.0
  // One single call plus four repeats make 5.
  EXPECT_EQ(s->pings, 5);
  // The single call is spent, so it is the repeating one that still counts as pending.
  EXPECT_TRUE(s->IsInvoking("Ping"));
  s->CancelInvoke("Ping");
  tw.Step(60);
  EXPECT_EQ(s->pings, 5);
  EXPECT_FALSE(s->IsInvoking("Ping"));
}

TEST_F(Sequences, InvokeOfAnUnknownMethodWarnsAndDoesNothing) {
  size_t cursor = 0;
  Engine::LogSink::Since(cursor);
  s->Invoke("NoSuchMethod", 0);
  tw.Step(2);
  EXPECT_EQ(Engine::LogSink::Since(cursor).size(), 1u);
}

}  // namespace
