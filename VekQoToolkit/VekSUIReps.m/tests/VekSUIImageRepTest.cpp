#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "VekEnv.h"
#include "VekGraphicMaterial.h"
#include "VekMaterialApplication.h"
#include "VekPixelImage.h"
#include "VekPngFile.h"
#include "VekQoTestWatch.h"
#include "VekSUIImageRep.h"
#include "VekSurfacicRep.h"
#include "VekTexturePixelImage.h"

namespace {

VekSurfacicRep* Quad(const Vek3DBagRep& rep) { return dynamic_cast<VekSurfacicRep*>((*rep.GetChildren())[1]); }
VekGraphicMaterial* Material(const Vek3DBagRep& rep) {
  VekMaterialApplication* application = Quad(rep)->GetMaterialApplication();
  return application ? application->GetGraphicMaterial() : nullptr;
}
// The side of the texture's square picture, 0 for no texture.
int TextureSide(const Vek3DBagRep& rep) {
  const VekTexturePixelImage* texture = Material(rep)->GetTextureImage();
  return texture ? texture->GetPixelImage()->GetWidth() : 0;
}

// An installation tree in a temporary directory, with square PNG pictures
// whose sides tell them apart, and "VekInstallPath" on it.
struct ImageRep : testing::Test {
  void SetUp() override {
    root = std::filesystem::temp_directory_path() / ("install-" + std::to_string(::getpid()));
    for (const char* dir : {"icons/large", "textures"}) std::filesystem::create_directories(root / "resources/graphic" / dir);
    Picture("icons/both.png", 1);
    Picture("textures/both.png", 2);
    Picture("icons/large/big.png", 3);
    Picture("textures/wood.png", 4);
    Picture("icons/upper.PNG", 5);
    Picture("icons/photo.jpg", 6);
    Picture("icons/not-a.png.txt", 7);
    Picture("outside.png", 8);
    VekPutEnv(("VekInstallPath=" + root.string()).c_str());
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  void Picture(const std::string& name, int side) {
    VekPixelImage* image = VekPixelImage::Create(side, side);
    ASSERT_EQ(VekPngFile::Write(image, (root / "resources/graphic" / name).string()), S_OK);
    image->Release();
  }
  std::filesystem::path root;
};

}  // namespace

TEST_F(ImageRep, LooksTheNameUpInTheIconFoldersThenTheTextures) {
  struct Case {
    const char* name;
    int side;
  };
  const Case cases[] = {
      {"both.png", 1},         // icons before textures
      {"big.png", 3},          // icons\large
      {"wood.png", 4},         // textures
      {"upper.PNG", 5},        // the extension compared after lowering
      {"photo.jpg", 0},        // a PNG file, but not by its name
      {"not-a.png.txt", 0},    // the last extension counts
      {"missing.png", 0},
      {"", 0},
  };
  const long before = VekBaseUnknown::LiveObjectCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VekSUIImageRep* rep = new VekSUIImageRep(2.0f, 2.0f, VekUnicodeString(c.name));
    EXPECT_EQ(TextureSide(*rep), c.side);
    EXPECT_STREQ(rep->ImagePath().ConvertToChar(), c.name);
    rep->Destroy();
  }
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

TEST_F(ImageRep, NamesThatLeaveTheResourceFoldersAreRefused) {
  // "icons\..\outside.png" would be resources\graphic\outside.png; the absolute
  // names would read any file the process can.
  const std::string absolute = (root / "resources/graphic/icons/both.png").string();
  for (const std::string& name : {std::string("..\\outside.png"), std::string("sub/../both.png"),
                                  std::string("..\\..\\..\\resources\\graphic\\icons\\both.png"), absolute,
                                  std::string("\\both.png"), std::string("C:\\both.png")}) {
    SCOPED_TRACE(name);
    VekSUIImageRep* rep = new VekSUIImageRep(2.0f, 2.0f, VekUnicodeString(name.c_str()));
    EXPECT_EQ(TextureSide(*rep), 0);
    EXPECT_EQ(rep->SetTransparency(0.0f), S_OK);
    EXPECT_EQ(TextureSide(*rep), 0);
    rep->Destroy();
  }
}

TEST_F(ImageRep, WithoutAnInstallPathTheQuadIsUntextured) {
  ::unsetenv("VekInstallPath");
  VekSUIImageRep* rep = new VekSUIImageRep(2.0f, 2.0f, VekUnicodeString("both.png"));
  EXPECT_EQ(TextureSide(*rep), 0);
  EXPECT_EQ(Quad(*rep)->GetPrimitiveCount(), 1);
  rep->Destroy();
}

TEST_F(ImageRep, QuadMaterialAndBounds) {
  VekSUIImageRep* rep = new VekSUIImageRep(10.9f, 4.2f, VekUnicodeString("both.png"));
  EXPECT_STREQ(rep->IsA(), "VekSUIImageRep");
  VekSurfacicRep* quad = Quad(*rep);
  const auto* face = dynamic_cast<const Vek3DFaceGP*>(quad->GetPrimitive(1));
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->GetVertexCount(), 4);
  EXPECT_EQ(face->GetTriangles(), (std::vector<int>{0, 3, 6, 6, 3, 9}));
  EXPECT_EQ(face->GetTextureCoordinates(), (std::vector<float>{0, 0, 1, 0, 0, 1, 1, 1}));
  EXPECT_EQ(face->GetTextureDimension(), 2);
  EXPECT_EQ(face->GetFaceType(), 21);
  // p0 = O - w/2 U - h/2 V on the default plane.
  EXPECT_FLOAT_EQ(face->GetVertices()[0], -5.45f);
  EXPECT_FLOAT_EQ(face->GetVertices()[1], -2.1f);
  // White, alpha 179 with the transparency bit, depth mode 2, unshaded; the
  // rep's transparent mode untouched.
  EXPECT_EQ(quad->GetPrimitiveAttributes(1)->GetFlagWord(), 0xFF0404A0u);
  EXPECT_EQ(quad->GetPrimitiveAttributes(1)->GetColorWord(), 0xFFFFFFB3u);
  EXPECT_EQ(quad->GetTransparentModeCallCount(), 0);
  VekGraphicMaterial* material = Material(*rep);
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(quad->GetMaterialApplication()->GetInheritance(), 2);
  EXPECT_EQ(material->GetMappingFunction(), 0);
  ASSERT_NE(material->GetMappingOperator(), nullptr);
  EXPECT_EQ(quad->GetMappingOperator(), material->GetMappingOperator());
  EXPECT_EQ(material->GetTextureWrapping(0), 1);
  EXPECT_EQ(material->GetTextureWrapping(1), 1);
  EXPECT_EQ(material->GetTextureFunction(), 3);
  EXPECT_EQ(material->GetMaterialPropertiesActivation(), 0);
  // The sizes truncated: sqrt(10² / 4 + 4² / 4).
  for (const Vek3DRep* r : {static_cast<const Vek3DRep*>(rep), static_cast<const Vek3DRep*>(quad)}) {
    EXPECT_FLOAT_EQ(r->GetBoundingElement().GetRadius(), static_cast<float>(std::sqrt(29.0)));
    EXPECT_EQ(r->GetBoundingElement().GetCenter(), VekMathPointf(0, 0, 0));
  }

  EXPECT_EQ(rep->SetTransparency(0.5f), S_OK);
  material = Material(*rep);
  EXPECT_EQ(material->GetTextureFunction(), 1);
  EXPECT_FLOAT_EQ(material->GetCoefficient(3), 0.5f);
  EXPECT_EQ(material->GetMaterialPropertiesActivation(), 1);
  EXPECT_FLOAT_EQ(rep->Transparency(), 0.5f);

  const int builds = VekSurfacicRep::CreatedCount();
  EXPECT_EQ(rep->SetImagePath(VekUnicodeString("both.png")), S_FALSE);
  EXPECT_EQ(VekSurfacicRep::CreatedCount(), builds);
  EXPECT_EQ(rep->SetImagePath(VekUnicodeString("wood.png")), S_OK);
  EXPECT_EQ(TextureSide(*rep), 4);
  EXPECT_EQ(rep->SetDimensions(0.5f, 0.5f), S_OK);
  EXPECT_EQ(rep->GetBoundingElement().GetRadius(), 0.0f);
  rep->Destroy();
}

// The rep hands its texture to the material and gives it up: the material's
// own reference keeps it, through rebuilds, until the material goes.
TEST_F(ImageRep, TheTextureLivesAsLongAsItsMaterial) {
  const long before = VekBaseUnknown::LiveObjectCount();
  VekPixelImage* pixels = VekPixelImage::Create(9, 9);
  VekTexturePixelImage* texture = new VekTexturePixelImage(pixels, "painted");
  pixels->Release();
  Watch alive(texture);
  VekSUIImageRep* rep = new VekSUIImageRep(VekMathPoint(1, 2, 3), VekMathVector(0, 1, 0), VekMathVector(0, 0, 1),
                                           4.0f, 6.0f, texture);
  ASSERT_TRUE(alive.Alive());
  EXPECT_EQ(Material(*rep)->GetTextureImage(), texture);
  EXPECT_EQ(texture->GetRefCount(), 1u);
  EXPECT_EQ(texture->GetName(), "painted");
  EXPECT_EQ(Quad(*rep)->GetBoundingElement().GetCenter(), VekMathPointf(1, 2, 3));
  EXPECT_FLOAT_EQ(rep->GetBoundingElement().GetRadius(), static_cast<float>(std::sqrt(13.0)));
  EXPECT_EQ(rep->ImagePath().GetLengthInChar(), 0);
  // The setters rebuild in the file form: a centred quad looked up by name,
  // and the texture goes with the old material.
  EXPECT_EQ(rep->SetTransparency(0.25f), S_OK);
  EXPECT_FALSE(alive.Alive());
  EXPECT_EQ(TextureSide(*rep), 0);
  EXPECT_EQ(Quad(*rep)->GetBoundingElement().GetCenter(), VekMathPointf(0, 0, 0));
  EXPECT_EQ(rep->SetImagePath(VekUnicodeString("big.png")), S_OK);
  EXPECT_EQ(TextureSide(*rep), 3);
  for (int i = 0; i < 3; ++i) rep->SetDimensions(2.0f + i, 2.0f);
  // Each rebuild's texture belongs to its material alone.
  EXPECT_EQ(Material(*rep)->GetTextureImage()->GetRefCount(), 1u);
  rep->Destroy();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}
