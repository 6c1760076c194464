/*
 * Shows an image as a flat textured rectangle held as a child of this bag. The file-name
 * constructor and the setters go through CreateFromFile, which looks the image up again and lays
 * the quad in the axes of a default plane; the other constructor passes its own point, directions
 * and texture. Both routes end in Create, which replaces the old child with a new face, material
 * and bounding sphere built from the stored size and transparency.
 */
#include "VekSUIImageRep.h"

#include <cctype>
#include <cmath>
#include <new>
#include <string>

#include "VekEnv.h"
#include "VekFindPath.h"
#include "VekGraphicMaterial.h"
#include "VekMappingOperator.h"
#include "VekMaterialApplication.h"
#include "VekMathPlane.h"
#include "VekQoClassMacros.h"
#include "VekRepWeakRef.h"
#include "VekSUIRepPattern.h"
#include "VekSurfacicRep.h"
#include "VekTexturePixelImage.h"

using namespace VekSUIRepPattern;

VekQoImplementClass(VekSUIImageRep, 1, Vek3DFinalBagRep, "VekNull")

namespace {

// Tried in this order, so an icon hides a texture of the same name. Each entry ends in a separator
// because the file name is appended as it stands.
const char* const kResourceFolders[] = {"resources\\graphic\\icons\\", "resources\\graphic\\icons\\large\\",
                                        "resources\\graphic\\textures\\"};

// A name that would leave the resource folders: absolute ("/x", "\x", "C:x")
// or with a ".." part.
bool LeavesTheFolders(const std::string& name) {
  if (name.empty()) return false;
  if (name[0] == '/' || name[0] == '\\') return true;
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) return true;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = name.find_first_of("/\\", start);
    // Whole parts are compared: "a..b" passes, "icons/../x" stops at its second part. After a
    // trailing separator start equals size(), which compare accepts as an empty part.
    if (name.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0) return true;
    if (end == std::string::npos) return false;
    start = end + 1;
  }
}

// The text behind the last "." of the name, lowered, is "png".
bool HasPngExtension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  std::string extension = name.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == "png";
}

// Centres a w by h rectangle on o, provided u and v have length 1; n has length 1 only if they are
// also perpendicular. With o at zero, u = X, v = Y, w = 4 and h = 2 the corners are (-2,-1),
// (2,-1), (-2,1), (2,1).
Vek3DFaceGP* MakeQuad(const VekMathPoint& o, const VekMathVector& u, const VekMathVector& v, float w, float h) {
  const VekMathVector hu = u * (w / 2.0), hv = v * (h / 2.0);
  const VekMathPoint corners[4] = {o - hu - hv, o + hu - hv, o - hu + hv, o + hu + hv};
  const VekMathVector n = u.Cross(v);
  float vertices[12], normals[12];
  for (int i = 0; i < 4; ++i) {
    vertices[3 * i] = static_cast<float>(corners[i].GetX());
    vertices[3 * i + 1] = static_cast<float>(corners[i].GetY());
    vertices[3 * i + 2] = static_cast<float>(corners[i].GetZ());
    normals[3 * i] = static_cast<float>(n.GetX());
    normals[3 * i + 1] = static_cast<float>(n.GetY());
    normals[3 * i + 2] = static_cast<float>(n.GetZ());
  }
  // Offsets into the float array, three per corner: the triangles are corners 0, 1, 2 and 2, 1, 3,
  // both counter-clockwise about n. The texture pairs follow the same corner order, so the first
  // texture axis runs along u and the second along v.
  const int triangles[6] = {0, 3, 6, 6, 3, 9};
  const float texture[8] = {0, 0, 1, 0, 0, 1, 1, 1};
  return new (std::nothrow) Vek3DFaceGP(vertices, 12, normals, 12, triangles, 2, nullptr, 0, nullptr, nullptr, 0,
                                        nullptr, texture, 2, 21);
}

}  // namespace

VekSUIImageRep::VekSUIImageRep(const VekMathPoint& point, const VekMathVector& firstDirection,
                               const VekMathVector& secondDirection, float width, float height,
                               VekTexturePixelImage* texture)
    : _width(width), _height(height) {
  Create(point, firstDirection, secondDirection, texture);
}

VekSUIImageRep::VekSUIImageRep(float width, float height, const VekUnicodeString& imageName)
    : _width(width), _height(height), _imageName(imageName) {
  CreateFromFile();
}

VekSUIImageRep::~VekSUIImageRep() { DropChild(_imageRep); }

HRESULT VekSUIImageRep::SetDimensions(const float& width, const float& height) {
  _width = width;
  _height = height;
  return CreateFromFile();
}

HRESULT VekSUIImageRep::SetImagePath(const VekUnicodeString& imageName) {
  // An unchanged name skips the rebuild; SetDimensions and SetTransparency rebuild even for equal
  // values.
  if (imageName == _imageName) return S_FALSE;
  _imageName = imageName;
  return CreateFromFile();
}

HRESULT VekSUIImageRep::SetTransparency(float transparency) {
  _transparency = transparency;
  return CreateFromFile();
}

VekTexturePixelImage* VekSUIImageRep::FindTexture(const VekUnicodeString& imageName) {
  const char* directories = VekGetEnv("VekInstallPath");
  const std::string name = imageName.ConvertToChar();
  // The name is appended to the folders: one that climbs out of them, or is
  // absolute, would read any file the process can.
  if (!directories || LeavesTheFolders(name)) return nullptr;
  const char* found = nullptr;
  for (const char* folder : kResourceFolders)
    if ((found = VekFindPath((std::string(folder) + name).c_str(), directories))) break;
  if (!found || !HasPngExtension(name)) return nullptr;
  VekTexturePixelImage* read = VekTexturePixelImage::GetImage(found, 0);
  if (!read) return nullptr;
  // The caller gets a copy of its own, since Create ends by destroying the texture it was given.
  VekTexturePixelImage* texture = new (std::nothrow) VekTexturePixelImage(*read);
  read->Release();
  return texture;
}

HRESULT VekSUIImageRep::CreateFromFile() {
  const VekMathPlane plane;
  // A null from FindTexture is not an error: Create then builds the quad without an image.
  return Create(plane.GetOrigin(), plane.GetFirstDirection(), plane.GetSecondDirection(), FindTexture(_imageName));
}

// Takes over the texture and destroys it on both ways out, so the caller must not use it
// afterwards. The old child goes first, so a failed CreateRep leaves no image in place.
HRESULT VekSUIImageRep::Create(const VekMathPoint& origin, const VekMathVector& u, const VekMathVector& v,
                               VekTexturePixelImage* texture) {
  DropChild(_imageRep);
  VekSurfacicRep* child = VekSurfacicRep::CreateRep();
  if (!child) {
    if (texture) texture->Destroy();
    return E_FAIL;
  }
  // White, translucent (alpha 179), unshaded, depth mode 2.
  AddFace(*child, MakeQuad(origin, u, v, _width, _height), MakeAttributeSet(255, 255, 255, 179, TransparencyBit | DepthMode(2)));

  VekGraphicMaterial* material = new (std::nothrow) VekGraphicMaterial(0);
  VekMappingOperator* mapping = new (std::nothrow) VekMappingOperator();
  // The operator goes on both child and material, or on neither if one allocation failed. The
  // Release calls below give up this function's own references.
  if (material && mapping) {
    child->SetMappingOperator(mapping);
    material->SetMappingOperator(mapping);
  }
  if (mapping) mapping->Release();
  if (material) {
    // The material holds its own reference: the texture lives on after its
    // creator gives it up.
    if (texture) material->SetTextureImage(texture);
    material->SetTextureWrapping(0, 1);
    material->SetTextureWrapping(1, 1);
    // Exactly 0 selects texture function 3 alone; other values go in as coefficient 3, with
    // function 1 and the material properties switched on.
    if (_transparency == 0.0f) {
      material->SetTextureFunction(3);
    } else {
      material->SetCoefficient(3, _transparency);
      material->SetTextureFunction(1);
      material->SetMaterialPropertiesActivation(1);
    }
    SetMaterial(*child, material, 2);
    material->Release();
  }
  if (texture) texture->Destroy();

  // The sizes truncated to whole numbers, as the radius has always been.
  const double w = std::trunc(_width), h = std::trunc(_height);
  // The radius is half the diagonal: a 6.7 by 8.2 quad counts as 6 by 8 and gets sqrt(9 + 16) = 5.
  const Vek3DBoundingSphere bounds = BoundingSphere(origin, std::sqrt(w * w / 4.0 + h * h / 4.0));
  child->SetBoundingElement(bounds);
  SetBoundingElement(bounds);
  return AttachChild(*this, child, _imageRep);
}
