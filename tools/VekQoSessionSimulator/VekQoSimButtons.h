#pragma once
// What the verbs that place buttons share: a button that tells its control
// state each time it changes, and a listener that tells the control events of
// the buttons it hears, both while their verbs' tracing flag is up (it is
// down once their extension is going).
#include <string>

#include "VekImmersiveNotificationRouter.h"
#include "VekQoGeometricalArea.h"
#include "VekQoManipulatorEventArgs.h"
#include "VekQoSimHost.h"
#include "VekQoSimVerbs.h"
#include "VekQoUIControl.h"
#include "VekSYPWRefMethEventHandler.h"

template <class Base>
class VekQoSimButton : public Base {
public:
  template <class... Args>
  explicit VekQoSimButton(const bool* tracing, Args&&... args) : Base(args...), _tracing(tracing) {}

protected:
  bool Tracing() const { return *_tracing; }
  std::string Subject() const { return "button " + std::string(this->Name().ConvertToChar()); }
  HRESULT DidSetControlStateInternal(const unsigned int& oldState, const unsigned int& newState) override {
    if (Tracing()) VekQoSimTrace(Subject() + ": state " + VekQoSimText::ControlState(newState));
    return Base::DidSetControlStateInternal(oldState, newState);
  }

private:
  const bool* _tracing;
};

class VekQoSimControlListener : public VekBaseUnknown {
public:
  explicit VekQoSimControlListener(const bool* tracing) : _tracing(tracing) {}
  void OnEvent(VekBaseUnknown*, VekSYPEventArgs* args) {
    if (*_tracing)
      VekQoSimTrace("button " + std::string(VekQoManipulatorEventArgs::Name(args).ConvertToChar()) + ": " +
                    args->GetEvent()->GetName().Std());
  }
  // Hears every control event of the button.
  void Listen(VekQoUIControl* button) {
    static VekSYPEvent* (*const events[])() = {
        &VekQoUIControl::ControlNormalEvent,        &VekQoUIControl::ControlNormalFocusedEvent,
        &VekQoUIControl::ControlNormalHighlightedEvent, &VekQoUIControl::ControlSelectedEvent,
        &VekQoUIControl::ControlSelectedFocusEvent, &VekQoUIControl::ControlSelectedHighlightedEvent,
        &VekQoUIControl::ControlDisabledEvent};
    auto* handler = new VekSYPWRefMethEventHandler<VekQoSimControlListener>(this, &VekQoSimControlListener::OnEvent);
    for (auto event : events) button->AddHandler(event(), handler, 0);
    handler->Release();
  }

private:
  const bool* _tracing;
};

// Buttons listen to the router: none before the session has linked, when the
// line is refused with that reason.
inline bool VekQoSimLinked(const char* verb, std::string& error) {
  VekImmersiveNotificationRouter* router = nullptr;
  if (SUCCEEDED(VekImmersiveNotificationRouter::GetRouterInstance(router, 0))) return true;
  error = std::string(verb) + " lines after the session has linked (no router yet)";
  return false;
}

// A button's area: corner and size in its own frame.
inline std::string VekQoSimArea(VekQoManipulator* m) {
  VekQoGeometricalArea* area = m->GeometricalArea(0);
  if (!area) return "no area";
  const VekQoBox box = area->LayoutingBoundingBox();
  const VekMathPoint c = box.Corner();
  return "area corner " + VekQoSimText::Triple(c.GetX(), c.GetY(), c.GetZ()) + " size " +
         VekQoSimText::Triple(box.U().Norm(), box.V().Norm(), box.W().Norm());
}
