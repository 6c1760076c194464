#pragma once
// A named, typed value store: an ordered map from a name to a counted
// VekQoParam. Keys are the 8-bit form of the name (ConvertToChar), ordered by
// plain byte comparison; every entry holds one reference to its value.
//
// SetParam creates a value of the argument's type when the name is missing,
// writes it and announces the change (also when the value is unchanged).
// A value is read and written only through the overloads of its own type; "int"
// and "float" share their four bytes, "VekMathPoint" and "VekMathVector" their
// three doubles. Any other mix answers E_FAIL and touches nothing.
// GetParam returns pointers without adding a reference; a failed GetParam
// leaves its out argument as it was (the VekQoDictionary*& form sets it to null).
#include <map>
#include <string>

#include "VekBaseUnknown.h"
#include "VekHResult.h"
#include "VekListValVekUnicodeString.h"
#include "VekMathAxis.h"
#include "VekMathPlane.h"
#include "VekMathPoint.h"
#include "VekMathTransformation.h"
#include "VekMathVector.h"
#include "VekQoParam.h"
#include "VekUnicodeString.h"

class VekRep;
class Vek3DBagRep;

class VekQoDictionary : public VekBaseUnknown {
  VekDeclareClass;

  VekQoDictionary();
  ~VekQoDictionary() override;
  // Copying a dictionary is done by operator=, which clones the values.
  VekQoDictionary(const VekQoDictionary&) = delete;
  // Replaces the content by clones of the source's values, in key order, without
  // their subscriptions; values that cannot be cloned are skipped.
  VekQoDictionary& operator=(const VekQoDictionary& source);

  unsigned char Contains(const VekUnicodeString& name) const;
  // The values' own names, in key order.
  VekListValVekUnicodeString ParamList() const;

  HRESULT RemoveParamValue(const VekUnicodeString& name);
  HRESULT RemoveAllParamsValue();
  // E_FAIL when the name is absent; else the value's RemoveValueChangedHandler.
  HRESULT RemoveValueChangedHandler(const VekUnicodeString& name, void* listener);

  HRESULT GetParam(const VekUnicodeString& name, unsigned char& value) const;
  HRESULT GetParam(const VekUnicodeString& name, int& value) const;
  HRESULT GetParam(const VekUnicodeString& name, float& value) const;
  HRESULT GetParam(const VekUnicodeString& name, double& value) const;
  HRESULT GetParam(const VekUnicodeString& name, VekUnicodeString& value) const;
  HRESULT GetParam(const VekUnicodeString& name, VekMathPoint& value) const;
  HRESULT GetParam(const VekUnicodeString& name, VekMathVector& value) const;
  HRESULT GetParam(const VekUnicodeString& name, VekMathAxis& value) const;
  HRESULT GetParam(const VekUnicodeString& name, VekMathPlane& value) const;
  HRESULT GetParam(const VekUnicodeString& name, VekMathTransformation& value) const;
  // Copies all the stored integers into `values`, which the caller sized from
  // the count it knows. E_FAIL when the name is absent, holds no array, or for
  // a null `values`. Prefer the bounded form below.
  HRESULT GetParam(const VekUnicodeString& name, int* const values) const;
  // Bounded form: `count` receives the stored count and at most `capacity`
  // integers are copied. S_OK when all fit, S_FALSE when `capacity` was too small
  // (the first `capacity` integers copied). E_FAIL, nothing written, when the
  // name is absent or holds no array, for a negative capacity, or for a null
  // `values` with a positive capacity. A null `values` with capacity 0 asks for
  // the count only.
  HRESULT GetParam(const VekUnicodeString& name, int* const values, const int& capacity, int& count) const;
  // The rep designated by the weak reference (null once it is gone).
  HRESULT GetParam(const VekUnicodeString& name, VekRep*& rep) const;
  // The rep, when it still lives and is a kind of Vek3DBagRep.
  HRESULT GetParam(const VekUnicodeString& name, Vek3DBagRep*& rep) const;
  // Strong mode: the object (may be null); weak mode: the target of the weak
  // reference, null once it is gone.
  HRESULT GetParam(const VekUnicodeString& name, VekBaseUnknown*& object) const;
  HRESULT GetParam(const VekUnicodeString& name, VekBaseUnknown** object) const;
  // As for VekBaseUnknown*&, when the object is a VekQoDictionary (E_FAIL for
  // another object).
  HRESULT GetParam(const VekUnicodeString& name, VekQoDictionary*& dictionary) const;

  HRESULT SetParam(const VekUnicodeString& name, const unsigned char& value);
  HRESULT SetParam(const VekUnicodeString& name, const int& value);
  HRESULT SetParam(const VekUnicodeString& name, const float& value);
  HRESULT SetParam(const VekUnicodeString& name, const double& value);
  HRESULT SetParam(const VekUnicodeString& name, const VekUnicodeString& value);
  HRESULT SetParam(const VekUnicodeString& name, const VekMathPoint& value);
  HRESULT SetParam(const VekUnicodeString& name, const VekMathVector& value);
  HRESULT SetParam(const VekUnicodeString& name, const VekMathAxis& value);
  HRESULT SetParam(const VekUnicodeString& name, const VekMathPlane& value);
  HRESULT SetParam(const VekUnicodeString& name, const VekMathTransformation& value);
  // Replaces the array by a copy of `count` integers. E_FAIL for a count below 1
  // or null values (nothing replaced or announced; a value created for the call
  // stays, empty), and when the copy cannot be allocated (count kept, no array).
  HRESULT SetParam(const VekUnicodeString& name, const int& count, const int* const values);
  // A null rep empties the value.
  HRESULT SetParam(const VekUnicodeString& name, const VekRep* rep);
  // E_FAIL for a null rep, nothing created or changed.
  HRESULT SetParam(const VekUnicodeString& name, const Vek3DBagRep* rep);
  // `weak` 0: holds a counted reference; 1: a weak reference. Null clears; a
  // replaced or cleared reference is given up.
  HRESULT SetParam(const VekUnicodeString& name, const VekBaseUnknown* object, const unsigned char& weak);
  // A strong reference to the dictionary.
  HRESULT SetParam(const VekUnicodeString& name, const VekQoDictionary* dictionary);

protected:
  // Inserts `value` under the 8-bit form of its name, with one reference.
  // E_FAIL for a null value or a taken key.
  HRESULT AddParam(VekQoParam* value);
  // The value of the name or null; no reference is added.
  VekQoParam* Param(const VekUnicodeString& name) const;
  HRESULT RemoveParam(const VekUnicodeString& name);
  // Removes the entry under `value`'s name when it holds `value` itself.
  HRESULT RemoveParam(VekQoParam* value);
  HRESULT RemoveAllParams();

private:
  typedef VekQoParam* (*Maker)();
  // The value of `name`, made with `make` and added when absent; null when that fails.
  VekQoParam* FindOrCreate(const VekUnicodeString& name, Maker make);
  // Plain values: the own type, or the type that shares its storage.
  template <class Stored>
  HRESULT SetStored(const VekUnicodeString& name, const Stored& value);
  template <class Stored>
  HRESULT GetStored(const VekUnicodeString& name, Stored& value) const;
  HRESULT SetRep(const VekUnicodeString& name, const VekRep* rep);

  std::map<std::string, VekQoParam*> _entries;
};
