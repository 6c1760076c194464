/*
 * Computes where the parts of a hand controller lie, in the tracker's frame or in the world. The
 * button queries come down to ButtonInfo, which asks the device services; the hand forms only pick
 * the button id first. The world forms take the tracker-frame result and put the tracker's
 * location in front of it through ToWorld. No state is kept between calls, so each answer reflects
 * the device at that moment.
 */
#include "VekIVTrackerUIServices.h"

#include "IVIHMDServices.h"
#include "VekImmersiveServices.h"
#include "VekQoClassMacros.h"
#include "VekQoMathServices.h"

VekQoImplementClass(VekIVTrackerUIServices, 1, VekBaseUnknown, "VekNull")

namespace {
// The pad is taken as this square, whatever the device reports.
const float kPadSide = 35.0f;

// world(tracker) * t, or the identity and E_FAIL when the tracker has no location.
HRESULT ToWorld(unsigned int tracker, VekMathTransformation& t) {
  // t is both input and output, and a failure overwrites it, so a caller that must keep its value
  // passes a copy. The tracker's location stands on the left: with an unrotated tracker at (100,
  // 0, 0), a button at (0, 5, 0) comes out at (100, 5, 0).
  VekMathTransformation world;
  if (FAILED(VekImmersiveServices::TrackerLocationTransfInWord(tracker, world))) {
    t = VekMathTransformation();
    return E_FAIL;
  }
  t = world * t;
  return S_OK;
}
}  // namespace

HRESULT VekIVTrackerUIServices::ButtonInfo(unsigned int button, VekMathTransformation& t, float& width,
                                           float& height) {
  // Without a device handle the outputs are not touched. With one the result is S_OK even if no
  // services answer, and then t is the identity and the size is 0 by 0.
  IVIDeviceHandle* handle = VekImmersiveServices::getDeviceHandle();
  if (!handle) return E_FAIL;
  t = VekMathTransformation();
  width = 0.0f;
  height = 0.0f;
  // What the services answer for a part they do not know is theirs: the reset stands.
  if (IVIHMDServices* services = IVIHMDServices::GetHMDServices())
    services->GetButtonInfo(handle, button, t, width, height);
  return S_OK;
}

HRESULT VekIVTrackerUIServices::AnalogInfo(unsigned int hand, VekMathTransformation& t, float& width,
                                           float& height) {
  // The size is set after the call because ButtonInfo resets or fills it. It is 35 by 35 even when
  // the status is a failure.
  const HRESULT hr = ButtonInfo(VekImmersiveServices::AnalogButton(hand), t, width, height);
  width = kPadSide;
  height = kPadSide;
  return hr;
}

HRESULT VekIVTrackerUIServices::GripInfo(unsigned int hand, VekMathTransformation& t, float& width, float& height) {
  return ButtonInfo(VekImmersiveServices::GripButton(hand), t, width, height);
}

HRESULT VekIVTrackerUIServices::MenuInfo(unsigned int hand, VekMathTransformation& t, float& width, float& height) {
  return ButtonInfo(VekImmersiveServices::MenuButton(hand), t, width, height);
}

HRESULT VekIVTrackerUIServices::SystemInfo(unsigned int hand, VekMathTransformation& t, float& width,
                                           float& height) {
  return ButtonInfo(VekImmersiveServices::SystemButton(hand), t, width, height);
}

HRESULT VekIVTrackerUIServices::TriggerInfo(unsigned int hand, VekMathTransformation& t, float& width,
                                            float& height) {
  return ButtonInfo(VekImmersiveServices::TriggerButton(hand), t, width, height);
}

HRESULT VekIVTrackerUIServices::ButtonInfoInWorld(unsigned int button, VekMathTransformation& t, float& width,
                                                  float& height) {
  // The status is kept so that a missing device is still reported when the tracker itself has a
  // location.
  const HRESULT hr = ButtonInfo(button, t, width, height);
  // A hand without location must not be drawn at the world's origin as if all were well.
  if (FAILED(ToWorld(VekImmersiveServices::ButtonHand(button), t))) return E_FAIL;
  return hr;
}

HRESULT VekIVTrackerUIServices::GripInfo(unsigned int hand, const GripPosition& position, const double& distance,
                                         VekMathTransformation& t) {
  // The grip's size is needed only to make the call. With a distance of 10 the offset is -10 for
  // the right side, 50 for the left side and 30 for the other side; another position value returns
  // the grip's place unshifted.
  float width = 0.0f, height = 0.0f;
  const HRESULT hr = GripInfo(hand, t, width, height);
  double offset = 0.0;
  switch (position) {
    case GripPositionRightSide:
      offset = -distance;
      break;
    case GripPositionLeftSide:
      offset = distance + 40.0;
      break;
    case GripPositionOtherSide:
      offset = distance + 20.0;
      break;
    default:
      return hr;
  }
  // On the left: the offset runs along the tracker's X, not the grip's.
  t = VekMathTransformation(VekMathVector(offset, 0.0, 0.0)) * t;
  return hr;
}

HRESULT VekIVTrackerUIServices::GripInfoInWorld(unsigned int hand, const GripPosition& position,
                                                const double& distance, VekMathTransformation& t) {
  // The side offset is applied in the tracker's frame first, then the whole is taken to the world,
  // so the offset turns with the hand.
  const HRESULT hr = GripInfo(hand, position, distance, t);
  if (FAILED(ToWorld(hand, t))) return E_FAIL;
  return hr;
}

HRESULT VekIVTrackerUIServices::AnalogPosition(unsigned int hand, const double& x, const double& y,
                                               VekMathTransformation& t) {
  // Works on a local copy, so t changes only on success. The orientation of the pad is kept and
  // only its position moves.
  VekMathTransformation pad;
  float width = 0.0f, height = 0.0f;
  const HRESULT hr = ButtonInfo(VekImmersiveServices::AnalogButton(hand), pad, width, height);
  if (FAILED(hr)) return hr;
  const VekMathPoint centre = VekQoMathServices::Point(pad);
  // Half the side is 17.5, so x = 1 moves 17.5 along +X and y = 1 moves 17.5 along -Z, while x =
  // 0.5 moves 8.75. Values are not clamped: beyond -1 to 1 the point leaves the pad.
  const double half = 0.5 * kPadSide;
  // The pad's X runs along the tracker's +X, its Y along the tracker's -Z.
  pad.SetVector(VekMathVector(centre.GetX() + half * x, centre.GetY(), centre.GetZ() - half * y));
  t = pad;
  return hr;
}

HRESULT VekIVTrackerUIServices::AnalogPositionInWord(unsigned int hand, const double& x, const double& y,
                                                     VekMathTransformation& t) {
  // The local point keeps t unchanged on failure, unlike ButtonInfoInWorld, where ToWorld resets
  // it to the identity.
  VekMathTransformation point;
  if (FAILED(AnalogPosition(hand, x, y, point)) || FAILED(ToWorld(hand, point))) return E_FAIL;
  t = point;
  return S_OK;
}

HRESULT VekIVTrackerUIServices::CurrentAnalogPositionInWord(unsigned int hand, VekMathTransformation& t) {
  double x = 0.0, y = 0.0;
  // Without a current pad reading there is no point to give; t is left alone.
  if (FAILED(VekImmersiveServices::AnalogValue(hand, x, y))) return E_FAIL;
  return AnalogPositionInWord(hand, x, y, t);
}

VekMathTransformation VekIVTrackerUIServices::FromTrackerRefToWorld(unsigned int tracker,
                                                                   const VekMathTransformation& t) {
  // The copy is needed because ToWorld writes in place. For a tracker without location the result
  // is the identity, not t.
  VekMathTransformation world = t;
  ToWorld(tracker, world);
  return world;
}

VekUnicodeString VekIVTrackerUIServices::ButtonKey(unsigned int button) {
  VekUnicodeString id;
  // Button 12 gives "trackerUI_Button_12". The tracker UI controller builds its rep keys on this
  // text, so adding and finding stay in step if it changes.
  id.BuildFromNum(button, "%u");
  return VekUnicodeString("trackerUI_Button_") + id;
}
