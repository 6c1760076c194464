// The family verb: the immersive base command's gesture families on the host
// command, wired through their getters and taken down by their destroyers.
#include <algorithm>
#include <vector>

#include "VekIVAnalogDragGestureRecognizer.h"
#include "VekIVAnalogMoveOverGestureRecognizer.h"
#include "VekIVAnalogPadGestureRecognizer.h"
#include "VekIVButtonGestureRecognizer.h"
#include "VekIVMultiDirectionalGestureRecognizer.h"
#include "VekIVSpatialCutGestureRecognizer.h"
#include "VekIVSpatialDragGestureRecognizer.h"
#include "VekIVSpatialMoveOverGestureRecognizer.h"
#include "VekIVSpatialPanGestureRecognizer.h"
#include "VekIVSpatialPinchGestureRecognizer.h"
#include "VekIVSpatialRotateGestureRecognizer.h"
#include "VekImmersiveNotificationRouter.h"
#include "VekQoSimGestureFather.h"
#include "VekQoSimGestures.h"
#include "VekSysWeakRef.h"

// Creates and destroys the base command's gesture recognizers by family name and tells what they
// deliver. Family picks a row of member functions and runs the creating or the destroying one,
// noting each new recognizer in _wired with a weak reference. Gesture callbacks arrive in Reached,
// which finds the family from the recognizer's address, while notifications caught by the general
// callback go to the owner. ReportRemovals later drops the entries whose recognizer has gone,
// which keeps the addresses in _wired meaningful.
VekQoSimGestureFather::VekQoSimGestureFather(VekQoSimGestures* owner)
    : VekIVBaseCmd(VekString("VekQoSimGestureFather"), 0, 0), _owner(owner) {
  AddAnalyseNotificationCB(nullptr, "VekNotification",
                           static_cast<VekCommandMethod>(&VekQoSimGestureFather::OnNotification), nullptr);
}

// Releases the weak references only; the recognizers themselves are not touched here.
VekQoSimGestureFather::~VekQoSimGestureFather() {
  for (Wired& w : _wired) w.ref->Release();
}

// Compares addresses and never follows the pointer given, so it may be any value. The result
// points into _wired and must not be kept across a change to it.
const VekQoSimGestureFather::Wired* VekQoSimGestureFather::Find(const void* recognizer) const {
  for (const Wired& w : _wired)
    if (w.recognizer == recognizer) return &w;
  return nullptr;
}

// With no owner set, notifications are dropped.
void VekQoSimGestureFather::OnNotification(VekCommand* sender, VekNotification* notification, VekCommandClientData) {
  if (_owner) _owner->Received(sender, notification);
}

// The data is looked up as the address of the wired recognizer. A sender at another address is
// marked in the trace, and a recognizer not in _wired shows the family "?", as would one that
// called back before Family had noted it.
void VekQoSimGestureFather::Reached(const char* callback, VekCommand* sender, VekNotification* notification,
                                    void* data) {
  if (!_owner) return;
  const Wired* wired = Find(data);
  const std::string family = wired ? wired->family : "?";
  VekQoSimTrace("family " + family + ": " + callback + (sender == data ? "" : " (from another sender)") +
                VekQoSimGestures::Detail(sender, notification));
}

// False is answered only for an unknown family. A missing router is traced and still counts as
// done.
bool VekQoSimGestureFather::Family(const std::string& family, bool off, std::string& error) {
  typedef VekQoSimGestureFather F;
  // One row holds all that a family needs. Some secondary families share the destroyer of their
  // primary: "secondary-drag off" runs the same method as "drag off", and so it is for the analog,
  // analog-drag and analog-move-over pairs. The secondary move and the second button have their
  // own.
  struct Row {
    const char* name;
    VekIVGestureRecognizer* (*get)(F&);
    void (F::*wire)();
    void (F::*destroy)();
  };
  // The getters answer their own recognizer classes; the trace only needs the base.
  static const std::vector<Row> rows = {
      {"drag", [](F& f) -> VekIVGestureRecognizer* { return f.GetDragGestureRecognizer(); },
       &F::CreateDragGestureRecognizerCB, &F::DestroyDragGestureRecognizer},
      {"secondary-drag", [](F& f) -> VekIVGestureRecognizer* { return f.GetSecoundaryDragGestureRecognizer(); },
       &F::CreateSecoundaryDragGestureRecognizerCB, &F::DestroyDragGestureRecognizer},
      {"move", [](F& f) -> VekIVGestureRecognizer* { return f.GetMoveGestureRecognizer(); },
       &F::CreateMoveGestureRecognizerCB, &F::DestroyMoveGestureRecognizer},
      {"secondary-move", [](F& f) -> VekIVGestureRecognizer* { return f.GetSecMoveGestureRecognizer(); },
       &F::CreateSecMoveGestureRecognizerCB, &F::DestroySecMoveGestureRecognizer},
      {"analog", [](F& f) -> VekIVGestureRecognizer* { return f.GetAnalogGestureRecognizer(); },
       &F::CreateAnalogGestureRecognizerCB, &F::DestroyAnalogGestureRecognizer},
      {"secondary-analog", [](F& f) -> VekIVGestureRecognizer* { return f.GetSecondaryAnalogGestureRecognizer(); },
       &F::CreateSecondaryAnalogGestureRecognizerCB, &F::DestroyAnalogGestureRecognizer},
      {"analog-drag", [](F& f) -> VekIVGestureRecognizer* { return f.GetAnalogDragGestureRecognizer(); },
       &F::CreateAnalogDragGestureRecognizerCB, &F::DestroyAnalogDragGestureRecognizer},
      {"secondary-analog-drag",
       [](F& f) -> VekIVGestureRecognizer* { return f.GetSecondaryAnalogDragGestureRecognizer(); },
       &F::CreateSecondaryAnalogDragGestureRecognizerCB, &F::DestroyAnalogDragGestureRecognizer},
      {"analog-move-over", [](F& f) -> VekIVGestureRecognizer* { return f.GetAnalogMoveOverGestureRecognizer(); },
       &F::CreateAnalogMoveOverGestureRecognizerCB, &F::DestroyAnalogMoveOverGestureRecognizer},
      {"secondary-analog-move-over",
       [](F& f) -> VekIVGestureRecognizer* { return f.GetSecondaryAnalogMoveOverGestureRecognizer(); },
       &F::CreateSecondaryAnalogMoveOverGestureRecognizerCB, &F::DestroyAnalogMoveOverGestureRecognizer},
      {"button", [](F& f) -> VekIVGestureRecognizer* { return f.GetButtonGestureRecognizer(); },
       &F::CreateButtonGestureRecognizerCB, &F::DestroyButtonGestureRecognizer},
      {"button2", [](F& f) -> VekIVGestureRecognizer* { return f.GetButton2GestureRecognizer(); },
       &F::CreateButton2GestureRecognizerCB, &F::DestroyButton2GestureRecognizer},
      {"pinch", [](F& f) -> VekIVGestureRecognizer* { return f.GetPinchGestureRecognizer(); },
       &F::CreatePinchGestureRecognizerCB, &F::DestroyPinchGestureRecognizer},
      {"rotate", [](F& f) -> VekIVGestureRecognizer* { return f.GetRotateGestureRecognizer(); },
       &F::CreateRotateGestureRecognizerCB, &F::DestroyRotateGestureRecognizer},
      {"pan", [](F& f) -> VekIVGestureRecognizer* { return f.GetPanGestureRecognizer(); },
       &F::CreatePanGestureRecognizerCB, &F::DestroyPanGestureRecognizer},
      {"cut", [](F& f) -> VekIVGestureRecognizer* { return f.GetCutGestureRecognizer(); },
       &F::CreateCutGestureRecognizerCB, &F::DestroyCutGestureRecognizer},
      {"multi-directional", [](F& f) -> VekIVGestureRecognizer* { return f.GetMultiDirectionalGestureRecognizer(); },
       &F::CreateMultiDirectionalGestureRecognizerCB, &F::DestroyMultiDirectionalGestureRecognizer},
  };
  const Row* row = nullptr;
  for (const Row& r : rows)
    if (family == r.name) row = &r;
  if (!row) {
    // The list of names is built from the table, so a new row appears in the message by itself.
    std::string known;
    for (const Row& r : rows) known += (known.empty() ? "" : ", ") + std::string(r.name);
    error = "a gesture family (" + known + "), not '" + family + "'";
    return false;
  }
  // Runs whether or not the family was wired. Entries stay in _wired until ReportRemovals finds
  // their recognizer gone, since the destruction comes later.
  if (off) {
    (this->*row->destroy)();
    VekQoSimTrace("family " + family + ": destroyer run, the router destroys its recognizers on its next idle pass");
    return true;
  }
  VekImmersiveNotificationRouter* router = nullptr;
  // The status is not looked at; the pointer starts null, and the test below decides.
  VekImmersiveNotificationRouter::GetRouterInstance(router, 0);
  if (!router) {
    // What the base command does before a session links: nothing made, nothing wired.
    (this->*row->wire)();
    VekQoSimTrace("family " + family + ": no router yet, nothing made");
    return true;
  }
  (this->*row->wire)();
  VekIVGestureRecognizer* recognizer = row->get(*this);
  // New means not yet noted in _wired. The first "family drag" reports the recognizer as made; a
  // second one that gets the same recognizer reports it as wired again and adds no entry.
  const bool made = recognizer && !Find(recognizer);
  // The entry keeps the weak reference, to be released exactly once, by ReportRemovals or by the
  // destructor.
  if (made) _wired.push_back({recognizer, family, recognizer->GetComponentWeakRef()});
  VekQoSimTrace("family " + family + ": " + (recognizer ? recognizer->IsA() : "no recognizer") +
                (made ? " made, registered, active and wired" : " wired again"));
  return true;
}

// Learns of a removal by asking each weak reference for its component, so it has to be called
// again after the router has had its idle pass. Each removal is told once, because its entry goes
// with it.
void VekQoSimGestureFather::ReportRemovals() {
  std::erase_if(_wired, [](Wired& w) {
    if (w.ref->GetComponent()) return false;
    VekQoSimTrace("router: the " + w.family + " recognizer removed and destroyed on its idle pass");
    // Entries do not release their reference when erased, so it is done by hand just before.
    w.ref->Release();
    return true;
  });
}

VEKQO_SIM_VERB(Family, "family", "family FAMILY | family FAMILY off") {
  // The form with "off" is tested first; any other line of three words, such as "family drag on",
  // then fails the count below and is refused.
  if (words.size() == 3 && words[2] == "off") return host.Get<VekQoSimGestures>().Family(words[1], true, error);
  if (words.size() != 2) return false;
  return host.Get<VekQoSimGestures>().Family(words[1], false, error);
}
