/*
 * Measures laid out text by the bounds of its glyph quads. TextLayout builds meshes directly from
 * one font atlas, without a world, in a rectangle centred on the origin; TextSizes goes through
 * Text widgets on a canvas. Quads do not fit the letters or the line exactly, so positions and
 * ratios are compared with a tolerance.
 */
#include <gtest/gtest.h>

#include "engine/ui/TextMesh.h"
#include "engine/ui/UiAssets.h"
#include "ui/UiFixture.h"

namespace UiTests {
namespace {

using namespace Platform;

struct Box {
  // Starts inside out, so the first vertex sets all four sides; a mesh without vertices leaves it
  // that way.
  float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
};

Box Bounds(const UIMesh& mesh) {
  Box b;
  for (auto& v : mesh.vertices) {
    b.left = std::min(b.left, v.position.x), b.right = std::max(b.right, v.position.x);
    b.bottom = std::min(b.bottom, v.position.y), b.top = std::max(b.top, v.position.y);
  }
  return b;
}

class TextLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    auto font = Engine::LoadFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the atlas
    // without checking it.
    ASSERT_NE(font, nullptr) << error;
    atlas = Engine::FontAtlas::Build(font, 24, error);
    ASSERT_NE(atlas, nullptr) << error;
  }
  UIMesh Lay(const std::string& text, TextAnchor alignment, bool wrap = true, float width = 400) {
    UIMesh mesh;
    // With the default width the rectangle runs from -200 to 200 across and from -100 to 100
    // upwards.
    Engine::BuildTextMesh(*atlas, {text, {-width / 2, -100, width, 200}, 1, alignment, wrap, Color::White()}, mesh);
    return mesh;
  }
  std::shared_ptr<Engine::FontAtlas> atlas;
};

struct AlignCase {
  TextAnchor alignment;
  float column, row;  // 0 left/top, 0.5 centre, 1 right/bottom
};

// The block of text sits where its alignment says, within a few pixels of the edges.
TEST_F(TextLayout, AlignmentPlacesTheBlockInItsRectangle) {
  for (AlignCase c : {AlignCase{TextAnchor::UpperLeft, 0, 0}, {TextAnchor::UpperCenter, 0.5f, 0}, {TextAnchor::UpperRight, 1, 0},
                      {TextAnchor::MiddleLeft, 0, 0.5f}, {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::MiddleRight, 1, 0.5f},
                      {TextAnchor::LowerLeft, 0, 1}, {TextAnchor::LowerCenter, 0.5f, 1}, {TextAnchor::LowerRight, 1, 1}}) {
    Box b = Bounds(Lay("HUD", c.alignment));
    const char* name = Describe(c.alignment).NameOf(int(c.alignment))->c_str();
    float centreX = (b.left + b.right) / 2, centreY = (b.bottom + b.top) / 2;
    // Expected centre of the block, moved inwards by half its size at an edge. A block 50 wide is
    // centred at -175, 0 or 175; one 20 high at 90, 0 or -90.
    float wantX = -200 + c.column * 400 + (0.5f - c.column) * (b.right - b.left);
    float wantY = 100 - c.row * 200 - (0.5f - c.row) * (b.top - b.bottom);
    EXPECT_NEAR(centreX, wantX, 4) << name;
    EXPECT_NEAR(centreY, wantY, 8) << name;
  }
}

TEST_F(TextLayout, LongLinesBreakBetweenWordsOnlyWhenWrapping) {
  const std::string prompt = "You need a key to open this door";
  Box one = Bounds(Lay(prompt, TextAnchor::UpperLeft, false, 150));
  Box wrapped = Bounds(Lay(prompt, TextAnchor::UpperLeft, true, 150));
  EXPECT_GT(one.right - one.left, 150) << "unwrapped, the line runs past the rectangle";
  EXPECT_LE(wrapped.right - wrapped.left, 150);
  // Two lines stand roughly twice as high as one, so a ratio above 2.5 calls for at least a third
  // line.
  float lines = (wrapped.top - wrapped.bottom) / (one.top - one.bottom);
  EXPECT_GT(lines, 2.5f);
  Box broken = Bounds(Lay("CLOSE\n(E)", TextAnchor::UpperLeft));
  // Taller than one line height, so the newline in the text really started a second line.
  EXPECT_GT(broken.top - broken.bottom, atlas->LineHeight());
}

// Every character draws a glyph: letters beyond ASCII in the atlas, '?' for the rest.
TEST_F(TextLayout, CharactersOutsideTheAtlasShowAsQuestionMarks) {
  // Four characters with six indices each. The é takes two bytes in UTF-8, so counting bytes would
  // give five quads.
  EXPECT_EQ(Lay("Café", TextAnchor::UpperLeft).indices.size(), 4u * 6);
  UIMesh unknown = Lay("漢", TextAnchor::UpperLeft), question = Lay("?", TextAnchor::UpperLeft);
  ASSERT_EQ(unknown.vertices.size(), 4u);
  EXPECT_EQ(unknown.vertices[0].uv, question.vertices[0].uv);
  // The byte C3 opens a two-byte sequence that the string cuts short, which must decode to the
  // replacement character U+FFFD.
  EXPECT_EQ(Engine::DecodeUtf8("a\xC3"), (std::u32string{U'a', 0xFFFD}));
}

class TextSizes : public UiFixture {};

// A title far larger than the biggest glyph raster is drawn from scaled glyphs at its size.
TEST_F(TextSizes, GlyphsScaleWithTheFontSize) {
  Text *small = nullptr, *huge = nullptr;
  Build([&] {
    Transform& canvas = MakeCanvas().transform();
    // Both rectangles are far larger than the text needs, so neither title wraps and upsets the
    // ratio.
    small = &MakeWidget<Text>("Small", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {2000, 1000}});
    huge = &MakeWidget<Text>("Huge", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {2000, 1000}});
  });
  small->text = huge->text = "YOU WIN";
  small->fontSize = 100, huge->fontSize = 400;
  tw.Step();
  UIMesh a, b;
  small->OnPopulateMesh(a);
  huge->OnPopulateMesh(b);
  Box sa = Bounds(a), sb = Bounds(b);
  // The same words at 400 and at 100 must differ by a factor of 4 in both directions.
  EXPECT_NEAR((sb.right - sb.left) / (sa.right - sa.left), 4, 0.08f);
  EXPECT_NEAR((sb.top - sb.bottom) / (sa.top - sa.bottom), 4, 0.08f);
  // The ratio alone would hold if both were wrong by the same factor, so this pins the real
  // height: 292, give or take 12.
  EXPECT_NEAR(sb.top - sb.bottom, 400 * 0.73f, 400 * 0.03f) << "capitals stand about 0.73 em";
}

}  // namespace
}  // namespace UiTests
