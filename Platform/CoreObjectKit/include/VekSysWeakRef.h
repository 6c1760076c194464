#pragma once
// Weak reference to an object of the object model: answers null once the
// target is destroyed. Counted on its own; the holder releases it.
class VekBaseUnknown;

class VekSysWeakRef {
public:
  VekBaseUnknown* GetComponent() const { return _target; }
  void AddRef() { ++_refCount; }
  void Release();

private:
  friend class VekBaseUnknown;
  explicit VekSysWeakRef(VekBaseUnknown* target) : _target(target) {}
  ~VekSysWeakRef() = default;
  VekBaseUnknown* _target;
  unsigned _refCount = 1;
};
