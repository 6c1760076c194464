/*
 * Lets an event carry named values of several types to its handlers. The class keeps no logic of
 * its own: each accessor forwards to the same overload on _values and returns its result
 * unchanged. The sender fills in values with SetParam, and a handler reads them back with GetParam
 * under the same name and a matching type. The overloads mirror those of VekQoDictionary, whose
 * rules on types and ownership are the ones to keep in mind here.
 */
#include "VekQoEventArgs.h"

#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoEventArgs, 1, VekSYPEventArgs, "VekNull")

VekQoEventArgs::VekQoEventArgs(VekSYPEvent* event) : VekSYPEventArgs(event) {}

VekQoEventArgs::~VekQoEventArgs() = default;

HRESULT VekQoEventArgs::GetParam(const VekUnicodeString& name, unsigned char& value) const {
  return _values.GetParam(name, value);
}
// Check the result before using `value`: with a missing name or an unrelated type the dictionary
// getter returns E_FAIL and writes nothing.
HRESULT VekQoEventArgs::GetParam(const VekUnicodeString& name, int& value) const {
  return _values.GetParam(name, value);
}
HRESULT VekQoEventArgs::GetParam(const VekUnicodeString& name, float& value) const {
  return _values.GetParam(name, value);
}
HRESULT VekQoEventArgs::GetParam(const VekUnicodeString& name, double& value) const {
  return _values.GetParam(name, value);
}
// The dictionary getter adds no reference, so a handler that keeps the object beyond the event
// must take its own.
HRESULT VekQoEventArgs::GetParam(const VekUnicodeString& name, VekBaseUnknown*& object) const {
  return _values.GetParam(name, object);
}
HRESULT VekQoEventArgs::GetParam(const VekUnicodeString& name, VekBaseUnknown** object) const {
  return _values.GetParam(name, object);
}
HRESULT VekQoEventArgs::GetParam(const VekUnicodeString& name, VekUnicodeString& value) const {
  return _values.GetParam(name, value);
}
HRESULT VekQoEventArgs::GetParam(const VekUnicodeString& name, VekMathAxis& value) const {
  return _values.GetParam(name, value);
}
HRESULT VekQoEventArgs::GetParam(const VekUnicodeString& name, VekMathPlane& value) const {
  return _values.GetParam(name, value);
}
HRESULT VekQoEventArgs::GetParam(const VekUnicodeString& name, VekMathPoint& value) const {
  return _values.GetParam(name, value);
}
HRESULT VekQoEventArgs::GetParam(const VekUnicodeString& name, VekMathVector& value) const {
  return _values.GetParam(name, value);
}
HRESULT VekQoEventArgs::GetParam(const VekUnicodeString& name, VekMathTransformation& value) const {
  return _values.GetParam(name, value);
}
// The buffer must hold the whole stored array, because no capacity is passed.
HRESULT VekQoEventArgs::GetParam(const VekUnicodeString& name, int* const values) const {
  return _values.GetParam(name, values);
}
// S_FALSE signals a partial copy, and `count` then tells how large a buffer is needed.
HRESULT VekQoEventArgs::GetParam(const VekUnicodeString& name, int* const values, const int& capacity, int& count) const {
  return _values.GetParam(name, values, capacity, count);
}
HRESULT VekQoEventArgs::SetParam(const VekUnicodeString& name, const VekUnicodeString& value) {
  return _values.SetParam(name, value);
}
HRESULT VekQoEventArgs::SetParam(const VekUnicodeString& name, const unsigned char& value) {
  return _values.SetParam(name, value);
}
HRESULT VekQoEventArgs::SetParam(const VekUnicodeString& name, const int& value) {
  return _values.SetParam(name, value);
}
// The dictionary setter copies the integers, so the sender's array may be freed after the call. A
// count below 1 is refused.
HRESULT VekQoEventArgs::SetParam(const VekUnicodeString& name, const int& count, const int* const values) {
  return _values.SetParam(name, count, values);
}
HRESULT VekQoEventArgs::SetParam(const VekUnicodeString& name, const float& value) {
  return _values.SetParam(name, value);
}
HRESULT VekQoEventArgs::SetParam(const VekUnicodeString& name, const double& value) {
  return _values.SetParam(name, value);
}
HRESULT VekQoEventArgs::SetParam(const VekUnicodeString& name, const VekMathAxis& value) {
  return _values.SetParam(name, value);
}
HRESULT VekQoEventArgs::SetParam(const VekUnicodeString& name, const VekMathPlane& value) {
  return _values.SetParam(name, value);
}
HRESULT VekQoEventArgs::SetParam(const VekUnicodeString& name, const VekMathPoint& value) {
  return _values.SetParam(name, value);
}
HRESULT VekQoEventArgs::SetParam(const VekUnicodeString& name, const VekMathTransformation& value) {
  return _values.SetParam(name, value);
}
HRESULT VekQoEventArgs::SetParam(const VekUnicodeString& name, const VekMathVector& value) {
  return _values.SetParam(name, value);
}
// With `weak` at 0 the object is kept alive by the stored value; nonzero stores a weak reference
// only.
HRESULT VekQoEventArgs::SetParam(const VekUnicodeString& name, const VekBaseUnknown* object, const unsigned char& weak) {
  return _values.SetParam(name, object, weak);
}
