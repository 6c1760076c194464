/*
 * Stores named values of many types in one map from name to reference-counted parameter object. A
 * setter finds the entry or creates one of the wanted type, checks the real type with
 * dynamic_cast, writes the value and then announces the change. A getter takes the same lookup and
 * type check but leaves the map alone. The map owns one reference per entry, and entries leave it
 * before that reference is released. The type of an entry is fixed when it is created, so storing
 * an unrelated type under the same name fails until the entry is removed.
 */
#include "VekQoDictionary.h"

#include <algorithm>
#include <bit>
#include <new>
#include <type_traits>
#include <vector>

#include "Vek3DBagRep.h"
#include "VekQoClassMacros.h"
#include "VekQoRepPtrParam.h"
#include "VekQoTypedArrayParam.h"
#include "VekQoTypedParam.h"
#include "VekQoUnknownPtrParam.h"
#include "VekRep.h"
#include "VekRepWeakRef.h"
#include "VekSysWeakRef.h"
#include "VekVar.h"

VekQoImplementClass(VekQoDictionary, 1, VekBaseUnknown, "VekNull")

namespace {
typedef VekVar<VekQoParam> VekQoParam_var;

// Names that convert to the same char text share one entry.
std::string KeyOf(const VekUnicodeString& name) { return std::string(name.ConvertToChar()); }

template <class C>
VekQoParam* Make() {
  // The nothrow form gives null when memory runs out, which FindOrCreate passes on as a failure.
  return new (std::nothrow) C();
}

// The stored type that shares its storage with T, or void.
template <class T> struct SharedWith { using type = void; };
// These pairs let an entry created as one type be written and read as the other. Both directions
// must be declared, as the lookup starts from the type the caller uses.
template <> struct SharedWith<int> { using type = float; };
template <> struct SharedWith<float> { using type = int; };
template <> struct SharedWith<VekMathPoint> { using type = VekMathVector; };
template <> struct SharedWith<VekMathVector> { using type = VekMathPoint; };

// The same bytes seen as the other type of a sharing pair.
template <class To, class From>
To SameStorage(const From& value) {
  if constexpr (std::is_arithmetic_v<From>) {
    static_assert(sizeof(To) == sizeof(From));
    // Copies the bits and does not convert the number: the float 1.0 becomes the int 1065353216,
    // and that int becomes 1.0 again.
    return std::bit_cast<To>(value);
  } else {
    // Points and vectors are exchanged through their three coordinates, so (1, 2, 3) stays (1, 2,
    // 3).
    double coord[3];
    value.GetCoord(coord);
    return To(coord);
  }
}
}  // namespace

VekQoDictionary::VekQoDictionary() = default;

VekQoDictionary::~VekQoDictionary() { RemoveAllParams(); }

VekQoDictionary& VekQoDictionary::operator=(const VekQoDictionary& source) {
  // Without this test, self-assignment would replace all values by clones for nothing.
  if (this == &source) return *this;
  // Cloned before anything is released: the source may live only through one of our values.
  std::vector<VekQoParam*> clones;
  clones.reserve(source._entries.size());
  for (const auto& entry : source._entries) {
    VekQoParam* clone = nullptr;
    if (SUCCEEDED(entry.second->Clone(clone)) && clone) clones.push_back(clone);
  }
  RemoveAllParams();
  for (VekQoParam* clone : clones) {
    // AddParam takes a reference of its own, so the one that came with the clone is dropped right
    // after.
    AddParam(clone);
    clone->Release();
  }
  return *this;
}

unsigned char VekQoDictionary::Contains(const VekUnicodeString& name) const {
  return _entries.count(KeyOf(name)) ? 1 : 0;
}

VekListValVekUnicodeString VekQoDictionary::ParamList() const {
  VekListValVekUnicodeString names;
  // The order follows the sorted string keys of the map, not the order of insertion.
  for (const auto& entry : _entries) names.Append(entry.second->Name());
  return names;
}

HRESULT VekQoDictionary::RemoveParamValue(const VekUnicodeString& name) { return RemoveParam(name); }

HRESULT VekQoDictionary::RemoveAllParamsValue() { return RemoveAllParams(); }

HRESULT VekQoDictionary::RemoveValueChangedHandler(const VekUnicodeString& name, void* listener) {
  VekQoParam* value = Param(name);
  if (!value) return E_FAIL;
  return value->RemoveValueChangedHandler(listener);
}

// ---- protected map operations

HRESULT VekQoDictionary::AddParam(VekQoParam* value) {
  if (!value) return E_FAIL;
  // emplace leaves an existing entry as it is, so a duplicate name is refused and no reference is
  // taken on the new value.
  auto inserted = _entries.emplace(KeyOf(value->Name()), value);
  if (!inserted.second) return E_FAIL;
  // This is the map's own reference. RemoveParam and RemoveAllParams give it back.
  value->AddRef();
  return S_OK;
}

// The pointer is borrowed: no reference is added, so a caller that runs handlers while using it
// must hold one itself.
VekQoParam* VekQoDictionary::Param(const VekUnicodeString& name) const {
  auto it = _entries.find(KeyOf(name));
  return it == _entries.end() ? nullptr : it->second;
}

// Entries leave the map before their value is released, so that a value's last
// announcement finds the dictionary consistent.
HRESULT VekQoDictionary::RemoveParam(const VekUnicodeString& name) {
  auto it = _entries.find(KeyOf(name));
  if (it == _entries.end()) return E_FAIL;
  VekQoParam* value = it->second;
  _entries.erase(it);
  value->Release();
  return S_OK;
}

HRESULT VekQoDictionary::RemoveParam(VekQoParam* value) {
  if (!value) return E_FAIL;
  // The entry is found through the value's current name, so a value renamed after it was added is
  // no longer found under its old key.
  auto it = _entries.find(KeyOf(value->Name()));
  // Only the entry that holds this very value gives it up.
  if (it == _entries.end() || it->second != value) return E_FAIL;
  _entries.erase(it);
  value->Release();
  return S_OK;
}

HRESULT VekQoDictionary::RemoveAllParams() {
  std::map<std::string, VekQoParam*> entries;
  // The swap empties the dictionary before the first Release. Code run by a Release can then add
  // or remove entries without disturbing the loop, which walks the local map.
  entries.swap(_entries);
  for (auto& entry : entries) entry.second->Release();
  return S_OK;
}

VekQoParam* VekQoDictionary::FindOrCreate(const VekUnicodeString& name, Maker make) {
  // An existing entry is returned whatever its type, and `make` is then not called. Callers must
  // therefore check the type themselves.
  if (VekQoParam* value = Param(name)) return value;
  VekQoParam* created = make();
  if (!created) return nullptr;
  // The name has to be set before AddParam, which takes the map key from it.
  created->SetName(name);
  AddParam(created);
  // Drops the creation reference and leaves the map as owner. If AddParam had refused the value,
  // `created` could be gone now, which is why the result is looked up again.
  created->Release();
  return Param(name);
}

// ---- plain typed values

template <class Stored>
HRESULT VekQoDictionary::SetStored(const VekUnicodeString& name, const Stored& value) {
  VekQoParam* param = FindOrCreate(name, &Make<VekQoTypedParam<Stored>>);
  if (!param) return E_FAIL;
  using Other = typename SharedWith<Stored>::type;
  // The entry's own type decides how the value is stored. Writing the int 1 to an entry created as
  // float stores the bits of 1, a tiny float, yet reading it as int gives 1 back.
  if (auto* own = dynamic_cast<VekQoTypedParam<Stored>*>(param)) {
    own->_value = value;
  } else if constexpr (!std::is_void_v<Other>) {
    auto* other = dynamic_cast<VekQoTypedParam<Other>*>(param);
    if (!other) return E_FAIL;
    other->_value = SameStorage<Other>(value);
  } else {
    return E_FAIL;
  }
  // Keeps the value alive while handlers run, since one of them may remove this entry.
  VekQoParam_var keep(param);
  param->DispatchValueChangedEvent();
  return S_OK;
}

template <class Stored>
HRESULT VekQoDictionary::GetStored(const VekUnicodeString& name, Stored& value) const {
  VekQoParam* param = Param(name);
  if (!param) return E_FAIL;
  using Other = typename SharedWith<Stored>::type;
  // Mirrors SetStored: the exact type first, then the sharing partner. With any other type the
  // call fails and `value` keeps what it held.
  if (auto* own = dynamic_cast<const VekQoTypedParam<Stored>*>(param)) {
    value = own->_value;
    return S_OK;
  }
  if constexpr (!std::is_void_v<Other>) {
    if (auto* other = dynamic_cast<const VekQoTypedParam<Other>*>(param)) {
      value = SameStorage<Stored>(other->_value);
      return S_OK;
    }
  }
  return E_FAIL;
}

// The overloads for plain values differ only in the argument type, which selects the stored type
// for GetStored and SetStored.
HRESULT VekQoDictionary::GetParam(const VekUnicodeString& name, unsigned char& value) const {
  return GetStored(name, value);
}
HRESULT VekQoDictionary::GetParam(const VekUnicodeString& name, int& value) const { return GetStored(name, value); }
HRESULT VekQoDictionary::GetParam(const VekUnicodeString& name, float& value) const { return GetStored(name, value); }
HRESULT VekQoDictionary::GetParam(const VekUnicodeString& name, double& value) const { return GetStored(name, value); }
HRESULT VekQoDictionary::GetParam(const VekUnicodeString& name, VekUnicodeString& value) const {
  return GetStored(name, value);
}
HRESULT VekQoDictionary::GetParam(const VekUnicodeString& name, VekMathPoint& value) const {
  return GetStored(name, value);
}
HRESULT VekQoDictionary::GetParam(const VekUnicodeString& name, VekMathVector& value) const {
  return GetStored(name, value);
}
HRESULT VekQoDictionary::GetParam(const VekUnicodeString& name, VekMathAxis& value) const {
  return GetStored(name, value);
}
HRESULT VekQoDictionary::GetParam(const VekUnicodeString& name, VekMathPlane& value) const {
  return GetStored(name, value);
}
HRESULT VekQoDictionary::GetParam(const VekUnicodeString& name, VekMathTransformation& value) const {
  return GetStored(name, value);
}

HRESULT VekQoDictionary::SetParam(const VekUnicodeString& name, const unsigned char& value) {
  return SetStored(name, value);
}
HRESULT VekQoDictionary::SetParam(const VekUnicodeString& name, const int& value) { return SetStored(name, value); }
HRESULT VekQoDictionary::SetParam(const VekUnicodeString& name, const float& value) { return SetStored(name, value); }
HRESULT VekQoDictionary::SetParam(const VekUnicodeString& name, const double& value) {
  return SetStored(name, value);
}
HRESULT VekQoDictionary::SetParam(const VekUnicodeString& name, const VekUnicodeString& value) {
  return SetStored(name, value);
}
HRESULT VekQoDictionary::SetParam(const VekUnicodeString& name, const VekMathPoint& value) {
  return SetStored(name, value);
}
HRESULT VekQoDictionary::SetParam(const VekUnicodeString& name, const VekMathVector& value) {
  return SetStored(name, value);
}
HRESULT VekQoDictionary::SetParam(const VekUnicodeString& name, const VekMathAxis& value) {
  return SetStored(name, value);
}
HRESULT VekQoDictionary::SetParam(const VekUnicodeString& name, const VekMathPlane& value) {
  return SetStored(name, value);
}
HRESULT VekQoDictionary::SetParam(const VekUnicodeString& name, const VekMathTransformation& value) {
  return SetStored(name, value);
}

// ---- integer arrays

HRESULT VekQoDictionary::SetParam(const VekUnicodeString& name, const int& count, const int* const values) {
  VekQoParam* param = FindOrCreate(name, &Make<VekQoTypedArrayParam<int>>);
  if (!param) return E_FAIL;
  auto* array = dynamic_cast<VekQoTypedArrayParam<int>*>(param);
  if (!array) return E_FAIL;
  if (count < 1 || !values) return E_FAIL;
  VekQoParam_var keep(param);
  // Copied before the old array is freed: `values` may point into it.
  int* copy = new (std::nothrow) int[count];
  if (copy) std::copy(values, values + count, copy);
  // The new pointer and count are both in place before the event goes out, so a handler that reads
  // the array sees the new state.
  array->FreeValues();
  array->_count = count;
  array->_values = copy;
  array->DispatchValueChangedEvent();
  // If the allocation failed, the old values are gone and _values is null. Listeners are still
  // told, and both array getters return E_FAIL until a later call stores values.
  return copy ? S_OK : E_FAIL;
}

// No size is passed, so the buffer must have room for the whole stored count. The overload with a
// capacity can report that count first.
HRESULT VekQoDictionary::GetParam(const VekUnicodeString& name, int* const values) const {
  auto* array = dynamic_cast<const VekQoTypedArrayParam<int>*>(Param(name));
  if (!array || !array->_values) return E_FAIL;
  if (array->_count < 1) return S_OK;
  if (!values) return E_FAIL;
  std::copy(array->_values, array->_values + array->_count, values);
  return S_OK;
}

HRESULT VekQoDictionary::GetParam(const VekUnicodeString& name, int* const values, const int& capacity,
                                  int& count) const {
  auto* array = dynamic_cast<const VekQoTypedArrayParam<int>*>(Param(name));
  if (!array || !array->_values) return E_FAIL;
  // A null buffer is accepted with capacity 0, which makes the call a size query.
  if (capacity < 0 || (!values && capacity > 0)) return E_FAIL;
  int stored = array->_count < 0 ? 0 : array->_count;
  int copied = std::min(stored, capacity);
  if (copied > 0) std::copy(array->_values, array->_values + copied, values);
  // The full stored count is reported, not the number copied. With 5 stored and capacity 3, three
  // values are copied, count is 5 and the result is S_FALSE.
  count = stored;
  return copied == stored ? S_OK : S_FALSE;
}

// ---- rep references

HRESULT VekQoDictionary::SetRep(const VekUnicodeString& name, const VekRep* rep) {
  VekQoParam* param = FindOrCreate(name, &Make<VekQoRepPtrParam>);
  if (!param) return E_FAIL;
  auto* holder = dynamic_cast<VekQoRepPtrParam*>(param);
  if (!holder) return E_FAIL;
  VekQoParam_var keep(param);
  // The old reference goes first, so a null rep simply clears the entry and returns S_OK. Reading
  // it afterwards returns E_FAIL.
  holder->ReleaseRef();
  HRESULT hr = S_OK;
  if (rep) {
    // Only a weak reference is kept, so the entry does not own the rep.
    holder->_repRef = rep->GetRepWeakRef();
    if (!holder->_repRef) hr = E_FAIL;
  }
  holder->DispatchValueChangedEvent();
  return hr;
}

HRESULT VekQoDictionary::SetParam(const VekUnicodeString& name, const VekRep* rep) { return SetRep(name, rep); }

HRESULT VekQoDictionary::SetParam(const VekUnicodeString& name, const Vek3DBagRep* rep) {
  // Unlike the VekRep overload, this one refuses null and leaves the entry untouched.
  if (!rep) return E_FAIL;
  return SetRep(name, rep);
}

HRESULT VekQoDictionary::GetParam(const VekUnicodeString& name, VekRep*& rep) const {
  auto* holder = dynamic_cast<const VekQoRepPtrParam*>(Param(name));
  if (!holder || !holder->_repRef) return E_FAIL;
  // S_OK means that a reference is stored. The rep itself is not tested here, so callers should
  // check it for null.
  rep = holder->_repRef->GetRep();
  return S_OK;
}

HRESULT VekQoDictionary::GetParam(const VekUnicodeString& name, Vek3DBagRep*& rep) const {
  auto* holder = dynamic_cast<const VekQoRepPtrParam*>(Param(name));
  if (!holder || !holder->_repRef) return E_FAIL;
  VekRep* target = holder->_repRef->GetRep();
  if (!target || !target->IsAKindOf(Vek3DBagRep::ClassName())) return E_FAIL;
  auto* bag = dynamic_cast<Vek3DBagRep*>(target);
  if (!bag) return E_FAIL;
  // Written only after all checks have passed, so a failed call leaves the caller's pointer
  // unchanged.
  rep = bag;
  return S_OK;
}

// ---- object references

HRESULT VekQoDictionary::SetParam(const VekUnicodeString& name, const VekBaseUnknown* object,
                                  const unsigned char& weak) {
  VekQoParam* param = FindOrCreate(name, &Make<VekQoUnknownPtrParam>);
  if (!param) return E_FAIL;
  auto* holder = dynamic_cast<VekQoUnknownPtrParam*>(param);
  if (!holder) return E_FAIL;
  // Reduces any nonzero flag to 1, so that it can be compared with the stored _mode.
  const unsigned char mode = weak ? 1 : 0;
  VekBaseUnknown* target = const_cast<VekBaseUnknown*>(object);
  // Both held for the call: giving up the stored reference may destroy the
  // object (when it goes from strong to weak) or, through it, this value.
  VekQoParam_var keepValue(param);
  VekBaseUnknown_var keepTarget(target);

  // Going from strong to weak or back drops what was held in the old mode, so the entry does not
  // keep both kinds of reference.
  if (holder->_mode != mode) holder->ReleaseRefs();
  if (mode == 0) {
    // Storing the same object again changes no reference count, but the event is still sent.
    if (target != holder->_object) {
      VekBaseUnknown* old = holder->_object;
      // Cleared before the Release, so that code run by it does not find the old pointer in the
      // entry.
      holder->_object = nullptr;
      if (old) old->Release();
      if (target) {
        target->AddRef();
        holder->_object = target;
        holder->_mode = 0;
      }
    }
  } else {
    // The comparison uses the object behind the weak reference, as the entry holds no direct
    // pointer to it in this mode.
    VekBaseUnknown* current = holder->_weakRef ? holder->_weakRef->GetComponent() : nullptr;
    if (target != current) {
      VekSysWeakRef* old = holder->_weakRef;
      holder->_weakRef = nullptr;
      if (old) old->Release();
      if (target) {
        holder->_weakRef = target->GetComponentWeakRef();
        holder->_mode = 1;
      }
    }
  }
  holder->DispatchValueChangedEvent();
  return S_OK;
}

HRESULT VekQoDictionary::SetParam(const VekUnicodeString& name, const VekQoDictionary* dictionary) {
  // The 0 selects strong mode, so the nested dictionary stays alive as long as this entry holds
  // it.
  return SetParam(name, dictionary, 0);
}

HRESULT VekQoDictionary::GetParam(const VekUnicodeString& name, VekBaseUnknown*& object) const {
  auto* holder = dynamic_cast<const VekQoUnknownPtrParam*>(Param(name));
  if (!holder) return E_FAIL;
  // In strong mode a stored null is a valid answer with S_OK; in weak mode a missing reference is
  // a failure. The pointer is handed out without an AddRef.
  if (holder->_mode == 0) {
    object = holder->_object;
    return S_OK;
  }
  if (!holder->_weakRef) return E_FAIL;
  object = holder->_weakRef->GetComponent();
  return S_OK;
}

HRESULT VekQoDictionary::GetParam(const VekUnicodeString& name, VekBaseUnknown** object) const {
  if (!object) return E_FAIL;
  return GetParam(name, *object);
}

HRESULT VekQoDictionary::GetParam(const VekUnicodeString& name, VekQoDictionary*& dictionary) const {
  // Cleared up front, so a failed call gives null here, whereas the other object getters leave the
  // argument alone on failure.
  dictionary = nullptr;
  VekBaseUnknown* object = nullptr;
  HRESULT hr = GetParam(name, object);
  if (FAILED(hr)) return hr;
  if (!object) return S_OK;
  // Another kind of object stored under the name is not a dictionary.
  auto* found = dynamic_cast<VekQoDictionary*>(object);
  if (!found) return E_FAIL;
  dictionary = found;
  return S_OK;
}
