/*
 * Checks the colour swatch: a domed grid face in a surfacic child, painted by a shader material on
 * the rep itself. The colour and angle reach the shader as parameters, and the setters change
 * those parameters instead of the face's attributes. Optional images add texture parameters after
 * these two. The fixture compares live object counts around each test, so reps and images have to
 * be given up before a test ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Vek3DFaceGP.h"
#include "VekBaseUnknown.h"
#include "VekGraphicMaterial.h"
#include "VekMaterialApplication.h"
#include "VekPixelImage.h"
#include "VekQoColorItemRep.h"
#include "VekSurfacicRep.h"

namespace {
// A test that fails an assertion early skips its Destroy calls, so the count can then fail as a
// consequence.
struct ColorItemRepTest : testing::Test {
  long before = 0;
  void SetUp() override { before = VekBaseUnknown::LiveObjectCount(); }
  void TearDown() override { EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before); }
};

// Gives null unless the rep has exactly one child and it is a surfacic rep.
const VekSurfacicRep* Swatch(const VekQoColorItemRep& rep) {
  return rep.GetChildren()->Size() == 1 ? dynamic_cast<const VekSurfacicRep*>((*rep.GetChildren())[1]) : nullptr;
}
}  // namespace

TEST_F(ColorItemRepTest, ASwatchOfSize10IsADomeOf15CellsASide) {
  auto* rep = new VekQoColorItemRep(nullptr, nullptr, 10.0f, 255, 128, 0);
  EXPECT_STREQ(rep->IsA(), "VekQoColorItemRep");
  const VekSurfacicRep* swatch = Swatch(*rep);
  ASSERT_NE(swatch, nullptr);
  ASSERT_EQ(swatch->GetPrimitiveCount(), 1);
  auto* face = static_cast<const Vek3DFaceGP*>(swatch->GetPrimitive(1));
  // 15 cells a side need 16 * 16 = 256 vertices and 2 * 15 * 15 = 450 triangles.
  EXPECT_EQ(face->GetVertexCount(), 256);
  EXPECT_EQ(face->GetTriangleCount(), 450);
  EXPECT_EQ(face->GetTextureDimension(), 2);
  EXPECT_EQ(face->GetFaceType(), 21);
  EXPECT_EQ(swatch->GetPrimitiveAttributes(1)->GetFlagWord(), 0xFF040420u);
  // The attribute colour is the same whatever colour the constructor got; 255, 128, 0 goes to the
  // shader instead.
  EXPECT_EQ(swatch->GetPrimitiveAttributes(1)->GetColorWord(), 0x00FF00FFu);
  // The default plane: grid in X and Z from (-5, ., -5), rising along X x Z = -Y.
  const std::vector<float>& v = face->GetVertices();
  // Vertices are stored in rows of 16, so grid point (7, 7) has index 119, and its y is float 3 *
  // 119 + 1.
  const int summit = 7 * 16 + 7;
  EXPECT_FLOAT_EQ(v[3 * summit + 1], -6.0f);
  // Neighbouring grid points are 10 / 15 apart, the same as 1 / 1.5, so seven steps from -5 end at
  // about -0.333. With an odd number of cells, no grid point falls on the centre.
  EXPECT_NEAR(v[3 * summit], -5.0 + 7 / 1.5, 1e-5);
  for (int i = 0; i <= 15; ++i) {
    for (int j = 0; j <= 15; ++j) {
      // The dome covers a circle of 7 cells around the summit; the points on and outside its rim
      // stay in the plane.
      if (std::hypot(i - 7, j - 7) >= 7.0) {
        EXPECT_EQ(v[3 * (i * 16 + j) + 1], 0.0f) << i << " " << j;
      }
    }
  }
  EXPECT_EQ(face->GetNormals()[1], -1.0f);
  // (v, v + n + 1, v + 1) of the first cell, as offsets.
  EXPECT_EQ(face->GetTriangles()[1], 3 * 16);
  // Vertex 17 is grid point (1, 1), one cell of 15 along the texture.
  EXPECT_EQ(face->GetTextureCoordinates()[2 * 17 + 1], 1.0f / 15);
  // The bounding radius is twice the size: 20 here, and 1 for the swatch of size 0.5 below.
  EXPECT_EQ(rep->GetBoundingElement(), Vek3DBoundingSphere(0, 0, 0, 20.0f, 0));
  EXPECT_EQ(swatch->GetBoundingElement(), rep->GetBoundingElement());
  rep->Destroy();
}

// A swatch this small still gets its child and its bounds, but no face is added to the child.
TEST_F(ColorItemRepTest, ASwatchOfSizeHalfHasNoFace) {
  auto* rep = new VekQoColorItemRep(nullptr, nullptr, 0.5f, 0, 0, 0);
  ASSERT_NE(Swatch(*rep), nullptr);
  EXPECT_EQ(Swatch(*rep)->GetPrimitiveCount(), 0);
  EXPECT_EQ(rep->GetBoundingElement().GetRadius(), 1.0f);
  rep->Destroy();
}

namespace {
// The values of the shader parameter of that name, or an empty list.
std::vector<float> Parameter(const VekQoColorItemRep& rep, const char* name) {
  // Needs a rep with a material application and a material, as neither pointer is checked here.
  const VekGraphicMaterial* m = rep.GetMaterialApplication()->GetGraphicMaterial();
  for (int i = 0; i < m->GetShaderParameterCount(); ++i) {
    if (std::string(m->GetShaderParameterName(i)) != name) continue;
    float v[4];
    m->GetShaderParameterValues(i, v);
    // Type 1 is a single value and is cut to one; the other parameters read through this helper
    // have four.
    return std::vector<float>(v, v + (m->GetShaderParameterType(i) == 1 ? 1 : 4));
  }
  return {};
}
}  // namespace

TEST_F(ColorItemRepTest, TheSwatchIsPaintedByItsShader) {
  auto* rep = new VekQoColorItemRep(nullptr, nullptr, 10.0f, 255, 128, 0);
  const VekMaterialApplication* application = rep->GetMaterialApplication();
  ASSERT_NE(application, nullptr);
  // The material sits on the rep and not on the swatch, so its inheritance setting matters for the
  // child.
  EXPECT_EQ(application->GetInheritance(), 2);
  const VekGraphicMaterial* m = application->GetGraphicMaterial();
  ASSERT_NE(m, nullptr);
  EXPECT_STREQ(m->GetShaderFile(), "VekQoColorChooserShader");
  EXPECT_EQ(m->GetShaderMode(), 5);
  EXPECT_EQ(m->GetMaterialPropertiesActivation(), 1);
  EXPECT_EQ(m->IsShaderGenerated(), 1);
  EXPECT_FLOAT_EQ(m->GetAmbientColor()[3], 0.3f);
  EXPECT_FLOAT_EQ(m->GetCoefficient(0), 0.5859f);
  // Null images give no texture parameter: only the colour and the angle.
  EXPECT_EQ(m->GetShaderParameterCount(), 2);
  const std::vector<float> colour = Parameter(*rep, "Color");
  ASSERT_EQ(colour.size(), 4u);
  EXPECT_FLOAT_EQ(colour[0], 1.0f);
  // Channels are divided by 255, so 128 gives about 0.502; the 51 set further down gives exactly
  // 0.2.
  EXPECT_NEAR(colour[1], 0.502, 1e-3);
  EXPECT_FLOAT_EQ(colour[2], 0.0f);
  EXPECT_FLOAT_EQ(colour[3], 1.0f);
  EXPECT_EQ(Parameter(*rep, "Angle"), std::vector<float>{0.0f});

  rep->SetColor(0, 51, 255);
  EXPECT_EQ(Parameter(*rep, "Color"), (std::vector<float>{0.0f, 0.2f, 1.0f, 1.0f}));
  rep->SetAngle(1.5f);
  EXPECT_EQ(Parameter(*rep, "Angle"), std::vector<float>{1.5f});
  // Without a material, nothing happens.
  rep->SetMaterialApplication(nullptr);
  // There is no result to compare: the calls pass if they return without touching the material
  // that is gone.
  rep->SetColor(1, 2, 3);
  rep->SetAngle(2.0f);
  rep->Destroy();
}

TEST_F(ColorItemRepTest, TheImagesBecomeTextureParametersOnlyWhenGiven) {
  VekPixelImage* mask = VekPixelImage::Create(2, 2);
  VekPixelImage* border = VekPixelImage::Create(2, 2);
  auto* both = new VekQoColorItemRep(mask, border, 10.0f, 1, 2, 3);
  const VekGraphicMaterial* m = both->GetMaterialApplication()->GetGraphicMaterial();
  // Color and Angle take indices 0 and 1, so the mask comes at 2 and the border at 3.
  ASSERT_EQ(m->GetShaderParameterCount(), 4);
  EXPECT_STREQ(m->GetShaderParameterName(2), "ColorMask");
  EXPECT_EQ(m->GetShaderParameterType(2), VekGraphicMaterial::TextureParameter);
  EXPECT_EQ(m->GetShaderParameterImage(2), mask);
  EXPECT_STREQ(m->GetShaderParameterTextureName(2), "colorMask.procedural");
  EXPECT_EQ(m->GetShaderParameterTextureFlag(2), 1);
  EXPECT_STREQ(m->GetShaderParameterName(3), "Border");
  EXPECT_EQ(m->GetShaderParameterImage(3), border);
  EXPECT_STREQ(m->GetShaderParameterTextureName(3), "border.procedural");
  // The material holds the images: the caller may let go of its own.
  mask->Release();
  auto* maskOnly = new VekQoColorItemRep(nullptr, border, 10.0f, 1, 2, 3);
  const VekGraphicMaterial* n = maskOnly->GetMaterialApplication()->GetGraphicMaterial();
  // Only the border is given this time, so it moves up to index 2; a missing image leaves no gap.
  ASSERT_EQ(n->GetShaderParameterCount(), 3);
  EXPECT_STREQ(n->GetShaderParameterName(2), "Border");
  // Both reps use the border, so the test lets go of its own reference only after the second one
  // is built.
  border->Release();
  both->Destroy();
  maskOnly->Destroy();
}
