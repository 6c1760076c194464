#pragma once
// A frame window of the 2-D widget framework: a title, one applicative widget
// (held with a reference), a visible flag, and the Closed event, dispatched
// when the window is closed (Close: by the user, or by a dialog that closes
// itself). Handlers are held while registered and run in registration order.
#include "VekCommand.h"
#include "VekSYPEvent.h"
#include "VekSYPEventArgs.h"
#include "VekSYPEventHandler.h"
#include "VekSYPEventHandlersSupport.h"
#include "VekUnicodeString.h"

class VekVidCtl;

class VekVidFraWindow : public VekCommand {
  VekDeclareClass;
  VekVidFraWindow();
  VekVidFraWindow(VekCommand* parent, const VekString& name);
  ~VekVidFraWindow() override;

  void SetTitle(const VekUnicodeString& title) { _title = title; }
  const VekUnicodeString& GetTitle() const { return _title; }
  void SetApplicativeWidget(VekVidCtl* widget);
  VekVidCtl* GetApplicativeWidget() const { return _widget; }
  void SetVisibleFlag(int visible) { _visible = visible ? 1 : 0; }
  int GetVisibleFlag() const { return _visible; }

  // The window-closed event of every window, made on first use and kept for the process.
  static VekSYPEvent* Closed();

  // 1 on success; 0 for a null event (check "i_pEvent") or handler, or a handler registered already.
  int AddHandler(VekSYPEvent* i_pEvent, VekSYPEventHandler* i_pHandler, int i_flag);
  // The same on a window that may be missing (check "i_pSupport").
  static int AddHandler(VekVidFraWindow* i_pSupport, VekSYPEvent* i_pEvent, VekSYPEventHandler* i_pHandler,
                        int i_flag);
  int RemoveHandler(VekSYPEvent* event, VekSYPEventHandler* handler);
  int HandlerCount(VekSYPEvent* event) const { return _handlers.HandlerCount(event); }

  // Closes a visible window: hides it, then dispatches Closed. S_OK; S_FALSE
  // when it is not visible (nothing dispatched).
  HRESULT Close();

protected:
  // Dispatches one of the window's events to its handlers; 1 on success.
  int DispatchEvent(VekSYPEvent* event);

private:
  VekUnicodeString _title;
  VekVidCtl* _widget = nullptr;
  int _visible = 0;
  VekSYPEventHandlersSupport _handlers;
};
