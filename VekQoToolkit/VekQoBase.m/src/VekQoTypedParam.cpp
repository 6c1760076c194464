/*
 * Implements the single-value parameter for ten value types: each constructor records the type's
 * name on the instance and on its class, and Clone makes an independent parameter of the same
 * type. The template bodies are kept here, so the types that can be used elsewhere are those
 * instantiated at the end.
 */
#include "VekQoTypedParam.h"

#include <new>

// Class-wide type names, set at load time; a class's first value replaces its own.
template <> VekUnicodeString VekQoTypedParam<unsigned char>::ClassTypeName("unknownClassType");
// Each instantiation has its own name: constructing a VekQoTypedParam<int> turns this one into
// "int" and leaves the others as they are.
template <> VekUnicodeString VekQoTypedParam<int>::ClassTypeName("unknownClassType");
template <> VekUnicodeString VekQoTypedParam<float>::ClassTypeName("unknownClassType");
template <> VekUnicodeString VekQoTypedParam<double>::ClassTypeName("unknownClassType");
template <> VekUnicodeString VekQoTypedParam<VekUnicodeString>::ClassTypeName("unknownClassType");
template <> VekUnicodeString VekQoTypedParam<VekMathPoint>::ClassTypeName("unknownClassType");
template <> VekUnicodeString VekQoTypedParam<VekMathVector>::ClassTypeName("unknownClassType");
template <> VekUnicodeString VekQoTypedParam<VekMathAxis>::ClassTypeName("unknownClassType");
template <> VekUnicodeString VekQoTypedParam<VekMathPlane>::ClassTypeName("unknownClassType");
template <> VekUnicodeString VekQoTypedParam<VekMathTransformation>::ClassTypeName("unknownClassType");

namespace {
// Declared without a general definition, so a value type that has no name below stops the build. A
// new type needs a name here, a ClassTypeName above and an instantiation at the end.
template <class T>
struct StoredTypeName;
// The name differs from the C++ type here: an unsigned char value is reported as "VekBoolean".
template <> struct StoredTypeName<unsigned char> { static constexpr const char* value = "VekBoolean"; };
template <> struct StoredTypeName<int> { static constexpr const char* value = "int"; };
template <> struct StoredTypeName<float> { static constexpr const char* value = "float"; };
template <> struct StoredTypeName<double> { static constexpr const char* value = "double"; };
template <> struct StoredTypeName<VekUnicodeString> { static constexpr const char* value = "VekUnicodeString"; };
template <> struct StoredTypeName<VekMathPoint> { static constexpr const char* value = "VekMathPoint"; };
template <> struct StoredTypeName<VekMathVector> { static constexpr const char* value = "VekMathVector"; };
template <> struct StoredTypeName<VekMathAxis> { static constexpr const char* value = "VekMathAxis"; };
template <> struct StoredTypeName<VekMathPlane> { static constexpr const char* value = "VekMathPlane"; };
template <> struct StoredTypeName<VekMathTransformation> {
  static constexpr const char* value = "VekMathTransformation";
};
}  // namespace

template <class T>
const char* VekQoTypedParam<T>::TypeName() {
  return StoredTypeName<T>::value;
}

template <class T>
VekQoTypedParam<T>::VekQoTypedParam() {
  SetType(TypeName());
  ClassTypeName = TypeName();
}

template <class T>
VekQoTypedParam<T>::~VekQoTypedParam() = default;

template <class T>
HRESULT VekQoTypedParam<T>::Clone(VekQoParam*& out) const {
  // A caller that passes a non-null out gets S_OK with nothing cloned, so out has to be null
  // beforehand.
  if (out) return S_OK;
  VekQoTypedParam<T>* copy = new (std::nothrow) VekQoTypedParam<T>();
  if (!copy) return E_FAIL;
  // The qualified call assigns the base part only; the typed value follows on its own line.
  copy->VekQoParam::operator=(*this);
  copy->_value = _value;
  out = copy;
  return S_OK;
}

template class VekQoTypedParam<unsigned char>;
template class VekQoTypedParam<int>;
template class VekQoTypedParam<float>;
template class VekQoTypedParam<double>;
template class VekQoTypedParam<VekUnicodeString>;
template class VekQoTypedParam<VekMathPoint>;
template class VekQoTypedParam<VekMathVector>;
template class VekQoTypedParam<VekMathAxis>;
template class VekQoTypedParam<VekMathPlane>;
template class VekQoTypedParam<VekMathTransformation>;
