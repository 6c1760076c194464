/*
 * Shows hand controllers as bags of models, each stored under a key made from its element's name.
 * The Vive rep loads most elements twice, as a plain model and a highlighted twin, and Highlight
 * swaps which of the two is visible. The Logitech rep has a single body model. The base class
 * holds the keys, the highlight colour and the showing logic, while the derived constructors fill
 * the bag through their own Build.
 */
#include "VekQoClassMacros.h"
#include "VekQoControllerRep.h"
#include "VekQoLogitechInkVRControllerRep.h"
#include "VekQoViveControllerRep.h"

VekQoImplementClass(VekQoControllerRep, 1, VekQoBagRep, "VekNull")
VekQoImplementClass(VekQoViveControllerRep, 1, VekQoControllerRep, "VekNull")
VekQoImplementClass(VekQoLogitechInkVRControllerRep, 1, VekQoControllerRep, "VekNull")

namespace {
// The key is shared by all controllers; the row's position ties it to the element value, so rows
// cannot be reordered on their own.
struct Part {
  const char* key;
  const char* model;  // the Vive's
};
// By element value, from 1.
const Part kParts[] = {
    {"body", "vive_controller_body.kvx"},
    {"logo", "vive_controller_logo.kvx"},
    {"analog", "vive_controller_analog.kvx"},
    {"trigger", "vive_controller_trigger.kvx"},
    {"grip_Left", "vive_controller_grip_left.kvx"},
    {"grip_Right", "vive_controller_grip_right.kvx"},
    {"outlines", "vive_controller_outlines.kvx"},
    {"menu", "vive_controller_menu.kvx"},
    {"system", "vive_controller_system.kvx"},
};
constexpr int kPartCount = sizeof kParts / sizeof kParts[0];
}  // namespace

VekQoControllerRep::VekQoControllerRep(const VekUnicodeString& name) : VekQoBagRep(name) {}

VekQoControllerRep::~VekQoControllerRep() = default;

VekUnicodeString VekQoControllerRep::KeyForElem(const Controller_Elem& element) {
  // Value 4 reads row 3 and gives "trigger"; a value outside the table gives a default string
  // instead of reading past its ends.
  return element >= 1 && element <= kPartCount ? VekUnicodeString(kParts[element - 1].key) : VekUnicodeString();
}

VekUnicodeString VekQoControllerRep::KeyForHighlightedElem(const Controller_Elem& element) {
  return KeyForElem(element) + VekUnicodeString("_highlight");
}

void VekQoControllerRep::Highlight(const Controller_Elem& element, const unsigned char& on) {
  const VekUnicodeString twin = KeyForHighlightedElem(element);
  // The twin is coloured before it is shown. A colour set while it is already visible waits for
  // the next Highlight call.
  if (on) SetColor(twin, _highlight);
  SetVisibility(twin, on);
  SetVisibility(KeyForElem(element), static_cast<unsigned char>(on == 0 ? 1 : 0));
}

void VekQoControllerRep::SetHighlightColor(const int rgba[4]) {
  for (int i = 0; i < 4; ++i) _highlight[i] = rgba[i];
}

HRESULT VekQoControllerRep::SetVisibility(const unsigned char& visible) {
  // Build runs again at every showing, before the bag itself is made visible, and its result is
  // not checked.
  if (visible) Build();
  VekQoBagRep::SetVisibility(visible);
  return S_OK;
}

void VekQoControllerRep::ApplyTintColor(const int*) {}

HRESULT VekQoControllerRep::Build() { return E_NOTIMPL; }

VekQoViveControllerRep::VekQoViveControllerRep() : VekQoControllerRep("VekQoViveControllerRep") {
  VekQoViveControllerRep::Build();
}

VekQoViveControllerRep::~VekQoViveControllerRep() = default;

void VekQoViveControllerRep::ApplyTintColor(const int rgba[4]) { SetColor(KeyForElem(Outlines), rgba); }

HRESULT VekQoViveControllerRep::Build() {
  for (int value = Body; value <= System; ++value) {
    const Controller_Elem element = static_cast<Controller_Elem>(value);
    // Values start at 1 and rows at 0, so the table must have a row for each value from Body to
    // System.
    const VekUnicodeString model(kParts[value - 1].model);
    AddKvx(KeyForElem(element), model);
    // The outlines have no twin and keep their visibility here.
    if (element == Outlines) continue;
    SetVisibility(KeyForElem(element), 1);
    AddKvx(KeyForHighlightedElem(element), model);
    // The twin starts hidden, over a visible plain model, until Highlight swaps them.
    SetVisibility(KeyForHighlightedElem(element), 0);
  }
  return S_OK;
}

VekQoLogitechInkVRControllerRep::VekQoLogitechInkVRControllerRep()
    : VekQoControllerRep("VekQoLogitechInkVRControllerRep") {
  VekQoLogitechInkVRControllerRep::Build();
}

VekQoLogitechInkVRControllerRep::~VekQoLogitechInkVRControllerRep() = default;

HRESULT VekQoLogitechInkVRControllerRep::Build() {
  const VekUnicodeString body = KeyForElem(Body);
  AddKvx(body, "logitech_vrink_simple_full.kvx");
  SetVisibility(body, 1);
  return S_OK;
}
