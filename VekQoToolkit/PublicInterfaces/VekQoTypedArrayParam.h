#pragma once
// A value holding an array of items ("int_array" for int): an owned heap array
// (null when empty) and its count. Written through VekQoDictionary.
//
// ClassTypeName is class-wide: "unknownArrayClassType" from load time until the
// first value of the class is built, then the class's type name.
#include "VekQoParam.h"
#include "VekUnicodeString.h"

template <class T>
class VekQoTypedArrayParam : public VekQoParam {
public:
  friend class VekQoDictionary;

  VekQoTypedArrayParam();
  ~VekQoTypedArrayParam() override;
  VekQoTypedArrayParam(const VekQoTypedArrayParam&) = delete;
  VekQoTypedArrayParam& operator=(const VekQoTypedArrayParam&) = delete;

  HRESULT Clone(VekQoParam*& out) const override;

  // The stored count and items (null when no array is stored).
  int Count() const { return _count; }
  const T* Values() const { return _values; }

  static const char* TypeName();
  static VekUnicodeString ClassTypeName;

private:
  void FreeValues();
  T* _values = nullptr;
  int _count = 0;
};

template <> VekUnicodeString VekQoTypedArrayParam<int>::ClassTypeName;

extern template class VekQoTypedArrayParam<int>;
