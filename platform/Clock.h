#pragma once
// The millisecond clock, counted from program start on a monotonic clock. In test
// mode (TestHost) it is virtual and advances 1000/60 ms at every page flip.
#include <cstdint>

int64_t MilliSecs();
double MilliSecsExact();  // with the fraction of the virtual clock's 16.67 ms steps

// Virtual clock for the test host: while on, the clock stands still except when
// advanced (TestHost advances it 1000/60 ms at each page flip).
void SetVirtualClock(bool on);
bool VirtualClockOn();
void AdvanceVirtualClock(double ms);
