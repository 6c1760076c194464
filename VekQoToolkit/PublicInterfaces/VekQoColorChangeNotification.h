#pragma once
// A widget's colour changed; the transaction status tells a drag step (1)
// from its end or a single click (0).
#include "VekHResult.h"
#include "VekNotification.h"

class VekQoColorChangeNotification : public VekNotification {
  VekDeclareClass;
  VekQoColorChangeNotification() : VekNotification(0) {}
  ~VekQoColorChangeNotification() override = default;
  virtual void GetColor(int& r, int& g, int& b) const;
  virtual void SetColor(const int& r, const int& g, const int& b);
  virtual HRESULT SetTransactionStatus(const unsigned char& status);
  virtual HRESULT GetTransactionStatus(unsigned char& status) const;

private:
  int _r = 0, _g = 0, _b = 0;
  unsigned char _status = 0;
};
