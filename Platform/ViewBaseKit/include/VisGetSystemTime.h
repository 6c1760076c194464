#pragma once
// The system clock, in milliseconds. It reads the application's virtual clock
// (VekApplication::CurrentTime), so time stamps move only with AdvanceTime.
long long VisGetSystemTime();
