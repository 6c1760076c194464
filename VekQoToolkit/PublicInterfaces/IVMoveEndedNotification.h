#pragma once
// Sent by VekIVMoveObjectManipulator to its father for each step of a move;
// the step's transformation is read with the manipulator's GetTransfo.
#include "VekNotification.h"

class IVMoveEndedNotification : public VekNotification {
  VekDeclareClass;
  IVMoveEndedNotification() = default;
};
