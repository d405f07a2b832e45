#include "platform/Clock.h"

#include <gtest/gtest.h>

// Leaves the clock as the test run configured it.
class VirtualClockTest : public testing::Test {
 protected:
  bool wasOn = VirtualClockOn();
  ~VirtualClockTest() override {
    SetVirtualClock(false);
    SetVirtualClock(wasOn);
  }
};

TEST_F(VirtualClockTest, standsStillExceptWhenAdvancedAndRestartsAtZero) {
  SetVirtualClock(false);
  SetVirtualClock(true);
  EXPECT_EQ(MilliSecs(), 0);
  AdvanceVirtualClock(1000.0 / 60);
  EXPECT_EQ(MilliSecs(), 16);  // whole milliseconds, never rounded up
  AdvanceVirtualClock(1000.0 / 60);
  AdvanceVirtualClock(1000.0 / 60);
  EXPECT_EQ(MilliSecs(), 50);
  EXPECT_NEAR(MilliSecsExact(), 50.0, 1e-9);
  SetVirtualClock(true);  // already on: keeps its time
  EXPECT_EQ(MilliSecs(), 50);
  SetVirtualClock(false);
  SetVirtualClock(true);
  EXPECT_EQ(MilliSecs(), 0);
}

TEST_F(VirtualClockTest, realClockCountsFromProgramStartAndNeverGoesBack) {
  SetVirtualClock(false);
  int64_t a = MilliSecs();
  double exact = MilliSecsExact();
  EXPECT_GE(a, 0);
  EXPECT_LT(a, 24LL * 3600 * 1000);  // from program start, not from boot or 1970
  EXPECT_GE(exact, static_cast<double>(a));
  EXPECT_GE(MilliSecs(), a);
}
