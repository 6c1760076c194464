#pragma once
// A named group rep whose children are addressed by name. Beside its children
// it keeps a model: one record per name (a VekQoDictionary: "Name",
// "Visibility" (int, 1 at first), "Color" (4 ints, (-1, 0, 0, 0) at first: no
// colour set) and "Rep", a weak reference to the child). Looking a name up
// leaves a record under it; records only remember what was set through the
// bag and are never applied to a rep added later.
#include "Vek3DFinalBagRep.h"
#include "VekHResult.h"
#include "VekUnicodeString.h"

class VekQoDictionary;

class VekQoBagRep : public Vek3DFinalBagRep {
  VekDeclareClass;
  explicit VekQoBagRep(const VekUnicodeString& name);
  // Empties the model; the children go with the bag.
  ~VekQoBagRep() override;

  const VekUnicodeString Name() const { return _name; }

  // Adds the rep as a child and records it under the name: S_OK; E_FAIL for a
  // null rep or a record that cannot be made. A rep already under the name
  // stays a child, no longer reachable by name.
  HRESULT Add(const VekUnicodeString& name, Vek3DBagRep* rep);
  // Adds a model-file rep of the file under the name: E_FAIL when the name
  // holds a live rep. A file that cannot be found or read still adds an empty
  // model rep, which takes the name.
  HRESULT AddKvx(const VekUnicodeString& name, const VekUnicodeString& path);
  // When the child under the name is a model-file rep, the model it loaded;
  // else null.
  Vek3DRep* KvxRep(const VekUnicodeString& name);
  // The child under the name, null when none or gone. (Pointers answered are
  // not counted references.)
  Vek3DBagRep* Rep(const VekUnicodeString& name);
  // Forgets the name's record and takes its rep out of the bag; destroy not 0
  // destroys the rep, otherwise it belongs to the caller. E_FAIL when the name
  // holds no live rep.
  HRESULT Remove(const VekUnicodeString& name, const unsigned char& destroy);
  // Remove of every recorded name, in key order; records without a live rep stay.
  HRESULT RemoveAll(const unsigned char& destroy);
  // Colour of the child's attribute set, recorded unclamped: E_FAIL when the
  // name holds no live rep.
  HRESULT SetColor(const VekUnicodeString& name, const int rgba[4]);
  // Only the alpha, red, green and blue kept from the rep's attribute set.
  HRESULT SetAlpha(const VekUnicodeString& name, const int& alpha);
  // Shown only for 1; recorded as given.
  HRESULT SetVisibility(const VekUnicodeString& name, const unsigned char& visible);
  // The bag's own visibility: shown only for 1. S_OK.
  virtual HRESULT SetVisibility(const unsigned char& visible);

protected:
  // The top-level model, made when missing; null only when it cannot be made.
  VekQoDictionary* Model();
  // The name's record, made with the defaults when missing; null when it
  // cannot be made.
  VekQoDictionary* Model(const VekUnicodeString& name);
  // Removes every record and the model itself.
  void EmptyModel();

private:
  // The colour word goes into the rep's set with the transparency of the alpha.
  static void ApplyColour(Vek3DBagRep& rep, unsigned int colourWord, int alpha);

  VekUnicodeString _name;
  VekQoDictionary* _model = nullptr;
};
