/*
 * Lets the sender of a UI event store named values in the arguments object and a handler read them
 * back by name. The C++ type of the variable passed picks the overload on both sides, so sender
 * and handler have to agree on type as well as name. Results come back as HRESULT, the values
 * through the output parameters.
 */
#pragma once
// UI-event arguments carrying a whole VekQoDictionary, for commands that send
// several typed values with one event. Every GetParam/SetParam is the
// dictionary's own (see VekQoDictionary).
#include "VekQoDictionary.h"
#include "VekSYPEventArgs.h"

class VekQoEventArgs : public VekSYPEventArgs {
  VekDeclareClass;
  explicit VekQoEventArgs(VekSYPEvent* event);
  ~VekQoEventArgs() override;
  VekQoEventArgs(const VekQoEventArgs&) = delete;
  VekQoEventArgs& operator=(const VekQoEventArgs&) = delete;

  HRESULT GetParam(const VekUnicodeString& name, unsigned char& value) const;
  HRESULT GetParam(const VekUnicodeString& name, int& value) const;
  HRESULT GetParam(const VekUnicodeString& name, float& value) const;
  HRESULT GetParam(const VekUnicodeString& name, double& value) const;
  // Needs a variable declared as VekBaseUnknown*, since a pointer to a derived class does not bind
  // to this reference; passing its address picks the next overload.
  HRESULT GetParam(const VekUnicodeString& name, VekBaseUnknown*& object) const;
  HRESULT GetParam(const VekUnicodeString& name, VekBaseUnknown** object) const;
  HRESULT GetParam(const VekUnicodeString& name, VekUnicodeString& value) const;
  HRESULT GetParam(const VekUnicodeString& name, VekMathAxis& value) const;
  HRESULT GetParam(const VekUnicodeString& name, VekMathPlane& value) const;
  HRESULT GetParam(const VekUnicodeString& name, VekMathPoint& value) const;
  HRESULT GetParam(const VekUnicodeString& name, VekMathVector& value) const;
  HRESULT GetParam(const VekUnicodeString& name, VekMathTransformation& value) const;
  // Only a pointer arrives here, so the caller must know the array is long enough; the next
  // overload takes its capacity.
  HRESULT GetParam(const VekUnicodeString& name, int* const values) const;
  HRESULT GetParam(const VekUnicodeString& name, int* const values, const int& capacity, int& count) const;

  HRESULT SetParam(const VekUnicodeString& name, const VekUnicodeString& value);
  // A literal 1 or a bool selects the int overload instead, so a flag must be typed unsigned char.
  HRESULT SetParam(const VekUnicodeString& name, const unsigned char& value);
  HRESULT SetParam(const VekUnicodeString& name, const int& value);
  HRESULT SetParam(const VekUnicodeString& name, const int& count, const int* const values);
  HRESULT SetParam(const VekUnicodeString& name, const float& value);
  HRESULT SetParam(const VekUnicodeString& name, const double& value);
  HRESULT SetParam(const VekUnicodeString& name, const VekMathAxis& value);
  HRESULT SetParam(const VekUnicodeString& name, const VekMathPlane& value);
  HRESULT SetParam(const VekUnicodeString& name, const VekMathPoint& value);
  HRESULT SetParam(const VekUnicodeString& name, const VekMathTransformation& value);
  HRESULT SetParam(const VekUnicodeString& name, const VekMathVector& value);
  HRESULT SetParam(const VekUnicodeString& name, const VekBaseUnknown* object, const unsigned char& weak);

private:
  // Held by value, so the entries end with this object.
  VekQoDictionary _values;
};
