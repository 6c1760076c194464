/*
 * Checks that gesture event arguments keep the event they were built on and a gesture name that
 * starts empty. The static accessor must read that name from arguments of the gesture class, and
 * give an empty string for null or for arguments of another class.
 */
#include <gtest/gtest.h>

#include "VekQoCmd.h"
#include "VekQoGestureRecognizerEventArgs.h"

namespace {
VekSYPEvent* NewTestEvent(const char* name) {
  // The caller owns the new event and releases it after the arguments built on it.
  return VekQoCmd::GetEventFactory()->NewEvent(name, 2, VekQoGestureRecognizerEventArgs::MetaObject(),
                                               VekQoCmd::MetaObject());
}
}  // namespace

TEST(GestureEventArgs, CarryTheGestureName) {
  VekSYPEvent* event = NewTestEvent("GestureBeganEvent");
  VekQoGestureRecognizerEventArgs* args = new VekQoGestureRecognizerEventArgs(event);
  EXPECT_EQ(args->GetEvent(), event);
  EXPECT_EQ(args->GetGestureName(), "");
  args->SetGestureName("Drag");
  EXPECT_EQ(args->GetGestureName(), "Drag");
  EXPECT_EQ(VekQoGestureRecognizerEventArgs::GetGestureName(args), "Drag");
  args->Release();
  event->Release();
}

TEST(GestureEventArgs, StaticNameIsEmptyForNullAndForeignArguments) {
  EXPECT_EQ(VekQoGestureRecognizerEventArgs::GetGestureName(nullptr), "");
  // Arguments of another class are never read as gesture arguments.
  VekSYPEvent* event = NewTestEvent("OtherEvent");
  VekSYPEventArgs* foreign = new VekSYPEventArgs(event);
  EXPECT_EQ(VekQoGestureRecognizerEventArgs::GetGestureName(foreign), "");
  foreign->Release();
  event->Release();
}
