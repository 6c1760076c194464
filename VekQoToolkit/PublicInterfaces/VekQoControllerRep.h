#pragma once
// A hand-held device drawn as named parts, each a model file in the bag, so
// that single parts can be highlighted (a plain part hidden, its highlighted
// twin "<key>_highlight" shown in the highlight colour) or tinted.
#include "VekQoBagRep.h"

class VekQoControllerRep : public VekQoBagRep {
  VekDeclareClass;
  enum Controller_Elem {
    Body = 1,
    Logo = 2,
    Analog = 3,
    Trigger = 4,
    Grip_Left = 5,
    Grip_Right = 6,
    Outlines = 7,
    Menu = 8,
    System = 9,
  };

  // Highlight colour (255, 0, 0, 255).
  explicit VekQoControllerRep(const VekUnicodeString& name);
  ~VekQoControllerRep() override;

  // on not 0: the twin takes the highlight colour. The twin is shown only for
  // on = 1, the part only for on = 0; a part without twin is just hidden.
  void Highlight(const Controller_Elem& element, const unsigned char& on);
  // Used by the next Highlight with on = 1.
  void SetHighlightColor(const int rgba[4]);

  using VekQoBagRep::SetVisibility;
  // Showing runs Build again, which shows the plain parts and hides the twins
  // (so it ends any highlight); then the bag's own visibility. S_OK.
  HRESULT SetVisibility(const unsigned char& visible) override;
  // Nothing in the base.
  virtual void ApplyTintColor(const int rgba[4]);

protected:
  // Loads the parts (a name already taken is not loaded again) and sets their
  // visibilities. The base has no parts: E_NOTIMPL.
  virtual HRESULT Build();
  // The bag key of the element ("" for a value of none), and of its twin.
  static VekUnicodeString KeyForElem(const Controller_Elem& element);
  static VekUnicodeString KeyForHighlightedElem(const Controller_Elem& element);

private:
  int _highlight[4] = {255, 0, 0, 255};
};
