#pragma once
// A value of one stored type: "VekBoolean" (unsigned char), "int", "float",
// "double", "VekUnicodeString", "VekMathPoint", "VekMathVector", "VekMathAxis",
// "VekMathPlane" and "VekMathTransformation". Written through VekQoDictionary.
//
// ClassTypeName is class-wide: "unknownClassType" from load time until the
// first value of the class is built, then the class's type name.
#include "VekMathAxis.h"
#include "VekMathPlane.h"
#include "VekMathPoint.h"
#include "VekMathTransformation.h"
#include "VekMathVector.h"
#include "VekQoParam.h"
#include "VekUnicodeString.h"

template <class T>
class VekQoTypedParam : public VekQoParam {
public:
  friend class VekQoDictionary;

  VekQoTypedParam();
  ~VekQoTypedParam() override;

  HRESULT Clone(VekQoParam*& out) const override;

  const T& Value() const { return _value; }

  // The type name of the values of this class ("int", ...).
  static const char* TypeName();
  static VekUnicodeString ClassTypeName;

private:
  T _value{};
};

template <> VekUnicodeString VekQoTypedParam<unsigned char>::ClassTypeName;
template <> VekUnicodeString VekQoTypedParam<int>::ClassTypeName;
template <> VekUnicodeString VekQoTypedParam<float>::ClassTypeName;
template <> VekUnicodeString VekQoTypedParam<double>::ClassTypeName;
template <> VekUnicodeString VekQoTypedParam<VekUnicodeString>::ClassTypeName;
template <> VekUnicodeString VekQoTypedParam<VekMathPoint>::ClassTypeName;
template <> VekUnicodeString VekQoTypedParam<VekMathVector>::ClassTypeName;
template <> VekUnicodeString VekQoTypedParam<VekMathAxis>::ClassTypeName;
template <> VekUnicodeString VekQoTypedParam<VekMathPlane>::ClassTypeName;
template <> VekUnicodeString VekQoTypedParam<VekMathTransformation>::ClassTypeName;

// The classes exist for these stored types only; their members are built in the library.
extern template class VekQoTypedParam<unsigned char>;
extern template class VekQoTypedParam<int>;
extern template class VekQoTypedParam<float>;
extern template class VekQoTypedParam<double>;
extern template class VekQoTypedParam<VekUnicodeString>;
extern template class VekQoTypedParam<VekMathPoint>;
extern template class VekQoTypedParam<VekMathVector>;
extern template class VekQoTypedParam<VekMathAxis>;
extern template class VekQoTypedParam<VekMathPlane>;
extern template class VekQoTypedParam<VekMathTransformation>;
