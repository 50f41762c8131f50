// Scenes a player would recognise: a lit object, a torch cone in the dark, fog, a fire,
// cameras switching, lights toggled, the quality levels, the overlay and screenshots.
#include <SDL.h>
#include <imgui.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "RenderFixture.h"

namespace RenderTest {
namespace {

// The two builders below call Begin() and End() themselves, so a test that uses one may only
// adjust fields afterwards and then draw. Tests with a scene of their own make both calls
// directly.
class Scenes : public RenderFixture {
 protected:
  // A cube lit by a low moon, seen from the front and a little above.
  Camera& LitCube() {
    Begin();
    Settings({0.1f, 0.1f, 0.12f});
    // DisabledRendererDrawsNothingUntilEnabledAgain looks up a MeshRenderer by type and expects
    // this cube, not the floor, so keep that in mind when adding or reordering shapes.
    Shape(PrimitiveType::Cube, {0, 0.5f, 0}, {0.8f, 0.3f, 0.2f}).transform().SetLocalEulerAngles({0, 30, 0});
    Shape(PrimitiveType::Plane, {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    AddLight(LightType::Directional, {0, 5, 0}, {50, -30, 0}, 1.2f);
    // Looking down 20 degrees from 3 units away drops the view line by 3 * tan(20) = 1.09, from
    // height 1.5 to about 0.41, close to the cube's centre at 0.5.
    Camera& camera = AddCamera({0, 1.5f, -3}, {20, 0, 0});
    End();
    return camera;
  }

  // A spot light shining straight down onto a floor with no other light, and a small
  // block in the beam whose shadow falls beside its foot.
  Camera& SpotInTheDark(Light*& spot) {
    Begin();
    Settings(Color::Black());
    Shape(PrimitiveType::Plane, {0, 0, 0}, {0.7f, 0.7f, 0.7f});
    Shape(PrimitiveType::Cube, {0.6f, 1.2f, 0}, {0.7f, 0.7f, 0.7f}, {0.5f, 0.1f, 0.5f});
    spot = &AddLight(LightType::Spot, {0, 3, 0}, {90, 0, 0}, 4);
    // The full angle of the cone: 30 degrees to each side from height 3 gives a lit circle of
    // radius 3 * tan(30) = 1.73 on the floor. The tests' inside point (-0.5, 0, -0.3) is 0.58 from
    // the middle, and their outside point at x = -3.5 is well beyond the edge.
    spot->spotAngle = 60;
    spot->range = 8;
    spot->shadows = true;
    // The pitch is atan(4 / 6), which aims the camera at the origin, right under the light.
    Camera& camera = AddCamera({0, 4, -6}, {33.69f, 0, 0});
    End();
    return camera;
  }
};

TEST_F(Scenes, LitCubeReadsAgainstTheDark) {
  Camera& camera = LitCube();
  const auto& image = Draw();
  Point cube = OnScreen(camera, {0, 0.5f, 0}, kWidth, kHeight);
  EXPECT_GT(At(image, cube.x, cube.y).Luma(), 60);
  // The cube's own colour is 0.8 red to 0.2 blue, so a swapped channel order would show here.
  EXPECT_GT(At(image, cube.x, cube.y).r, At(image, cube.x, cube.y).b);
  EXPECT_LT(At(image, 2, 2).Luma(), 8) << "the sky is the camera's black clear colour";
  ExpectMatchesReference(image, "lit_cube");
}

TEST_F(Scenes, SpotLightLightsItsConeAndNothingElse) {
  Light* spot = nullptr;
  Camera& camera = SpotInTheDark(spot);
  const auto& image = Draw();
  // On the opposite side from the block, whose shadow falls towards +x, so the point is lit
  // directly.
  Point inside = OnScreen(camera, {-0.5f, 0, -0.3f}, kWidth, kHeight);
  Point outside = OnScreen(camera, {-3.5f, 0, 0}, kWidth, kHeight);
  EXPECT_GT(At(image, inside.x, inside.y).Luma(), 80);
  EXPECT_LT(At(image, outside.x, outside.y).Luma(), 3);
  ExpectMatchesReference(image, "spot_cone");
}

TEST_F(Scenes, DimLightStaysVisibleThroughTheToneCurve) {
  Light* spot = nullptr;
  Camera& camera = SpotInTheDark(spot);
  // Under a twenty-fifth of the 4 the builder sets; it is changed before the first frame is drawn.
  spot->intensity = 0.15f;
  const auto& image = Draw();
  Point inside = OnScreen(camera, {-0.5f, 0, -0.3f}, kWidth, kHeight);
  // A faint torch must still show the floor: gamma lifts low linear values.
  EXPECT_GT(At(image, inside.x, inside.y).Luma(), 15);
}

// One edit to the spot light and the direction in which it must move the brightness of the lit
// floor.
struct LightChange {
  const char* name;
  std::function<void(Light&)> change;
  bool brighter;
};

class LightChanges : public Scenes, public ::testing::WithParamInterface<LightChange> {};

TEST_P(LightChanges, ShowInTheVeryNextFrame) {
  Light* spot = nullptr;
  Camera& camera = SpotInTheDark(spot);
  Point inside = OnScreen(camera, {-0.5f, 0, -0.3f}, kWidth, kHeight);
  // Kept as a number, not as a reference to the picture, because the second Draw() makes a new
  // capture. No step runs between the change and that draw, so a light whose state reached the
  // renderer a frame late would fail.
  int before = At(Draw(), inside.x, inside.y).Luma();
  GetParam().change(*spot);
  int after = At(Draw(), inside.x, inside.y).Luma();
  if (GetParam().brighter) EXPECT_GT(after, before + 10);
  else EXPECT_LT(after, before - 10);
}

// PureBlue counts as darker because Luma() gives blue one part in ten: even a full 255 of blue
// yields only 25. OutOfRange works because the floor lies 3 units below the light and the range
// shrinks to 1.
INSTANTIATE_TEST_SUITE_P(Render, LightChanges,
                         ::testing::Values(LightChange{"SwitchedOff", [](Light& l) { l.SetEnabled(false); }, false},
                                           LightChange{"IntensityZero", [](Light& l) { l.intensity = 0; }, false},
                                           LightChange{"Brighter", [](Light& l) { l.intensity = 12; }, true},
                                           LightChange{"PureBlue", [](Light& l) { l.color = Color::Blue(); }, false},
                                           LightChange{"OutOfRange", [](Light& l) { l.range = 1; }, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scenes, LightToggledEveryFrameFollowsEachFrame) {
  Light* spot = nullptr;
  Camera& camera = SpotInTheDark(spot);
  Point inside = OnScreen(camera, {-0.5f, 0, -0.3f}, kWidth, kHeight);
  // Even frames are lit and odd ones dark. A renderer lagging by one frame would show the opposite
  // state every time after the first, so the alternation exposes it.
  for (int frame = 0; frame < 6; ++frame) {
    spot->SetEnabled(frame % 2 == 0);
    int luma = At(Draw(), inside.x, inside.y).Luma();
    if (frame % 2 == 0) EXPECT_GT(luma, 80) << "frame " << frame;
    else EXPECT_LT(luma, 3) << "frame " << frame;
  }
}

TEST_F(Scenes, FogSwallowsFarObjects) {
  Begin();
  RenderSettings& settings = Settings({0.3f, 0.3f, 0.3f});
  // The cubes stand 4 and 16 units ahead of the camera along z, far enough apart for one fog
  // density to hide the far one and spare the near one.
  Shape(PrimitiveType::Cube, {-1.2f, 0.5f, 2}, Color::White());
  Shape(PrimitiveType::Cube, {1.5f, 0.5f, 14}, Color::White());
  AddLight(LightType::Directional, {0, 5, 0}, {40, 20, 0}, 1);
  Camera& camera = AddCamera({0, 1, -2}, {5, 0, 0});
  End();
  Point nearCube = OnScreen(camera, {-1.2f, 0.5f, 2}, kWidth, kHeight);
  Point farCube = OnScreen(camera, {1.5f, 0.5f, 14}, kWidth, kHeight);
  // Measured before the fog is switched on, to prove that the far cube was visible and that fog is
  // what takes it away.
  int clearFar = At(Draw(), farCube.x, farCube.y).Luma();
  settings.fog = true;
  settings.fogColor = {0.25f, 0.25f, 0.3f};
  settings.fogDensity = 0.15f;
  // With the background in the fog's colour, a fully fogged object should equal the sky, which
  // makes the corner pixel a fair measure for both cubes.
  camera.clearColor = settings.fogColor;
  const auto& image = Draw();
  Pixel fogged = At(image, farCube.x, farCube.y), sky = At(image, 2, 2);
  EXPECT_LE(std::abs(fogged.Luma() - sky.Luma()), 2) << "the far cube melts into the fog";
  EXPECT_GT(clearFar - fogged.Luma(), 40);
  EXPECT_GT(At(image, nearCube.x, nearCube.y).Luma() - sky.Luma(), 40) << "the near cube still stands out";
  ExpectMatchesReference(image, "fog");
}

TEST_F(Scenes, DisabledRendererDrawsNothingUntilEnabledAgain) {
  Camera& camera = LitCube();
  Point cube = OnScreen(camera, {0, 0.5f, 0}, kWidth, kHeight);
  auto* renderer = FindObjectOfType<MeshRenderer>();
  int shown = At(Draw(), cube.x, cube.y).Luma();
  renderer->SetEnabled(false);
  int hidden = At(Draw(), cube.x, cube.y).Luma();
  renderer->SetEnabled(true);
  // The floor may come out lighter or darker than the cube, so only the size of the difference
  // counts.
  EXPECT_GT(std::abs(shown - hidden), 20) << "the floor behind shows through";
  // Exact equality holds because nothing else in the scene has changed since the first picture.
  EXPECT_EQ(At(Draw(), cube.x, cube.y).Luma(), shown);
}

TEST_F(Scenes, SwitchingCamerasShowsTheEnabledOne) {
  Begin();
  // White ambient shows the cubes' colours without any light.
  Settings({1, 1, 1});
  Shape(PrimitiveType::Cube, {-5, 0, 0}, Color::Red());
  Shape(PrimitiveType::Cube, {5, 0, 0}, Color::Green());
  // Each camera faces its own cube and the cubes are 10 units apart, so the colour in the middle
  // tells which camera drew the frame.
  Camera& player = AddCamera({-5, 0, -3}, {});
  Camera& hiding = AddCamera({5, 0, -3}, {});
  // AddCamera() tags every camera MainCamera; this leaves the player's as the only one with the
  // tag.
  hiding.gameObject().SetTag("Untagged");
  hiding.SetEnabled(false);
  End();
  Pixel seen = At(Draw(), kWidth / 2, kHeight / 2);
  EXPECT_GT(seen.r, seen.g);
  player.SetEnabled(false);
  hiding.SetEnabled(true);
  seen = At(Draw(), kWidth / 2, kHeight / 2);
  EXPECT_GT(seen.g, seen.r);
}

TEST_F(Scenes, DeeperCameraDrawsOverItsViewport) {
  Begin();
  Settings({1, 1, 1});
  // Big enough to fill the view, so the right half would be red as well if the second camera did
  // not draw over it.
  Shape(PrimitiveType::Cube, {0, 0, 0}, Color::Red(), {10, 10, 1});
  AddCamera({0, 0, -3}, {});
  Camera& overlay = AddCamera({0, 0, -3}, {});
  overlay.depth = 1;
  // The right half of the screen, columns 80 to 159. The samples at columns 40 and 120 fall one on
  // each side of the border.
  overlay.viewport = {0.5f, 0, 0.5f, 1};
  overlay.clearColor = Color::Blue();
  // An empty mask selects no layer, so this camera contributes its blue clear colour alone.
  overlay.cullingMask = LayerMask{0};
  End();
  const auto& image = Draw();
  EXPECT_GT(At(image, kWidth / 4, kHeight / 2).r, 150);
  EXPECT_GT(At(image, kWidth * 3 / 4, kHeight / 2).b, 150);
  EXPECT_LT(At(image, kWidth * 3 / 4, kHeight / 2).r, 20) << "the culling mask leaves the cube out";
}

TEST_F(Scenes, LevelWithoutCameraIsSeenByTheViewer) {
  Begin();
  Settings({1, 1, 1});
  Shape(PrimitiveType::Sphere, {0, 0, 0}, Color::White(), {2, 2, 2});
  End();
  // The scene is built in code, not loaded from a level, so the test itself announces that it is
  // complete. There is no camera in it, and the picture has to come from the viewer.
  render().LevelBuilt(tw.world());
  const auto& image = Draw();
  EXPECT_GT(At(image, kWidth / 2, kHeight / 2).Luma(), 150);
}

TEST_F(Scenes, QualitySwitchAppliesShadowsAtOnce) {
  Light* spot = nullptr;
  Camera& camera = SpotInTheDark(spot);
  EXPECT_EQ(QualitySettings::Names(), (std::vector<std::string>{"Low", "High"}));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1) << "the project's default";
  // The block's shadow: the light at (0, 3, 0) through the block at height 1.2 lands 1.67
  // times as far out on the floor.
  Point shade = OnScreen(camera, {1.0f, 0, 0}, kWidth, kHeight);
  const auto& high = Draw();
  // Saved, and the picture compared, before the level changes: the Low frame below is a new
  // capture.
  int shadowed = At(high, shade.x, shade.y).Luma();
  ExpectMatchesReference(high, "quality_high");
  // Index 0 is "Low" in the list of names checked above. The same world draws on, so the switch
  // must take effect without a reload.
  QualitySettings::SetQualityLevel(0);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  const auto& low = Draw();
  EXPECT_EQ(low.width, kWidth) << "a lower render scale still fills the screen";
  EXPECT_GT(At(low, shade.x, shade.y).Luma(), shadowed + 30) << "no shadows at Low";
  ExpectMatchesReference(low, "quality_low");
  // Only 0 and 1 exist here; the level already in force has to stay.
  QualitySettings::SetQualityLevel(7);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0) << "an unknown level is refused";
}

TEST_F(Scenes, FireBurnsWhilePlayingAndDiesOutAfterStop) {
  Begin();
  Settings(Color::Black());
  // Turning -90 degrees about x points the object's forward axis upwards, so the flames rise
  // through the sampled point at height 0.3.
  GameObject& fire = Object("Fire", {0, 0, 0}, {-90, 0, 0});
  auto& ps = fire.AddComponent<ParticleSystem>();
  ps.rateOverTime = 60;
  ps.bursts = {{0, 20}};
  // Longer than the half second run below, so the opening burst is still alive then: about 20 + 60
  // * 0.5 = 50 particles burn in the reference picture.
  ps.startLifetime = 0.6f;
  ps.startSpeed = 1.5f;
  ps.startSize = 0.5f;
  ps.endSize = 0.1f;
  ps.startColor = {1, 0.6f, 0.2f, 1};
  ps.endColor = {0.8f, 0.1f, 0, 0};
  Camera& camera = AddCamera({0, 0.5f, -3}, {});
  End();
  tw.RunFor(0.5f);
  EXPECT_TRUE(ps.IsPlaying());
  const auto& burning = Draw();
  Point flame = OnScreen(camera, {0, 0.3f, 0}, kWidth, kHeight);
  Pixel hot = At(burning, flame.x, flame.y);
  EXPECT_GT(hot.r, 80);
  EXPECT_GT(hot.r, hot.b + 40) << "a warm glow";
  ExpectMatchesReference(burning, "fire");
  ps.Stop();
  EXPECT_TRUE(ps.IsPlaying()) << "the flames alive burn out first";
  // Longer than the 0.6 second lifetime, so even a particle born just before Stop() has gone out.
  tw.RunFor(0.7f);
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_LT(At(Draw(), flame.x, flame.y).Luma(), 3);
}

TEST_F(Scenes, MuzzleFlashIsOneBurstThatEndsByItself) {
  Begin();
  auto& flash = Object("Muzzle", {}).AddComponent<ParticleSystem>();
  // The step below checks that the flash waits for Play() instead of starting with the level.
  flash.playOnAwake = false;
  flash.looping = false;
  flash.duration = 0.1f;
  // With no steady emission the burst is the only source, which makes the count of 12 exact.
  flash.rateOverTime = 0;
  flash.bursts = {{0, 12}};
  flash.startLifetime = 0.08f;
  End();
  tw.Step();
  EXPECT_FALSE(flash.IsPlaying());
  flash.Play();
  // Counted with no step after Play(), so the burst has to be emitted within that call.
  EXPECT_EQ(flash.Particles().size(), 12u) << "the flash shows in the frame it is fired";
  // The 0.1 second duration plus the 0.08 second lifetime ends at 0.18, just inside this run.
  tw.RunFor(0.2f);
  EXPECT_FALSE(flash.IsPlaying());
}

TEST_F(Scenes, ParticleBudgetOfTheQualityLevelCapsEmission) {
  QualitySettings::SetQualityLevel(0);  // 50 particles at Low
  Begin();
  auto& smoke = Object("Smoke", {}).AddComponent<ParticleSystem>();
  smoke.rateOverTime = 200;
  // Nothing dies during the one second run, in which the rate alone would give about 200
  // particles; only the cap can hold the count at 50.
  smoke.startLifetime = 5;
  End();
  tw.RunFor(1);
  EXPECT_EQ(smoke.Particles().size(), 50u);
}

TEST_F(Scenes, AHugeBurstOnTheFirstFrameObeysTheQualityLevelToo) {
  QualitySettings::SetQualityLevel(0);
  // The component's own maximum is as huge as its burst, which leaves the quality level as the
  // limit under test. The count is read straight after loading, with no step in the test between.
  ASSERT_TRUE(tw.Load(R"({"objects": [{"name": "Blast", "components": [{"kind": "ParticleSystem", "fields": {
      "maxParticles": 2000000000, "bursts": [{"time": 0, "count": 2000000000}]}}]}]})"))
      << tw.LastError();
  EXPECT_EQ(FindObjectOfType<ParticleSystem>()->Particles().size(), 50u);
}

TEST_F(Scenes, GlesPathDrawsTheSamePicture) {
  // Set before the first Draw(), though the fixture's world already exists by then; IsGles() below
  // confirms that the choice was picked up. It is cleared right after the frame so that later
  // tests in the process do not inherit it.
  setenv("GRAVEMOOR_GLES", "1", 1);
  LitCube();
  const auto& image = Draw();
  unsetenv("GRAVEMOOR_GLES");
  EXPECT_TRUE(render().IsGles());
  // The same reference as the desktop GL test, so both paths have to agree within one tolerance.
  ExpectMatchesReference(image, "lit_cube");
}

}  // namespace
}  // namespace RenderTest

namespace RenderTest {
namespace {

// The same kinds written the way a level author writes them.
class LevelFiles : public RenderFixture {};

TEST_F(LevelFiles, LampRoomDrawsAsAuthored) {
  ASSERT_TRUE(tw.LoadFile("levels/lamp_room.json")) << tw.LastError();
  // LampRoomFaults runs the same half second before it compares with this reference, so the two
  // times must stay equal.
  tw.RunFor(0.5f);
  const auto& image = Draw();
  const Camera& camera = *FindObjectOfType<Camera>();
  // The viewpoint comes from the level file, so moving the camera there moves the sampled pixel
  // with it.
  Point lampAt = OnScreen(camera, {0, 0.5f, 0}, kWidth, kHeight);
  Pixel lamp = At(image, lampAt.x, lampAt.y);
  EXPECT_GT(lamp.r, 150) << "the lamp's material glows";
  ExpectMatchesReference(image, "lamp_room");
}

TEST_F(LevelFiles, UnknownPrimitiveIsRefusedWithItsPlace) {
  EXPECT_FALSE(tw.Load(R"({"objects": [{"components": [{"kind": "MeshFilter", "fields": {"primitive": "Cone"}}]}]})"));
  // The error has to carry the path to the faulty value in the JSON, so an author can find it in a
  // large level.
  EXPECT_NE(tw.LastError().find("/objects/0/components/0/fields/primitive"), std::string::npos) << tw.LastError();
}

TEST_F(LevelFiles, MissingModelIsRefusedWithItsPath) {
  EXPECT_FALSE(tw.Load(R"({"objects": [{"components": [{"kind": "MeshFilter", "fields": {"mesh": "models/gone.glb"}}]}]})"));
  EXPECT_NE(tw.LastError().find("models/gone.glb"), std::string::npos) << tw.LastError();
}

}  // namespace
}  // namespace RenderTest

namespace RenderTest {
namespace {

// The parameter chooses the graphics path: true runs the test on GLES, false on desktop GL.
class Overlay : public RenderFixture, public ::testing::WithParamInterface<bool> {
 protected:
  Overlay() {
    // Runs after the base constructor has made the world and before the test body draws, so the
    // variable is in place for the first frame.
    if (GetParam()) setenv("GRAVEMOOR_GLES", "1", 1);
  }
  ~Overlay() override { unsetenv("GRAVEMOOR_GLES"); }
};

TEST_P(Overlay, F3ShowsTheDeveloperPanelOverTheFrame) {
  Begin();
  Settings(Color::Black());
  AddCamera({0, 0, -3}, {});
  End();
  // The baseline: without the panel this corner is black, so any brightness there later comes from
  // the overlay.
  EXPECT_LT(At(Draw(), 20, 20).Luma(), 3);
  tw.Press(KeyCode::F3);
  const auto& shown = Draw();
  EXPECT_TRUE(render().Overlay().Visible());
  EXPECT_GT(At(shown, 20, 20).Luma(), 10) << "the panel covers the top left";
  tw.Release(KeyCode::F3);
  // A frame with the key up makes the next press a new one instead of a key still held down.
  tw.Step();
  tw.Press(KeyCode::F3);
  EXPECT_LT(At(Draw(), 20, 20).Luma(), 3) << "a second F3 hides it";
  EXPECT_EQ(render().IsGles(), GetParam());
}

// The mouse reaches it through SDL's queue, as a real mouse's events would.
void PushMouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  // Motion and button data share storage in SDL's event union, so only the member that belongs to
  // the type is filled in.
  e.type = type;
  if (type == SDL_MOUSEMOTION) e.motion.x = x, e.motion.y = y;
  else e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
  SDL_PushEvent(&e);
}

TEST_P(Overlay, ClicksOnThePanelWorkThePanelAndNotTheGame) {
  Begin();
  Settings(Color::Black());
  AddCamera({0, 0, -3}, {});
  End();
  tw.Press(KeyCode::F3);
  Draw();
  tw.Release(KeyCode::F3);
  // Moves, presses and releases with a frame drawn after each, so the panel knows where the
  // pointer is before the button goes down. The release leaves the button up for the next call,
  // and the result is whether the game saw it held.
  auto pressReachesTheGame = [&](int x, int y) {
    PushMouse(SDL_MOUSEMOTION, x, y);
    Draw();
    PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    Draw();
    tw.Step();
    bool seen = tw.input().Mouse(0);
    PushMouse(SDL_MOUSEBUTTONUP, x, y);
    Draw();
    return seen;
  };
  EXPECT_FALSE(pressReachesTheGame(40, 40)) << "the panel covers the screen but its 8-pixel margin";
  // Closer to the edge than the margin's 8 pixels, so the panel is not under the pointer and the
  // game gets the press.
  EXPECT_TRUE(pressReachesTheGame(3, 3));
  // A click quicker than a frame still clicks the panel.
  PushMouse(SDL_MOUSEMOTION, 40, 40);
  // Both events are queued before one frame is drawn. The panel must still see a click in that
  // frame, and one frame later the button must read as up.
  PushMouse(SDL_MOUSEBUTTONDOWN, 40, 40);
  PushMouse(SDL_MOUSEBUTTONUP, 40, 40);
  Draw();
  EXPECT_TRUE(ImGui::GetIO().MouseClicked[0]);
  Draw();
  EXPECT_FALSE(ImGui::GetIO().MouseDown[0]) << "and lets go";
}

INSTANTIATE_TEST_SUITE_P(Render, Overlay, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles" : "Gl"; });

class OverlaySizes : public RenderFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(OverlaySizes, StatsLineIsShownWhole) {
  // Replaces the fixture's 160 x 120 before anything is drawn, so the first frame already has the
  // size under test.
  tw.input().SetScreenSize(GetParam().first, GetParam().second);
  Begin();
  Settings(Color::Black());
  Shape(PrimitiveType::Cube, {0, 0, 0}, Color::White());
  AddLight(LightType::Point, {0, 1, -1}, {}, 2);
  AddCamera({0, 0, -3}, {});
  End();
  tw.Press(KeyCode::F3);
  Draw();
  tw.Release(KeyCode::F3);
  Draw();
  const auto& overlay = render().Overlay();
  ASSERT_TRUE(overlay.Visible());
  EXPECT_TRUE(overlay.StatsLineWhole()) << overlay.ShownStatsLine();
  // AddLight() leaves shadows as they come, so the single point light counts as a light but needs
  // no shadow map.
  EXPECT_NE(overlay.ShownStatsLine().find("shadow maps 0"), std::string::npos) << overlay.ShownStatsLine();
  EXPECT_NE(overlay.ShownStatsLine().find("lights 1"), std::string::npos) << overlay.ShownStatsLine();
}

// A small window and a large, wide one, since the line has to fit the panel in both.
INSTANTIATE_TEST_SUITE_P(Render, OverlaySizes, ::testing::Values(std::pair(640, 360), std::pair(2400, 1080)),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

}  // namespace
}  // namespace RenderTest

namespace RenderTest {
namespace {

class Surfaces : public RenderFixture {};

TEST_F(Surfaces, TransparentPaneTintsWhatIsBehindIt) {
  Begin();
  Settings({1, 1, 1});
  Shape(PrimitiveType::Cube, {0, 0, 2}, Color::Green(), {3, 3, 1});
  // Half-transparent red in front of the green cube. The alpha has an effect only while the
  // material's transparent flag is set, which the second half of the test shows by clearing it.
  MeshRenderer& pane = Shape(PrimitiveType::Quad, {0, 0, 0}, {1, 0, 0, 0.5f}, {2, 2, 1});
  pane.materials[0]->transparent = true;
  AddCamera({0, 0, -3}, {});
  End();
  Pixel mixed = At(Draw(), kWidth / 2, kHeight / 2);
  EXPECT_GT(mixed.r, 100);
  EXPECT_GT(mixed.g, 100) << "the green behind shows through";
  pane.materials[0]->transparent = false;
  Pixel solid = At(Draw(), kWidth / 2, kHeight / 2);
  EXPECT_LT(solid.g, 20);
}

TEST_F(Surfaces, PointLightFadesToNothingAtItsRange) {
  Begin();
  Settings(Color::Black());
  Shape(PrimitiveType::Plane, {0, 0, 0}, Color::White(), {3, 1, 3});
  Light& bulb = AddLight(LightType::Point, {0, 1, 0}, {}, 3);
  bulb.range = 6;
  // Straight above the bulb and looking down, so the samples along x run outwards from the
  // brightest spot.
  Camera& camera = AddCamera({0, 12, 0}, {90, 0, 0});
  End();
  const auto& image = Draw();
  auto luma = [&](float x) {
    Point p = OnScreen(camera, {x, 0, 0}, kWidth, kHeight);
    return At(image, p.x, p.y).Luma();
  };
  EXPECT_GT(luma(0), luma(2));
  EXPECT_GT(luma(2), luma(4));
  // The bulb hangs 1 above the floor, so this point is sqrt(6.5 * 6.5 + 1) = 6.58 away from it,
  // past the range of 6. The sample at x = 4 is 4.12 away and still receives light.
  EXPECT_LT(luma(6.5f), 2) << "past its range";
}

}  // namespace
}  // namespace RenderTest

namespace RenderTest {
namespace {

class Screenshots : public RenderFixture {
 protected:
  void SetUp() override {
    Begin();
    Settings({1, 1, 1});
    Shape(PrimitiveType::Cube, {0, 0, 0}, Color::Red());
    AddCamera({0, 0, -3}, {});
    End();
  }
  // The size of the PNG at `file`, or 0 x 0 when there is none.
  static std::pair<int, int> SizeOf(const std::filesystem::path& file) {
    int w = 0, h = 0, n = 0;
    // Reads the image's header only and returns 0 for a missing or unreadable file, so a failed
    // write shows up as a wrong size.
    return stbi_info(file.string().c_str(), &w, &h, &n) ? std::pair{w, h} : std::pair{0, 0};
  }
  TestKit::TempDir dir;
};

TEST_F(Screenshots, ChosenFrameIsWrittenOnce) {
  auto file = dir.path() / "frame3.png";
  // Counted from the current frame: two steps must leave no file, and the third writes it.
  Engine::ScheduleScreenshot(tw.world(), file, tw.world().Time().frameCount + 3);
  tw.Step(2);
  EXPECT_FALSE(std::filesystem::exists(file));
  tw.Step();
  EXPECT_EQ(SizeOf(file), std::pair(kWidth, kHeight));
}

TEST_F(Screenshots, FrameZeroMeansTheFrameTheGameQuits) {
  auto file = dir.path() / "last.png";
  Engine::ScheduleScreenshot(tw.world(), file, 0);
  tw.Step(3);
  EXPECT_FALSE(std::filesystem::exists(file));
  // The request alone draws nothing; the step after it is the last frame, and that one is written.
  tw.world().RequestQuit();
  tw.Step();
  EXPECT_EQ(SizeOf(file), std::pair(kWidth, kHeight));
}

TEST_F(Screenshots, UnwritablePlaceIsLoggedNotFatal) {
  std::string error;
  // The parent folders do not exist, so the write must return false and name the file in the error
  // instead of stopping the run.
  EXPECT_FALSE(Engine::WritePng(dir.path() / "no" / "such" / "folder.png", Draw(), error));
  EXPECT_NE(error.find("folder.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace RenderTest

namespace RenderTest {
namespace {

class Hud : public RenderFixture {};

TEST_F(Hud, InterfaceIsDrawnOverTheSceneAndCaptured) {
  // The anchors stretch the bar across the whole width at the bottom edge, and the pivot makes it
  // grow upwards from there.
  ASSERT_TRUE(tw.Load(R"({"objects": [
    {"name": "Cube", "components": [{"kind": "MeshFilter", "fields": {"primitive": "Cube"}}, {"kind": "MeshRenderer"}]},
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -3], "components": [{"kind": "Camera"}]},
    {"name": "Canvas", "components": [{"kind": "Canvas"}], "children": [
      {"name": "Bar", "components": [
        {"kind": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                             "sizeDelta": [0, 200]}},
        {"kind": "Image", "fields": {"color": [0, 0, 1, 1]}}]}]}]})"))
      << tw.LastError();
  const auto& image = Draw();
  // Rows count from the top, so kHeight - 5 is row 115 of 120, inside the bar, while the middle
  // row lies above it.
  Pixel bar = At(image, kWidth / 2, kHeight - 5), cube = At(image, kWidth / 2, kHeight / 2);
  EXPECT_GT(bar.b, 200) << "the blue bar lies over the bottom of the view";
  EXPECT_LT(bar.r, 30);
  EXPECT_GT(cube.Luma(), 20) << "the cube is still there above it";
  // Together with the brightness check this tells the cube from the bar, whose strong blue would
  // fail here.
  EXPECT_LT(cube.b, 100);
}

}  // namespace
}  // namespace RenderTest
