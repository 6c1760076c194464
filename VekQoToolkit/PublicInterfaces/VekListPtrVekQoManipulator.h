/*
 * Names the list type for manipulator pointers; dereferencing an element needs VekQoManipulator's
 * full definition.
 */
#pragma once
#include "VekListPtr.h"

class VekQoManipulator;
typedef VekListPtr<VekQoManipulator> VekListPtrVekQoManipulator;
