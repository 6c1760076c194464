#pragma once
// The physics body used by clients: its shape is a box in the owner's frame,
// given directly or fitted to the owner's geometric area, and on request kept
// fitted whenever that area changes.
#include "VekQoBox.h"
#include "VekQoPhysicsBodyComponent.h"

class VekSYPEventArgs;
class VekSYPEventHandler;

class VekQoBoxColliderComponent : public VekQoPhysicsBodyComponent {
  VekDeclareClass;
  explicit VekQoBoxColliderComponent(const VekUnicodeString& name);
  // The shape is a copy of the box.
  VekQoBoxColliderComponent(const VekUnicodeString& name, const VekQoBox& box);
  // Ends the area subscription.
  ~VekQoBoxColliderComponent() override;

  // Ends the area subscription (it belongs to the old owner) first.
  HRESULT SetOwner(VekQoManipulator* owner) override;
  // E_FAIL for null.
  HRESULT SetShape(VekQoShape* shape) override;

protected:
  HRESULT FillDebugCollider(VekQoRepManipulator* manip, float r, float g, float b, float a) override;
  HRESULT SetColorDebugColliderRepSpecified(VekQoRepManipulator* manip, float r, float g, float b, float a,
                                            unsigned char update) override;

public:
  // A copy of the shape; the all-zero box without shape.
  VekQoBox Box() const;
  HRESULT SetBox(const VekQoBox& box);
  // The shape becomes the owner's layouting box (the area made when missing).
  HRESULT FitOwnerBoundingBox();
  // Refits at each update of the owner's area (not at once). S_OK without
  // subscribing again while subscribed.
  HRESULT AlwaysFitOwnerBoundingBox();

private:
  void OnGeomAreaUpdatedEvent(VekBaseUnknown* sender, VekSYPEventArgs* args);
  void RemoveOnGeomAreaUpdateEventCB();

  VekSYPEventHandler* _pAreaHandler = nullptr;
};
