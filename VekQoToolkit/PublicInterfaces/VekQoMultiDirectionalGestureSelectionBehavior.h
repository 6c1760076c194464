#pragma once
// Selects the child linked to the direction of a hand stroke. Its recognizer
// is made with the behaviour (only while the router exists) and kept until
// it dies; activation switches it on and off. The stroke parameters are the
// recognizer's.
#include "VekListValVekMathVector.h"
#include "VekMathVector.h"
#include "VekQoChildsSelectionBehavior.h"

class VekQoDictionary;

class VekQoMultiDirectionalGestureSelectionBehavior : public VekQoChildsSelectionBehavior {
  VekDeclareClass;
  VekQoMultiDirectionalGestureSelectionBehavior(const VekUnicodeString& name, unsigned int hand, unsigned int button);
  ~VekQoMultiDirectionalGestureSelectionBehavior() override;

  // Read and written on the recognizer: 0 or the zero vector, and nothing
  // done, without one.
  VekMathVector Plane() const;
  void SetPlane(const VekMathVector& normal);
  double DetectionRadius() const;
  void SetDetectionRadius(double radius);
  double DetectionThreshold() const;
  void SetDetectionThreshold(double cosine);
  double DetectionSpeed() const;
  void SetDetectionSpeed(double speed);
  double ProjectionMax() const;
  void SetProjectionMax(double distance);

  // Also takes the child's linked direction out of the recognizer.
  HRESULT Remove(VekQoManipulator* child, unsigned char update) override;
  HRESULT RemoveAll(unsigned char update) override;
  using VekQoChildsSelectionBehavior::Remove;

  // Pairs in order; nothing linked unless the lengths match. S_OK always.
  virtual HRESULT LinkVectorsToManips(VekListPtrVekQoManipulator& children, VekListValVekMathVector& vectors);
  // Replaces the child's earlier vector, in the recognizer too. E_FAIL
  // without recognizer.
  virtual HRESULT LinkVectorToManip(VekQoManipulator* child, VekMathVector& vector);

protected:
  // Stored only: the recognizer keeps what it was made with.
  unsigned int HandID() const { return _handID; }
  unsigned int ButtonID() const { return _buttonID; }
  void SetHandID(unsigned int id) { _handID = id; }
  void SetButtonID(unsigned int id) { _buttonID = id; }

  HRESULT ActivateInternal() override;
  HRESULT DesactivateInternal() override;
  VekIVMultiDirectionalGestureRecognizer* CreateMultiDirectionalGestureRecognizer() override;
  void MultiDirectionalChangedCB(VekCommand* sender, VekNotification* notification, void* data) override;

private:
  // The vector linked to the name; the zero vector when none.
  VekMathVector Linked(const VekUnicodeString& name) const;

  VekQoDictionary* _pVectorDictionary = nullptr;
  unsigned int _handID;
  unsigned int _buttonID;
  // Borrowed from the base, which holds and destroys it.
  VekIVMultiDirectionalGestureRecognizer* _pRecognizer = nullptr;
};
