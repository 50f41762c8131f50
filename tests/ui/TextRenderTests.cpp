#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/content/AssetStore.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiAssets.h"
#include "ui/GlContext.h"
#include "testkit/Golden.h"
#include "ui/UiFixture.h"

namespace UiTests {
namespace {

using namespace Platform;

constexpr int kWidth = 320, kHeight = 96;
const std::filesystem::path kReference = std::filesystem::path(GRAVEMOOR_FIXTURES) / "text_reference.txt";

const char* const kPrompt = "Press E to Unlock\n%42 · 07/21";

// Draws a prompt ("Press E to Unlock" and a second centred line) over a dark background, the
// way a HUD prompt shows on a phone screen at a scale of 1.25; the pixels top row first.
std::vector<uint8_t> RenderPrompt(GlContext::Api api, std::string& error, const std::string& text = kPrompt) {
  GlContext gl(kWidth, kHeight, api);
  if (!gl.Ok()) return error = gl.Error(), std::vector<uint8_t>{};
  auto font = Engine::LoadFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error);
  if (!font) return {};
  const float scale = 1.25f;
  auto atlas = Engine::FontAtlas::Build(font, 20 * scale, error);
  if (!atlas) return {};
  UIMesh mesh;
  Engine::BuildTextMesh(*atlas, {text, {0, 0, kWidth / scale, kHeight / scale}, scale,
                                 TextAnchor::MiddleCenter, true, Color{1, 0.9f, 0.8f, 1}},
                        mesh);
  std::vector<Engine::ScreenVertex> vertices;
  for (auto& v : mesh.vertices)
    vertices.push_back({v.position.x * scale, v.position.y * scale, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b, v.color.a});
  gl.Clear(0.05f, 0.05f, 0.08f, 1);
  Engine::CanvasRenderer renderer;
  renderer.Begin(kWidth, kHeight);
  renderer.Add(vertices, mesh.indices, {atlas, atlas->Width(), atlas->Height(), atlas->Alpha().data(), true});
  renderer.End();
  std::vector<uint8_t> pixels = gl.ReadPixels(), topFirst(pixels.size());
  // GL reads the bottom row first.
  size_t row = size_t(kWidth) * 4;
  for (int y = 0; y < kHeight && !pixels.empty(); ++y)
    std::copy_n(pixels.data() + size_t(kHeight - 1 - y) * row, row, topFirst.data() + size_t(y) * row);
  return topFirst;
}

class TextRendering : public ::testing::TestWithParam<GlContext::Api> {};

// The reference was rendered once, checked by eye and kept (see testkit/Golden.h to write
// a new one after a deliberate change of the text drawing). Desktop GL and GLES draw the
// same picture.
TEST_P(TextRendering, PromptMatchesTheReferenceImage) {
  std::string error;
  std::vector<uint8_t> pixels = RenderPrompt(GetParam(), error);
  ASSERT_FALSE(pixels.empty()) << error;
  TestKit::ExpectMatchesGolden(kReference, kWidth, kHeight, pixels);
  int lit = 0;
  for (size_t i = 0; i < pixels.size(); i += 4) lit += pixels[i] > 128;
  EXPECT_GT(lit, 400) << "the text is drawn";
}

INSTANTIATE_TEST_SUITE_P(Apis, TextRendering, ::testing::Values(GlContext::Api::Desktop, GlContext::Api::Phone),
                         [](const auto& info) { return info.param == GlContext::Api::Desktop ? "Desktop" : "Phone"; });

// Text drawn wrong no longer matches the reference: a letter changed, a line lost, every
// glyph one letter off (a wrong glyph lookup), nothing drawn.
struct TextFault {
  const char* name;
  const char* text;
};

class TextFaults : public ::testing::TestWithParam<TextFault> {};

TEST_P(TextFaults, AreCaughtByTheReference) {
  std::string error;
  std::vector<uint8_t> pixels = RenderPrompt(GlContext::Api::Desktop, error, GetParam().text);
  ASSERT_FALSE(pixels.empty()) << error;
  EXPECT_FALSE(TestKit::CompareWithGolden(kReference, kWidth, kHeight, pixels).matches) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Text, TextFaults,
                         ::testing::Values(TextFault{"LetterChanged", "Press E to Unlack\n%42 · 07/21"},
                                           TextFault{"LineLost", "Press E to Unlock"},
                                           TextFault{"GlyphsOneOff", "Qsftt F up Vompdl\n&53 · 18/32"},
                                           TextFault{"NothingDrawn", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace UiTests

namespace UiTests {
namespace {

class HudDrawing : public UiFixture {};

Color PixelAt(const std::vector<uint8_t>& pixels, int width, int x, int y) {
  const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void ExpectColour(Color got, Color want, const char* where) {
  EXPECT_NEAR(got.r, want.r, 0.02f) << where;
  EXPECT_NEAR(got.g, want.g, 0.02f) << where;
  EXPECT_NEAR(got.b, want.b, 0.02f) << where;
}

// The frame loop draws the canvas over what the renderer left: a later sibling over an
// earlier one, a hidden panel not at all, a half-filled bar only on its left half.
TEST_F(HudDrawing, CanvasIsDrawnInHierarchyOrder) {
  GlContext gl(320, 180);
  ASSERT_TRUE(gl.Ok()) << gl.Error();
  tw.input().SetScreenSize(320, 180);
  std::string error;
  auto circle = tw.world().Assets().Load<Sprite>("ui/sprites/circle.sprite", error);
  ASSERT_NE(circle, nullptr) << error;
  Build([&] {
    Transform& canvas = MakeCanvas({640, 360}, 1).transform();
    auto& dot = MakeWidget<Image>("Dot", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}});
    dot.sprite = circle, dot.color = Color::Red();
    auto& cover = MakeWidget<Image>("Cover", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {50, 0}, {100, 100}});
    cover.color = Color::Green();
    auto& bar = MakeWidget<Image>("Slider_Stamina", canvas, {{0, 0}, {0, 0}, {0, 0}, {20, 20}, {200, 20}});
    bar.color = Color::Blue(), bar.type = ImageType::Filled, bar.SetFillAmount(0.5f);
    auto& hidden = MakeWidget<Image>("Panel_Pause", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    hidden.gameObject().SetActive(false);
  });
  gl.Clear(0, 0, 0, 1);
  tw.Step();
  auto pixels = gl.ReadPixels();
  ExpectColour(PixelAt(pixels, 320, 140, 90), Color::Red(), "the circle, left of centre");
  ExpectColour(PixelAt(pixels, 320, 195, 90), Color::Green(), "the later sibling, over the circle");
  ExpectColour(PixelAt(pixels, 320, 113, 40), Color::Black(), "outside the circle's round edge");
  ExpectColour(PixelAt(pixels, 320, 30, 15), Color::Blue(), "the filled half of the bar");
  ExpectColour(PixelAt(pixels, 320, 90, 15), Color::Black(), "the empty half of the bar");
}

}  // namespace
}  // namespace UiTests
