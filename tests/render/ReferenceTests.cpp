// The comparison with a reference catches what a player would notice: the lamp room drawn
// with one fault at a time no longer matches its reference, while drawn as authored it does.
#include <functional>

#include "RenderFixture.h"
#include "testkit/Golden.h"

namespace RenderTest {
namespace {

struct Fault {
  const char* name;
  std::function<void()> apply;  // on the loaded lamp room, just before the frame is drawn
  bool matches;
};

Light& Bulb() { return *GameObject::Find("Bulb")->GetComponent<Light>(); }

class LampRoomFaults : public RenderFixture, public ::testing::WithParamInterface<Fault> {};

TEST_P(LampRoomFaults, ChangeThePictureBeyondTheTolerance) {
  ASSERT_TRUE(tw.LoadFile("levels/lamp_room.json")) << tw.LastError();
  tw.RunFor(0.5f);
  GetParam().apply();
  const auto& image = Draw();
  auto result = TestKit::CompareWithGolden(std::string(GRAVEMOOR_FIXTURES) + "/reference/lamp_room.txt", image.width,
                                           image.height, image.pixels);
  EXPECT_EQ(result.matches, GetParam().matches) << result.report;
}

INSTANTIATE_TEST_SUITE_P(
    Render, LampRoomFaults,
    ::testing::Values(Fault{"AsAuthored", [] {}, true},
                      Fault{"CrateMissing", [] { GameObject::Find("Crate")->SetActive(false); }, false},
                      Fault{"ShadowGone", [] { Bulb().shadows = false; }, false},
                      Fault{"LightAFifthWeaker", [] { Bulb().intensity *= 0.8f; }, false},
                      Fault{"LightWhiteInsteadOfWarm", [] { Bulb().color = Color::White(); }, false},
                      Fault{"LampNoLongerGlows",
                            [] {
                              GameObject::Find("Lamp")->GetComponent<MeshRenderer>()->materials[0]->DisableKeyword(
                                  "_EMISSION");
                            },
                            false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace RenderTest
