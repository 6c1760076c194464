#pragma once
// The record/replay state of the application: whether user actions are being
// captured into a record or replayed from one. The first record object
// constructed is the main one (null before, and again once it is destroyed).
// Tests and the simulator set the mode; nothing is recorded by the stand-in.
#include "VekBaseUnknown.h"

class VekRecord : public VekBaseUnknown {
  VekDeclareClass;
  enum Mode { NoRecord = 0, Capture = 1, Replay = 2 };

  explicit VekRecord(int mode = NoRecord);
  ~VekRecord() override;

  static VekRecord* GetMain();

  // 1 while capturing (respectively replaying), else 0.
  int IsCapture() const { return _mode == Capture; }
  int IsReplay() const { return _mode == Replay; }
  int GetMode() const { return _mode; }
  // Any value other than Capture and Replay means no record.
  void SetMode(int mode);

private:
  int _mode = NoRecord;
};
