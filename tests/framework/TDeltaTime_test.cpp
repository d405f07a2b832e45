/*
 * Moves a virtual clock by hand and checks what frame timers and counters make of it, so the
 * results do not depend on the speed of the machine. A timer divides the milliseconds since its
 * previous update by its target frame time, and UpdateDelta publishes that factor as the global
 * frameFactor. Counters multiply their steps by it. Because the factor is global, a test that
 * changes it has to put it back to 1.
 */
#include "framework/TDeltaTime.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/TZqCounter.h"
#include "platform/Clock.h"

namespace {

// Each test starts the virtual clock again at 0 ms.
class FrameTiming : public testing::Test {
 protected:
  void SetUp() override {
    SetVirtualClock(false);
    SetVirtualClock(true);
    AdvanceVirtualClock(1000);
  }
  void TearDown() override { frameFactor = 1.0f; }
};

// Elapsed time is taken in whole milliseconds, so a frame of 33.3 ms counts as 33. The factor has
// no upper cap in this range: 5000 ms at 16.67 ms a frame gives 300.
TEST_F(FrameTiming, factorIsElapsedTimeOverTheTargetFrameTime) {
  auto timer = TDeltaTime::Create(60);
  timer->Update();  // absorbs the time since the clock started
  struct {
    double ms;
    float factor;
  } frames[] = {{50, 3.0f}, {1000.0 / 30, 33 / (1000.0f / 60)}, {0, 0.0f}, {5000, 300.0f}};
  for (const auto& f : frames) {
    AdvanceVirtualClock(f.ms);
    timer->Update();
    EXPECT_FLOAT_EQ(timer->CurrDelta(), f.factor) << f.ms;
  }
  timer->Destroy();
}

// A frame of 16.67 ms is measured as 16 or 17 ms, a factor of 0.96 or 1.02. The lost fractions
// turn up in later frames, so the sum still comes to about 60.
TEST_F(FrameTiming, sixtyFramesPerSecondAverageAFactorOfOne) {
  auto timer = TDeltaTime::Create(60);
  timer->Update();
  float sum = 0;
  for (int k = 0; k < 60; ++k) {
    AdvanceVirtualClock(1000.0 / 60);
    timer->Update();
    sum += timer->CurrDelta();
    EXPECT_NEAR(timer->CurrDelta(), 1.0f, 0.05f);
  }
  EXPECT_NEAR(sum, 60.0f, 0.1f);
  timer->Destroy();
}

TEST_F(FrameTiming, fpsCountsTheUpdatesOfThePreviousSecond) {
  auto timer = TDeltaTime::Create(60);
  timer->Update();
  EXPECT_EQ(timer->FPS(), 0);
  for (int k = 0; k < 100; ++k) {
    AdvanceVirtualClock(10);
    timer->Update();
  }
  EXPECT_EQ(timer->FPS(), 0) << "the first second is still running";
  AdvanceVirtualClock(10);
  timer->Update();
  EXPECT_EQ(timer->FPS(), 100);
  timer->Destroy();
}

TEST_F(FrameTiming, updateDeltaSetsTheGlobalFactor) {
  // This first call takes up the time already passed, so the second measures just the 50 ms
  // between them.
  UpdateDelta();
  AdvanceVirtualClock(50);
  UpdateDelta();
  EXPECT_FLOAT_EQ(frameFactor, 3.0f);
  EXPECT_FLOAT_EQ(deltaTime->dDelta, 1000.0f / 60);
}

TEST_F(FrameTiming, timersJoinAndLeaveTheListOfTimers) {
  auto timer = TDeltaTime::Create(30);
  const auto& all = TDeltaTime::timers();
  EXPECT_NE(std::find(all.begin(), all.end(), timer), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), deltaTime), all.end());
  timer->Destroy();
  EXPECT_EQ(std::find(all.begin(), all.end(), timer), all.end());
  // Destroy only takes the timer off the list. The pointer held here keeps the object usable, and
  // 25 frames a second give 1000 / 25 = 40 ms.
  timer->SetFPS(25);
  EXPECT_FLOAT_EQ(timer->dDelta, 40.0f);
}

TEST_F(FrameTiming, timerKeepsWorkingPastTheThirtyTwoBitMillisecondRange) {
  auto timer = TDeltaTime::Create(60);
  // This exceeds 2147483647, the largest signed 32-bit value, and the 50 ms that follow must still
  // be measured exactly.
  AdvanceVirtualClock(3.0e9);  // about 35 days of running
  timer->Update();
  AdvanceVirtualClock(50);
  timer->Update();
  EXPECT_EQ(timer->ElapsedTime, 50);
  EXPECT_FLOAT_EQ(timer->CurrDelta(), 3.0f);
  timer->Destroy();
}

TEST_F(FrameTiming, milliSecsFHoldsLargeClockValuesExactly) {
  AdvanceVirtualClock(20000000.0);  // past the whole numbers a 32-bit real holds
  EXPECT_EQ(MilliSecsF(), static_cast<double>(MilliSecs()));
  // The extra 1000 comes from the set-up, which moves the clock on before each test.
  EXPECT_EQ(MilliSecs(), 20001000);
}

TEST(TZqCounter, pingPongsBetweenZeroAndOne) {
  frameFactor = 1.0f;
  auto counter = CreateCounter(0, 1, 1);
  int frames = 0;
  // The limit of 100 ends the loop if the counter never reaches 1. At 0.05 an update it takes 20.
  while (counter->v < 1.0f && frames < 100) {
    counter->update();
    ++frames;
    if (frames == 10) {
      EXPECT_NEAR(counter->perSin, 0.7071f, 0.001f);  // v = 0.5: sin 45°
    }
  }
  EXPECT_EQ(frames, 20);
  EXPECT_FLOAT_EQ(counter->perSin, 1.0f);
  EXPECT_NEAR(counter->perCos, 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(counter->dv, 0.0f) << "turned back on reaching 1";
  for (int k = 0; k < 20; ++k) counter->update();
  EXPECT_FLOAT_EQ(counter->v, 0.0f);
  EXPECT_FLOAT_EQ(counter->dv, 1.0f);
}

TEST(TZqCounter, stepsScaleWithTheFrameFactorAndStopAtTheTarget) {
  auto counter = CreateCounter(0, 0.25f, 0);
  counter->setSpeed(-0.1f);
  EXPECT_FLOAT_EQ(counter->vSpeed, 0.1f);
  frameFactor = 2.0f;
  counter->update();
  EXPECT_FLOAT_EQ(counter->v, 0.2f);
  counter->update();
  EXPECT_FLOAT_EQ(counter->v, 0.25f);
  counter->update();
  EXPECT_FLOAT_EQ(counter->v, 0.25f) << "no ping-pong without the flag";
  // Sets a direction, not the value itself: the counter moves down from 0.25 by one step of 0.1 *
  // 2, to 0.05.
  counter->setValue(-1);
  counter->update();
  EXPECT_FLOAT_EQ(counter->v, 0.05f);
  // This test has no fixture to restore the global factor, so it does so itself.
  frameFactor = 1.0f;
}

}  // namespace
