// Flying tiles and the level's fly-in and fall-out.
#include <set>

#include "EffectsFixture.h"
#include "framework/TKvdFile.h"
#include "levelplay/TLCCaption.h"

namespace {
// The tests here cover the flights that bring a level's tiles in and drop them out, and the
// level-complete caption. A begin or end function gives each existing tile a flight with a start
// time, links it from the cell and puts it in flyingTileList, and UpdateFlyingTiles() moves it
// until the link and the list entry are gone. Small grids built from text make the start times
// easy to check by hand. Since the virtual clock moves only on tick(), those times can be compared
// exactly.
class FlyingTileTest : public EffectsTest {
 protected:
  int countTiles() const {
    int n = 0;
    for (int r = 0; r < level->rows; ++r)
      for (int c = 0; c < level->cols; ++c) n += level->getTile(r, c)->exists();
    return n;
  }
  // The answer is the number of frames used, counted from 1, or -1 if tiles are still flying after
  // n frames. Callers therefore test for more than 0.
  int runUntilLanded(int n = 2000) {
    for (int f = 0; f < n; ++f) {
      tick();
      UpdateFlyingTiles();
      if (flyingTileList.empty()) return f + 1;
    }
    return -1;
  }
  // A level of the given rows of cell type ids ("1 0 1" ...).
  void useGrid(const std::vector<std::string>& rows) {
    // The column count comes from the length of the first row: "1 0 1" has 5 characters, and (5 +
    // 1) / 2 = 3. This holds only for one-digit ids with single spaces between them, and there
    // must be at least one row.
    std::string text = "level {\n data {\n  dims = " + std::to_string(rows.size()) + ", " +
                       std::to_string((rows[0].size() + 1) / 2) + "\n  availableChips = \"1 2 3 4 5 6\"\n }\n tiles {\n";
    for (size_t i = 0; i < rows.size(); ++i) text += "  row" + std::to_string(i) + " = \"" + rows[i] + "\"\n";
    text += " }\n}\n";
    TKvdFile file;
    file.loadFromText(text, "grid.lvl");
    level = LoadLevel(file, screen->m3Game.get(), "SWAP");
    ASSERT_TRUE(level && level->rows > 0);
    screen->setLevel(level);
  }
};
}  // namespace

TEST_F(FlyingTileTest, FlightTakesAHundredFramesAndEndsOneLater) {
  TTile& t = cell(0, 0);
  auto ft = CreateFlyingTile(t);
  ft->setFlyingIn(0, 0);
  ft->countPosition();
  // Progress goes by updates here, about a hundredth each, as the test makes no tick.
  for (int f = 0; f < 99; ++f) UpdateFlyingTiles();
  EXPECT_LT(ft->per, 1);
  UpdateFlyingTiles();
  UpdateFlyingTiles();  // float sums may need one more step
  EXPECT_EQ(ft->per, 1);
  EXPECT_FLOAT_EQ(ft->x, t.dim->x);
  EXPECT_FLOAT_EQ(ft->y, t.dim->y);
  // On reaching its place the tile stays linked to its flight. The next update removes both the
  // link and the list entry.
  EXPECT_EQ(t._flyingTile, ft);
  UpdateFlyingTiles();
  EXPECT_FALSE(t._flyingTile);
  EXPECT_TRUE(flyingTileList.empty());
}

TEST_F(FlyingTileTest, EveryBeginRouteFliesEachTileOnceAndHolesNever) {
  useGrid({"1 1 0 1", "1 0 1 1", "2 1 1 0"});
  const int tiles = countTiles();
  for (int k = 0; k <= 6; ++k) {
    // The route started next must replace these flights. If it added to them, the list would hold
    // more than one flight for a tile.
    initBegin(*level, 60);  // random route
    initBeginRoute(*level, 60, k);
    std::set<TTile*> flown;
    for (const auto& ft : flyingTileList.all()) {
      EXPECT_TRUE(ft->tile->exists()) << k;
      flown.insert(ft->tile);
    }
    // The set counts different tiles and the list counts flights. Both equal to 9, the number of
    // tiles in this grid, means one flight each.
    EXPECT_EQ(static_cast<int>(flown.size()), tiles) << k;
    EXPECT_EQ(static_cast<int>(flyingTileList.size()), tiles) << k;
    EXPECT_GT(runUntilLanded(), 0) << k;
    for (int r = 0; r < level->rows; ++r)
      for (int c = 0; c < level->cols; ++c) EXPECT_FALSE(cell(r, c)._flyingTile) << k;
  }
}

TEST_F(FlyingTileTest, GrowingSquaresWidenOnABoardThatIsNotSquare) {
  useGrid({"1 1 1 1 1 1", "1 1 1 1 1 1"});
  const int64_t now = MilliSecs();
  initBegin_Show1(*level, 60);
  ASSERT_EQ(flyingTileList.size(), 12u);
  // Bands from the top-left corner: (0,0); then the 2x2 square; then one column more each.
  EXPECT_EQ(cell(0, 0)._flyingTile->startTime, now);
  // Cell (1, 1) belongs to the 2x2 square, so it must leave before (0, 2), which opens the third
  // column.
  EXPECT_LT(cell(1, 1)._flyingTile->startTime, cell(0, 2)._flyingTile->startTime);
  EXPECT_LT(cell(1, 4)._flyingTile->startTime, cell(0, 5)._flyingTile->startTime);
  EXPECT_EQ(cell(1, 5)._flyingTile->startTime, now + 55);
}

TEST_F(FlyingTileTest, OneCellComesFromAngleZero) {
  useGrid({"1"});
  initBegin_Show0(*level);
  ASSERT_EQ(flyingTileList.size(), 1u);
  // 1312 is 800 to the right of the screen centre (512, 384), the point at angle 0 on a circle of
  // radius 800.
  EXPECT_FLOAT_EQ(flyingTileList.all()[0]->x, 1312);
  EXPECT_FLOAT_EQ(flyingTileList.all()[0]->y, 384);
}

TEST_F(FlyingTileTest, EndFallsFromTheBottomRightAndFadesOut) {
  useGrid({"1 1 1", "1 0 1"});
  const int64_t now = MilliSecs();
  initEnd(*level);
  EXPECT_EQ(cell(1, 2)._flyingTile->startTime, now + 10);
  EXPECT_EQ(cell(1, 0)._flyingTile->startTime, now + 18);
  EXPECT_EQ(cell(0, 0)._flyingTile->startTime, now + 42);
  EXPECT_FALSE(cell(1, 1)._flyingTile);
  // The cell drops its link when the flight ends, so this copy is needed to read the final
  // position.
  auto ft = cell(0, 0)._flyingTile;
  EXPECT_EQ(ft->reverse, 1);
  EXPECT_EQ(ft->rotate, 0);
  EXPECT_EQ(ft->drawWhenBeforeTime, 1);
  EXPECT_GT(runUntilLanded(), 0);
  // 800 lies below the 768 pixel high window, so the tile ends out of sight.
  EXPECT_FLOAT_EQ(ft->y, 800);
}

TEST_F(FlyingTileTest, LevelCompleteCaptionPhases) {
  LCCaptionPtr caption;
  CreateLCCaption(caption);
  ASSERT_TRUE(caption);
  EXPECT_LT(caption->scaleX, 0.05f);
  for (int f = 0; f < 50; ++f) caption->update();
  EXPECT_GE(caption->state, 1);
  EXPECT_NEAR(caption->scaleX, 1, 0.02);
  for (int f = 0; f < 50; ++f) caption->update();
  EXPECT_EQ(caption->state, 1);
  EXPECT_NEAR(caption->per, 0.5, 0.02);
  // Setting the state by hand leaves per at about 0.5, which is why the fade starts from 45
  // degrees and not from full strength.
  caption->state = 4;
  caption->update();
  EXPECT_NEAR(caption->alpha, 0.7071, 0.03);  // cos 45 degrees, one step on
  for (int f = 0; f < 26; ++f) caption->update();
  EXPECT_NEAR(caption->alpha, 0, 1e-3);
  EXPECT_EQ(caption->state, 4);

  // This puts a new caption in place of the faded one, so the 202 updates count from its
  // beginning.
  CreateLCCaption(caption);
  for (int f = 0; f < 202; ++f) caption->update();
  EXPECT_EQ(caption->state, 3);
  EXPECT_LT(caption->y, 0);
}
