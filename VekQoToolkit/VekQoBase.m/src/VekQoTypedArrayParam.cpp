/*
 * Implements the array parameter for int: its type name, the release of its items and a deep copy
 * in which each object owns its own buffer.
 */
#include "VekQoTypedArrayParam.h"

#include <algorithm>
#include <new>

// Class-wide type name, set at load time; the class's first value replaces it.
template <> VekUnicodeString VekQoTypedArrayParam<int>::ClassTypeName("unknownArrayClassType");

namespace {
// Has no general definition, so instantiating the parameter for an item type without a
// specialization fails to compile.
template <class T>
struct ArrayTypeName;
template <> struct ArrayTypeName<int> { static constexpr const char* value = "int_array"; };
}  // namespace

template <class T>
const char* VekQoTypedArrayParam<T>::TypeName() {
  return ArrayTypeName<T>::value;
}

template <class T>
VekQoTypedArrayParam<T>::VekQoTypedArrayParam() {
  SetType(TypeName());
  ClassTypeName = TypeName();
}

template <class T>
VekQoTypedArrayParam<T>::~VekQoTypedArrayParam() {
  FreeValues();
}

template <class T>
void VekQoTypedArrayParam<T>::FreeValues() {
  delete[] _values;
  _values = nullptr;
}

template <class T>
HRESULT VekQoTypedArrayParam<T>::Clone(VekQoParam*& out) const {
  // A non-null out counts as already filled: it is left as it is and S_OK is returned, so callers
  // must pass null to get a copy.
  if (out) return S_OK;
  VekQoTypedArrayParam<T>* copy = new (std::nothrow) VekQoTypedArrayParam<T>();
  if (!copy) return E_FAIL;
  copy->VekQoParam::operator=(*this);
  // An empty array skips this and leaves the copy as its constructor made it.
  if (_count >= 1 && _values) {
    copy->_values = new (std::nothrow) T[_count];
    if (!copy->_values) {
      // A clone without its items would pass for an empty array.
      copy->Release();
      return E_FAIL;
    }
    std::copy(_values, _values + _count, copy->_values);
    copy->_count = _count;
  }
  // Assigned last, so out stays null on each failure path.
  out = copy;
  return S_OK;
}

template class VekQoTypedArrayParam<int>;
