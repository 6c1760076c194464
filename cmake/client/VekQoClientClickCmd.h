#pragma once
// A client's immersive command: its click family, on the primary trigger,
// counts selects.
#include "VekIVBaseCmd.h"

class VekQoClientClickCmd : public VekIVBaseCmd {
public:
  VekQoClientClickCmd();

  // Wires the click family; false while there is no router to register it with.
  bool Arm();
  int Selects() const { return _selects; }

protected:
  VekIVButtonGestureRecognizer* CreateButtonGestureRecognizer() override;
  void ButtonOnPress(VekCommand* sender, VekNotification* notification, void* data) override;

private:
  int _selects = 0;
};
