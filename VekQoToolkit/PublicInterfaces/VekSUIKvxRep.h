#pragma once
// The rep of one model file, looked up by name in the directories of
// "VekGraphicPath" (in list order, the first that holds it winning). The model
// hangs below a wrapper bag whose matrix centres it (auto-centre: the centre
// of its bounding sphere at the origin) and scales it to a wanted
// bounding-sphere radius: this rep -> wrapper (matrix) -> model.
#include "Vek3DFinalBagRep.h"
#include "VekHResult.h"
#include "VekMathPointf.h"
#include "VekUnicodeString.h"

class VekRepWeakRef;

class VekSUIKvxRep : public Vek3DFinalBagRep {
  VekDeclareClass;
  // No centring, the model's own size; loads at once (a file that cannot be
  // found or read leaves an empty rep).
  explicit VekSUIKvxRep(const VekUnicodeString& fileName);
  // A wanted radius not above 0 keeps the model's own size.
  VekSUIKvxRep(const VekUnicodeString& fileName, const float& radius, const unsigned char& autoCenter);
  ~VekSUIKvxRep() override;

  // E_FAIL for the name already stored. Otherwise looks the file up and
  // rebuilds: a name found nowhere keeps the current model (E_FAIL); a found
  // file that cannot be read empties the rep (E_FAIL). The name is stored
  // only when the rebuild succeeds.
  HRESULT SetPath(const VekUnicodeString& fileName);
  // Both change nothing, not even the stored value, unless a model is loaded
  // and the value differs; then centring and scaling are applied again.
  void SetAutoCenter(const unsigned char& flag);
  void SetBoundingSphereRadius(const float& radius);

  // The model read from the file (not a counted reference), or null.
  Vek3DRep* KvxRep() const;
  VekMathPointf GetBoundingSphereCenter() const { return _centre; }
  float GetInitialBoundingSphereRadius() const { return _initialRadius; }
  float GetCurrentBoundingSphereRadius() const { return _currentRadius; }
  unsigned char isAutoCenter() const { return _autoCenter; }

private:
  // The file's full path on "VekGraphicPath", or null.
  static const char* GetKvxPath(const VekUnicodeString& fileName);
  HRESULT Create(const char* path);
  void ScaleAndPosition(Vek3DBagRep& wrapper, float radius, unsigned char autoCenter);
  void Clean();
  void SetBoundingSphereCenter(const VekMathPointf& centre) { _centre = centre; }
  void SetInitialBoundingSphereRadius(const float& radius) { _initialRadius = radius; }
  Vek3DBagRep* Wrapper() const;

  VekRepWeakRef* _wrapper = nullptr;
  VekRepWeakRef* _model = nullptr;
  unsigned char _autoCenter = 0;
  VekMathPointf _centre;
  float _currentRadius = 0.0f;
  float _initialRadius = 0.0f;
  VekUnicodeString _path;
};
