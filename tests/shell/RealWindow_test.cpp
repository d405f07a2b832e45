// The game in a real window on an X server (Xvfb), driven by real X11 input (xdotool):
// the window resized wider and narrower than 4:3 keeps the picture's aspect with black
// borders, and a drag at each size swaps the chips under the pointer; a coin shows on
// the board and a click on it collects it. Skips with a message where Xvfb or
// xdotool cannot be had.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/VirtualScreen.h"
#include "platform/Image.h"
#include "tests/shell/WindowFixtures.h"
#include "tests/shell/XWindowDriver.h"

namespace {

// Level 1 of this test (played in the profile's match type, SWAP): two pairs of like
// chips that one swap each makes a line of three: [1,2] with [2,2], and [5,2] with
// [6,2]. A coin in the top-left cell.
std::string FixtureLevel() {
  SevenBySeven board;
  board.chips[0][0] = COIN_CHIP;
  board.chips[1][1] = DROP;   // row 1: 5 5 4, and [2,2] is 5
  board.chips[5][1] = HEART;  // row 5: 6 6 5, and [6,2] is 6
  return board.text();
}

bool Gold(uint32_t p) {
  const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
  return r > 170 && g > 110 && r > b + 90 && g > b + 40;
}

// The gold pixels of a cell of 60 units around a centre (window pixels).
int GoldIn(const TPixmap& p, const TVirtualLayout& l, float cx, float cy) {
  int n = 0;
  for (int y = l.windowY(cy - 28); y < l.windowY(cy + 28); ++y)
    for (int x = l.windowX(cx - 28); x < l.windowX(cx + 28); ++x) n += Gold(p.pixel(x, y));
  return n;
}

// The coin's cell, the top-left one.
constexpr float COIN_X = CELL0_X, COIN_Y = CELL0_Y;

}  // namespace

TEST(RealWindow, resizedWindowsKeepTheirLetterboxAndThePointerSwapsTheChipsUnderIt) {
  XvfbServer server;
  if (const std::string why = server.start(1600, 1200); !why.empty()) GTEST_SKIP() << why;
  ScratchFolder scratch;
  XGameWindow w(scratch, server);
  ASSERT_TRUE(w.start(FixtureGameFolder(scratch, {{"level-1.lvl", FixtureLevel()}}), WINDOW_SETTINGS)) << "no game window appeared\n" << w.output();
  const std::string folder = ShotsForPeople("realwindow");
  // The menu's intro over, the campaign's first steps to level 1.
  ASSERT_TRUE(w.waitUntil(450)) << w.output();
  ASSERT_TRUE(FromMenuToFirstLevel(w, folder)) << w.output();
  // The level has flown in: the coin shows in its cell and a click on it collects it.
  const std::shared_ptr<TPixmap> shot = w.freshShot();
  ASSERT_TRUE(shot) << w.output();
  ASSERT_TRUE(SavePixmapPNG(*shot, folder + "/coin.png"));
  const TVirtualLayout first = ComputeVirtualLayout(shot->width(), shot->height(), 1024, 768, 3);
  ASSERT_GT(GoldIn(*shot, first, COIN_X, COIN_Y), 400) << "no coin on the board";
  w.click(first.windowX(COIN_X), first.windowY(COIN_Y));
  w.move(2, 2);
  ASSERT_TRUE(w.waitFrames(60));
  std::shared_ptr<TPixmap> after = w.freshShot();
  ASSERT_TRUE(after);
  EXPECT_TRUE(SavePixmapPNG(*after, folder + "/coin-collected.png"));
  EXPECT_LT(GoldIn(*after, first, COIN_X, COIN_Y), 100) << "the coin is still in its cell";
  // The counter beside the level number counts it (a coin that timed out would not).
  const int cx0 = first.windowX(340), cx1 = first.windowX(440), cy0 = first.windowY(2), cy1 = first.windowY(40);
  EXPECT_GT(Changed(*shot, *after, cx0, cy0, cx1, cy1), 0.02) << "the coin counter did not count it";

  struct Size {
    int w, h;
    bool sideBorders;
    int row;  // the chip of column 2 in this row is swapped with the one below it
  };
  for (const Size s : {Size{1400, 700, true, 1}, Size{700, 900, false, 5}}) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    w.resize(s.w, s.h);
    ASSERT_TRUE(w.waitFrames(60));
    std::shared_ptr<TPixmap> before = w.freshShot();
    ASSERT_TRUE(before);
    ASSERT_EQ(before->width(), s.w);
    ASSERT_EQ(before->height(), s.h);
    EXPECT_TRUE(SavePixmapPNG(*before, folder + "/size-" + std::to_string(s.w) + ".png"));
    const TVirtualLayout l = ComputeVirtualLayout(s.w, s.h, 1024, 768, 3);
    // Black borders outside the virtual screen, the picture inside it.
    if (s.sideBorders) {
      EXPECT_EQ(Rgb(*before, 5, s.h / 2), 0u);
      EXPECT_EQ(Rgb(*before, s.w - 5, s.h / 2), 0u);
    } else {
      EXPECT_EQ(Rgb(*before, s.w / 2, 5), 0u);
      EXPECT_EQ(Rgb(*before, s.w / 2, s.h - 5), 0u);
    }
    EXPECT_NE(Rgb(*before, l.windowX(300), l.windowY(200)), 0u);
    // A chip dragged onto the one below it (a pointer mapped for another window size
    // takes other cells, which make no line): the two swap, a line of three goes, the
    // score rises and its cells lose their layer, which shows once new chips fall in.
    const int bx0 = l.windowX(330), bx1 = l.windowX(720), by0 = l.windowY(200), by1 = l.windowY(580);
    // The score's digits, short of the stars (a star earned sparkles beside them).
    const int sx0 = l.windowX(640), sx1 = l.windowX(735), sy0 = l.windowY(4), sy1 = l.windowY(44);
    const float cellX = CellX(2), cellY = CellY(s.row);
    const int px = l.windowX(cellX), py0 = l.windowY(cellY), py1 = l.windowY(cellY + CELL_STEP);
    w.drag({{px, py0}, {px, (py0 * 2 + py1) / 3}, {px, (py0 + py1 * 2) / 3}, {px, py1}});
    w.move(2, 2);
    ASSERT_TRUE(w.waitFrames(150));
    after = w.freshShot();
    ASSERT_TRUE(after);
    EXPECT_TRUE(SavePixmapPNG(*after, folder + "/swapped-" + std::to_string(s.w) + ".png"));
    EXPECT_GT(Changed(*before, *after, sx0, sy0, sx1, sy1), 0.02) << "the score did not rise";
    EXPECT_GT(Changed(*before, *after, bx0, by0, bx1, by1), 0.005) << "no cell lost a layer";
  }
  EXPECT_TRUE(w.running()) << w.output();
}
