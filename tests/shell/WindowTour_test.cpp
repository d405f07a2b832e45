// The game in a real window under Xvfb, driven by real X11 input (xdotool), around the
// campaign: the main menu, a level won in SWAP, the park with an offer bought, a move
// in CHAIN and one in GROUP, the map, and back to the menu and out. The pictures of
// each screen are kept in the build tree ("screenshots/campaign-xvfb") to be looked at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/TKvdFile.h"
#include "platform/Image.h"
#include "tests/shell/WindowFixtures.h"
#include "tests/shell/XWindowDriver.h"

namespace {

// Stage 1 level 1: only the three cells of row 1's line have a layer, so the swap of
// [1,2] with [2,2] (two drops and a leaf over a drop) wins it.
std::string WonBySwap() {
  SevenBySeven board;
  board.chips[1][1] = DROP;
  for (auto& row : board.tiles)
    for (int& t : row) t = 1;
  for (int c = 0; c < 3; ++c) board.tiles[1][c] = 2;
  return board.text();
}

// The chip type in a cell, told by its colour: leaves green, drops blue, hearts red.
int ChipAt(const TPixmap& p, int row, int column) {
  long r = 0, g = 0, b = 0;
  for (int y = -6; y <= 6; ++y)
    for (int x = -6; x <= 6; ++x) {
      const uint32_t v = Rgb(p, static_cast<int>(CellX(column)) + x, static_cast<int>(CellY(row)) + y + 4);
      r += (v >> 16) & 255;
      g += (v >> 8) & 255;
      b += v & 255;
    }
  if (g > r && g > b) return LEAF;
  if (b > r && b > g) return DROP;
  return r > g && r > b ? HEART : 0;
}

// Three like chips in a row of neighbours (across or down), read off the picture: the
// cells as (row, column); empty when there are none.
std::vector<std::pair<int, int>> ThreeLike(const TPixmap& p) {
  int type[7][7];
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 7; ++c) type[r][c] = ChipAt(p, r, c);
  const auto same = [&type](int r0, int c0, int r1, int c1) {
    return r1 >= 0 && r1 < 7 && c1 >= 0 && c1 < 7 && type[r1][c1] != 0 && type[r1][c1] == type[r0][c0];
  };
  static const int steps[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
  // A cell with two like neighbours, or a like neighbour that has another.
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 7; ++c)
      for (const auto& a : steps) {
        if (!same(r, c, r + a[0], c + a[1])) continue;
        for (const auto& b : steps) {
          const int r2 = r + a[0] + b[0], c2 = c + a[1] + b[1];
          if ((r2 != r || c2 != c) && same(r, c, r2, c2)) return {{r, c}, {r + a[0], c + a[1]}, {r2, c2}};
        }
      }
  return {};
}

// The window is 1024 by 768 throughout: window pixels are virtual units.
std::pair<int, int> At(const std::pair<int, int>& cell) {
  return {static_cast<int>(CellX(cell.second)), static_cast<int>(CellY(cell.first))};
}

// A comic dialog's speech bubble: a large white area over the screen's middle; its
// centre in (x, y).
bool BubbleShows(const TPixmap& p, int& x, int& y) {
  long white = 0, sx = 0, sy = 0;
  for (int py = 200; py < 460; py += 4)
    for (int px = 150; px < 870; px += 4) {
      const uint32_t v = Rgb(p, px, py);
      if (((v >> 16) & 255) >= 235 && ((v >> 8) & 255) >= 228 && (v & 255) >= 200) {
        ++white;
        sx += px;
        sy += py;
      }
    }
  if (white < 2000) return false;
  x = static_cast<int>(sx / white);
  y = static_cast<int>(sy / white);
  return true;
}

// Waits for a comic dialog and clicks its lines away (the first kept); false when
// none came.
bool ClickDialogAway(const XGameWindow& w, const std::string& folder, const std::string& name) {
  bool seen = false;
  for (int k = 0, none = 0; k < 40 && none < (seen ? 3 : 15); ++k) {
    const std::shared_ptr<TPixmap> p = w.freshShot();
    if (!p) return false;
    int x = 0, y = 0;
    if (!BubbleShows(*p, x, y)) {
      ++none;
      continue;
    }
    if (!seen) SavePixmapPNG(*p, folder + "/" + name + ".png");
    seen = true;
    none = 0;
    w.click(x, y);
  }
  return seen;
}

// The score's digits.
double ScoreChange(const TPixmap& a, const TPixmap& b) { return Changed(a, b, 640, 4, 735, 44); }

// Offer k of the park's four (320 units and 105 apart, their tops at 680), then Buy
// on the panel that opens beside it.
void BuyOffer(const XGameWindow& w, int k, const std::string& folder, const std::string& name) {
  const int x = 358 + 105 * k;
  w.click(x, 715);
  ASSERT_TRUE(w.waitFrames(60));
  w.keep(name, folder);
  w.click(x + 113, 705);
  ASSERT_TRUE(w.waitFrames(120));
}

// Three like chips read off the board, then drawn as a chain (CHAIN) or clicked as a
// group (GROUP): the score rises.
void PlayThreeLike(const XGameWindow& w, bool chain, const std::string& folder, const std::string& name) {
  const std::shared_ptr<TPixmap> before = w.freshShot();
  ASSERT_TRUE(before);
  ASSERT_TRUE(SavePixmapPNG(*before, folder + "/level-" + name + ".png"));
  const std::vector<std::pair<int, int>> cells = ThreeLike(*before);
  ASSERT_EQ(cells.size(), 3u) << "no three like chips on the board";
  if (chain) {
    std::vector<std::pair<int, int>> path;
    for (const auto& c : cells) path.push_back(At(c));
    w.drag(path);
  } else {
    w.click(At(cells[0]).first, At(cells[0]).second);
  }
  w.move(2, 2);
  ASSERT_TRUE(w.waitFrames(150));
  const std::shared_ptr<TPixmap> after = w.freshShot();
  ASSERT_TRUE(after);
  ASSERT_TRUE(SavePixmapPNG(*after, folder + "/" + name + "-played.png"));
  EXPECT_GT(ScoreChange(*before, *after), 0.02) << name << ": the score did not rise";
}

// The in-game menu's button.
void OpenInGameMenu(const XGameWindow& w, const std::string& folder) {
  ASSERT_TRUE(w.step(958, 724, 50, "in-game-menu", folder));
}

}  // namespace

TEST(WindowTour, menuLevelsOfEachMatchModeParkMapAndBackFromRealInput) {
  XvfbServer server;
  if (const std::string why = server.start(1280, 1024); !why.empty()) GTEST_SKIP() << why;
  ScratchFolder scratch;
  XGameWindow w(scratch, server);
  const std::string game =
      FixtureGameFolder(scratch, {{"level-1.lvl", WonBySwap()}, {"level-2.lvl", SevenBySeven().text()}});
  ASSERT_TRUE(w.start(game, WINDOW_SETTINGS)) << "no game window appeared\n" << w.output();
  const std::string folder = ShotsForPeople("campaign-xvfb");
  ASSERT_TRUE(w.waitUntil(450)) << w.output();
  w.keep("menu", folder);
  ASSERT_TRUE(FromMenuToFirstLevel(w, folder)) << w.output();
  w.keep("level-swap", folder);
  w.drag({{422, 237}, {422, 257}, {422, 277}, {422, 297}});
  ASSERT_TRUE(w.waitFrames(100));
  w.keep("swap-won", folder);
  ASSERT_TRUE(w.waitFrames(300));
  w.keep("win-screen", folder);
  ASSERT_TRUE(w.step(512, 540, 300, "award", folder));
  ASSERT_TRUE(w.step(512, 384, 150, "park", folder));
  // The park's first visit opens with a comic dialog: each line clicked away.
  ASSERT_TRUE(ClickDialogAway(w, folder, "park-dialog")) << "no dialog in the park";
  BuyOffer(w, 0, folder, "park-offer");
  w.keep("park-bought", folder);
  // The first buy brings a word of praise.
  EXPECT_TRUE(ClickDialogAway(w, folder, "park-praise")) << "no dialog after the buy";
  ASSERT_TRUE(w.step(95, 724, 150, "map-after-park", folder));  // Map
  // The park from the map, another buy, and back.
  ASSERT_TRUE(w.step(129, 722, 200, "park-from-map", folder));
  BuyOffer(w, 1, folder, "park-offer-2");
  ClickDialogAway(w, folder, "park-praise-2");
  ASSERT_TRUE(w.step(95, 724, 150, "map-again", folder));
  ASSERT_TRUE(w.step(895, 722, 300, "level-2", folder));  // play: level 2
  // CHAIN from its button: the board is dealt again in that mode.
  w.click(33, 632);
  ASSERT_TRUE(w.waitFrames(240));
  PlayThreeLike(w, true, folder, "chain");
  // A change of match type is blocked for a minute after the last one: the level
  // restarted (in CHAIN, as the player left it) may change at once, to GROUP.
  OpenInGameMenu(w, folder);
  ASSERT_TRUE(w.step(298, 594, 300, "level-2-restarted", folder));  // Restart level
  w.click(135, 733);
  ASSERT_TRUE(w.waitFrames(240));
  PlayThreeLike(w, false, folder, "group");
  OpenInGameMenu(w, folder);
  ASSERT_TRUE(w.step(512, 598, 100, "menu-again", folder));  // Main menu
  ASSERT_TRUE(w.step(975, 190, 40, "exit-question", folder));  // EXIT, and Yes
  w.click(412, 478);
  EXPECT_EQ(w.waitExit(), 0) << w.output();

  // The profile on disk: level 1 won, the two buys paid, GROUP the type chosen last.
  const std::string profiles = scratch.at("home/Lumbrise/Profiles/");
  TKvdFile list;
  list.Load(profiles + "profiles.dat");
  TKvdFile profile;
  profile.Load(profiles + list.getString("Profiles::ActProfile") + "/profile.dat");
  EXPECT_EQ(profile.getString("profile::matchType"), "GROUP");
  EXPECT_EQ(profile.getString("profile::stages::stage1::level1").substr(0, 2), "1|");
  EXPECT_EQ(profile.getFloat("profile::isKupioneRaz"), 1);
}
