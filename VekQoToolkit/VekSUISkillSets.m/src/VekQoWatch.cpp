/*
 * Implements a manipulator that follows the secondary hand, shows a small picture and opens a
 * stack menu of text entries. Its state hooks drive both: preactivation and activation open the
 * menu, sleep and deactivation close it, and the picture changes with the state. The menu is built
 * on first need by WatchMenu and afterwards found among the children by its key. Two placement
 * hooks add a fixed offset to the incoming position and move the menu along. Notifications of the
 * entries come back to this object, which recolours their text.
 */
#include "VekQoWatch.h"

#include <cmath>
#include <numbers>

#include "Vek4x4Matrix.h"
#include "VekIVRepDisplayer.h"
#include "VekIVRepServices.h"
#include "VekImmersiveServices.h"
#include "VekListValVekMathVector.h"
#include "VekQoActivationBehavior.h"
#include "VekQoClassMacros.h"
#include "VekQoDelegateRef.h"
#include "VekQoDirectionalActivationBehavior.h"
#include "VekQoGeometricalArea.h"
#include "VekQoManipulatorNotification.h"
#include "VekQoMathServices.h"
#include "VekQoPositionAnchorToTrackerBehavior.h"
#include "VekQoRepManipulator.h"
#include "VekQoStackManipulator.h"
#include "VekSUI2DTextRep.h"
#include "VekSUIImageRep.h"

VekQoImplementClass(VekQoWatch, 1, VekQoManipulator, "VekNull")

namespace {
// The test peer looks up the menu and the picture by the literal texts of these two keys, so a
// change here has to be made there as well.
const VekUnicodeString kMenuKey("stackManipulatorKey");
const VekUnicodeString kPreviewKey("watchPreviewKey");
const char* const kEntries[] = {"Edit", "Navigate", "Create", "Report", "Another one"};

// The four notifications of an entry, with the callback each reaches.
struct EntryCallback {
  VekQoManipulatorNotification* (VekQoManipulator::*notification)();
  void (VekQoWatch::*callback)(VekCommand*, VekNotification*, void*);
};
// WatchMenu registers from this table and DestroyWatchMenu unregisters from it, so a row added
// here is handled at both ends.
const EntryCallback kEntryCallbacks[] = {
    {&VekQoManipulator::PreActivatedNotification, &VekQoWatch::MenuItemPreActivatedCB},
    {&VekQoManipulator::ActivatedNotification, &VekQoWatch::MenuItemActivatedCB},
    {&VekQoManipulator::SleepingNotification, &VekQoWatch::MenuItemSleepingCB},
    {&VekQoManipulator::DeactivatedNotification, &VekQoWatch::MenuItemDeactivatedCB},
};
}  // namespace

VekQoWatch::VekQoWatch(const VekUnicodeString& name, VekCommandMode mode) : VekQoManipulator(name, mode) {
  // The function multiplies onto the transformation it is given, so _offset has to start as the
  // identity; a second call on it would apply the offset twice.
  ComputeOffsetTransformation(_offset);
  // The hooks open and close the menu; the state cascade would put it back to sleep.
  SetShouldAutoManageChildState(0);
  if (auto* anchor = new (std::nothrow) VekQoPositionAnchorToTrackerBehavior("WatchAnchorBehavior")) {
    anchor->SetAtomicID(VekImmersiveServices::SecondaryHandID());
    SetPositionBehavior(anchor);
    anchor->Release();
  }
  if (auto* look = new (std::nothrow) VekQoDirectionalActivationBehavior("WatchActivationBehavior")) {
    look->SetAtomicID(VekImmersiveServices::HeadID());
    SetActivationBehavior(look);
    look->Release();
  }
}

VekQoWatch::~VekQoWatch() {
  // Done while the base part with the child list still exists: the entries' callbacks point at
  // this object and must not outlive it.
  DestroyWatchMenu();
  if (_dataSource) _dataSource->Release();
}

VekQoGeometricalArea* VekQoWatch::CreateGeometricalArea() {
  auto* area = new (std::nothrow) VekQoGeometricalArea(Name() + VekUnicodeString("_GeomArea"));
  if (!area) return nullptr;
  VekListValVekMathVector directions;
  directions.Append(VekMathVector(0, 0, 1));
  area->SetPrivilegedDirectionListV(directions);
  return area;
}

HRESULT VekQoWatch::SetDataSource(VekIQoSkillSetDataSource_var& source) {
  VekQoSetDelegateRef(_dataSource, source);
  return S_OK;
}

VekIQoSkillSetDataSource_var VekQoWatch::DataSource() { return VekQoDelegateOf<VekIQoSkillSetDataSource>(_dataSource); }

HRESULT VekQoWatch::ComputeOffsetTransformation(VekMathTransformation& t) {
  VekMathAxis from(VekMathPoint(), VekMathVector(1, 0, 0), VekMathVector(0, 1, 0), VekMathVector(0, 0, 1));
  VekMathAxis to(VekMathPoint(), VekMathVector(1, 0, 0), VekMathVector(0, 0, -1), VekMathVector(0, 1, 0));
  // The second frame keeps X and has its Y along -Z and its Z along Y, a quarter turn about X.
  // Each step below multiplies from the left and so acts after the earlier ones: the turns come
  // first, and the two shifts are not rotated by them.
  t = VekQoMathServices::ComputeTransformation(from, to) * t;
  // The matrix's rows are the images of the axes: a turn by a about Z.
  const double a = std::numbers::pi / 2.0 - std::numbers::pi / 6.0;
  // The angle is 90 - 30 = 60 degrees, so c is 0.5 and s about 0.866, and X goes to (0.5, 0.866,
  // 0).
  const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
  const Vek4x4Matrix turn(VekMathVectorf(c, s, 0), VekMathVectorf(-s, c, 0), VekMathVectorf(0, 0, 1),
                          VekMathVectorf(0, 0, 0));
  t = VekIVRepServices::TransfoFromMatrix(turn) * t;
  t = VekMathTransformation(VekMathVector(-30.0, 0, 0)) * t;
  t = VekMathTransformation(VekMathVector(0, 0, 20.0)) * t;
  return S_OK;
}

// ---- Placement ----------------------------------------------------------------

HRESULT VekQoWatch::WillSetPositionInternal(const VekMathTransformation& t, VekMathTransformation& out) {
  out = t * _offset;
  return S_OK;
}

HRESULT VekQoWatch::DidSetPositionInternal(const VekMathTransformation&, unsigned char&) {
  // Looks the menu up instead of calling WatchMenu, so that moving the watch does not build one.
  // The menu sits 10 along the watch's own X.
  if (VekQoManipulator* menu = Manip(kMenuKey))
    menu->SetPosition(Position() * VekMathTransformation(VekMathVector(10.0, 0, 0)), 1);
  return S_OK;
}

// ---- Menu ---------------------------------------------------------------------

VekQoStackManipulator* VekQoWatch::WatchMenu() {
  if (VekQoManipulator* menu = Manip(kMenuKey)) return static_cast<VekQoStackManipulator*>(menu);
  auto* menu = new (std::nothrow)
      VekQoStackManipulator(kMenuKey, 10.0, VekMathVector(0, -1, 0), VekImmersiveServices::PrimaryHandID());
  if (!menu) return nullptr;
  for (const char* text : kEntries) {
    const VekUnicodeString name(text);
    auto* rep = new (std::nothrow) VekSUI2DTextRep(name, VekUnicodeString(), 1);
    auto* entry = rep ? new (std::nothrow) VekQoRepManipulator(name, 3) : nullptr;
    if (!entry) {
      if (rep) rep->Release();
      continue;
    }
    entry->SetFather(this);
    // Measured before AddRep, because a refused rep is released right after it and may then be
    // gone.
    const double w = rep->Width(), h = rep->Height();
    if (FAILED(entry->AddRep(name, rep, 0))) rep->Release();
    // The box starts at x = 0 and is centred on y = 0, with the height used as depth too: a text
    // 40 wide and 8 high gives x 0 to 40, y -4 to 4 and z 0 to 8.
    if (VekQoGeometricalArea* area = entry->GeometricalArea(1))
      area->SetLayoutingBoundingBox(VekQoBox(VekMathPoint(0, -h / 2.0, 0), VekMathVector(w, 0, 0),
                                             VekMathVector(0, h, 0), VekMathVector(0, 0, h)));
    for (const EntryCallback& c : kEntryCallbacks)
      AddAnalyseNotificationCB(entry, (entry->*c.notification)(), static_cast<VekCommandMethod>(c.callback), entry);
    menu->Add(entry, 0);
    entry->Release();  // the menu keeps it
  }
  const HRESULT added = Add(menu, 0);
  menu->Release();  // the child list keeps it
  // After a successful Add the child list's reference keeps the pointer valid; after a failed one
  // the Release above may have destroyed the menu, so null is returned.
  return SUCCEEDED(added) ? menu : nullptr;
}

// Returns E_FAIL when there is no menu, so the destructor does not build one just to take it down.
// The entries lose their callbacks, while the menu itself stays in the child list. The list counts
// from 1.
HRESULT VekQoWatch::DestroyWatchMenu() {
  VekQoManipulator* menu = Manip(kMenuKey);
  if (!menu) return E_FAIL;
  VekListPtrVekQoManipulator entries = menu->ManipList();
  for (int i = 1; i <= entries.Size(); ++i) {
    VekQoManipulator* entry = entries[i];
    if (!entry) continue;
    if (VekQoActivationBehavior* behavior = entry->ActivationBehavior()) behavior->Desactivate();
    for (const EntryCallback& c : kEntryCallbacks) RemoveAnalyseNotificationCB(entry, (entry->*c.notification)());
  }
  return S_OK;
}

void VekQoWatch::PaintEntry(void* data, int r, int g, int b) {
  // The pointer was registered as a VekQoRepManipulator*, and the way back from void* has to name
  // that same type.
  auto* entry = static_cast<VekQoRepManipulator*>(data);
  if (!entry) return;
  // Looked up by its name: only a text rep is painted, nothing happens without one.
  Vek3DBagRep* rep = entry->Rep(entry->Name());
  if (rep && rep->IsAKindOf("VekSUI2DTextRep"))
    static_cast<VekSUI2DTextRep*>(rep)->SetPrimaryTextColor(r, g, b, 255, 1);
}

void VekQoWatch::MenuItemActivatedCB(VekCommand*, VekNotification*, void* data) { PaintEntry(data, 66, 162, 218); }

// A preactivated entry keeps its colour.
void VekQoWatch::MenuItemPreActivatedCB(VekCommand*, VekNotification*, void*) {}

void VekQoWatch::MenuItemSleepingCB(VekCommand*, VekNotification*, void* data) { PaintEntry(data, 255, 255, 255); }

void VekQoWatch::MenuItemDeactivatedCB(VekCommand*, VekNotification*, void*) {}

// ---- Own view -------------------------------------------------------------------

HRESULT VekQoWatch::DisplayOwnView(int active) {
  const VekUnicodeString path = VekUnicodeString("I_IV_Watch") + VekUnicodeString(active >= 1 ? "_Active" : "") +
                                VekUnicodeString(".png");
  VekIVRepDisplayer* d = RepDisplayer();
  if (!d) return E_FAIL;
  HRESULT result = E_FAIL;
  Vek3DBagRep* rep = d->Rep(kPreviewKey);
  if (rep && rep->IsAKindOf("VekSUIImageRep")) {
    result = static_cast<VekSUIImageRep*>(rep)->SetImagePath(path);
  } else if (auto* image = new (std::nothrow) VekSUIImageRep(10.0f, 10.0f, path)) {
    result = d->AddRep(kPreviewKey, image, 1);
    if (FAILED(result))
      image->Release();  // refused (another rep holds the key): not left behind
    else
      d->SetRepVisibility(kPreviewKey, 1);
  }
  // A rebuilt picture is shown on both paths.
  d->SetAllRepsVisibility(1);
  return result;
}

// ---- States ---------------------------------------------------------------------

HRESULT VekQoWatch::PreactivateInternal(double ratio, unsigned char&) {
  if (VekQoStackManipulator* menu = WatchMenu()) menu->Sleep(1, 1);
  // The cast truncates: a ratio of 0.99 still shows the normal picture and 1.0 the active one,
  // while the menu opens at any ratio.
  DisplayOwnView(static_cast<int>(ratio));
  return S_OK;
}

HRESULT VekQoWatch::ActivateInternal(int, unsigned char&) {
  if (VekQoStackManipulator* menu = WatchMenu()) menu->Sleep(1, 1);
  DisplayOwnView(1);
  return S_OK;
}

HRESULT VekQoWatch::SleepInternal(int, unsigned char&) {
  // A watch that already sleeps leaves its menu alone. Otherwise WatchMenu builds a menu if there
  // is none, so a first sleep can create it closed.
  if (State() != VekQoManipulatorSleeping)
    if (VekQoStackManipulator* menu = WatchMenu()) menu->Desactivate(0, 1);
  DisplayOwnView(0);
  return S_OK;
}

HRESULT VekQoWatch::DesactivateInternal(int mode, unsigned char&) {
  HideInternal(0);
  // With the child cascade switched off in the constructor, the menu has to be told here, with the
  // same mode.
  if (VekQoStackManipulator* menu = WatchMenu()) menu->Desactivate(mode, 1);
  return S_OK;
}
