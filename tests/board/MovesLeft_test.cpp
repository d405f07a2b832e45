/*
 * Checks the search for a remaining move in the SWAP, GROUP and CHAIN modes, and the fading of the
 * hint record. _MatchLeft_short answers whether a move exists, while _noMatchLeft returns the best
 * one with its cells and value, so both are asked about the same board and must agree. The hint
 * test steps the virtual clock before each update, since the fade depends on the time left.
 */
#include "BoardFixture.h"

namespace {
std::string Cell(const TTile* t) { return t ? std::to_string(t->r) + "," + std::to_string(t->c) : "none"; }
}  // namespace

TEST(MovesLeft, swapSearch) {
  struct Case {
    const char* name;
    LevelSpec spec;
    bool any;
    const char* tile1;
    const char* tile2;
    int value;
  };
  // The value adds up the lines made by both swapped chips. Swapping 3,0 with 3,1 puts three 1s in
  // column 0 and three 2s in column 1, giving 6 against 4 for the line of 3s in row 0. Swapping
  // 3,2 with 3,3 also gives 6, but the earlier move is kept until its cell is chained.
  const Case cases[] = {
      {"no move", {{}, {"1 2 3 4", "3 4 5 1", "5 1 2 3"}}, false, "none", "none", 0},
      {"the only move is in the last two columns", {{}, {"2 3 4 5 1", "3 4 5 1 2", "4 5 2 3 1"}}, true, "1,3", "1,4", 3},
      {"two lines of three beat one line of four",
       {{}, {"3 3 4 3", "5 6 3 5", "1 2 5 6", "2 1 6 5", "1 2 5 6"}}, true, "3,0", "3,1", 6},
      {"a chained cell is never suggested",
       {{}, {"3 3 4 3", "5 6 3 5", "1 2 5 6", "2 1 6 5", "1 2 5 6"}, {"0 0 0 0", "0 0 0 0", "0 0 0 0", "1 0 0 0"}},
       true, "3,2", "3,3", 6},
      {"the line of four when nothing better is left",
       {{}, {"3 3 4 3", "5 6 3 5", "1 2 5 6", "2 1 6 5", "1 2 5 6"}, {"0 0 0 0", "0 0 0 0", "0 0 0 0", "1 0 1 0"}},
       true, "0,2", "1,2", 4},
      {"nor a chest", {{}, {"1 2 1 1"}, {}, {"0 1 0 0"}}, false, "none", "none", 0},
  };
  for (const auto& tc : cases) {
    BoardWorld w;
    w.load(tc.spec);
    const auto before = w.picture();
    EXPECT_EQ(w.board()._MatchLeft_short(), tc.any) << tc.name;
    MatchInfoPtr best = w.board()._noMatchLeft();
    // A record comes back even when no move exists; its tiles are then null and maxMatch is 0.
    ASSERT_TRUE(best) << tc.name;
    EXPECT_EQ(Cell(best->tile1), tc.tile1) << tc.name;
    EXPECT_EQ(Cell(best->tile2), tc.tile2) << tc.name;
    EXPECT_EQ(best->maxMatch, tc.value) << tc.name;
    EXPECT_EQ(w.picture(), before) << tc.name;
    for (int r = 0; r < w.level().rows; ++r)
      for (int c = 0; c < w.level().cols; ++c)
        if (TTile* t = w.cell(r, c); t->chip) {
          // The picture shows the chip type in each cell, so the link from the chip back to its
          // cell needs its own check.
          EXPECT_EQ(t->chip->tile, t) << tc.name;
        }
  }
}

TEST(MovesLeft, groupAndChainSearch) {
  struct Case {
    const char* name;
    LevelSpec spec;
    const char* mode;
    bool any;
    const char* tile1;
    int value;
  };
  const Case cases[] = {
      {"a lone pair is no move", {{}, {"1 1 2", "3 4 5"}}, "GROUP", false, "none", 0},
      {"an L of three is", {{}, {"1 1 2", "1 4 5"}}, "GROUP", true, "0,0", 3},
      {"the largest group wins", {{}, {"1 1 2", "1 2 2", "3 2 4"}}, "GROUP", true, "0,2", 4},
      {"coins are no group", {{}, {"56 56 56"}}, "GROUP", false, "none", 0},
      // The best path on a lone 2x2 block starts at its lower-left chip and takes all four.
      {"a 2x2 block", {{}, {"1 1 2", "1 1 3", "2 3 4"}}, "CHAIN", true, "1,0", 4},
      {"three puzzle chips are no chain", {{}, {"23 23 23", "1 2 3"}}, "CHAIN", false, "none", 0},
  };
  for (const auto& tc : cases) {
    BoardWorld w;
    w.load(tc.spec, tc.mode);
    EXPECT_EQ(w.board()._MatchLeft_short(), tc.any) << tc.name;
    MatchInfoPtr best = w.board()._noMatchLeft();
    ASSERT_TRUE(best) << tc.name;
    EXPECT_EQ(Cell(best->tile1), tc.tile1) << tc.name;
    // These modes swap nothing, so both tiles name the one start cell, or are both null without a
    // move.
    EXPECT_EQ(best->tile1, best->tile2) << tc.name;
    EXPECT_EQ(best->maxMatch, tc.value) << tc.name;
    EXPECT_EQ(static_cast<int>(best->zaznaczone.size()), tc.value) << tc.name;
  }
}

TEST(MovesLeft, matchPairGivesTheTwoPositions) {
  BoardWorld w;
  w.load({{}, {"2 3 4 5 1", "3 4 5 1 2", "4 5 2 3 1"}});
  M3ParaPtr pair = w.board().getMatchPair();
  ASSERT_TRUE(pair->d1 && pair->d2);
  // Both cells lie in row 1, so x is enough to tell them apart.
  EXPECT_EQ(pair->d1->x, w.cell(1, 3)->dim->x);
  EXPECT_EQ(pair->d2->x, w.cell(1, 4)->dim->x);
}

TEST(HintRecord, fadesInAndOutAroundItsEndTime) {
  BoardWorld w;
  TMatchInfo hint;
  const int64_t end = MilliSecs() + 2000;
  auto framesUntil = [&](float alpha) {
    int n = 0;
    // The exact comparison needs the fade to stop at precisely 0 or 1; otherwise the loop runs to
    // 200 frames and the count fails.
    while (hint.a != alpha && n < 200) {
      AdvanceVirtualClock(BoardWorld::FRAME_MS);
      hint.update(end);
      ++n;
    }
    return n;
  };
  EXPECT_NEAR(framesUntil(1), 20, 1);
  for (;;) {
    AdvanceVirtualClock(BoardWorld::FRAME_MS);
    if (MilliSecs() > end - 500) break;
    hint.update(end);
    EXPECT_EQ(hint.a, 1);
  }
  // The loop above left after moving the clock but before updating, so this call is the first
  // frame of the fade-out and is added as 1 below.
  hint.update(end);
  EXPECT_NEAR(1 + framesUntil(0), 20, 1);
}
