#pragma once
// What every gesture family of VekIVBaseCmd does alike: the lazy getter, the
// wiring of state notifications to callbacks, and the destroyer. A family's
// states are listed once and serve both its wiring and its destroyer.
#include <initializer_list>
#include <span>

#include "VekCommand.h"
#include "VekIVGestureRecognizer.h"
#include "VekImmersiveNotificationRouter.h"

namespace VekIVBaseCmdFamilies {

typedef VekNotification* (VekIVGestureRecognizer::*StateNotification)();
typedef std::span<const StateNotification> States;

inline constexpr StateNotification kPossibleBeganChangedEnded[] = {
    &VekIVGestureRecognizer::GetGesturePossibleNotification, &VekIVGestureRecognizer::GetGestureBeganNotification,
    &VekIVGestureRecognizer::GetGestureChangedNotification, &VekIVGestureRecognizer::GetGestureEndedNotification};
inline constexpr StateNotification kBeganChangedEnded[] = {&VekIVGestureRecognizer::GetGestureBeganNotification,
                                                           &VekIVGestureRecognizer::GetGestureChangedNotification,
                                                           &VekIVGestureRecognizer::GetGestureEndedNotification};
inline constexpr StateNotification kRecognized[] = {&VekIVGestureRecognizer::GetGestureRecognizedNotification};
inline constexpr StateNotification kCancelledPossibleBeganChangedEnded[] = {
    &VekIVGestureRecognizer::GetGestureCancelledNotification, &VekIVGestureRecognizer::GetGesturePossibleNotification,
    &VekIVGestureRecognizer::GetGestureBeganNotification, &VekIVGestureRecognizer::GetGestureChangedNotification,
    &VekIVGestureRecognizer::GetGestureEndedNotification};

// The router, or null: a getter never makes it.
inline VekImmersiveNotificationRouter* ExistingRouter() {
  VekImmersiveNotificationRouter* router = nullptr;
  VekImmersiveNotificationRouter::GetRouterInstance(router, 0);
  return router;
}

// The held recognizer; else, while the router exists, the factory's,
// registered and activated.
template <class R, class Cmd>
R* Get(Cmd& command, R*& member, R* (Cmd::*factory)()) {
  if (member) return member;
  VekImmersiveNotificationRouter* router = ExistingRouter();
  if (!router) return nullptr;
  member = (command.*factory)();
  if (!member) return nullptr;
  router->AddGestureRecognizer(member, 1);
  return member;
}

// One analyse-notification callback per state, paired in order, with the
// recognizer as data; called through the command's virtual table.
void Wire(VekCommand& command, VekIVGestureRecognizer* recognizer, States states,
          std::initializer_list<VekCommandMethod> callbacks);

// Hands a recognizer to the router (made when missing) for removal and
// destruction on its next idle pass; nothing for null.
void HandToRouter(VekIVGestureRecognizer* recognizer);

// Removes the family's callbacks, hands the recognizer to the router and
// clears the member; nothing when the member is null.
void DestroyRecognizer(VekCommand& command, VekIVGestureRecognizer* recognizer, States states);
template <class R>
void Destroy(VekCommand& command, R*& member, States states) {
  if (!member) return;
  DestroyRecognizer(command, member, states);
  member = nullptr;
}

}  // namespace VekIVBaseCmdFamilies
