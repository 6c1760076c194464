#pragma once
// Turns hand gestures into moves of one object (a 3-D rep) and reports each
// step to its father command, which applies it: the primary hand's drag moves
// with the hand, the two-hand rotate turns about the object's centre, the
// analog pad turns about the vertical through that centre. The manipulator
// never moves the rep itself: it keeps the step's transformation (GetTransfo)
// and sends a began, changed or ended notification, the same object of each
// kind every time.
//
// A drag sends Changed for every change, also when it did not begin on the
// rep (no Began then): the father decides what a move means. The primary
// hand's ray is shown at construction and never hidden here.
#include "VekIVBaseCmd.h"
#include "VekMathTransformation.h"

class IVMoveBeganNotification;
class IVMoveChangedNotification;
class IVMoveEndedNotification;
class Vek3DRep;
class VekSysWeakRef;

class VekIVMoveObjectManipulator : public VekIVBaseCmd {
  VekDeclareClass;
  // Named "VekIVMoveObjectManipulator", mode 3; the application makes it a
  // child of its own command (SetFather).
  VekIVMoveObjectManipulator();
  ~VekIVMoveObjectManipulator() override;

  // Follows the rep through its weak reference only (the rep may die first).
  // Null forgets the rep. S_OK.
  HRESULT SetMovableRep(Vek3DRep* rep);
  HRESULT ResetMovableBagRep();
  // The last step's transformation (the identity for began and ended steps).
  VekMathTransformation GetTransfo() const { return _transformation; }

  // Made on first call, kept, owned; null when allocation fails.
  IVMoveBeganNotification* GetMoveBeganNotification();
  IVMoveChangedNotification* GetMoveChangedNotification();
  IVMoveEndedNotification* GetMoveEndedNotification();

protected:
  Vek3DRep* GetMovableRep() const;
  HRESULT BeginMove(VekMathTransformation& t);
  HRESULT Move(VekMathTransformation& t);
  HRESULT EndMove(VekMathTransformation& t);
  HRESULT ResetData();

  void DragBeganCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void DragChangedCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void DragEndedCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void AnalogBeganCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void AnalogChangedCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void AnalogEndedCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void RotateBeganCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void RotateChangedCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void RotateEndedCB(VekCommand* sender, VekNotification* notification, void* data) override;

  unsigned char IsDragging() const { return _dragging; }
  unsigned char IsAnalog() const { return _analog; }
  unsigned char IsRotating() const { return _rotating; }

private:
  // The centre of the rep's bounding sphere; false without rep.
  bool RepCentre(VekMathPoint& centre) const;

  VekMathTransformation _transformation;
  VekSysWeakRef* _movableRep = nullptr;
  unsigned char _dragging = 0;
  unsigned char _analog = 0;
  unsigned char _rotating = 0;
  IVMoveBeganNotification* _began = nullptr;
  IVMoveChangedNotification* _changed = nullptr;
  IVMoveEndedNotification* _ended = nullptr;
};
