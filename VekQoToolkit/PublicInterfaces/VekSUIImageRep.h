#pragma once
// A picture on a flat rectangle: one textured quad. The file form is centred
// on the default plane and textured with a PNG image found by name under the
// installation's resource folders; the texture form lies at a point, spanned
// by two directions, with a ready texture.
#include "Vek3DFinalBagRep.h"
#include "VekHResult.h"
#include "VekMathPoint.h"
#include "VekMathVector.h"
#include "VekUnicodeString.h"

class VekRepWeakRef;
class VekTexturePixelImage;

class VekSUIImageRep : public Vek3DFinalBagRep {
  VekDeclareClass;
  // Takes the texture over: the caller must not use it afterwards.
  VekSUIImageRep(const VekMathPoint& point, const VekMathVector& firstDirection, const VekMathVector& secondDirection,
                 float width, float height, VekTexturePixelImage* texture);
  VekSUIImageRep(float width, float height, const VekUnicodeString& imageName);
  ~VekSUIImageRep() override;

  // The three setters rebuild in the file form, also a rep made from a texture.
  HRESULT SetDimensions(const float& width, const float& height);
  // S_FALSE, nothing rebuilt, for the current name.
  HRESULT SetImagePath(const VekUnicodeString& imageName);
  // 0: an opaque texture; any other value: the material's transparency.
  HRESULT SetTransparency(float transparency);
  VekUnicodeString ImagePath() const { return _imageName; }
  float Transparency() const { return _transparency; }

private:
  // The texture of the image name under the "VekInstallPath" directories, in
  // "resources\graphic\icons\", "...\icons\large\" and "...\textures\" in this
  // order; null when none is found, its extension is not "png" (any case), it
  // cannot be read, or the name is absolute or has a ".." part.
  static VekTexturePixelImage* FindTexture(const VekUnicodeString& imageName);
  HRESULT CreateFromFile();
  // The quad about the origin along the two directions; the texture, when
  // given, is handed to the material.
  HRESULT Create(const VekMathPoint& origin, const VekMathVector& u, const VekMathVector& v,
                 VekTexturePixelImage* texture);

  float _width;
  float _height;
  VekUnicodeString _imageName;
  VekRepWeakRef* _imageRep = nullptr;
  float _transparency = 0.0f;
};
