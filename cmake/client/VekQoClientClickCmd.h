#pragma once
// A client's immersive command: a click on the primary trigger counts as a select.
#include "VekQoCmd.h"

class VekIVButtonClickGestureRecognizer;
class VekNotification;

class VekQoClientClickCmd : public VekQoCmd {
public:
  explicit VekQoClientClickCmd(VekCommand* father);
  ~VekQoClientClickCmd() override;

  VekIVButtonClickGestureRecognizer* Click() const { return _click; }
  int Selects() const { return _selects; }

private:
  void OnClick(VekCommand* sender, VekNotification* notification, VekCommandClientData data);

  VekIVButtonClickGestureRecognizer* _click = nullptr;
  int _selects = 0;
};
