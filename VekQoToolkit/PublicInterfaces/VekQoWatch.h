#pragma once
// A wrist watch for the secondary hand: a small picture that follows the
// secondary controller at a fixed offset and lights up while the head looks
// at it, with a menu of five text entries beside it that opens while it is
// looked at. An anchor to the secondary tracker places it, a directional
// activation by the head wakes it; both run once it is put to sleep. The
// entries only highlight.
//
// The watch opens and closes its menu itself in its state hooks, so the
// menu is left out of the automatic child states.
#include "VekIQoSkillSetDataSource.h"
#include "VekMathTransformation.h"
#include "VekQoManipulator.h"
#include "VekUnicodeString.h"

class VekQoStackManipulator;
class VekSysWeakRef;

class VekQoWatch : public VekQoManipulator {
  VekDeclareClass;
  VekQoWatch(const VekUnicodeString& name, VekCommandMode mode);
  // Unhooks the menu's entries, then lets the data source go.
  ~VekQoWatch() override;

  // Named after the watch with "_GeomArea"; its one privileged direction is
  // the watch's Z axis, which the head's directional activation looks along.
  VekQoGeometricalArea* CreateGeometricalArea() override;

  // As the smart menu's: a weak reference to the source's implementation,
  // kept and not read. S_OK.
  HRESULT SetDataSource(VekIQoSkillSetDataSource_var& source);
  VekIQoSkillSetDataSource_var DataSource();
  // The watch's pose relative to the pose it is asked to take.
  VekMathTransformation OffsetTransfo() const { return _offset; }

  // The menu entries' state notifications; the data is the entry.
  virtual void MenuItemActivatedCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void MenuItemPreActivatedCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void MenuItemSleepingCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void MenuItemDeactivatedCB(VekCommand* sender, VekNotification* notification, void* data);

protected:
  // The watch stands at the requested pose × the offset.
  HRESULT WillSetPositionInternal(const VekMathTransformation& t, VekMathTransformation& out) override;
  // The menu follows, 10 along the watch's X axis.
  HRESULT DidSetPositionInternal(const VekMathTransformation& t, unsigned char& update) override;
  // Each opens the menu (made when missing) and shows the active picture at a ratio of 1 or more.
  HRESULT PreactivateInternal(double ratio, unsigned char& notify) override;
  HRESULT ActivateInternal(int mode, unsigned char& notify) override;
  // Closes the menu and shows the plain picture.
  HRESULT SleepInternal(int mode, unsigned char& notify) override;
  HRESULT DesactivateInternal(int mode, unsigned char& notify) override;

  // A quarter turn about X carrying Y to -Z, a turn by 60 degrees about Z,
  // then (-30, 0, 20), each composed in front of `t`. S_OK.
  HRESULT ComputeOffsetTransformation(VekMathTransformation& t);
  // The menu, made when missing; null when it cannot be made.
  VekQoStackManipulator* WatchMenu();
  // E_FAIL without menu; else every entry's activation behaviour is
  // deactivated and its callbacks removed. The menu stays.
  HRESULT DestroyWatchMenu();
  // The picture "I_IV_Watch.png", or "I_IV_Watch_Active.png" for active 1 or
  // more, under "watchPreviewKey"; E_FAIL without rep displayer.
  HRESULT DisplayOwnView(int active);

private:
  // The entry's text rep, when it has one of that class.
  static void PaintEntry(void* entry, int r, int g, int b);

  VekMathTransformation _offset;
  VekSysWeakRef* _dataSource = nullptr;
};
