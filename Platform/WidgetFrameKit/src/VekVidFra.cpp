/*
 * Implements the control, the frame window and the dialog on top of it. A click on a dialog button
 * checks the visible flag and the button bits, then goes through DispatchEvent and Close, which
 * run the handlers registered on that window. Handlers may release the window they are called for,
 * so the closing and accepting paths hold a reference of their own until they are done.
 */
#include <new>

#include "VekCheck.h"
#include "VekSYPEventFactory.h"
#include "VekSYPSingleEventPathBuilder.h"
#include "VekVidCtl.h"
#include "VekVidFraDialog.h"
#include "VekVidFraWindow.h"

VekImplementClass(VekVidCtl, VekVidWidget)
VekImplementClass(VekVidFraWindow, VekCommand)
VekImplementClass(VekVidFraDialog, VekVidFraWindow)

namespace {
// The sender's class must be the one that declares the event. Callers keep the result in a static,
// so this runs once per event.
VekSYPEvent* MakeEvent(const char* name, VekMetaClass* sender) {
  VekSYPEventFactory factory;
  return factory.NewEvent(name, 0, VekSYPEventArgs::MetaObject(), sender);
}
}  // namespace

// ---- control

VekVidCtl::VekVidCtl() = default;
VekVidCtl::VekVidCtl(VekCommand* parent, const VekString& name) : VekVidWidget(parent, name) {}
VekVidCtl::~VekVidCtl() = default;

void VekVidCtl::SetCustomStyle(const VekString& styleSheet, const VekString& styleName,
                               const VekString& styleContext) {
  _styleSheet = styleSheet;
  _styleName = styleName;
  _styleContext = styleContext;
}

// A subclass with one file of its own answers index 0 itself and passes index 1 here as 0; index 2
// arrives as 1 and gets the empty text.
VekString VekVidCtl::GetResourceFilename(int index) const { return index <= 0 ? VekString("VekVidCtl") : VekString(); }

// ---- window

VekVidFraWindow::VekVidFraWindow() = default;
VekVidFraWindow::VekVidFraWindow(VekCommand* parent, const VekString& name) : VekCommand(parent, name) {}

VekVidFraWindow::~VekVidFraWindow() {
  if (_widget) _widget->Release();
}

void VekVidFraWindow::SetApplicativeWidget(VekVidCtl* widget) {
  // Taken before the old reference is dropped, so setting the same widget again cannot destroy it.
  if (widget) widget->AddRef();
  if (_widget) _widget->Release();
  _widget = widget;
}

VekSYPEvent* VekVidFraWindow::Closed() {
  static VekSYPEvent* event = MakeEvent("Closed", VekVidFraWindow::MetaObject());
  return event;
}

int VekVidFraWindow::AddHandler(VekSYPEvent* i_pEvent, VekSYPEventHandler* i_pHandler, int i_flag) {
  // The check reports but does not return, so the test below is still needed.
  VEK_CHECK(i_pEvent);
  if (!i_pEvent) return 0;
  return _handlers.AddHandler(i_pEvent, i_pHandler, i_flag);
}

int VekVidFraWindow::AddHandler(VekVidFraWindow* i_pSupport, VekSYPEvent* i_pEvent, VekSYPEventHandler* i_pHandler,
                                int i_flag) {
  // The reported text is the parameter's name, and the tests count reports by it; renaming the
  // parameter changes the report.
  VEK_CHECK(i_pSupport);
  if (!i_pSupport) return 0;
  return i_pSupport->AddHandler(i_pEvent, i_pHandler, i_flag);
}

int VekVidFraWindow::RemoveHandler(VekSYPEvent* event, VekSYPEventHandler* handler) {
  return _handlers.RemoveHandler(event, handler);
}

int VekVidFraWindow::DispatchEvent(VekSYPEvent* event) {
  // A failed allocation gives null, not an exception, and counts as a failed dispatch.
  VekSYPEventArgs* args = new (std::nothrow) VekSYPEventArgs(event);
  if (!args) return 0;
  int result = VekSYPSingleEventPathBuilder(&_handlers).Dispatch(this, args);
  args->Release();
  return result;
}

HRESULT VekVidFraWindow::Close() {
  if (!_visible) return S_FALSE;
  AddRef();  // a handler may drop the last outside reference
  // Hidden before the dispatch: a handler that calls Close again gets S_FALSE and no second event.
  _visible = 0;
  // Unheard, the close did not happen: the window stays open for the next try.
  if (Closed() && !DispatchEvent(Closed())) {
    _visible = 1;
    Release();
    return E_FAIL;
  }
  // May delete the window, so no member is touched after it.
  Release();
  return S_OK;
}

// ---- dialog

VekVidFraDialog::VekVidFraDialog() = default;
VekVidFraDialog::VekVidFraDialog(VekCommand* parent, const VekString& name) : VekVidFraWindow(parent, name) {}
VekVidFraDialog::~VekVidFraDialog() = default;

VekSYPEvent* VekVidFraDialog::AcceptButtonClicked() {
  static VekSYPEvent* event = MakeEvent("AcceptButtonClicked", VekVidFraDialog::MetaObject());
  return event;
}

HRESULT VekVidFraDialog::ClickAcceptButton() {
  if (!GetVisibleFlag() || !(_buttons & StandardButtonOKCancel)) return E_FAIL;
  // _autoClose and Close are still used after the handlers have run.
  AddRef();
  // An accept nobody could hear leaves the dialog open and answers the failure.
  HRESULT hr = AcceptButtonClicked() && !DispatchEvent(AcceptButtonClicked()) ? E_FAIL : S_OK;
  // The flag is read after the dispatch, so a handler can still change it. If a handler closed the
  // dialog already, this Close does nothing.
  if (SUCCEEDED(hr) && _autoClose) Close();
  Release();
  return hr;
}

HRESULT VekVidFraDialog::ClickCancelButton() {
  // Cancel has no event of its own; listeners hear only Closed.
  if (!GetVisibleFlag() || !(_buttons & StandardButtonOKCancel)) return E_FAIL;
  return Close();
}
