/*
 * Follows a texture from a PNG file on disk to the dump of a rep that uses it. The image is read,
 * copied, and given to a material, which reaches the rep through a material application. At each
 * step the creator gives its reference back, so the objects live on only through their holders,
 * and the live count at the end shows that destroying the rep frees them all.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Vek3DFaceGP.h"
#include "VekGraphicMaterial.h"
#include "VekMappingOperator.h"
#include "VekMaterialApplication.h"
#include "VekPixelImage.h"
#include "VekPngFile.h"
#include "VekRepTreeDump.h"
#include "VekSurfacicRep.h"
#include "VekTexturePixelImage.h"

TEST(VekTexturePixelImage, ReadFromAPngAndHeldByItsMaterialAfterItsCreatorIsDone) {
  const long before = VekBaseUnknown::LiveObjectCount();
  // The process id keeps test processes running at the same time out of each other's directory.
  const std::string dir = (std::filesystem::temp_directory_path() / ("texture-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(dir);
  VekPixelImage* pixels = VekPixelImage::Create(4, 2);
  ASSERT_EQ(VekPngFile::Write(pixels, dir + "/icon.png"), S_OK);
  pixels->Release();

  EXPECT_EQ(VekTexturePixelImage::GetImage((dir + "/none.png").c_str(), 0), nullptr);
  EXPECT_EQ(VekTexturePixelImage::GetImage(nullptr, 0), nullptr);
  VekTexturePixelImage* read = VekTexturePixelImage::GetImage((dir + "/icon.png").c_str(), 0);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetName(), dir + "/icon.png");
  VekTexturePixelImage* texture = new VekTexturePixelImage(*read);
  read->Release();
  EXPECT_EQ(texture->GetPixelImage()->GetWidth(), 4);

  VekGraphicMaterial* material = new VekGraphicMaterial(0);
  VekMappingOperator* mapping = new VekMappingOperator();
  material->SetMappingOperator(mapping);
  material->SetTextureImage(texture);
  // Gives back the creator's reference; the material's is the one counted below.
  texture->Destroy();
  mapping->Release();
  // The material's own references keep both.
  ASSERT_EQ(material->GetTextureImage(), texture);
  EXPECT_EQ(texture->GetRefCount(), 1u);
  EXPECT_EQ(material->GetMappingOperator(), mapping);
  material->SetTextureWrapping(0, 1);
  // There is no wrapping 2 and no coefficient 9: setting them is ignored, and reading them answers
  // 0.
  material->SetTextureWrapping(2, 5);
  material->SetCoefficient(3, 0.5f);
  material->SetCoefficient(9, 1.0f);
  EXPECT_EQ(material->GetTextureWrapping(0), 1);
  EXPECT_EQ(material->GetTextureWrapping(2), 0);
  EXPECT_EQ(material->GetCoefficient(3), 0.5f);
  EXPECT_EQ(material->GetCoefficient(9), 0.0f);

  VekSurfacicRep* rep = VekSurfacicRep::CreateRep();
  VekMaterialApplication* application = new VekMaterialApplication();
  application->SetGraphicMaterial(material);
  application->SetInheritance(2);
  rep->SetMaterialApplication(application);
  rep->SetMappingOperator(material->GetMappingOperator());
  application->Release();
  material->Release();
  // The size 4x2 is that of the image written at the start, and the name is printed without its
  // directory.
  EXPECT_EQ(VekDumpRepTree(rep), "VekSurfacicRep show=0 sphere=empty texture=icon.png 4x2\n");
  rep->Destroy();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
  std::filesystem::remove_all(dir);
}
