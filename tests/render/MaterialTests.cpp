// A lamp's body glows through its own material copy: the "_EMISSION" keyword and the
// "_EmissionColor" colour, written the way the game's flicker and blink effects do.
#include <algorithm>

#include "RenderFixture.h"

namespace RenderTest {
namespace {

// No light and a black ambient leave emission as the only thing that can brighten the sphere, so
// one pixel at its centre tells whether it glows. The camera stands three units in front and looks
// along +z, which puts the sphere in the middle of the picture.
class Emission : public RenderFixture {
 protected:
  void SetUp() override {
    Begin();
    Settings(Color::Black());
    lamp = &Shape(PrimitiveType::Sphere, {0, 0, 0}, {0.2f, 0.2f, 0.2f}, {1.5f, 1.5f, 1.5f});
    // Taken before any test calls GetMaterial(), so it still points at the original once the lamp
    // has its own copy.
    shared = lamp->materials.front();
    camera = &AddCamera({0, 0, -3}, {});
    End();
  }
  int Centre() { return At(Draw(), kWidth / 2, kHeight / 2).Luma(); }

  MeshRenderer* lamp = nullptr;
  AssetRef<Material> shared;
  Camera* camera = nullptr;
};

TEST_F(Emission, KeywordSwitchesTheGlowOnAndOff) {
  EXPECT_LT(Centre(), 3) << "unlit and not glowing";
  Material* own = lamp->GetMaterial();
  own->EnableKeyword("_EMISSION");
  own->SetColor("_EmissionColor", {1, 0.5f, 0.1f, 1});
  // The reference comes from LastCapture(), so the pixel and the comparison are taken before
  // Centre() draws another frame.
  const auto& glowing = Draw();
  Pixel p = At(glowing, kWidth / 2, kHeight / 2);
  EXPECT_GT(p.r, 150);
  // The colour has ten times as much red as blue; the gap shows that the hue survives, not just
  // the brightness.
  EXPECT_GT(p.r, p.b + 80);
  ExpectMatchesReference(glowing, "emission_on");
  own->DisableKeyword("_EMISSION");
  EXPECT_LT(Centre(), 3);
}

TEST_F(Emission, ColourWrittenWhileKeywordIsOffStaysDark) {
  lamp->GetMaterial()->SetColor("_EmissionColor", Color::White());
  EXPECT_LT(Centre(), 3);
  EXPECT_EQ(lamp->GetMaterial()->GetColor("_EmissionColor"), Color::White());
}

TEST_F(Emission, OwnCopyLeavesTheSharedMaterialAlone) {
  Material* own = lamp->GetMaterial();
  own->EnableKeyword("_EMISSION");
  own->SetColor("_EmissionColor", Color::White());
  EXPECT_NE(own, shared.get());
  EXPECT_FALSE(shared->IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(shared->GetColor("_EmissionColor"), Color::Black());
  EXPECT_EQ(lamp->GetMaterial(), own) << "the copy is made once";
}

TEST_F(Emission, MaterialListAssignedBackIsDrawn) {
  lamp->GetMaterial()->EnableKeyword("_EMISSION");
  // White comes twice, so the last pass proves the lamp can light up again after going dark.
  for (Color c : {Color::White(), Color::Black(), Color::White()}) {
    auto list = lamp->GetMaterials();
    list[0]->SetColor("_EmissionColor", c);
    lamp->SetMaterials(list);
    if (c == Color::White()) EXPECT_GT(Centre(), 200);
    else EXPECT_LT(Centre(), 3);
  }
}

// A box of 40 cm turned 30 degrees, glowing green in the dark: a plain glow covers every face
// alike; the rim glow lights its edges and leaves the middle of each face dim.
class RimGlow : public RenderFixture {
 protected:
  void SetUp() override {
    Begin();
    Settings(Color::Black());
    box = &Shape(PrimitiveType::Cube, {0, 0, 0}, {0.2f, 0.2f, 0.2f}, {0.4f, 0.4f, 0.25f});
    box->gameObject().transform().SetEulerAngles({0, 30, 0});
    camera = &AddCamera({0, 0, -1}, {});
    End();
    Material* own = box->GetMaterial();
    own->EnableKeyword("_EMISSION");
    own->SetColor("_EmissionColor", {0.1f, 0.6f, 0.1f, 1});
  }
  // The green of the picture at a point of the box's front face, from its middle (0) to its
  // left edge (1), half way up.
  int GreenOnFront(const Engine::Image& image, float towardEdge) {
    Vector3 middle = box->gameObject().transform().TransformPoint({0, 0, -0.5f});
    Vector3 edge = box->gameObject().transform().TransformPoint({-0.5f, 0, -0.5f});
    Point p = OnScreen(*camera, middle + (edge - middle) * towardEdge, kWidth, kHeight);
    return At(image, p.x, p.y).g;
  }

  MeshRenderer* box = nullptr;
  Camera* camera = nullptr;
};

TEST_F(RimGlow, APlainGlowCoversTheFaceAlike) {
  const auto& image = Draw();
  EXPECT_GT(GreenOnFront(image, 0), 100);
  EXPECT_NEAR(GreenOnFront(image, 0), GreenOnFront(image, 0.9f), 12);
}

TEST_F(RimGlow, TheRimGlowsAtTheEdgesAndLeavesTheFaceDim) {
  box->GetMaterial()->EnableKeyword("_EMISSION_RIM");
  const auto& image = Draw();
  int middle = GreenOnFront(image, 0), edge = 0;
  for (float f = 0.9f; f < 1; f += 0.01f) edge = std::max(edge, GreenOnFront(image, f));
  EXPECT_LT(middle, 70) << "the middle of a face turned 30 degrees keeps only a trace";
  EXPECT_GT(edge, 150);
  EXPECT_GT(edge, 2 * middle);
}

// A card whose picture is opaque red on one half and clear blue on the other, before a
// green wall: a cut-out shows the wall through the clear half; an opaque card shows blue.
class Cutout : public RenderFixture {
 protected:
  void SetUp() override {
    Begin();
    Settings(Color::White());
    Shape(PrimitiveType::Quad, {0, 0, 1}, Color::Green(), {4, 4, 1});
    card = &Shape(PrimitiveType::Quad, {0, 0, 0}, Color::White(), {2, 2, 1});
    auto picture = std::make_shared<Texture>();
    picture->width = 2, picture->height = 1;
    picture->pixels = {255, 0, 0, 255, 0, 0, 255, 0};
    card->materials.front()->mainTexture = picture;
    camera = &AddCamera({0, 0, -3}, {});
    End();
  }
  // The halves of the card as drawn, in the picture's order.
  std::pair<Pixel, Pixel> Halves(float cutoff) {
    card->materials.front()->alphaCutoff = cutoff;
    const auto& image = Draw();
    Point a = OnScreen(*camera, {-0.5f, 0, 0}, kWidth, kHeight), b = OnScreen(*camera, {0.5f, 0, 0}, kWidth, kHeight);
    Pixel first = At(image, a.x, a.y), second = At(image, b.x, b.y);
    return first.r > second.r ? std::pair(first, second) : std::pair(second, first);
  }
  MeshRenderer* card = nullptr;
  Camera* camera = nullptr;
};

TEST_F(Cutout, TheClearHalfOfACutOutShowsWhatIsBehind) {
  auto [red, clear] = Halves(0.5f);
  EXPECT_GT(red.r, 150);
  EXPECT_LT(red.g, 60);
  EXPECT_GT(clear.g, 150) << "the wall behind";
  EXPECT_LT(clear.b, 60);

  auto [opaqueRed, blue] = Halves(0);
  EXPECT_GT(opaqueRed.r, 150);
  EXPECT_GT(blue.b, 150) << "without a cutoff the card is drawn whole";
  EXPECT_LT(blue.g, 60);
}

TEST(Materials, NamedColoursAreKeptAndBaseColourIsUnderscoreColor) {
  Material m;
  m.SetColor("_Color", Color::Red());
  m.SetColor("_RimColor", Color::Green());
  EXPECT_EQ(m.color, Color::Red());
  EXPECT_EQ(m.GetColor("_RimColor"), Color::Green());
  EXPECT_EQ(m.GetColor("_Missing"), Color::Black());
}

}  // namespace
}  // namespace RenderTest
