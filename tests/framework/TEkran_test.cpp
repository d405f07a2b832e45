/*
 * Checks how a screen fades and settles its frame timer, and how its black overlay looks. The
 * timing tests run on the virtual clock, which they move by hand, so frameFactor follows from the
 * milliseconds they pass in. The overlay test opens graphics and reads pixels back instead.
 */
#include "framework/TEkran.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/TDeltaTime.h"
#include "framework/VirtualScreen.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Image.h"

namespace {

// The clock must move first, because UpdateDelta derives frameFactor from the time that has
// passed; 1000.0 / 60 ms gives about 1.
void NextFrame(double ms) {
  AdvanceVirtualClock(ms);
  UpdateDelta();
}

TEST(TEkran, fadesStopExactlyAtTheirTargetsOnTheVirtualClock) {
  SetVirtualClock(true);
  struct Case {
    float from, to, speed;
    double frameMs;  // 1000/60 gives factors around 1; 50 ms gives 3
  };
  const Case cases[] = {
      {0, 1, 0.05f, 1000.0 / 60}, {1, 0, 0.05f, 1000.0 / 60}, {0.3f, 0.7f, 0.07f, 1000.0 / 60},
      {0, 1, 0.05f, 50},          {1, 0, 0.3f, 50},           {0.5f, 0.5f, 0.05f, 1000.0 / 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " at " << c.speed << " per "
                                    << c.frameMs << " ms");
    TEkran s;
    s.fade = c.from;
    s.dFade = c.to;
    s.fSpeed = c.speed;
    // alpha runs the opposite way to fade, so a row with different ends covers both a rise and a
    // fall.
    s.alpha = c.to;
    s.dAlpha = c.from;
    s.aSpeed = c.speed;
    s._prepareDelta();
    const float lo = std::fmin(c.from, c.to), hi = std::fmax(c.from, c.to);
    int frames = 0;
    // The comparison is exact, so a value that stopped just beside its target would keep the loop
    // going until the 1000 frame cap.
    while ((s.fade != s.dFade || s.alpha != s.dAlpha) && frames < 1000) {
      NextFrame(c.frameMs);
      s._updateFade();
      s._updateAlpha();
      ASSERT_TRUE(s.fade >= lo && s.fade <= hi) << s.fade;
      ASSERT_TRUE(s.alpha >= lo && s.alpha <= hi) << s.alpha;
      ++frames;
    }
    EXPECT_EQ(s.fade, c.to);
    EXPECT_EQ(s.alpha, c.from);
    // About |to - from| / (speed * factor) frames, never many more.
    const double factor = c.frameMs / (1000.0 / 60);
    // Going from 1 to 0 at 0.3 with 50 ms frames, a step is 0.9; 1 / 0.9 * 1.05 rounds up to 2, so
    // 3 frames are allowed.
    EXPECT_LE(frames, std::ceil((hi - lo) / (c.speed * factor) * 1.05) + 1);
  }
}

TEST(TEkran, settlingTheTimerGivesANormalFirstFrameAfterALongLoad) {
  SetVirtualClock(true);
  TEkran s;
  NextFrame(5000);
  EXPECT_GT(frameFactor, 100);  // what the first frame would get without settling
  NextFrame(5000);
  s._prepareDelta();
  NextFrame(1000.0 / 60);
  EXPECT_NEAR(frameFactor, 1.0, 0.05);
}

TEST(TEkran, moveTowardLandsOnTheTargetAndNeverPassesIt) {
  struct Case {
    float value, target, step, expected;
  };
  const Case cases[] = {
      {0, 1, 0.3f, 0.3f}, {0.9f, 1, 0.3f, 1}, {1, 0, 0.3f, 0.7f},
      {0.1f, 0, 0.3f, 0}, {0.5f, 0.5f, 0.3f, 0.5f}, {0, 1, 5, 1},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(MoveToward(c.value, c.target, c.step), c.expected)
        << c.value << " -> " << c.target << " by " << c.step;
  // Compared bit for bit, unlike the rows above, since the fade loops wait for exact equality.
  EXPECT_EQ(MoveToward(0.95f, 1, 0.05f), 1.0f);
}

TEST(TEkran, blackFadeCoversTheVirtualScreenAtItsOpacity) {
  ASSERT_TRUE(OpenGraphics(1024, 768, false));
  SetVirtualGraphics(1024, 768, 3);
  SetClsColor(255, 255, 255);
  Cls();
  TEkran s;
  s.fade = 0.5f;
  s._drawFade();
  const auto shot = GrabBackBuffer();
  ASSERT_TRUE(shot);
  for (auto [x, y] : {std::pair{0, 0}, {512, 384}, {1023, 767}}) {
    const uint32_t argb = shot->pixel(x * shot->width() / 1024, y * shot->height() / 768);
    const int red = static_cast<int>((argb >> 16) & 0xFF);
    // Black at 0.5 over white leaves 255 * 0.5, about 128.
    EXPECT_NEAR(red, 128, 3) << x << "," << y;
  }
  float a = GetAlpha();
  int r, g, b;
  GetColor(r, g, b);
  EXPECT_FLOAT_EQ(a, 0.5f);  // the fade leaves black at its opacity
  EXPECT_EQ(r + g + b, 0);
  SetClsColor(0, 0, 0);
}

}  // namespace
