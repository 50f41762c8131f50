// A running world over this folder's fixtures, objects built part by part, and the log's
// warnings; plus a lamp kind whose fields clips may drive.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/AssetStore.h"
#include "platform/Animation.h"
#include "testkit/TestWorld.h"

// A light stand-in with a plain float field and a colour property, for field curves.
class TestLamp : public Platform::Behaviour {
 public:
  float intensity = 1;
  Platform::Color GetColor() const { return color_; }
  void SetColor(Platform::Color c) { color_ = c; }
  static void Reflect(Platform::TypeBuilder<TestLamp>& t) {
    t.Field("intensity", &TestLamp::intensity).Property("color", &TestLamp::GetColor, &TestLamp::SetColor);
  }

 private:
  Platform::Color color_;
};

class AnimationWorld : public ::testing::Test {
 protected:
  // Whole binary fractions of a second, so that times add up exactly.
  static constexpr float kStep = 0.125f;

  AnimationWorld();

  Platform::GameObject& Make(const std::string& name, Platform::GameObject* parent = nullptr);
  template <class A>
  Platform::AssetRef<A> Load(const std::string& path) {
    std::string error;
    auto asset = world.world().Assets().Load<A>(path, error);
    EXPECT_TRUE(asset) << error;
    return asset;
  }
  void Step(int frames = 1) { world.Step(frames, kStep); }
  // The warnings logged since the last call.
  std::vector<std::string> Warnings();

  TestKit::TestWorld world{GRAVEMOOR_FIXTURES};

 private:
  size_t logCursor_ = 0;
};
