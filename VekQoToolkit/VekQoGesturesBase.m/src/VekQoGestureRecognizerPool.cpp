/*
 * Holds a named list of gesture recognizers and owns one reference to each entry. AddGesture takes
 * that reference; both forms of RemoveGesture, RemoveAllGestures and the destructor give it back,
 * so an entry has to leave the list through one of them.
 */
#include "VekQoGestureRecognizerPool.h"

#include "VekIVGestureRecognizer.h"
#include "VekQoClassMacros.h"
#include "VekQoNamedCommands.h"

VekQoImplementClass(VekQoGestureRecognizerPool, 1, VekBaseUnknown, "VekNull")

VekQoGestureRecognizerPool::VekQoGestureRecognizerPool(const VekUnicodeString& name) : _name(name) {}

VekQoGestureRecognizerPool::VekQoGestureRecognizerPool(const VekQoGestureRecognizerPool& other)
    : VekBaseUnknown(other) {
  CopyFrom(other);
}

VekQoGestureRecognizerPool& VekQoGestureRecognizerPool::operator=(const VekQoGestureRecognizerPool& other) {
  // Releasing first would free what is about to be copied.
  if (this == &other) return *this;
  RemoveAllGestures();
  CopyFrom(other);
  return *this;
}

VekQoGestureRecognizerPool::~VekQoGestureRecognizerPool() { RemoveAllGestures(); }

void VekQoGestureRecognizerPool::CopyFrom(const VekQoGestureRecognizerPool& other) {
  _name = other._name;
  // The copy must own its own references, because both pools release their entries when they are
  // destroyed.
  VekQoNamedCommands::CopyWithReferences(_recognizers, other._recognizers);
}

VekIVGestureRecognizer* VekQoGestureRecognizerPool::Gesture(const VekUnicodeString& name) {
  return VekQoNamedCommands::Find(_recognizers, name);
}

bool VekQoGestureRecognizerPool::AddGesture(VekIVGestureRecognizer* recognizer) {
  if (!VekQoNamedCommands::Insert(_recognizers, recognizer)) return false;
  // The reference is taken after Insert succeeds; one taken for a refused recognizer would never
  // be released.
  recognizer->AddRef();
  return true;
}

bool VekQoGestureRecognizerPool::RemoveGesture(const VekUnicodeString& name) {
  VekIVGestureRecognizer* listed = VekQoNamedCommands::RemoveNamed(_recognizers, name);
  // With no entry under that name there is no reference to give back.
  if (!listed) return false;
  listed->Release();
  return true;
}

bool VekQoGestureRecognizerPool::RemoveGesture(VekIVGestureRecognizer* recognizer) {
  if (!VekQoNamedCommands::RemoveListed(_recognizers, recognizer)) return false;
  recognizer->Release();
  return true;
}

void VekQoGestureRecognizerPool::RemoveAllGestures() {
  for (auto& [name, recognizer] : VekQoNamedCommands::TakeAll(_recognizers)) recognizer->Release();
}
