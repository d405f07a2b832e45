/*
 * Each test feeds synthetic button and pointer input to the window, lets the mouse object take it
 * in with `update()` or `updateSpec()`, and then checks the public fields. Input has no effect on
 * those fields until such a call, so the order of input, update and check matters throughout. Time
 * comes from a virtual clock that the tests advance by hand, which makes click lengths and
 * animation steps exact. The cursor tests add pictures, selection by id and drawing, checked
 * through pixels read back from the back buffer.
 */
#include "framework/TMouse.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/TDim.h"
#include "platform/Draw.h"
#include "tests/framework/ScreenTestWindow.h"
#include "tests/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A 1024 by 768 window, so window pixels and virtual units coincide.
class TMouseTest : public testing::Test {
 protected:
  // The update after the move takes in the starting position, so a test's first own update
  // measures movement from (0, 0).
  void SetUp() override {
    OpenScreenTestWindow(1024, 768);
    InputMouseMove(0, 0);
    m.update();
  }
  // The queries are static and outlive the test. One test installs a lambda that refers to its
  // local case table, so it must be gone before another mouse calls it. The window returns to the
  // size the other tests assume.
  void TearDown() override {
    TMouse::fullScreenQuery = nullptr;
    TMouse::cursorNumberQuery = nullptr;
    OpenScreenTestWindow(1024, 768);
  }
  // No update runs between down and up, so the next one sees a press but no held button.
  void click(int button) {
    InputMouseButton(button, true);
    InputMouseButton(button, false);
  }
  TMouse m;
};

TEST_F(TMouseTest, rightButtonAlsoCountsAsLeft) {
  InputMouseButton(2, true);
  m.update();
  EXPECT_EQ(m.leftPressed, 1);
  EXPECT_EQ(m.rightPressed, 1);
  EXPECT_EQ(m.leftHolded, 1);
  EXPECT_EQ(m.rightHolded, 1);
  m.update();  // still held, no new press
  EXPECT_EQ(m.leftPressed, 0);
  EXPECT_EQ(m.leftHolded, 1);
  InputMouseButton(2, false);
  m.update();
  EXPECT_EQ(m.leftHolded, 0);
  EXPECT_EQ(m.rightHolded, 0);
}

TEST_F(TMouseTest, pressesAreCountedSinceThePreviousUpdate) {
  click(1);
  click(1);
  m.update();
  EXPECT_EQ(m.leftPressed, 2);
  EXPECT_EQ(m.rightPressed, 0);
  EXPECT_EQ(m.leftHolded, 0);
  // A right press among them reads as exactly one left press.
  click(1);
  click(1);
  // Plain addition would give three left presses here; the right press replaces the count with 1.
  click(2);
  m.update();
  EXPECT_EQ(m.leftPressed, 1);
  EXPECT_EQ(m.rightPressed, 1);
  // The middle button has its own fields and never counts as left.
  click(3);
  click(3);
  InputMouseButton(3, true);
  // A leftover value, to show that an update resets the field.
  m.wasHit = 5;
  m.update();
  EXPECT_EQ(m.middleHit, 3);
  EXPECT_EQ(m.middleHold, 1);
  EXPECT_EQ(m.leftPressed, 0);
  EXPECT_EQ(m.wasHit, 0);
}

// The sign is the reverse of the usual one: moving right from 100 to 105 gives 100 - 105 = -5, and
// moving up from 100 to 97 gives 3.
TEST_F(TMouseTest, movementIsPreviousMinusCurrent) {
  InputMouseMove(100, 100);
  m.update();
  InputMouseMove(105, 97);
  m.update();
  EXPECT_EQ(m.x, 105);
  EXPECT_EQ(m.y, 97);
  EXPECT_EQ(m.px, 100);
  EXPECT_EQ(m.py, 100);
  EXPECT_EQ(m.vx, -5);
  EXPECT_EQ(m.vy, 3);
}

// The scale is 1080 / 768 = 1.40625 pixels a unit, so the window is 1365.33 units wide and each
// side border (1365.33 - 1024) / 2 = 170.67. Pixel 0 is therefore -170.67, which becomes -170
// where rounding down would give -171.
TEST_F(TMouseTest, positionOverTheBorderLiesOutsideTheScreenTruncatedTowardZero) {
  OpenScreenTestWindow(1920, 1080);
  InputMouseMove(0, 1079);
  m.update();
  EXPECT_EQ(m.x, -170);  // -170.67
  EXPECT_EQ(m.y, 767);   // 767.29
}

TEST_F(TMouseTest, rectanglesIncludeBothEdges) {
  struct Case {
    int x, y, inside;
  };
  // The far edge is start plus size, 10 + 20 = 30, and still counts as inside; 31 and 9 are the
  // first units outside.
  const Case cases[] = {{10, 10, 1}, {30, 30, 1}, {20, 15, 1}, {31, 30, 0},
                        {30, 31, 0}, {9, 10, 0},  {10, 9, 0}};
  TDim d;
  d.x = 10;
  d.y = 10;
  d.w = 20;
  d.h = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    m.x = c.x;
    m.y = c.y;
    EXPECT_EQ(m.inRect(10, 10, 20, 20), c.inside);
    EXPECT_EQ(m.inDim(d), c.inside);
  }
}

TEST_F(TMouseTest, clearForgetsPressesAndHeldButtonsUntilTheNextPress) {
  InputMouseButton(1, true);
  InputMouseButton(2, true);
  m.update();
  // Neither button has been released at this point, and this click is still waiting. `clear()`
  // must drop both, or the update after it would bring the press and the held state back.
  click(1);  // a press not yet seen by an update
  m.clear();
  EXPECT_EQ(m.leftPressed, 0);
  EXPECT_EQ(m.leftHolded, 0);
  EXPECT_EQ(m.rightPressed, 0);
  EXPECT_EQ(m.rightHolded, 0);
  m.update();
  EXPECT_EQ(m.leftPressed, 0);
  EXPECT_EQ(m.leftHolded, 0);
  EXPECT_EQ(m.rightHolded, 0);
  click(1);
  m.update();
  EXPECT_EQ(m.leftPressed, 1);
}

TEST_F(TMouseTest, newestMouseIsTheToolkitsMouse) {
  EXPECT_EQ(GetMouse(), &m);
  {
    TMouse other;
    EXPECT_EQ(GetMouse(), &other);
  }
  // Destroying the newest mouse does not hand the role back to `m`, although `m` still exists.
  EXPECT_EQ(GetMouse(), nullptr);
}

// Short-click mode: the button goes down at 0 ms and up at `releaseMs`, with an update
// every 10 ms of the virtual clock.
struct ShortClick {
  int releaseMs;
  int clicks;
  int firstHoldMs;  // -1: never held
};

TEST_F(TMouseTest, shortClickModeClicksOnQuickReleaseAndHoldsLongPresses) {
  // The limit is 100 ms. A release at 90 ms is a click, one at exactly 100 ms is neither click nor
  // hold, and a button still down is first held at the 110 ms update.
  const ShortClick cases[] = {{10, 1, -1}, {60, 1, -1}, {90, 1, -1}, {100, 0, -1}, {300, 0, 110}};
  for (const ShortClick& c : cases) {
    SCOPED_TRACE(testing::Message() << "released at " << c.releaseMs << " ms");
    m.updateSpec();
    int clicks = 0, firstHold = -1;
    InputMouseButton(1, true);
    // Two more updates run after the one that sees the release, so a late or repeated click would
    // be counted too.
    for (int t = 0; t <= c.releaseMs + 20; t += 10) {
      // The release comes before the update of the same tick, so that update already finds the
      // button up.
      if (t == c.releaseMs) InputMouseButton(1, false);
      m.updateSpec();
      clicks += m.leftPressed;
      if (m.leftHolded && firstHold < 0) firstHold = t;
      AdvanceVirtualClock(10);
    }
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(firstHold, c.firstHoldMs);
  }
  // A press and release between two updates is a click at once.
  click(1);
  m.updateSpec();
  EXPECT_EQ(m.leftPressed, 1);
  EXPECT_EQ(m.leftHolded, 0);
}

TEST_F(TMouseTest, shortClickModeKeepsThePointerOnTheScreenOnlyInFullScreen) {
  OpenScreenTestWindow(1920, 1080);
  struct Case {
    bool fullScreen;
    int pixelX, pixelY, x, y;
  };
  const Case cases[] = {
      {true, 0, 540, 0, 384},        {true, 1919, 0, 1023, 0},
      {true, 1919, 1079, 1023, 767}, {true, 960, 540, 512, 384},
      {false, 0, 540, -170, 384},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pixelX << "," << c.pixelY << " full " << c.fullScreen);
    // The lambda refers to the current case and is replaced on the next pass, before the mouse is
    // updated again.
    TMouse::fullScreenQuery = [&c] { return c.fullScreen; };
    InputMouseMove(c.pixelX, c.pixelY);
    m.updateSpec();
    EXPECT_EQ(m.x, c.x);
    EXPECT_EQ(m.y, c.y);
    // The pointer itself was moved there: the next plain update agrees.
    m.update();
    EXPECT_EQ(m.x, c.x);
    EXPECT_EQ(m.y, c.y);
    // No movement between the two updates means that `updateSpec()` stored the same position the
    // window now reports.
    EXPECT_EQ(m.vx, 0);
  }
}

// Cursors from files: a strip of 4 cells of 8 by 6 pixels, and a single picture.
class TCursorFileTest : public TMouseTest {
 protected:
  void SetUp() override {
    TMouseTest::SetUp();
    folder = scratch.path();
    // All cells have one colour, so the drawing test does not depend on which frame is showing.
    TPixmap strip(32, 6);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 32; ++x) strip.setPixel(x, y, 0xFFFF0000u);
    ASSERT_TRUE(SavePixmapPNG(strip, (folder / "strip.png").string()));
  }
  std::string path(const char* name) { return (folder / name).string(); }
  // A folder of its own: ctest runs the tests of this fixture in parallel processes.
  TempFolder scratch;
  fs::path folder;
};

TEST_F(TCursorFileTest, aStripLoadsAsEqualCellsWithTheHotspotAsHandle) {
  m.loadCursor("anim", path("strip.png"), 2, 3, 4, 50);
  ASSERT_TRUE(m.cur);
  ASSERT_TRUE(m.cur->_img);
  EXPECT_EQ(m.cur->_img->width(), 8);
  EXPECT_EQ(m.cur->_img->height(), 6);
  EXPECT_EQ(m.cur->_img->frames(), 4);
  // `_maxFrames` holds the index of the last frame, so four cells give 3.
  EXPECT_EQ(m.cur->_maxFrames, 3);
  EXPECT_EQ(m.cur->_timeDelta, 50);
  EXPECT_FLOAT_EQ(m.cur->_img->handleX, 2);
  EXPECT_FLOAT_EQ(m.cur->_img->handleY, 3);

  // With one cell the whole strip is a single picture, and the delay of 50 passed in is stored as
  // 0.
  m.loadCursor("still", path("strip.png"), 1, 1, 1, 50);
  EXPECT_EQ(m.cur->_id, "still");
  EXPECT_EQ(m.cur->_img->width(), 32);
  EXPECT_EQ(m.cur->_maxFrames, 0);
  EXPECT_EQ(m.cur->_timeDelta, 0);
}

TEST_F(TCursorFileTest, aMissingFileGivesACursorThatDrawsNothing) {
  testing::internal::CaptureStdout();
  m.loadCursor("lost", path("nothing.png"), 1, 1, 1, 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("nothing.png"), std::string::npos);
  ASSERT_TRUE(m.cur);
  EXPECT_FALSE(m.cur->_img);
  // There is nothing to compare here: the call only has to return with no image loaded.
  m.draw();
}

TEST_F(TCursorFileTest, theCursorIsDrawnWithItsHotspotUnderThePointer) {
  m.loadCursor("anim", path("strip.png"), 2, 3, 4, 50);
  InputMouseMove(100, 200);
  m.update();
  SetClsColor(0, 0, 0);
  Cls();
  SetColor(0, 0, 255);
  // Blue at half alpha would show in the pixels if `draw()` used the current state. They come out
  // pure red, and alpha is left at 1 instead of going back to 0.5.
  SetAlpha(0.5f);
  m.draw();
  auto shot = GrabBackBuffer();
  ASSERT_TRUE(shot);
  // The cell covers x 98..105, y 197..202 at full alpha.
  EXPECT_EQ(shot->pixel(98, 197) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(shot->pixel(105, 202) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(shot->pixel(97, 197) & 0xFFFFFF, 0u);
  EXPECT_EQ(shot->pixel(106, 202) & 0xFFFFFF, 0u);
  EXPECT_FLOAT_EQ(GetAlpha(), 1);

  Cls();
  m.hide();
  m.draw();
  EXPECT_EQ(GrabBackBuffer()->pixel(100, 200) & 0xFFFFFF, 0u);
  m.show();
  EXPECT_EQ(m._v, 1);
}

TEST_F(TMouseTest, cursorsAreSelectedByIdIgnoringCaseAndPawMeansTheChosenOne) {
  for (const char* id : {"paw0", "paw1", "paw2", "paw3", "Cur-0-0"})
    m.loadCursor(id, ImagePtr(), 1, 1, 1, 0);
  EXPECT_EQ(m.cur->_id, "Cur-0-0");  // the newest is current at once
  // The number is appended to "paw", so 2 selects "paw2".
  TMouse::cursorNumberQuery = [] { return 2; };
  struct Case {
    const char* id;
    const char* selected;
  };
  // The cases share one mouse and depend on their order: an unknown or empty id leaves the
  // selection alone, so the last two still see "paw1".
  const Case cases[] = {{"paw", "paw2"}, {"cur-0-0", "Cur-0-0"}, {"PAW", "paw2"},
                        {"PAW1", "paw1"}, {"no-such", "paw1"},   {"", "paw1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    m.setCursor(c.id);
    EXPECT_EQ(m.cur->_id, c.selected);
  }
  // With two cursors of one id the one loaded last wins; loading selects it anyway.
  m.loadCursor("PAW3", ImagePtr(), 1, 1, 1, 0);
  TCursor* second = m.cur;
  // Selecting another cursor first makes the next call do the work, since loading had already made
  // `second` current.
  m.setCursor("paw0");
  m.setCursor("paw3");
  EXPECT_EQ(m.cur, second);
  // The second cursor of the same id is added to the list; it does not replace the first.
  EXPECT_EQ(m.listaKursorow.size(), 6u);
}

TEST(TCursor, animationLoopsOverEveryFrameAtItsPace) {
  SetVirtualClock(true);
  TCursor c;
  c._maxFrames = 3;
  c._timeDelta = 50;
  std::vector<int> frames;
  for (int step = 0; step < 12; ++step) {
    const int advanced = c.update();
    // A frame is noted only when `update()` says it advanced, so the starting frame 0 is missing
    // from the list. Six advances in updates from 0 to 275 ms mean the first one comes before a
    // full 50 ms has passed.
    if (advanced) frames.push_back(c._frame);
    AdvanceVirtualClock(25);  // two updates a frame
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 0, 1, 2}));

  TCursor still;
  still._timeDelta = 50;  // one picture never advances
  EXPECT_EQ(still.update(), 0);
  EXPECT_EQ(still._frame, 0);
}

}  // namespace
