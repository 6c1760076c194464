/*
 * Keeps the main record in an unowned global pointer; once it dies, only a record constructed
 * later takes its place.
 */
#include "VekRecord.h"

VekImplementClass(VekRecord, VekBaseUnknown)

namespace {
VekRecord* g_main = nullptr;
}

VekRecord::VekRecord(int mode) {
  SetMode(mode);
  if (!g_main) g_main = this;
}

VekRecord::~VekRecord() {
  if (g_main == this) g_main = nullptr;
}

VekRecord* VekRecord::GetMain() { return g_main; }

void VekRecord::SetMode(int mode) { _mode = (mode == Capture || mode == Replay) ? mode : NoRecord; }
