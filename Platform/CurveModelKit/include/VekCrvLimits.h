#pragma once
// The parameter range of a curve, from its start to its end.
class VekCrvLimits {
public:
  VekCrvLimits() = default;
  VekCrvLimits(double low, double high) : _low(low), _high(high) {}
  double GetLow() const { return _low; }
  double GetHigh() const { return _high; }

private:
  double _low = 0.0;
  double _high = 0.0;
};
