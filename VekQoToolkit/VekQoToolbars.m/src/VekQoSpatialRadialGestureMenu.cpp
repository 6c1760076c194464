/*
 * Shows up to eight icons around the menu's position and lets a stroke of the hand, made while a
 * button is held, choose one. SetItems fills the children; the start of a drag lays them out
 * facing the user, hands their directions to the selection behaviour and draws a ring and an
 * elastic band, which later moves recolour. The end of the drag turns the preselection into the
 * selection and notifies the father. _preselectedItem lasts for one drag and _selectedItem
 * outlives it, and an item's highlight depends on both. LayoutItems must set _planeNormal before
 * the behaviour and the ring are given it.
 */
#include "VekQoSpatialRadialGestureMenu.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "Vek3DBagRep.h"
#include "VekIVRepDisplayer.h"
#include "VekIVRepServices.h"
#include "VekIVSpatialDragGestureRecognizer.h"
#include "VekImmersiveServices.h"
#include "VekMathConstants.h"
#include "VekMathLine.h"
#include "VekQoClassMacros.h"
#include "VekQoHapticFeedback.h"
#include "VekQoIconWithLabel.h"
#include "VekQoManipulatorNotification.h"
#include "VekQoMathServices.h"
#include "VekQoMultiDirectionalGestureSelectionBehavior.h"
#include "VekQoRepManipulator.h"
#include "VekQoVarEnv.h"
#include "VekSUI2DRingRep.h"
#include "VekSUIElasticRep.h"

VekQoImplementClass(ManipulatorChangedNotification, 1, VekNotification, "VekNull")
VekQoImplementClass(RadialMenu_SelectionEndedNotification, 1, VekNotification, "VekNull")
VekQoImplementClass(VekQoSpatialRadialGestureMenu, 1, VekQoManipulator, "VekNull")

namespace {
// Name of the child that stands for no new choice. It is kept out of _items, cannot be selected,
// and its activation leaves the preselection alone.
const VekUnicodeString kDeadZone("DeadZone");
const VekUnicodeString kElasticKey("elastic");
const VekUnicodeString kRingKey("deadZone");
const VekUnicodeString kContentKey("GraphicalContentManipulatorKey");
// One for each entry of kDirections in LayoutItems; a larger value needs more directions there.
const int kMaxItems = 8;
const double kEnlarged = 1.2;
const float kScalingSeconds = 0.1f;

VekMathTransformation Inverse(const VekMathTransformation& t) {
  VekMathTransformation inverse;
  t.ComputeInverse(inverse);
  return inverse;
}

VekMathTransformation Scaling(double factor) { return VekMathTransformation(VekMathPoint(0, 0, 0), factor); }

VekMathVector Unit(VekMathVector v) {
  v.Normalize();
  return v;
}

void Blue(VekQoIconWithLabel* item) {
  if (item) item->SetTitleColor(0, 174, 240, 255);
}
}  // namespace

VekQoSpatialRadialGestureMenu::VekQoSpatialRadialGestureMenu(const VekUnicodeString& name, unsigned int hand,
                                                             unsigned int button, VekCommandMode mode)
    : VekQoManipulator(name, mode), _handID(hand), _buttonID(button) {
  Init();
}

VekQoSpatialRadialGestureMenu::~VekQoSpatialRadialGestureMenu() {
  // Names go first, then the sources of strokes and drags, and only then the items, so that no
  // gesture reaches the menu while its children are leaving.
  _preselectedItem = VekUnicodeString();
  _selectedItem = VekUnicodeString();
  RemoveManipulatorSelectionBehavior();
  RemoveAndDestroyAllGestureRecognizers();
  RemoveItems(_items);
  if (_pChangedNotification) _pChangedNotification->Release();
  if (_pSelectionEndedNotification) _pSelectionEndedNotification->Release();
  _pChangedNotification = nullptr;
  _pSelectionEndedNotification = nullptr;
}

HRESULT VekQoSpatialRadialGestureMenu::Init() {
  HRESULT result = S_OK;
  auto* behaviour = new (std::nothrow)
      VekQoMultiDirectionalGestureSelectionBehavior("RadialMenuSelectionBehavior", _handID, _buttonID);
  if (behaviour) {
    SetManipulatorSelectionBehavior(behaviour);
    // Its recognizer comes registered and active: switched off through the
    // behaviour, so that no stroke reaches the menu before a drag and the
    // first drag starts it afresh.
    behaviour->Activate();
    behaviour->Desactivate();
    behaviour->Release();
  } else {
    // The drag is still set up without the behaviour, so the menu opens but strokes choose
    // nothing; Init reports it with E_FAIL.
    result = E_FAIL;
  }
  auto* drag = new (std::nothrow) VekIVSpatialDragGestureRecognizer(this);
  if (!drag) return E_FAIL;
  drag->SetHandAtomicID(_handID);
  drag->SetTriggerAtomicID(_buttonID);  // also listens to it: the press begins the drag
  AddGestureRecognizer(drag);
  AddAnalyseNotificationCB(drag, drag->GetGestureBeganNotification(),
                           static_cast<VekCommandMethod>(&VekQoSpatialRadialGestureMenu::OnDragBeganCB), nullptr);
  AddAnalyseNotificationCB(drag, drag->GetGestureChangedNotification(),
                           static_cast<VekCommandMethod>(&VekQoSpatialRadialGestureMenu::OnDragChangedCB), nullptr);
  AddAnalyseNotificationCB(drag, drag->GetGestureEndedNotification(),
                           static_cast<VekCommandMethod>(&VekQoSpatialRadialGestureMenu::OnDragEndedCB), nullptr);
  return result;
}

// ---- parameters -------------------------------------------------------------

VekQoMultiDirectionalGestureSelectionBehavior* VekQoSpatialRadialGestureMenu::SelectionBehavior() {
  VekQoChildsSelectionBehavior* b = ManipulatorSelectionBehavior();
  return b && b->IsAKindOf("VekQoMultiDirectionalGestureSelectionBehavior")
             ? static_cast<VekQoMultiDirectionalGestureSelectionBehavior*>(b)
             : nullptr;
}

void VekQoSpatialRadialGestureMenu::SetDetectionRadius(double radius) {
  auto* b = SelectionBehavior();
  if (!b) return;
  // The radius lives in two places: the behaviour uses it to detect, _deadZoneRadius to draw the
  // ring. Both change together or, without a behaviour, not at all.
  b->SetDetectionRadius(radius);
  _deadZoneRadius = radius;
}
void VekQoSpatialRadialGestureMenu::SetDetectionSpeed(double speed) {
  if (auto* b = SelectionBehavior()) b->SetDetectionSpeed(speed);
}
void VekQoSpatialRadialGestureMenu::SetDetectionThreshold(double cosine) {
  if (auto* b = SelectionBehavior()) b->SetDetectionThreshold(cosine);
}
void VekQoSpatialRadialGestureMenu::SetProjectionMax(double distance) {
  if (auto* b = SelectionBehavior()) b->SetProjectionMax(distance);
}

double VekQoSpatialRadialGestureMenu::DetectionRadiusOrZero() {
  auto* b = SelectionBehavior();
  return b ? b->DetectionRadius() : 0.0;
}

ManipulatorChangedNotification* VekQoSpatialRadialGestureMenu::GetManipulatorChangedNotification() {
  // Made at the first request and owned by the menu, which releases it in the destructor; a caller
  // must not. The pointer is null if it cannot be made.
  if (!_pChangedNotification) _pChangedNotification = new (std::nothrow) ManipulatorChangedNotification();
  return _pChangedNotification;
}

RadialMenu_SelectionEndedNotification* VekQoSpatialRadialGestureMenu::GetSelectionEndedNotification() {
  if (!_pSelectionEndedNotification)
    _pSelectionEndedNotification = new (std::nothrow) RadialMenu_SelectionEndedNotification();
  return _pSelectionEndedNotification;
}

// ---- items ------------------------------------------------------------------

VekQoIconWithLabel* VekQoSpatialRadialGestureMenu::Item(const VekUnicodeString& name) const {
  VekQoManipulator* child = name.IsNull() ? nullptr : Manip(name);
  return child && child->IsAKindOf("VekQoIconWithLabel") ? static_cast<VekQoIconWithLabel*>(child) : nullptr;
}

HRESULT VekQoSpatialRadialGestureMenu::SetItems(const VekListValVekUnicodeString& names,
                                                const VekListValVekUnicodeString& contentPaths) {
  // Paths are matched to names by index, so both lists need the same length. This test and the
  // next one come before any change: a refused list leaves the items as they were.
  if (names.Size() != contentPaths.Size() || names.Size() > kMaxItems) {
    std::fputs("VekQoSpatialRadialGestureMenu:::SetItems - too many items in input list \n", stdout);
    return E_FAIL;
  }
  // The dead zone's name would be taken by an item that can never be chosen.
  if (names.Locate(kDeadZone)) return E_FAIL;

  // With A, B, C held and B, D asked for, A and C are removed, B only gets its new content, and D
  // is made; _items is then rebuilt in the order of names.
  VekListValVekUnicodeString removed;
  for (int i = 1; i <= _items.Size(); ++i)
    if (!names.Locate(_items[i])) removed.Append(_items[i]);
  RemoveItems(removed);
  _items.RemoveAll();

  HRESULT result = S_OK;
  for (int k = 1; k <= names.Size(); ++k) {
    const VekUnicodeString& name = names[k];
    const VekUnicodeString& path = contentPaths[k];
    // An item that stays keeps its callback and its title colour, so a selected one goes on
    // looking selected.
    if (VekQoManipulator* child = Manip(name)) {
      if (child->IsAKindOf("VekQoIconWithLabel")) {
        auto* item = static_cast<VekQoIconWithLabel*>(child);
        item->SetGraphicalContent(VekQoIconWithLabel::KvxContent, path);
        item->SetGraphicalContentVisibility(1);
        item->SetGraphicalContentDim(100, 100, 100);
      }
      _items.Append(name);
      continue;
    }
    auto* item = new (std::nothrow) VekQoIconWithLabel(VekQoIconWithLabel::IconOnTop, name, 3);
    if (!item) {
      result = E_FAIL;  // nothing of that name is kept
      continue;
    }
    item->SetTitle(name);
    item->SetTitleColor(255, 255, 255, 255);
    item->SetGraphicalContent(VekQoIconWithLabel::KvxContent, path);
    item->SetGraphicalContentVisibility(1);
    item->SetGraphicalContentDim(100, 100, 100);
    item->SetBackgroundColor(0, 0, 0, 50);
    item->SetBackgroundVisibility(1);
    item->SetAlignment(VekQoIconWithLabel::Centered, 1);
    item->SetFather(this);
    AddAnalyseNotificationCB(item, item->ActivatedNotification(),
                             static_cast<VekCommandMethod>(&VekQoSpatialRadialGestureMenu::OnItemActivatedCB), item);
    Add(item, 0);
    item->Release();  // the child list keeps it
    _items.Append(name);
  }
  return result;
}

HRESULT VekQoSpatialRadialGestureMenu::RemoveItems(const VekListValVekUnicodeString& names) {
  VekListPtrVekQoManipulator children = Manips(names);
  for (int i = 1; i <= children.Size(); ++i) {
    VekQoManipulator* child = children[i];
    // This and the erase need the child alive, and Remove may drop its last reference. Without the
    // erase, a later item of the same name would start from the old one's base offset.
    RemoveAnalyseNotificationCB(child, child->ActivatedNotification());
    _iconScales.erase(child->Name().Std());
    Remove(child, 0);
  }
  return S_OK;
}

void VekQoSpatialRadialGestureMenu::MakeDeadZone() {
  // One dead zone serves all drags; it is made at the first and stays a child.
  if (Manip(kDeadZone)) return;
  auto* deadZone = new (std::nothrow) VekQoManipulator(kDeadZone, 3);
  if (!deadZone) return;
  deadZone->SetFather(this);
  AddAnalyseNotificationCB(deadZone, deadZone->ActivatedNotification(),
                           static_cast<VekCommandMethod>(&VekQoSpatialRadialGestureMenu::OnItemActivatedCB), deadZone);
  Add(deadZone, 0);
  deadZone->Release();
}

// ---- selection --------------------------------------------------------------

HRESULT VekQoSpatialRadialGestureMenu::SelectDelegation(VekQoManipulator* child) {
  // A null child means that no item was picked. The selected item is then activated again, or the
  // dead zone if nothing is selected or the selected name has no child any more.
  VekQoManipulator* chosen = child;
  if (!chosen) {
    chosen = _selectedItem.IsNull() ? nullptr : Manip(_selectedItem);
    if (!chosen) chosen = Manip(kDeadZone);
  }
  if (chosen) return VekQoManipulator::SelectDelegation(chosen);  // activated, the others asleep
  SleepOnAllChids(1, 1);
  return E_FAIL;
}

void VekQoSpatialRadialGestureMenu::OnItemActivatedCB(VekCommand*, VekNotification*, void* data) {
  auto* child = static_cast<VekQoManipulator*>(data);
  // The dead zone keeps the last preselection.
  if (child && child->Name() != kDeadZone) PreselectItem(child->Name());
}

// Moves the highlight: the previous item goes back to white and normal size unless it is the
// selected one, then the new one is highlighted. With A selected, going from B to C and on to A
// restores B, highlights C, restores C and leaves A as it is. A null name only clears, and a
// repeated name does nothing, so a stroke resting on one item does not vibrate again.
HRESULT VekQoSpatialRadialGestureMenu::PreselectItem(const VekUnicodeString& name) {
  if (name == _preselectedItem) return E_FAIL;
  if (!_preselectedItem.IsNull()) {
    if (_preselectedItem != _selectedItem)
      if (VekQoIconWithLabel* previous = Item(_preselectedItem)) UnhighlightItem(previous);
    _preselectedItem = VekUnicodeString();
  }
  if (name.IsNull()) return E_FAIL;  // the preselection is cleared; callers ignore it
  VekQoIconWithLabel* item = Item(name);
  if (!item) return E_FAIL;
  _preselectedItem = name;
  if (name == _selectedItem) return S_OK;
  Highlight(item);
  return S_OK;
}

void VekQoSpatialRadialGestureMenu::Highlight(VekQoIconWithLabel* item) {
  Blue(item);
  ScaleIcon(item, true);
  VekQoHapticFeedback::LaunchControllerFeedback(_handID, VekQoHapticFeedback_Strong);
}

HRESULT VekQoSpatialRadialGestureMenu::UnhighlightItem(VekQoManipulator* item) {
  if (!item || !item->IsAKindOf("VekQoIconWithLabel")) return E_FAIL;
  auto* icon = static_cast<VekQoIconWithLabel*>(item);
  icon->SetTitleColor(255, 255, 255, 255);
  ScaleIcon(icon, false);
  return S_OK;
}

void VekQoSpatialRadialGestureMenu::ScaleIcon(VekQoIconWithLabel* item, bool enlarged) {
  IconScale& scale = _iconScales[item->Name().Std()];
  // The last target already is this size: nothing to start (an item never
  // enlarged is never shrunk).
  if (scale.enlarged == enlarged) return;
  scale.enlarged = enlarged;
  VekQoManipulator* child = item->Manip(kContentKey);
  if (!child || !child->IsAKindOf("VekQoRepManipulator")) return;
  auto* content = static_cast<VekQoRepManipulator*>(child);
  Vek3DBagRep* rep = content->Rep(kContentKey);
  if (!rep) return;
  const VekMathTransformation factor = Scaling(enlarged ? kEnlarged : 1.0);
  if (VekQoVarEnv::QO_ANIMATE_SKILLSET_CHOOSER_ICONS() != 0) {
    // The offset as it stands, read where the content places its reps
    // (position x offset): after an animation cut short, that is where its
    // last step left it.
    if (rep->GetParents().empty()) return;
    VekMathTransformation placed;
    VekIVRepServices::GetBagRepTransfo(rep->GetParents().front(), placed);
    // Undoes placed = position x offset: with a shift of 10 for the position and 12 for placed,
    // the offset is a shift of 2.
    const VekMathTransformation offset = Inverse(content->Position()) * placed;
    // Taken once, before the first enlargement, so that repeated scaling does not add up.
    if (!scale.hasBaseOffset) {
      scale.baseOffset = offset;
      scale.hasBaseOffset = true;
    }
    // The step from the present offset to the target: multiplied by that offset it gives factor x
    // base. Cut short at 1.1 on the way up and then sent back to 1.0, it is 1 / 1.1, about 0.91.
    content->AnimateViewOffset(kScalingSeconds, factor * scale.baseOffset * Inverse(offset), content->Name());
    return;
  }
  if (!scale.hasBaseRep) {
    VekIVRepServices::GetBagRepTransfo(rep, scale.baseRep);
    scale.hasBaseRep = true;
  }
  // Computed from the original placement each time: a second enlargement gives 1.2 again, not
  // 1.44.
  VekIVRepServices::SetTransfoOnBagRep(rep, factor * scale.baseRep);
}

HRESULT VekQoSpatialRadialGestureMenu::SetSelectedItem(const VekUnicodeString& name, const bool& notify) {
  // Choosing the current item again is refused, so the father is not notified without a change.
  if (name.IsNull() || name == _selectedItem || name == kDeadZone) return E_FAIL;
  // A previous item that is also preselected keeps its highlight; PreselectItem takes it away when
  // the preselection moves on.
  if (_selectedItem != _preselectedItem)
    if (VekQoIconWithLabel* previous = Item(_selectedItem)) UnhighlightItem(previous);
  _selectedItem = name;
  Blue(Item(name));
  if (notify) SendNotification(GetFather(), GetManipulatorChangedNotification());
  return S_OK;
}

// ---- layout -----------------------------------------------------------------

HRESULT VekQoSpatialRadialGestureMenu::LayoutItems(VekListPtrVekQoManipulator& items,
                                                   VekListValVekMathVector& directions) {
  directions.RemoveAll();
  if (items.Size() == 0) return E_FAIL;
  // Items fill the four axes first (right, up, left, down), then the diagonals, so four items make
  // a plain cross. Unit brings (1, 1, 0) to about (0.71, 0.71, 0), which puts all places at the
  // same distance.
  static const VekMathVector kDirections[kMaxItems] = {
      Unit(VekMathVector(1, 0, 0)),  Unit(VekMathVector(0, 1, 0)),  Unit(VekMathVector(-1, 0, 0)),
      Unit(VekMathVector(0, -1, 0)), Unit(VekMathVector(1, 1, 0)),  Unit(VekMathVector(-1, 1, 0)),
      Unit(VekMathVector(1, -1, 0)), Unit(VekMathVector(-1, -1, 0))};

  const VekMathPoint centre = VekQoMathServices::Point(Position());
  VekMathTransformation hand, head;
  if (FAILED(VekImmersiveServices::TrackerLocationTransfInWord(_handID, hand)) ||
      FAILED(VekImmersiveServices::TrackerLocationTransfInWord(VekImmersiveServices::HeadID(), head)))
    return E_FAIL;

  // Only the turn about the vertical matters: the hand's Z axis is taken into the world and
  // flattened, so that pitching the controller does not tip the menu.
  VekMathVector heading = hand * VekMathVector(0, 0, 1);
  heading.SetZ(0.0);

  // Above the head the plane leans back towards the user, well below it leans
  // forward; a zero horizontal part (straight above or below) gives angle 0.
  const VekMathVector d = centre - VekQoMathServices::Point(head);
  const VekMathVector flat(d.GetX(), d.GetY(), 0.0);
  const double elevation = d.GetAngleTo(flat, d.Cross(flat));
  // In degrees, for d from the head to the centre: (0, 100, 50) is 26.6 up, over 15, so the tilt
  // is 60; (0, 100, -50) is 26.6 down, not over 45, so it stays 90; (0, 100, -150) is 56.3 down,
  // so 135.
  double tilt = VekPI / 2;
  if (elevation > VekPI / 12 && d.GetZ() > 0)
    tilt = VekPI / 3;
  else if (elevation > VekPI / 4 && d.GetZ() < 0)
    tilt = 3 * VekPI / 4;

  // A heading with no x points along +Y (no turn) or -Y (a half turn): a zero
  // sense there would leave a menu held straight back turned away from the user.
  const VekMathVector y(0, 1, 0);
  const double sense = heading.GetX() > 0 ? -1.0 : 1.0;
  // Turns +Y onto the heading. The angle about the cross product is positive, so sense supplies
  // the sign: heading (1, 0, 0) gives -90 degrees, (-1, 0, 0) gives +90.
  const double yaw = sense * heading.GetAngleTo(y, heading.Cross(y));

  const VekMathPoint o(0, 0, 0);
  const VekMathTransformation r = VekMathTransformation(yaw, VekMathLine(o, VekMathVector(0, 0, 1))) *
                                  VekMathTransformation(tilt, VekMathLine(o, VekMathVector(1, 0, 0)));
  // With yaw 0 and tilt 90 degrees this is (0, -1, 0): the plane is upright and its normal points
  // against the heading, back to the user. The behaviour, the ring and OnPlane use it afterwards.
  _planeNormal = r * VekMathVector(0, 0, 1);
  const VekMathVector origin = FatherRefInWorld().GetVector();

  int placed = 0;
  for (int k = 1; k <= items.Size() && k <= kMaxItems; ++k) {
    VekQoManipulator* item = items[k];
    if (!item) continue;
    const VekMathVector dk = kDirections[k - 1];
    const VekMathPoint p = VekMathPoint(0, 0, 0) + (r * (ItemDistance * dk) + origin);
    // A pure translation, which wipes the turn left by the last layout; otherwise ApplyTransfo
    // below would add to it.
    item->SetPosition(VekMathTransformation(p - VekMathPoint(0, 0, 0)), 0);
    directions.Append(Unit(r * dk));
    // Turned in place to face the user, its text upright.
    const VekMathTransformation face =
        VekMathTransformation(yaw + VekPI, VekMathLine(p, VekMathVector(0, 0, 1))) *
        VekMathTransformation(VekPI - tilt, VekMathLine(p, VekMathVector(1, 0, 0)));
    item->ApplyTransfo(face, 0);
    ++placed;
  }
  return placed > 0 ? S_OK : E_FAIL;
}

// ---- drag -------------------------------------------------------------------

void VekQoSpatialRadialGestureMenu::OnDragBeganCB(VekCommand*, VekNotification*, void*) {
  // Starts clean after a drag whose end was missed, and puts back an item still highlighted.
  PreselectItem(VekUnicodeString());
  VekListPtrVekQoManipulator items = Manips(_items);
  VekListValVekMathVector directions;
  LayoutItems(items, directions);
  if (VekQoMultiDirectionalGestureSelectionBehavior* b = SelectionBehavior()) {
    // Plane and directions are handed over before the behaviour is switched on, so that from its
    // first stroke it works with this drag's layout.
    b->SetPlane(_planeNormal);
    b->LinkVectorsToManips(items, directions);
    b->Activate();
  }
  MakeDeadZone();
  ShowFeedback(VekQoMathServices::Point(Position()));
  if (VekQoManipulator* selected = _selectedItem.IsNull() ? nullptr : Manip(_selectedItem))
    selected->Activate(1, 1);  // when it was not active, it becomes the preselection, unhighlighted
}

void VekQoSpatialRadialGestureMenu::ShowFeedback(const VekMathPoint& centre) {
  VekIVRepDisplayer* displayer = RepDisplayer();
  if (!displayer) return;
  // Left by a drag whose end never came, they would start from an old centre.
  RemoveFeedback();
  if (auto* band = new (std::nothrow) VekSUIElasticRep(centre, centre)) {
    band->SetCylinderRadius(2.0f, 0);
    band->SetSphereRadius1(4.0f, 0);
    band->SetSphereRadius2(4.0f, 0);
    band->SetCylinderColor(75, 75, 75, 255, 0);
    band->SetSphereColor1(150, 150, 150, 255, 0);
    band->SetSphereColor2(150, 150, 150, 255, 0);
    band->SetCylinderVisibility(1, 0);
    band->SetZBufferBehavior(0, 0);
    band->SetSphereVisibility(1, 0);
    band->Update();  // once, whichever setter changed something
    if (FAILED(displayer->AddRepToWorld(kElasticKey, band))) band->Release();  // not taken: still ours
  }
  // The ring takes the outer fifth of the radius: with 100 it runs from 80 to 100.
  if (auto* ring = new (std::nothrow) VekSUI2DRingRep(centre, _planeNormal, 0.8 * _deadZoneRadius, _deadZoneRadius)) {
    ring->SetColor(150, 150, 150, 255, 0);
    ring->SetVisibility(1, 0);
    ring->SetZBufferBehavior(1, 0);
    ring->Update();
    if (FAILED(displayer->AddRepToWorld(kRingKey, ring))) ring->Release();
  }
}

void VekQoSpatialRadialGestureMenu::RemoveFeedback() {
  VekIVRepDisplayer* displayer = RepDisplayer();
  if (!displayer) return;
  if (displayer->Rep(kElasticKey)) displayer->RemoveAndDestroyRep(kElasticKey);
  if (displayer->Rep(kRingKey)) displayer->RemoveAndDestroyRep(kRingKey);
}

VekMathPoint VekQoSpatialRadialGestureMenu::OnPlane(const VekMathPoint& centre, const VekMathPoint& handPoint) const {
  VekMathVector n = _planeNormal;
  if (FAILED(n.Normalize())) return handPoint;
  // Takes away the part along the normal: with the centre at the origin, normal (0, 0, 1) and the
  // hand at (3, 4, 5), the foot is (3, 4, 0). A normal that cannot be normalized returns the
  // hand's point unprojected.
  return handPoint - n * (handPoint - centre).Dot(n);
}

void VekQoSpatialRadialGestureMenu::OnDragChangedCB(VekCommand*, VekNotification*, void*) {
  VekMathTransformation hand;
  // A hand that cannot be read leaves the feedback as it was.
  if (FAILED(VekImmersiveServices::TrackerLocationTransfInWord(_handID, hand))) return;
  const VekMathPoint handPoint = VekQoMathServices::Point(hand);
  const VekMathPoint centre = VekQoMathServices::Point(Position());
  UpdateElasticFeedback(centre, handPoint);

  VekIVRepDisplayer* displayer = RepDisplayer();
  Vek3DBagRep* rep = displayer ? displayer->Rep(kRingKey) : nullptr;
  if (!rep || !rep->IsAKindOf("VekSUI2DRingRep")) return;
  const double d = (OnPlane(centre, handPoint) - centre).Norm();
  const double r = DetectionRadiusOrZero();
  const double dm = ItemDistance;
  int alpha = 75;
  // With r = 50 and dm = 150, a distance of 50 gives 255, 100 gives 165 and 150 gives 75; at the
  // centre the sum is 345 and is cut to 255.
  if (dm > r) {
    // Opaque at the detection radius, fading to 75 at the item distance;
    // bounded before the conversion, so no distance overflows it.
    const double faded = std::trunc((dm - d) / (dm - r) * 180.0 + 75.0);
    alpha = faded >= 255.0 ? 255 : faded <= 75.0 ? 75 : static_cast<int>(faded);
  } else if (d <= r) {
    // No room to fade: inside the radius or beyond it.
    alpha = 255;
  }
  auto* ring = static_cast<VekSUI2DRingRep*>(rep);
  // 255 is reached only up to the radius, so the ring is blue while the hand is in the dead zone
  // and grey beyond it.
  if (alpha == 255)
    ring->SetColor(0, 174, 240, 255, 1);
  else
    ring->SetColor(150, 150, 150, alpha, 1);
}

void VekQoSpatialRadialGestureMenu::UpdateElasticFeedback(const VekMathPoint& centre, const VekMathPoint& handPoint) {
  VekIVRepDisplayer* displayer = RepDisplayer();
  Vek3DBagRep* rep = displayer ? displayer->Rep(kElasticKey) : nullptr;
  if (!rep || !rep->IsAKindOf("VekSUIElasticRep")) return;
  auto* band = static_cast<VekSUIElasticRep*>(rep);
  const VekMathPoint foot = OnPlane(centre, handPoint);
  // The reverse of the ring: the band turns blue once the hand has left the dead zone.
  if ((foot - centre).Norm() > DetectionRadiusOrZero()) {
    band->SetCylinderColor(0, 87, 120, 255, 0);
    band->SetSphereColor1(0, 174, 240, 255, 0);
    band->SetSphereColor2(0, 174, 240, 255, 0);
  } else {
    band->SetCylinderColor(75, 75, 75, 255, 0);
    band->SetSphereColor1(150, 150, 150, 255, 0);
    band->SetSphereColor2(150, 150, 150, 255, 0);
  }
  band->SetPoint2(foot, 1);
}

void VekQoSpatialRadialGestureMenu::OnDragEndedCB(VekCommand*, VekNotification*, void*) {
  RemoveFeedback();
  if (VekQoMultiDirectionalGestureSelectionBehavior* b = SelectionBehavior()) b->Desactivate();
  // Copied after the behaviour is off, so no stroke can still change it, and before PreselectItem
  // clears the member.
  const VekUnicodeString chosen = _preselectedItem;
  if (!chosen.IsNull() && chosen != _selectedItem && chosen != kDeadZone) {
    if (VekQoIconWithLabel* previous = Item(_selectedItem)) UnhighlightItem(previous);
    // Set before PreselectItem runs below: chosen is then both selected and preselected, and so is
    // spared the unhighlighting and stays blue.
    _selectedItem = chosen;
    Blue(Item(chosen));
    SendNotification(GetFather(), GetManipulatorChangedNotification());
  }
  PreselectItem(VekUnicodeString());
  // Sent whether or not the selection changed, and after the change notice if there was one, so
  // the new selection is in place by then.
  SendNotification(GetFather(), GetSelectionEndedNotification());
}
