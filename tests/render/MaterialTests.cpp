// A lamp's body glows through its own material copy: the "_EMISSION" keyword and the
// "_EmissionColor" colour, written the way the game's flicker and blink effects do.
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
