#include "VekQoGestureRecognizerPool.h"

#include "VekIVGestureRecognizer.h"
#include "VekQoClassMacros.h"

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
  _recognizers = other._recognizers;
  for (auto& [key, recognizer] : _recognizers) recognizer->AddRef();
}

VekIVGestureRecognizer* VekQoGestureRecognizerPool::Gesture(const VekUnicodeString& name) {
  auto it = _recognizers.find(name.ConvertToChar());
  return it == _recognizers.end() ? nullptr : it->second;
}

bool VekQoGestureRecognizerPool::AddGesture(VekIVGestureRecognizer* recognizer) {
  if (!recognizer) return false;
  auto [it, inserted] = _recognizers.emplace(recognizer->GetName().Std(), recognizer);
  if (!inserted) return false;
  recognizer->AddRef();
  return true;
}

bool VekQoGestureRecognizerPool::RemoveGesture(const VekUnicodeString& name) {
  auto it = _recognizers.find(name.ConvertToChar());
  if (it == _recognizers.end()) return false;
  VekIVGestureRecognizer* listed = it->second;
  _recognizers.erase(it);
  listed->Release();
  return true;
}

bool VekQoGestureRecognizerPool::RemoveGesture(VekIVGestureRecognizer* recognizer) {
  if (!recognizer) return false;
  auto it = _recognizers.find(recognizer->GetName().Std());
  // Another recognizer of the same name is not this one's to remove.
  if (it == _recognizers.end() || it->second != recognizer) return false;
  _recognizers.erase(it);
  recognizer->Release();
  return true;
}

void VekQoGestureRecognizerPool::RemoveAllGestures() {
  std::map<std::string, VekIVGestureRecognizer*> listed;
  listed.swap(_recognizers);
  for (auto& [key, recognizer] : listed) recognizer->Release();
}
