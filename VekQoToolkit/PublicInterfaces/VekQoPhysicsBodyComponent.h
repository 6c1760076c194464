#pragma once
// A component that puts its owner manipulator in the session's overlap world:
// the categories it belongs to, the categories it tests, and its shape in the
// owner's frame. Registered while active; the target of the overlap events.
// In debug mode a child of the owner, "debugColliderRepManip_" + unique name,
// shows the shape (red, alpha 180), shown while the body is active.
#include "VekListValVekUnicodeString.h"
#include "VekQoManipulatorComponent.h"

class VekQoRepManipulator;
class VekQoShape;
class Vek3DBagRep;
class VekSYPEvent;

class VekQoPhysicsBodyComponent : public VekQoManipulatorComponent {
  VekDeclareClass;
  // Stored and returned; nothing in the toolkit reads it.
  enum BodyType : int { BodyTypeStatic = 0, BodyTypeDynamic = 1 };

  explicit VekQoPhysicsBodyComponent(const VekUnicodeString& name);
  // Takes the debug collider off the owner, then releases the shape.
  ~VekQoPhysicsBodyComponent() override;

  // Registers in the world (E_FAIL without one), then becomes active and shows
  // the debug collider; the registration's result.
  HRESULT Activate() override;
  // Unregisters (E_FAIL without world), hides the debug collider, becomes inactive.
  HRESULT Deactivate() override;
  // A change of owner takes the debug collider off the old owner and ends the debug mode.
  HRESULT SetOwner(VekQoManipulator* owner) override;
  // E_FAIL for the shape already held; null is allowed. Rebuilds the debug collider.
  virtual HRESULT SetShape(VekQoShape* shape);
  virtual HRESULT SetVisibilityDebugCollider(unsigned char visible);

protected:
  virtual HRESULT FillDebugCollider(VekQoRepManipulator* manip, float r, float g, float b, float a);
  virtual HRESULT SetColorDebugColliderRepSpecified(VekQoRepManipulator* manip, float r, float g, float b, float a,
                                                    unsigned char update);

public:
  using VekIVBaseCmd::Activate;

  // E_FAIL when already there / not there.
  HRESULT AddCategory(const VekUnicodeString& name);
  HRESULT RemoveCategory(const VekUnicodeString& name);
  HRESULT AddOverlapCategory(const VekUnicodeString& name);
  HRESULT RemoveOverlapCategory(const VekUnicodeString& name);
  unsigned char IsOfCategory(const VekUnicodeString& name) const;
  unsigned char CanOverlapWithCategory(const VekUnicodeString& name) const;
  VekListValVekUnicodeString CategoryList() const { return _categories; }
  VekListValVekUnicodeString OverlapTestCategoryList() const { return _overlapCategories; }
  // The same test without copying the lists (the world's tick).
  bool TestsAnyCategoryOf(const VekQoPhysicsBodyComponent& other) const;

  HRESULT SetType(const BodyType& type);
  BodyType Type() const { return _type; }
  VekQoShape* Shape() const { return _pShape; }
  // The owner's position applied to the shape; E_FAIL without owner.
  HRESULT FromLocalToWorldRefShape(VekQoShape& shape) const;
  // The manipulator's first body in attach order, or null.
  static VekQoPhysicsBodyComponent* PhysicsBody(VekQoManipulator* manip);

  HRESULT SetDebugMode(unsigned char on);
  unsigned char GetDebugMode() const { return _debugMode; }
  HRESULT SetColorDebugColliderRep(float r, float g, float b, float a, unsigned char update);
  VekQoRepManipulator* DebugColliderRepManip() const;
  Vek3DBagRep* DebugColliderRep() const;
  VekUnicodeString DebugColliderRepManipName() const;
  VekUnicodeString DebugColliderRepName() const;

  // Made once through the state-command layer's factory; null when it is missing.
  static VekSYPEvent* OnOverlapBeganEvent();
  static VekSYPEvent* OnOverlapEvent();
  static VekSYPEvent* OnOverlapEndedEvent();

private:
  HRESULT AddDebugCollider();
  HRESULT DeleteDebugCollider();
  HRESULT UpdateDebugCollider();
  static HRESULT AddTo(VekListValVekUnicodeString& list, const VekUnicodeString& name);
  static HRESULT RemoveFrom(VekListValVekUnicodeString& list, const VekUnicodeString& name);

  VekListValVekUnicodeString _categories;
  VekListValVekUnicodeString _overlapCategories;
  BodyType _type = BodyTypeStatic;
  VekQoShape* _pShape = nullptr;
  unsigned char _debugMode = 0;
};
