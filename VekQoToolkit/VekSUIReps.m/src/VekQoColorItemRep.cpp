/*
 * Draws a square colour swatch, domed in the middle and painted by a shader from a colour, an
 * angle and up to two images. The constructor stores size and colour and then runs Create, which
 * reads them to build the grid face, the material and the bounds. Later changes do not rebuild
 * anything: SetColor and SetAngle reach the live material through its application and overwrite a
 * shader parameter that Create has already made.
 */
#include "VekQoColorItemRep.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "Vek3DFaceGP.h"
#include "VekGraphicMaterial.h"
#include "VekMaterialApplication.h"
#include "VekQoClassMacros.h"
#include "VekSUIRepPattern.h"
#include "VekSurfacicRep.h"

using namespace VekSUIRepPattern;

VekQoImplementClass(VekQoColorItemRep, 1, Vek3DFinalBagRep, "VekNull")

VekQoColorItemRep::VekQoColorItemRep(VekPixelImage* colorMask, VekPixelImage* border, float size, int r, int g,
                                     int b)
    : _size(size), _red(r), _green(g), _blue(b) {
  Create(colorMask, border);
}

namespace {
// Create makes the parameters under these names and the setters find them again by comparing the
// same strings, so both sides must use the constants.
const char* const kColor = "Color";
const char* const kAngle = "Angle";
}  // namespace

VekGraphicMaterial* VekQoColorItemRep::Material() const {
  // Null as long as no material has been applied to this rep, for example when its allocation
  // failed in Create.
  VekMaterialApplication* application = GetMaterialApplication();
  return application ? application->GetGraphicMaterial() : nullptr;
}

void VekQoColorItemRep::SetParameter(const char* name, int type, const float* values) {
  VekGraphicMaterial* material = Material();
  if (!material) return;
  // Both type and name must match. A parameter that is not in the list is not added, so the call
  // then changes nothing; Create therefore has to set each one first.
  for (int i = 0; i < material->GetShaderParameterCount(); ++i) {
    if (material->GetShaderParameterType(i) == type && std::strcmp(material->GetShaderParameterName(i), name) == 0) {
      material->SetShaderParameterValues(i, values);
      return;
    }
  }
}

void VekQoColorItemRep::SetColor(const int& r, const int& g, const int& b) {
  _red = r;
  _green = g;
  _blue = b;
  // Maps 0..255 to 0..1, so 51 becomes 0.2; the alpha is fixed at 1.
  const float colour[4] = {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
  SetParameter(kColor, VekGraphicMaterial::ColorParameter, colour);
}

void VekQoColorItemRep::SetAngle(const float& angle) {
  SetParameter(kAngle, VekGraphicMaterial::FloatParameter, &angle);
}

Vek3DFaceGP* VekQoColorItemRep::CreateFace(const VekMathPlane& plane, float side, float height, float density) {
  // Number of cells along a side, cut down to a whole number: side 40 at density 1.5 gives 60
  // cells and 61 x 61 vertices. Less than one cell gives no face, which also keeps the divisions
  // by n below valid.
  const int n = static_cast<int>(side * density);
  if (n <= 0) return nullptr;
  const VekMathPoint& o = plane.GetOrigin();
  const VekMathVector u = plane.GetFirstDirection();
  const VekMathVector normal = plane.GetNormal();
  // The grid is spanned by u and the plane's normal, so the dome rises along w, the direction
  // across both.
  const VekMathVector w = u.Cross(normal);
  const double step = 1.0 / density;
  const VekMathPoint corner = o - (u + normal) * (side / 2.0);
  const int half = n / 2;
  const int count = (n + 1) * (n + 1);
  std::vector<float> vertices, normals, texture;
  vertices.reserve(count * 3);
  normals.reserve(count * 3);
  texture.reserve(count * 2);
  for (int i = 0; i <= n; ++i) {
    for (int j = 0; j <= n; ++j) {
      double h = 0.0;
      // A single cell gives half = 0, which would divide by zero below; the face then stays flat.
      if (half > 0) {
        const double d = std::hypot(i - half, j - half);
        // f falls from 1 at the middle to 0 at half cells away, and the corners beyond stay flat.
        // The curve f * (2 - f) levels out at the top: halfway down, f = 0.5 gives 0.75, so a
        // height of 6 gives 4.5.
        const double f = d <= half ? (half - d) / half : 0.0;
        h = height * f * (2.0 - f);
      }
      const VekMathPoint p = corner + u * (i * step) + normal * (j * step) + w * h;
      vertices.insert(vertices.end(), {static_cast<float>(p.GetX()), static_cast<float>(p.GetY()),
                                       static_cast<float>(p.GetZ())});
      normals.insert(normals.end(), {static_cast<float>(w.GetX()), static_cast<float>(w.GetY()),
                                     static_cast<float>(w.GetZ())});
      texture.insert(texture.end(), {static_cast<float>(i) / n, static_cast<float>(j) / n});
    }
  }
  std::vector<int> triangles;
  triangles.reserve(6 * n * n);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      // A row holds n + 1 vertices, so with n = 60 the cell i = 1, j = 2 starts at vertex 63.
      const int v = i * (n + 1) + j;
      // Offsets into the vertex array: three floats a vertex.
      for (int k : {v, v + n + 1, v + 1, v + n + 1, v + 1, v + n + 2}) triangles.push_back(3 * k);
    }
  }
  return new (std::nothrow) Vek3DFaceGP(vertices.data(), static_cast<int>(vertices.size()), normals.data(),
                                        static_cast<int>(normals.size()), triangles.data(), 2 * n * n, nullptr, 0,
                                        nullptr, nullptr, 0, nullptr, texture.data(), 2, 21);
}

HRESULT VekQoColorItemRep::Create(VekPixelImage* colorMask, VekPixelImage* border) {
  VekSurfacicRep* child = VekSurfacicRep::CreateRep();
  if (!child) return E_FAIL;
  // Green, opaque, unshaded, depth mode 2.
  VekGraphicAttributeSet set = MakeAttributeSet(0, 255, 0, 255, 0x20);
  AddFace(*child, CreateFace(VekMathPlane(), _size, 6.0f, 1.5f), set);
  const float white[4] = {1, 1, 1, 0.3f}, values[6] = {0.5859f, 1.0f, 1.0f, 1.0f, 0.5f, 0.0f};
  // Without a material Create still attaches the green face and returns S_OK.
  if (auto* material = new (std::nothrow) VekGraphicMaterial(white, white, white, values)) {
    material->SetShaderMode(5);
    material->SetMaterialPropertiesActivation(1);
    material->SetShaderFile("VekQoColorChooserShader");
    material->GenerateShader();
    const float colour[4] = {_red / 255.0f, _green / 255.0f, _blue / 255.0f, 1.0f};
    material->SetShaderParameter(kColor, VekGraphicMaterial::ColorParameter, colour);
    // Made here, at 0, so that the swatch can be turned.
    const float angle = 0.0f;
    material->SetShaderParameter(kAngle, VekGraphicMaterial::FloatParameter, &angle);
    // A null image gets no parameter at all.
    if (colorMask) material->SetShaderTextureParameter("ColorMask", colorMask, "colorMask.procedural", 1);
    if (border) material->SetShaderTextureParameter("Border", border, "border.procedural", 1);
    SetMaterial(*this, material, 2);
    // Gives up this method's own reference, so it has to follow the last use of the pointer.
    material->Release();
  }
  const Vek3DBoundingSphere bounds(0, 0, 0, 2.0f * _size, 0);
  child->SetBoundingElement(bounds);
  SetBoundingElement(bounds);
  AddChild(child);
  return S_OK;
}
