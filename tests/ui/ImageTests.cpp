/*
 * Judges images largely by the area they cover: Area adds up the triangles of a mesh that
 * OnPopulateMesh filled, and the built-in shapes are measured by summing their alpha. The mesh
 * tests build a widget on a canvas through the fixture, set its type, fill or sprite, and populate
 * an empty UIMesh. The asset tests need no world; they write small files to a temporary folder and
 * look at the returned pointer and the error text.
 */
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/scene/Snapshot.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/UiAssets.h"
#include "ui/UiFixture.h"

namespace UiTests {
namespace {

class Images : public UiFixture {};

// The area a mesh covers, in its own units (triangles do not overlap).
float Area(const UIMesh& mesh) {
  float area = 0;
  // Written as i + 2 < size, the test copes with an empty mesh, where size - 2 would wrap around,
  // and passes over an incomplete last triangle.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    Vector2 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
            c = mesh.vertices[mesh.indices[i + 2]].position;
    // Half the cross product of two edges; the absolute value makes the winding irrelevant.
    // Corners (0, 0), (0, 20) and (200, 20) give 4000 / 2 = 2000.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

// `set` is the value written and `kept` the one that must be read back.
struct FillCase {
  float set, kept;
};

// However a fill is written, by code or by a level, it stays within 0..1; the dump and
// the drawn bar show the kept value.
TEST_F(Images, FillAmountIsKeptWithinZeroAndOne) {
  Image* bar = nullptr;
  Build([&] {
    bar = &MakeWidget<Image>("Image_ClickToEscape", MakeCanvas().transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 20}});
    bar->type = ImageType::Filled;
  });
  const FieldInfo* field = bar->Type().FindField("fillAmount");
  ASSERT_NE(field, nullptr);
  // NaN has a row of its own because it compares false with both bounds, so a plain clamp would
  // let it through; it must end as 0.
  for (FillCase c : {FillCase{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {3, 1}, {std::nanf(""), 0}}) {
    bar->SetFillAmount(c.set);
    EXPECT_FLOAT_EQ(bar->FillAmount(), c.kept) << "set " << c.set;
    // Back to a middle value first, or the result of SetFillAmount would still be there and hide a
    // field write that did nothing.
    bar->SetFillAmount(0.5f);
    field->set(static_cast<Component*>(bar), &c.set);
    EXPECT_FLOAT_EQ(bar->FillAmount(), c.kept) << "set through the level field " << c.set;
    UIMesh mesh;
    bar->OnPopulateMesh(mesh);
    // The bar is 200 x 20, so a kept 0.25 must cover 1000 of its 4000 units, and -0.5 must cover
    // none.
    EXPECT_NEAR(Area(mesh), 200 * 20 * c.kept, 1e-2f);
  }
  bar->SetFillAmount(7);
  Engine::Snapshot snapshot;
  auto images = snapshot.Take(tw.world())["images"];
  // The bar is the one image in the scene, so entry 0 below is surely it.
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0]["path"], "Canvas/Image_ClickToEscape");
  EXPECT_EQ(images[0]["fillAmount"], 1.0);
}

struct RadialCase {
  FillMethod method;
  float amount;
  float area;  // of a 100 x 100 image
};

TEST_F(Images, FillMethodsCoverTheirShare) {
  Image* image = nullptr;
  Build([&] { image = &MakeWidget<Image>("Indicator_BlueLight", MakeCanvas().transform(), {}); });
  image->type = ImageType::Filled;
  // A radial fill shares out the angle, not the area. At 0.8 a wedge of 72 degrees is missing,
  // measured from the middle of a side: 1250 up to the corner, then 1250 - 1250 * tan(18°), about
  // 844. That leaves 10000 - 2094 = 7906.
  for (RadialCase c : {RadialCase{FillMethod::Horizontal, 0.3f, 3000}, {FillMethod::Vertical, 0.6f, 6000},
                       {FillMethod::Radial360, 0.125f, 1250}, {FillMethod::Radial360, 0.5f, 5000},
                       {FillMethod::Radial360, 0.8f, 7906.2f}, {FillMethod::Radial360, 1, 10000}}) {
    image->fillMethod = c.method;
    image->SetFillAmount(c.amount);
    UIMesh mesh;
    image->OnPopulateMesh(mesh);
    EXPECT_NEAR(Area(mesh), c.area, 1) << Describe(c.method).NameOf(int(c.method))->c_str() << " " << c.amount;
  }
}

TEST_F(Images, InvisibleGraphicDrawsNothing) {
  EmptyGraphic* area = nullptr;
  Build([&] { area = &MakeWidget<EmptyGraphic>("TouchZone", MakeCanvas().transform(), {}); });
  UIMesh mesh;
  area->OnPopulateMesh(mesh);
  EXPECT_TRUE(mesh.indices.empty());
  // Though it has no triangles, the graphic must still be a target for touches.
  EXPECT_TRUE(area->raycastTarget);
}

TEST(BuiltInSprites, EveryShapeDrawsSomethingAndACircleIsRound) {
  for (const std::string& name : Engine::BuiltInShapeNames()) {
    Sprite sprite;
    ASSERT_TRUE(Engine::DrawShape(name, 64, sprite));
    double covered = 0;
    // Every fourth byte from index 3 is a pixel's alpha. Dividing by 255 lets a half transparent
    // edge pixel count as about half a pixel.
    for (size_t i = 3; i < sprite.pixels.size(); i += 4) covered += sprite.pixels[i] / 255.0;
    EXPECT_GT(covered, 64 * 64 * 0.05) << name;
    EXPECT_LT(covered, 64 * 64 * 0.95) << name;
  }
  Sprite circle;
  Engine::DrawShape("circle", 200, circle);
  double covered = 0;
  for (size_t i = 3; i < circle.pixels.size(); i += 4) covered += circle.pixels[i] / 255.0;
  // A disc of radius 96 covers about 28953 pixels; the tolerance of 40 is some 0.14% of that, for
  // the edge.
  EXPECT_NEAR(covered, Mathf::PI * 96 * 96, 40);
}

// Both `file` and `message` are fragments that the error must contain. The content is a
// std::string because the PNG rows hold zero bytes.
struct BadAsset {
  const char* file;
  std::string content;
  const char* message;
};

// The start of a PNG whose header claims `side` x `side` pixels; no pixels follow.
std::string PngClaiming(uint32_t side) {
  // The length is given because the literal contains zero bytes, at which a plain C string would
  // end.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // Width and then height, highest byte first as PNG wants it: 9000 is 0x2328, so 00 00 23 28.
  for (int i = 0; i < 2; ++i)
    for (int shift = 24; shift >= 0; shift -= 8) png += char((side >> shift) & 0xff);
  return png + std::string("\x08\x06\0\0\0\0\0\0\0", 9);
}

TEST(UiAssets, BadFilesAreRefusedWithTheFileAndTheReason) {
  TestKit::TempDir dir;
  for (BadAsset c : {BadAsset{"a.sprite", R"({"shape": "star"})", "no shape \"star\""},
                     {"b.sprite", R"({"shape": "ring", "size": 0})", "/size: must be between"},
                     {"c.sprite", R"({"shape": "ring", "colour": 1})", "unknown key \"colour\""},
                     {"d.sprite", "{broken", "line 1, column 2: syntax error"},
                     {"g.sprite", R"({"shape": "ring",
  "size": 1e400})", "line 2, column 11: number overflow parsing '1e400'"},
                     {"e.png", "not a picture", "not a readable image"},
                     {"h.png", PngClaiming(9000), "9000 x 9000 pixels, more than 8192 a side"},
                     {"i.png", PngClaiming(65535), "65535 x 65535 pixels, more than 8192 a side"}}) {
    // The temporary stream is closed at the end of this statement, so LoadSprite finds the whole
    // file.
    std::ofstream(dir.path() / c.file) << c.content;
    std::string error;
    EXPECT_EQ(Engine::LoadSprite(dir.path() / c.file, error), nullptr) << c.file;
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  std::ofstream(dir.path() / "f.ttf") << "not a font";
  std::string error;
  EXPECT_EQ(Engine::LoadFont(dir.path() / "f.ttf", error), nullptr);
  EXPECT_NE(error.find("f.ttf: not a TrueType font"), std::string::npos) << error;
  std::ofstream(dir.path() / "ring.sprite") << R"({"shape": "ring", "size": 32})";
  auto ring = Engine::LoadSprite(dir.path() / "ring.sprite", error);
  // `error` was last used for the font, so success is judged by the pointer and not by an empty
  // message.
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->width, 32);
}

}  // namespace
}  // namespace UiTests

namespace UiTests {
namespace {

// A stamina bar drawn from the built-in circle: its ends are half circles of the bar's
// height, whatever its length, and the sprite's middle is stretched between them.
TEST_F(Images, SlicedImageKeepsItsCornersRound) {
  Image* bar = nullptr;
  Build([&] { bar = &MakeWidget<Image>("Slider_Stamina", MakeCanvas().transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {}, {300, 40}}); });
  auto pill = std::make_shared<Sprite>();
  ASSERT_TRUE(Engine::DrawShape("circle", 256, *pill));
  bar->sprite = pill, bar->type = ImageType::Sliced;
  UIMesh mesh;
  bar->OnPopulateMesh(mesh);
  // Three columns by three rows of quads, with four vertices each and none shared.
  ASSERT_EQ(mesh.vertices.size(), 9u * 4);
  const UIVertex* corner = &mesh.vertices[0];  // lower left quad: lower left, upper left, upper right, lower right
  // The corner is 20 units both ways, half the bar's height of 40, and its texture runs to the
  // middle of the circle. So it shows a quarter of the circle, undistorted.
  EXPECT_NEAR(corner[2].position.x - corner[0].position.x, 20, 1e-3f);
  EXPECT_NEAR(corner[2].position.y - corner[0].position.y, 20, 1e-3f);
  EXPECT_NEAR(corner[2].uv.x, 0.5f, 1e-3f);
  // The quads fill the whole rectangle without gaps; the transparent pixels outside the round ends
  // count here, as this is the mesh's area.
  EXPECT_NEAR(Area(mesh), 300 * 40, 1e-2f);
}

}  // namespace
}  // namespace UiTests
