#pragma once
// How a layout places one of its widgets: a value type. The base carries the
// flag word (its bits are the framework's; recorded, not interpreted).
class VekVidLayConstraints {
public:
  VekVidLayConstraints() = default;
  VekVidLayConstraints(const VekVidLayConstraints&) = default;
  VekVidLayConstraints& operator=(const VekVidLayConstraints&) = default;
  virtual ~VekVidLayConstraints() = default;
  // A copy of the same class (the layout keeps one per widget).
  virtual VekVidLayConstraints* Clone() const { return new VekVidLayConstraints(*this); }

  int GetFlags() const { return _flags; }
  void SetFlags(int flags) { _flags = flags; }
  void RaiseFlags(int bits) { _flags |= bits; }
  void ClearFlags(int bits) { _flags &= ~bits; }

private:
  int _flags = 0;
};
