// The body verb: gives a manipulator of the manip verb a box collider fitted
// to its area, with its categories and the categories it tests. The trace
// tells each overlap event the world raises on it, frame by frame.
#include <string>

#include "VekQoBoxColliderComponent.h"
#include "VekQoContactEventArgs.h"
#include "VekQoManipulator.h"
#include "VekQoSimManipulators.h"
#include "VekQoSimVerbs.h"
#include "VekSYPEventHandler.h"

namespace {

class SimContactTracer : public VekSYPEventHandler {
public:
  void Invoke(VekBaseUnknown*, VekSYPEventArgs* args) override {
    VekQoPhysicsContact c;
    if (!VekQoContactEventArgs::Contact(args, c)) return;
    auto name = [](VekQoManipulator* m) { return m ? std::string(m->Name().ConvertToChar()) : std::string("?"); };
    static const char* kWhat[] = {" overlap began with ", " overlapping ", " overlap ended with "};
    VekQoSimTrace("physics: " + name(c.ManipA()) + kWhat[c.Status()] + name(c.ManipB()));
  }
};

}  // namespace

VEKQO_SIM_VERB(Body, "body", "body NAME CATEGORY [tests CATEGORY...]") {
  if (words.size() < 3 || (words.size() > 3 && (words[3] != "tests" || words.size() == 4))) return false;
  VekQoManipulator* m = VekQoSimFindManipulator(host, words[1]);
  if (!m) {
    error = "a manipulator made before, not '" + words[1] + "'";
    return false;
  }
  auto* body = new VekQoBoxColliderComponent("Body");
  body->AddCategory(words[2].c_str());
  for (size_t i = 4; i < words.size(); ++i) body->AddOverlapCategory(words[i].c_str());
  auto* tracer = new SimContactTracer();
  for (VekSYPEvent* e : {VekQoPhysicsBodyComponent::OnOverlapBeganEvent(), VekQoPhysicsBodyComponent::OnOverlapEvent(),
                         VekQoPhysicsBodyComponent::OnOverlapEndedEvent()})
    if (e) body->AddHandler(e, tracer, 0);
  tracer->Release();
  const HRESULT hr = m->AddComponent(body);
  if (SUCCEEDED(hr)) {
    body->AlwaysFitOwnerBoundingBox();
    body->FitOwnerBoundingBox();
  }
  body->Release();
  if (FAILED(hr)) error = "a manipulator without a body, not '" + words[1] + "'";
  return SUCCEEDED(hr);
}
