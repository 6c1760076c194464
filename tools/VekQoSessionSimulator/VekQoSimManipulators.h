#pragma once
// The manipulators a script made with the manip verb, for the verbs that
// equip them (layouts, components, animated moves).
#include <string>

#include "VekQoManipulator.h"

class VekQoSimHost;

// "activated", "preactivated", "deactivated" or "sleeping".
const char* VekQoSimStateName(VekQoManipulatorState state);
// Null when no manipulator of that name was made (or it was removed).
VekQoManipulator* VekQoSimFindManipulator(VekQoSimHost& host, const std::string& name);
