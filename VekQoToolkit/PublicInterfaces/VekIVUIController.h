#pragma once
// Base of the per-session user-interface controller: a command that holds the
// application delegate and owns the tracker UI controller (the hand
// controllers' user interface).
#include "VekCommand.h"
#include "VekHResult.h"
#include "VekIQoUIControllerDelegate.h"
#include "VekMathPoint.h"
#include "VekString.h"
#include "VekUnicodeString.h"

class VekIVTrackerUIController;

class VekIVUIController : public VekCommand {
  VekDeclareClass;
  VekIVUIController(VekCommand* father, const VekString& name);
  ~VekIVUIController() override;

  // Builds the session's immersive user interface; called on every link.
  virtual HRESULT Start();
  // Takes it down; called on unlink, before the owner requests delayed destruction.
  virtual HRESULT Stop();
  // The controller's own hand UI, hidden while a trigger message is shown; E_NOTIMPL here.
  virtual HRESULT HideUI();
  virtual HRESULT DisplayUI();

  // Holds the delegate (counted) for the next Start. S_OK.
  HRESULT SetDelegate(VekIQoUIControllerDelegate_var& delegate);
  // The held tracker UI controller. Create flag 1 makes it when missing, once
  // the tracker UI exists; any other flag never makes anything.
  VekIVTrackerUIController* GetTrackerUIController(const unsigned char& create);

  // The trigger label of a hand's controller, through the tracker UI
  // controller (never created for it): E_FAIL, nothing shown, without one.
  HRESULT DisplayTriggerName(unsigned int hand, const VekUnicodeString& text, unsigned char activated);
  HRESULT RemoveTriggerName(unsigned int hand);
  // A hand's controller ray: shown, hidden, bent to end at a point (locked)
  // and straight again, through the tracker UI controller: E_FAIL without one.
  virtual HRESULT DisplayControllerRay(unsigned int hand);
  virtual HRESULT HideControllerRay(unsigned int hand);
  virtual HRESULT LockPoint(unsigned int hand, VekMathPoint& point);
  virtual HRESULT UnlockPoint(unsigned int hand);
  // The grip label of a hand's controller, through the tracker UI controller:
  // E_FAIL, nothing shown, without one.
  virtual HRESULT DisplayGripName(unsigned int hand, const VekUnicodeString& text, unsigned char highlighted);
  virtual HRESULT RemoveGripName(unsigned int hand);

protected:
  VekIQoUIControllerDelegate_var _delegate;

private:
  VekIVTrackerUIController* _pTrackerUIController = nullptr;
};
