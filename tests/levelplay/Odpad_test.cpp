// Falling-off chips: replacements, collected puzzle chips, vanishing chips and the
// joint flush that refills the board.
#include "EffectsFixture.h"
#include "board/BoardStates.h"

namespace {
// Drives falling chips through UpdateOdpady() and checks what they leave in the cells: a retyped
// chip, a refilled cell, an empty one or a chip that fell in meanwhile. The falls share the global
// odpadList, and a match type pending in changingMatchType is applied only once that list is
// empty. Many tests therefore start a fall, disturb its cell, run the list empty and then look at
// the cell and the links between cell, chip and fall.
class OdpadTest : public EffectsTest {
 protected:
  ChipDataPtr plain(int id) { return board().getChipData(id); }
  ChipPtr put(TTile& t, int id) {
    ChipPtr c = NewChip(plain(id));
    t.setChip(c);
    return c;
  }
  // Runs the falling chips frame by frame until the list is empty (at most n frames).
  int runUntilEmpty(int n = 400) {
    for (int f = 0; f < n; ++f) {
      tick();
      UpdateOdpady();
      // The list is looked at after the update, so an already empty list still gives 1, and only a
      // fall that never ends gives -1.
      if (odpadList.empty()) return f + 1;
    }
    return -1;
  }
};
}  // namespace

TEST_F(OdpadTest, ReplacementRetypesOnlyTheChipItWasSentFor) {
  enum Meanwhile { NOTHING, CHIP_GONE, OTHER_CHIP_FELL_IN };
  for (Meanwhile m : {NOTHING, CHIP_GONE, OTHER_CHIP_FELL_IN}) {
    TTile& t = cell(2, 2);
    ChipPtr sent = put(t, 1);
    auto od = CreateReplaceOdpad(t, plain(5));
    EXPECT_EQ(sent->a, 0) << m;  // hidden while the old picture falls
    // Ten updates leave the replacement on its way, so the cell can change under it before it
    // lands.
    for (int f = 0; f < 10; ++f) UpdateOdpady();
    ChipPtr other;
    if (m == CHIP_GONE) t.chip = nullptr;
    if (m == OTHER_CHIP_FELL_IN) {
      t.chip = nullptr;
      other = put(t, 3);
    }
    for (int f = 0; f < 60; ++f) UpdateOdpady();
    EXPECT_FALSE(odpadList.contains(od.get())) << m;
    if (m == NOTHING) {
      EXPECT_EQ(t.chip->cd->id, 5);
      EXPECT_EQ(t.chip->a, 1);
      EXPECT_FALSE(t.chip->_odpad);
    } else {
      // The sent chip is no longer in the cell, so it must keep type 1 instead of turning into 5.
      EXPECT_EQ(sent->cd->id, 1) << m;
    }
    if (other) {
      EXPECT_EQ(other->cd->id, 3);
    }
    ASSERT_GT(runUntilEmpty(), 0);
  }
}

TEST_F(OdpadTest, ReplacementEntersFromTheCornerOnTheCellsSide) {
  level->setPosition(200, 386);
  auto left = CreateReplaceOdpad(cell(0, 0), plain(2));
  level->setPosition(900, 386);
  auto right = CreateReplaceOdpad(cell(0, 0), plain(2));
  // The cell's place picks the side: with the level at 200 the picture enters from x -50, and at
  // 900 from x 1070.
  EXPECT_EQ(left->x1, -50);
  EXPECT_EQ(right->x1, 1070);
  EXPECT_EQ(right->y1, -70);
}

TEST_F(OdpadTest, CollectedPuzzleChipLeavesAChipThatFellInAlone) {
  TTile& t = cell(4, 4);
  ChipPtr puzzle = put(t, 1);
  puzzle->sendMeDown();  // the board empties the cell at once
  ASSERT_EQ(odpadList.size(), 1u);
  ChipPtr fellIn = put(t, 2);
  const int before = level->puzzles;
  screen->changingMatchType = 2;
  int busyFrames = 0;
  for (int f = 0; f < 200 && !odpadList.empty(); ++f) {
    // Cleared before each update, so that busyFrames adds up only what the flying chip reports in
    // that frame.
    board().puzzles = 0;
    UpdateOdpady();
    busyFrames += board().puzzles;
    // The update that empties the list also applies the pending type, so the value is checked only
    // while something still flies.
    if (!odpadList.empty()) {
      EXPECT_EQ(screen->changingMatchType, 2) << "no flush while it flies";
    }
  }
  EXPECT_TRUE(odpadList.empty());
  EXPECT_EQ(t.chip, fellIn);
  EXPECT_EQ(level->puzzles, before + 1);
  EXPECT_GT(busyFrames, 40);
  // The pending number is the match type plus one, which leaves 0 for no change: 2 gives CHAIN,
  // whose own value is 1.
  EXPECT_EQ(board().matchType, TM3Game::CHAIN);
}

TEST_F(OdpadTest, FlushRefillsEveryCellFromAboveAndLeavesNoLinks) {
  int applied = 0;
  onMatchTypeApplied = [&] { ++applied; };
  screen->changingMatchType = 3;
  SendAllToOdpady(*level);
  EXPECT_FALSE(odpadList.empty());
  for (int r = 0; r < level->rows; ++r)
    for (int c = 0; c < level->cols; ++c)
      if (cell(r, c).chip) {
        EXPECT_TRUE(cell(r, c)._flyingTile) << r << "," << c;
      }
  // Holding the old chips keeps their addresses in use, so a new chip can't be mistaken for an old
  // one in the search below.
  std::vector<ChipPtr> old;
  for (const auto& od : odpadList.all()) old.push_back(od->chip);
  ASSERT_GT(runUntilEmpty(), 0);
  for (int r = 0; r < level->rows; ++r)
    for (int c = 0; c < level->cols; ++c) {
      TTile& t = cell(r, c);
      if (!t.exists()) continue;
      EXPECT_FALSE(t._flyingTile);
      EXPECT_FALSE(t._odpad);
      ASSERT_TRUE(t.chip);
      EXPECT_EQ(std::find(old.begin(), old.end(), t.chip), old.end());
      // Refilled chips start above their cells, 20 lower for each row: row 0 at -500, row 6 at
      // -380. The run stops at the update that refills, before anything moves them.
      EXPECT_EQ(t.chip->adY, r * 20 - 500);
      EXPECT_EQ(t.chip->state, std::string(ChipState::MOVE_SHOW_2));
    }
  EXPECT_EQ(board().matchType, TM3Game::GROUP);
  // The hook must run once for the whole flush, not once for each chip that lands.
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(screen->changingMatchType, 0);
}

TEST_F(OdpadTest, FlushKeepsChipsAlreadyFallingAndTheirCellsComeFree) {
  // A chip thrown off by a bomb is still falling when the board is flushed.
  TTile& thrown = cell(6, 0);
  auto copy = CreateOdpad(thrown, 0);
  copy->drawTilesShadow = 0;
  copy->doEraseFinaly = 1;
  // The links are set by hand to match a thrown chip: the cell and the chip both point to the
  // copy, and the cell isn't marked as waiting for a flying tile.
  thrown._flyingTile = nullptr;
  thrown._odpad = copy;
  ChipPtr gone = thrown.chip;
  gone->_odpad = copy;
  thrown.chip = nullptr;
  for (int f = 0; f < 5; ++f) UpdateOdpady();
  // A creator refills the cell meanwhile.
  ChipPtr refill = put(thrown, 4);
  SendAllToOdpady(*level);
  EXPECT_TRUE(odpadList.contains(copy.get()));
  ASSERT_GT(runUntilEmpty(), 0);
  EXPECT_FALSE(thrown._odpad);
  EXPECT_FALSE(thrown._flyingTile);
  // The chip that refilled the cell stays through the flush, unlike the chips in the test above,
  // which are all replaced.
  EXPECT_EQ(thrown.chip, refill);
  EXPECT_NE(thrown.chip, gone);
  EXPECT_FALSE(gone->_odpad) << "the thrown chip and its copy do not keep each other";
}

TEST_F(OdpadTest, VanishingChipLeavesItsCellEmptyAtTheFlush) {
  TTile& t = cell(1, 1);
  CreateVanishOdpad(t, 0);
  // The cell is emptied as soon as the fall is created, and no new chip may appear when the fall
  // ends.
  EXPECT_FALSE(t.chip);
  ASSERT_GT(runUntilEmpty(), 0);
  EXPECT_FALSE(t.chip);
  EXPECT_FALSE(t._flyingTile);
}

TEST_F(OdpadTest, EmptyListAppliesAPendingMatchTypeAtOnce) {
  screen->changingMatchType = 1;
  // Set to another type first, so that SWAP afterwards proves the pending 1 was applied.
  board().matchType = TM3Game::GROUP;
  UpdateOdpady();
  EXPECT_EQ(board().matchType, TM3Game::SWAP);
  EXPECT_EQ(screen->changingMatchType, 0);
}

TEST_F(OdpadTest, LeavingTheLevelFreesFallingBonusChipsAndTheirCopies) {
  ChipDataPtr bonus;
  for (const auto& cd : board().bonusList)
    if (cd->id > 101) bonus = cd;
  ASSERT_TRUE(bonus);
  // Weak pointers watch the chips and falls without keeping them alive.
  std::vector<std::weak_ptr<TChip>> chips;
  std::vector<std::weak_ptr<TOdpad>> falls;
  for (int c = 0; c < 3; ++c) {
    TTile& t = cell(1, c);
    ChipPtr chip = NewChip(bonus);
    t.setChip(chip);
    chips.push_back(chip);
    falls.push_back(CreateOdpad(t, 0));
    t.chip = nullptr;  // the chip is off the board: only its fall holds it
  }
  for (int f = 0; f < 3; ++f) UpdateOdpady();  // still falling
  ASSERT_EQ(odpadList.size(), 3u);
  // The chip points back to the fall that holds it, so emptying the list isn't enough: unless this
  // link is cut, the two keep each other alive and neither pointer expires.
  ASSERT_TRUE(chips[0].lock()->_odpad);
  useLevel("data/levels/level-1.lvl");  // the next level
  EXPECT_TRUE(odpadList.empty());
  for (size_t k = 0; k < chips.size(); ++k) {
    EXPECT_TRUE(chips[k].expired()) << k;
    EXPECT_TRUE(falls[k].expired()) << k;
  }
}
