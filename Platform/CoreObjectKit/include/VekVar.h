/*
 * Keeps exactly one counted reference for each non-null handle: construction from a pointer or
 * another handle acquires it, and destruction or reassignment gives it back. Between types whose
 * pointers don't convert, the reference comes from the object's QueryInterface instead, so such a
 * conversion can end in a null handle. Passing a handle as a plain pointer leaves the count alone;
 * only dereferencing checks for null.
 */
#pragma once
// Counted handles (`X_var`): hold one reference; converting from a handle of
// another type asks the object for the target interface. Dereferencing a null
// handle raises VekNullHandleError.
#include <stdexcept>
#include <type_traits>
#include "VekBaseUnknown.h"

class VekNullHandleError : public std::runtime_error {
public:
  VekNullHandleError() : std::runtime_error("NullHandle") {}
};

[[noreturn]] void VekThrowNullHandle();

template <class T>
class VekVar {
public:
  VekVar() = default;
  VekVar(std::nullptr_t) {}
  // Adds a reference of its own; a caller that already owns one for this pointer still has to
  // release it.
  VekVar(T* p) : _p(p) {
    if (_p) _p->AddRef();
  }
  VekVar(const VekVar& o) : _p(o._p) {
    if (_p) _p->AddRef();
  }
  VekVar(VekVar&& o) noexcept : _p(o._p) { o._p = nullptr; }
  template <class U>
  VekVar(const VekVar<U>& o) {
    Assign(static_cast<U*>(o));
  }
  template <class U, std::enable_if_t<!std::is_convertible_v<U*, T*> && std::is_base_of_v<VekBaseUnknown, U>, int> = 0>
  explicit VekVar(U* p) {
    Assign(p);
  }
  ~VekVar() {
    if (_p) _p->Release();
  }
  VekVar& operator=(const VekVar& o) {
    Reset(o._p);
    return *this;
  }
  VekVar& operator=(VekVar&& o) noexcept {
    if (this != &o) {
      if (_p) _p->Release();
      _p = o._p;
      o._p = nullptr;
    }
    return *this;
  }
  VekVar& operator=(T* p) {
    Reset(p);
    return *this;
  }
  VekVar& operator=(std::nullptr_t) {
    Reset(nullptr);
    return *this;
  }
  template <class U>
  VekVar& operator=(const VekVar<U>& o) {
    // The old target is given up even when the object refuses the interface: tmp is then null, and
    // so is this handle afterwards.
    VekVar tmp(o);
    *this = std::move(tmp);
    return *this;
  }

  T* operator->() const {
    if (!_p) VekThrowNullHandle();
    return _p;
  }
  T& operator*() const {
    if (!_p) VekThrowNullHandle();
    return *_p;
  }
  operator T*() const { return _p; }
  T* Get() const { return _p; }
  bool operator!() const { return _p == nullptr; }
  // Hands the reference to the caller and empties the handle.
  T* Detach() {
    T* p = _p;
    _p = nullptr;
    return p;
  }

private:
  // AddRef comes before Release so that assigning the same pointer is harmless: a count of 1 goes
  // to 2 and back to 1 instead of reaching 0.
  void Reset(T* p) {
    if (p) p->AddRef();
    if (_p) _p->Release();
    _p = p;
  }
  template <class U>
  void Assign(U* p) {
    if (!p) return;
    if constexpr (std::is_convertible_v<U*, T*>) {
      _p = p;
      _p->AddRef();
    } else {
      void* out = nullptr;
      // QueryInterface hands over a reference already counted, so no AddRef follows. The void
      // pointer holds a VekBaseUnknown*, hence the cast through that type first.
      if (SUCCEEDED(p->QueryInterface(T::ClassId(), &out))) _p = static_cast<T*>(static_cast<VekBaseUnknown*>(out));
    }
  }
  T* _p = nullptr;
};

#define VekDeclareHandler(T) typedef VekVar<T> T##_var

typedef VekVar<VekBaseUnknown> VekBaseUnknown_var;
