/*
 * Tests materials: shader parameters stored by name and read back by index, texture images held by
 * reference, and a factory material shared with an application and a helper. The live object count
 * is compared before and after releases to show who still holds what, so objects must be created
 * and released in the order written.
 */
#include <gtest/gtest.h>

#include "VekBaseUnknown.h"
#include "VekGraphicMaterial.h"
#include "VekMaterialApplication.h"
#include "VekPixelImage.h"
#include "VisMaterialFactory.h"
#include "VisMaterialPropertiesHelper.h"

TEST(Material, ShaderParametersAreNamedTypedAndWalkedByIndex) {
  const float colour[4] = {1, 1, 1, 0.3f}, values[6] = {0.5859f, 1, 1, 1, 0.5f, 0};
  auto* m = new VekGraphicMaterial(colour, colour, colour, values);
  EXPECT_FLOAT_EQ(m->GetSpecularColor()[3], 0.3f);
  EXPECT_FLOAT_EQ(m->GetCoefficient(0), 0.5859f);
  EXPECT_EQ(m->GenerateShader(), E_FAIL);  // no file yet
  m->SetShaderFile("Shader");
  EXPECT_EQ(m->GenerateShader(), S_OK);
  EXPECT_EQ(m->IsShaderGenerated(), 1);

  const float red[4] = {1, 0, 0, 1}, angle = 2.0f;
  EXPECT_EQ(m->SetShaderParameter("Color", VekGraphicMaterial::ColorParameter, red), S_OK);
  EXPECT_EQ(m->SetShaderParameter("Angle", VekGraphicMaterial::FloatParameter, &angle), S_OK);
  // A name keeps the type it was first given. This and the next three refused calls add nothing,
  // as the count of 2 below shows.
  EXPECT_EQ(m->SetShaderParameter("Angle", VekGraphicMaterial::ColorParameter, red), E_FAIL);  // another type
  EXPECT_EQ(m->SetShaderParameter("", VekGraphicMaterial::FloatParameter, &angle), E_FAIL);
  EXPECT_EQ(m->SetShaderParameter("X", 7, &angle), E_FAIL);
  EXPECT_EQ(m->SetShaderParameter("X", VekGraphicMaterial::FloatParameter, nullptr), E_FAIL);
  ASSERT_EQ(m->GetShaderParameterCount(), 2);
  // Indexes start at 0 in the order the parameters were first set; outside the range the name is
  // null and the type 0.
  EXPECT_STREQ(m->GetShaderParameterName(1), "Angle");
  EXPECT_EQ(m->GetShaderParameterType(0), VekGraphicMaterial::ColorParameter);
  EXPECT_EQ(m->GetShaderParameterName(2), nullptr);
  EXPECT_EQ(m->GetShaderParameterType(-1), 0);
  const float half = 0.5f;
  EXPECT_EQ(m->SetShaderParameterValues(1, &half), S_OK);
  // The 9s mark slots that the read must leave alone.
  float read[4] = {9, 9, 9, 9};
  EXPECT_EQ(m->GetShaderParameterValues(1, read), S_OK);
  EXPECT_EQ(read[0], 0.5f);
  EXPECT_EQ(read[1], 9.0f);  // a float parameter has one value
  EXPECT_EQ(m->GetShaderParameterValues(2, read), E_FAIL);
  EXPECT_EQ(m->SetShaderParameterValues(2, read), E_FAIL);

  // Textures: the image held, refused under a name of another type or when null.
  VekPixelImage* image = VekPixelImage::Create(1, 1);
  EXPECT_EQ(m->SetShaderTextureParameter("Mask", image, "mask.procedural", 1), S_OK);
  EXPECT_EQ(m->SetShaderTextureParameter("Mask", image, "again", 2), S_OK);  // replaced, still one parameter
  EXPECT_EQ(m->SetShaderTextureParameter("Color", image, "x", 1), E_FAIL);
  EXPECT_EQ(m->SetShaderTextureParameter("Other", nullptr, "x", 1), E_FAIL);
  EXPECT_EQ(m->SetShaderParameter("Mask", VekGraphicMaterial::FloatParameter, &angle), E_FAIL);
  // Color, Angle and Mask: setting Mask twice kept it at index 2 and replaced its texture name and
  // flag.
  ASSERT_EQ(m->GetShaderParameterCount(), 3);
  EXPECT_EQ(m->GetShaderParameterImage(2), image);
  EXPECT_STREQ(m->GetShaderParameterTextureName(2), "again");
  EXPECT_EQ(m->GetShaderParameterTextureFlag(2), 2);
  EXPECT_EQ(m->GetShaderParameterValues(2, read), E_FAIL);
  EXPECT_EQ(m->GetShaderParameterImage(0), nullptr);
  EXPECT_EQ(m->GetShaderParameterTextureName(0), nullptr);
  // Counted while the test and the material both hold the image. The first Release changes
  // nothing; the second destroys the material and the image with it, hence 2 less.
  const long withImage = VekBaseUnknown::LiveObjectCount();
  image->Release();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), withImage);  // the material's reference
  m->Release();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), withImage - 2);
}

TEST(Material, TheFactorysBasicMaterialAppliedAndColoured) {
  const long before = VekBaseUnknown::LiveObjectCount();
  VekGraphicMaterial* m = VisMaterialFactory::CreateBasicGraphicMaterial();
  ASSERT_NE(m, nullptr);
  EXPECT_STREQ(m->GetModelName(), "basic");
  auto* application = new VekMaterialApplication();
  application->SetGraphicMaterial(m);
  application->SetInheritance(1, 0xFFFFFFFEu);
  m->Release();
  // The test's reference is gone, so the application's keeps the material alive for the checks
  // below.
  EXPECT_EQ(application->GetGraphicMaterial(), m);
  EXPECT_EQ(application->GetInheritance(), 1);
  EXPECT_EQ(application->GetInheritanceMask(), 0xFFFFFFFEu);
  VisMaterialPropertiesHelper helper;
  // No material is set yet, so there is nothing to change.
  EXPECT_EQ(helper.SetTransparency(0.5f), E_FAIL);
  helper.SetMaterial(m);
  EXPECT_EQ(helper.SetTransparency(0.25f), S_OK);
  EXPECT_EQ(m->GetTransparency(), 0.25f);
  application->Release();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before + 1);  // the helper still holds the material
}
