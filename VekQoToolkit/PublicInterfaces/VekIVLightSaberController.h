#pragma once
// A straight beam that leaves one hand along its picking direction: white and
// 800 long while the hand's trigger drag is only possible, blue, thicker and
// 1000 long while the drag runs. Client code makes one for a hand; the beam
// follows the hand at each notification of the light saber's own drag
// recognizer (one per tracker event of the hand, once the session has linked:
// without a router no recognizer is made and the beam moves only at Show).
//
// The beam is the elastic rep "curveid_" + hand (in decimal) in the command's
// own rep displayer. A redraw without a tracker location fails and leaves the
// last drawing; one with a picking direction too short to point anywhere (no
// viewer, or no stylus device on it) hides the beam and fails.
#include "VekIVBaseCmd.h"
#include "VekMathPoint.h"
#include "VekMathVector.h"
#include "VekUnicodeString.h"

class VekIVLightSaberController : public VekIVBaseCmd {
  VekDeclareClass;
  friend class VekIVPointerTestPeer;  // unit tests reach the rep displayer

  // For that hand; the drag recognizer is made and wired here.
  explicit VekIVLightSaberController(unsigned int hand);
  // For no hand (0xFFFFFFFF): no trigger, so no tracker moves the beam; Show
  // draws only where a tracker of that id has a location.
  VekIVLightSaberController();
  ~VekIVLightSaberController() override;

  // Shows the beam and redraws it at once: Update's result.
  HRESULT Show();
  // Only marks the beam hidden, which the next drag notification carries out:
  // E_FAIL, since nothing was hidden yet.
  HRESULT Hide();

  // "curveid_" + hand in decimal.
  static VekUnicodeString CurveID(unsigned int hand);
  // Draws the beam from the origin along the direction: 1000 long and blue
  // (66, 162, 218) of radius 6 while dragging, else 800 long and white of
  // radius 4, and shows it. E_FAIL without rep displayer or when the rep can
  // be neither found nor made.
  HRESULT DisplayCurve(unsigned int hand, VekMathPoint& origin, VekMathVector& direction, unsigned char& dragging);
  // Shown: the beam from the hand's location in the world (E_FAIL, nothing
  // drawn, without one). Hidden: the beam is hidden (S_OK; E_FAIL without rep
  // displayer).
  HRESULT Update();

protected:
  // The hand's drag on its trigger, listening to the button.
  VekIVSpatialDragGestureRecognizer* CreateDragGestureRecognizer() override;
  // Possible and Ended: the short white beam; Began and Changed: the long blue one.
  void DragPossibleCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void DragBeganCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void DragChangedCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void DragEndedCB(VekCommand* sender, VekNotification* notification, void* data) override;

private:
  unsigned char _shown = 0;
  unsigned char _dragging = 0;
  unsigned int _hand;
};

// Creation by name: a light saber for no hand, null when allocation fails.
extern "C" VekBaseUnknown* fctCreateVekIVLightSaberController();
