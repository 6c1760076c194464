#pragma once
// The platform's error context: the scope in which a caller runs modeller
// calls that may raise a VekError. It only counts how many are open, so that
// tests can tell the calls ran inside one.
class VekXHContext {
public:
  VekXHContext() { ++Open(); }
  ~VekXHContext() { --Open(); }
  VekXHContext(const VekXHContext&) = delete;
  VekXHContext& operator=(const VekXHContext&) = delete;

  // How many contexts are open now.
  static int Depth() { return Open(); }

private:
  static int& Open() {
    static int open = 0;
    return open;
  }
};
