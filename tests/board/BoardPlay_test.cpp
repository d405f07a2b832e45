#include <algorithm>

#include "BoardFixture.h"

namespace {
// Four creator columns over a board whose only line comes from swapping [2,2] and
// [2,3]; the cell [2,1] has one breakable layer.
LevelSpec OneSwapLevel() {
  return {{"1 1 1 1", "1 1 1 1", "1 2 1 1", "1 1 1 1"},
          {"2 3 4 5", "3 4 5 2", "1 1 2 1", "4 5 3 4"},
          {},
          {},
          {{0, 0}, {0, 1}, {0, 2}, {0, 3}}};
}

// Press on one cell and drag to another (dx, dy pixels off its centre), one frame a step.
void StartDrag(BoardWorld& w, int r1, int c1, int r2, int c2, int dx = 0, int dy = 0) {
  w.pointAt(r1, c1);
  w.frame();
  w.press();
  w.frame();
  w.pointAt(r2, c2, dx, dy);
  w.frame();
}

void Drag(BoardWorld& w, int r1, int c1, int r2, int c2) {
  StartDrag(w, r1, c1, r2, c2);
  w.release();
}

// Moves over the cells with the button held, a frame each; the first press comes on the
// first cell when the button is not down yet.
void Trace(BoardWorld& w, std::initializer_list<std::pair<int, int>> path) {
  for (auto [r, c] : path) {
    w.pointAt(r, c);
    w.frame();
    if (!MouseDown(1)) {
      w.press();
      w.frame();
    }
  }
}

int EmptyCells(BoardWorld& w) {
  int n = 0;
  for (int r = 0; r < w.level().rows; ++r)
    for (int c = 0; c < w.level().cols; ++c) n += w.cell(r, c)->exists() && !w.cell(r, c)->chip;
  return n;
}
}  // namespace

TEST(OneSwap, fromInputToTheQuietBoard) {
  BoardWorld w;
  w.load(OneSwapLevel());
  ChipPtr a = w.cell(2, 2)->chip, b = w.cell(2, 3)->chip, above = w.cell(1, 0)->chip;
  Drag(w, 2, 2, 2, 3);

  // The drag started the swap: both chips slide toward each other's cell.
  EXPECT_EQ(a->state, "MOVE-RIGHT");
  EXPECT_EQ(b->state, "MOVE-LEFT");
  EXPECT_EQ(w.cell(2, 3)->chip, a);
  EXPECT_EQ(w.board().swapsCount, 1);

  // The slide ends, the line of three is found and destroyed.
  int frames = 0;
  while (w.cell(2, 0)->chip->state != "DESTROY" && frames < 30) w.frame(), ++frames;
  EXPECT_NEAR(frames, 10, 1);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(w.cell(2, c)->chip->state, "DESTROY") << c;
  EXPECT_EQ(b->state, "DESTROY");
  EXPECT_TRUE(w.board().swapsList.empty());
  EXPECT_EQ(w.level().log_iloscMatchy, 1);
  EXPECT_EQ(w.level().log_zmatchowaneChipsy, 3);

  // The destruction gives the score and breaks the layer at once, then the chips shrink away.
  w.frame();
  EXPECT_EQ(w.level().score, 150);
  EXPECT_EQ(w.cell(2, 1)->typeId(), 1);
  EXPECT_EQ(w.level().tilesCount, 1);
  EXPECT_TRUE(w.soundPlayed("tile-Break"));
  EXPECT_TRUE(w.soundPlayed("chipDestroy1"));
  const ChipPtr gone = w.cell(2, 0)->chip;
  frames = 0;
  while (w.cell(2, 0)->chip == gone && frames < 40) w.frame(), ++frames;
  EXPECT_NEAR(frames, 20, 2);

  // In the same frame the chip above falls into the gap; then the creators refill.
  EXPECT_EQ(w.cell(2, 0)->chip, above);
  EXPECT_EQ(above->state, "FALL-DOWN");
  const ChipPtr top = w.cell(0, 0)->chip;
  for (int k = 0; k < 5 && (w.cell(0, 0)->chip == top || !w.cell(0, 0)->chip); ++k) w.frame();
  ASSERT_TRUE(w.cell(0, 0)->chip);
  EXPECT_NE(w.cell(0, 0)->chip, top);
  EXPECT_EQ(w.cell(0, 0)->chip->state, "FALL-DOWN");  // a new chip fades in as it drops
  EXPECT_LT(w.cell(0, 0)->chip->a, 1);
  EXPECT_LT(w.settle(), 600);
  EXPECT_EQ(EmptyCells(w), 0);
  EXPECT_GE(w.level().score, 150);  // cascades may add more
  EXPECT_EQ(w.level().score % 50, 0);
  // No layer left and no puzzle chip: the level is won.
  EXPECT_EQ(w.level().allTilesAre(1), 1);
  EXPECT_EQ(w.level().thereIsNoPuzzleChip(), 1);
}

TEST(OneSwap, isTheSameOnEveryRun) {
  auto run = [] {
    BoardWorld w;
    w.load(OneSwapLevel());
    Drag(w, 2, 2, 2, 3);
    const int frames = w.settle();
    auto picture = w.picture();
    picture.push_back(std::to_string(w.level().score) + " after " + std::to_string(frames));
    return picture;
  };
  EXPECT_EQ(run(), run());
}

TEST(OneSwap, aSwapThatMatchesNothingSlidesBack) {
  BoardWorld w;
  w.load(OneSwapLevel());
  const auto before = w.picture();
  Drag(w, 0, 0, 0, 1);
  EXPECT_EQ(w.chipId(0, 0), 3);
  int frames = 0;
  while (!w.soundPlayed("bad-match") && frames < 40) w.frame(), ++frames;
  EXPECT_TRUE(w.soundPlayed("bad-match"));
  EXPECT_EQ(w.cell(0, 0)->chip->state, "MOVE-LEFT");  // on its way back
  EXPECT_EQ(w.cell(0, 0)->chip->reversing, 1);
  EXPECT_LT(w.settle(), 100);
  EXPECT_EQ(w.picture(), before);
  EXPECT_EQ(w.level().score, 0);
  EXPECT_EQ(w.cell(0, 0)->chip->state, "");
}

TEST(OneSwap, dragRules) {
  // Less than 9 pixels never swaps; an exact diagonal picks the vertical neighbour.
  {
    BoardWorld w;
    w.load(OneSwapLevel());
    StartDrag(w, 1, 1, 1, 1, 8, 0);
    EXPECT_TRUE(w.board().swapsList.empty());
    w.pointAt(1, 1, 20, 20);
    w.frame();
    ASSERT_EQ(w.board().swapsList.size(), 1u);
    EXPECT_EQ(w.cell(2, 1)->chip->state, "MOVE-DOWN");
    w.release();
  }
  // Into a chained cell nothing moves.
  {
    BoardWorld w;
    LevelSpec spec = OneSwapLevel();
    spec.chains = {"0 0 0 0", "0 0 0 0", "0 0 0 1", "0 0 0 0"};
    w.load(spec);
    Drag(w, 2, 2, 2, 3);
    EXPECT_TRUE(w.board().swapsList.empty());
    EXPECT_EQ(w.cell(2, 2)->chip->state, "");
    EXPECT_EQ(w.board().swapsCount, 0);
  }
}

TEST(OneSwap, twoClicksOnTheSameChip) {
  BoardWorld w;
  w.load({{}, {"1 2 104", "3 4 5"}});
  auto click = [&w](int r, int c) {
    w.pointAt(r, c);
    w.press();
    w.frame();
    w.release();
    w.frame();
  };
  click(0, 0);
  EXPECT_EQ(w.board().pickedTile, w.cell(0, 0));
  click(0, 0);
  EXPECT_EQ(w.board().pickedTile, nullptr);
  click(0, 2);
  click(0, 2);
  EXPECT_EQ(w.cell(0, 2)->chip->state, "DESTROY");  // a bonus chip fires
}

TEST(OneSwap, aSwappedBonusChipNeverGoesBack) {
  BoardWorld w;
  w.load({{}, {"1 104 2", "3 4 5"}});
  Drag(w, 0, 1, 0, 2);
  w.settle(200);
  EXPECT_FALSE(w.soundPlayed("bad-match"));
  EXPECT_NE(w.chipId(0, 2), 104);
  EXPECT_NE(w.chipId(0, 1), 104);
}

TEST(OneSwap, longMatchKeepsTheSwappedChipForItsBonus) {
  // swap_bonusMatch is 4: a line of four keeps the chip that was swapped in.
  BoardWorld w;
  w.load({{}, {"1 1 2 1", "3 4 1 5"}});
  Drag(w, 1, 2, 0, 2);
  w.settle(200);
  EXPECT_EQ(w.chipId(0, 2), 1);
  EXPECT_EQ(w.level().score, 200);  // all four give their score
  EXPECT_EQ(w.level().highestMatch, 4);
  EXPECT_EQ(w.board().log_matches4, 1);
  EXPECT_TRUE(w.soundPlayed("createBonus1"));
}

TEST(Cascade, landedChipsMatchAgainInSwap) {
  // The line in the bottom row brings two 2s down beside the 2 swapped in.
  BoardWorld w;
  w.load({{}, {"3 4 5 3", "4 5 3 4", "3 2 2 5", "1 1 2 1"}});
  Drag(w, 3, 2, 3, 3);
  w.settle();
  EXPECT_EQ(w.level().log_iloscMatchy, 2);
  EXPECT_EQ(w.level().score, 300);
}

TEST(ChainMode, drawnThroughNeighboursAndReleased) {
  BoardWorld w;
  w.load({{}, {"1 2 1", "2 1 2", "3 4 5"}}, "CHAIN");
  Trace(w, {{0, 0}});
  EXPECT_EQ(w.board().zaznaczone.size(), 1u);
  Trace(w, {{1, 1}, {0, 2}});
  EXPECT_EQ(w.board().zaznaczone.size(), 3u);
  EXPECT_TRUE(w.soundPlayed("chipMove2"));
  w.release();
  w.frame();
  EXPECT_TRUE(w.board().zaznaczone.empty());
  for (auto [r, c] : {std::pair{0, 0}, {1, 1}, {0, 2}}) EXPECT_EQ(w.cell(r, c)->chip->state, "DESTROY");
  w.settle();
  EXPECT_EQ(w.level().score, 150);
  EXPECT_EQ(w.level().log_iloscMatchy, 1);
}

TEST(ChainMode, backtrackingShortensAndTwoChipsMakeNothing) {
  BoardWorld w;
  w.load({{}, {"1 1 1 1"}}, "CHAIN");
  Trace(w, {{0, 0}, {0, 1}, {0, 2}});
  EXPECT_EQ(w.board().zaznaczone.size(), 3u);
  w.pointAt(0, 1);
  w.frame();
  EXPECT_EQ(w.board().zaznaczone.size(), 2u);
  w.release();
  w.frame();
  EXPECT_TRUE(w.board().zaznaczone.empty());
  EXPECT_EQ(w.level().score, 0);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(w.cell(0, c)->chip->state, "");
}

TEST(ChainMode, aStraightJumpAddsTheWholeRun) {
  BoardWorld w;
  w.load({{}, {"1 1 1 1"}}, "CHAIN");
  Trace(w, {{0, 0}, {0, 3}});
  EXPECT_EQ(w.board().zaznaczone.size(), 4u);
  w.release();
}

TEST(GroupMode, clickingAGroup) {
  BoardWorld w;
  w.load({{}, {"1 1 2", "1 3 3", "4 5 6"}, {"0 1 0", "0 0 0", "0 0 0"}}, "GROUP");
  w.pointAt(1, 1);  // a pair of 3s: nothing
  w.press();
  w.frame();
  w.release();
  w.frame();
  EXPECT_EQ(w.cell(1, 1)->chip->state, "");
  w.pointAt(0, 1);  // a chained chip's group works
  w.press();
  w.frame();
  w.release();
  w.settle();
  EXPECT_EQ(w.level().log_iloscMatchy, 1);
  EXPECT_EQ(w.level().log_zmatchowaneChipsy, 3);
  EXPECT_EQ(w.board().log_matches4 + w.board().log_matches5, 0);
  EXPECT_EQ(w.cell(0, 1)->chain, 0);    // the chained chip only lost its lock
  EXPECT_EQ(w.level().score, 100);      // the other two were destroyed
}

TEST(Board, refillOnlyInNormalPlay) {
  BoardWorld w;
  w.game.state = "BEGIN";
  w.load({{}, {"0", "1"}, {}, {}, {{0, 0}}});
  for (int k = 0; k < 5; ++k) w.frame();
  EXPECT_FALSE(w.cell(0, 0)->chip);
  w.game.state = "NORMAL";
  w.frame();
  ASSERT_TRUE(w.cell(0, 0)->chip);
  EXPECT_EQ(w.cell(0, 0)->chip->state, "FALL-DOWN");  // it shows and drops in place
}

TEST(Board, refillWithoutTypesLeavesTheCreatorEmpty) {
  BoardWorld w;
  w.load({{}, {"0"}, {}, {}, {{0, 0}}, ""});
  w.frame();
  EXPECT_FALSE(w.cell(0, 0)->chip);
}

TEST(Board, locksHoldChips) {
  BoardWorld w;
  w.load({{}, {"1 2", "0 0"}, {"1 0", "0 0"}, {"0 1", "0 0"}});
  w.settle();
  EXPECT_EQ(w.chipId(0, 0), 1);  // chained: never falls
  EXPECT_EQ(w.chipId(0, 1), 2);  // in a chest: never falls
}

TEST(Board, sideFalls) {
  // Below is no cell; to the right no cell either: the chip slides down-right.
  {
    BoardWorld w;
    w.load({{"1 0", "0 1"}, {"1 0", "0 0"}});
    w.settle();
    EXPECT_EQ(w.chipId(1, 1), 1);
  }
  // A chip straight above the target fills it; the neighbour does not slide.
  {
    BoardWorld w;
    w.load({{"1 1", "0 1"}, {"1 2", "0 0"}});
    w.settle();
    EXPECT_EQ(w.chipId(1, 1), 2);
    EXPECT_EQ(w.chipId(0, 0), 1);
  }
  // Both sides open: the chip goes either way.
  {
    BoardWorld w;
    int left = 0, right = 0;
    for (int k = 0; k < 40; ++k) {
      w.load({{"0 1 0", "1 0 1"}, {"0 1 0", "0 0 0"}});
      w.settle();
      left += w.chipId(1, 0) == 1;
      right += w.chipId(1, 2) == 1;
    }
    EXPECT_EQ(left + right, 40);
    EXPECT_GT(left, 5);
    EXPECT_GT(right, 5);
  }
}

TEST(Cell, layersChestsAndChains) {
  BoardWorld w;
  w.load({{"3 1"}, {"1 2"}, {"2 0"}, {"0 2"}});
  TTile* cell = w.cell(0, 0);
  cell->matchHere(true);
  EXPECT_EQ(cell->typeId(), 2);
  EXPECT_EQ(w.cell(0, 1)->chest, 1);
  cell->matchHere(true);
  EXPECT_EQ(cell->typeId(), 1);
  EXPECT_EQ(w.cell(0, 1)->chest, 0);
  cell->matchHere(true);
  EXPECT_EQ(cell->typeId(), 1);
  EXPECT_EQ(w.level().tilesCount, 2);
  EXPECT_EQ(cell->destroyChain(), 1);
  EXPECT_EQ(cell->destroyChain(), 1);
  EXPECT_EQ(cell->destroyChain(), 0);
}

TEST(Cell, destroyingAChainedChipBreaksOneLock) {
  BoardWorld w;
  w.load({{}, {"1 104"}, {"2 1"}});
  ChipPtr plain = w.cell(0, 0)->chip;
  plain->destroy(0);
  EXPECT_EQ(plain->state, "DESTROY-CHAIN");
  for (int k = 0; k < 30 && plain->state != ""; ++k) w.frame();
  EXPECT_EQ(w.cell(0, 0)->chain, 1);
  EXPECT_EQ(w.cell(0, 0)->chip, plain);
  EXPECT_EQ(w.game.chainBroken, 1);
  // A bonus chip breaks its lock and goes all the same.
  w.cell(0, 1)->chip->destroy(0);
  EXPECT_EQ(w.cell(0, 1)->chain, 0);
  EXPECT_EQ(w.cell(0, 1)->chip->state, "DESTROY");
}

TEST(Cell, puzzleChipIsSentDownOnlyAtTheBottom) {
  struct Case {
    const char* name;
    LevelSpec spec;
    bool leaves;
  };
  const Case cases[] = {
      {"lands in the last row", {{"1", "1"}, {"23", "0"}}, true},
      {"lands above a hole", {{"1", "1", "0"}, {"23", "0", "0"}}, true},
      {"lands above a plain cell", {{"1", "1", "1"}, {"23", "0", "1"}}, false},
  };
  for (const auto& tc : cases) {
    BoardWorld w;
    w.load(tc.spec);
    w.settle();
    EXPECT_EQ(w.chipId(1, 0) == 23, !tc.leaves) << tc.name;
    EXPECT_EQ(w.game.listaCzasow.size(), tc.leaves ? 1u : 0u) << tc.name;
  }
}

TEST(Board, settingALevelForgetsTheLastOne) {
  BoardWorld w;
  w.load(OneSwapLevel());
  StartDrag(w, 2, 2, 2, 3);
  ASSERT_FALSE(w.board().swapsList.empty());
  w.load({{}, {"1"}});
  EXPECT_TRUE(w.board().swapsList.empty());
  EXPECT_EQ(w.board().swapTile, nullptr);
  EXPECT_EQ(w.board().pickedTile, nullptr);
  w.release();
  for (int k = 0; k < 30; ++k) w.frame();
  EXPECT_FALSE(w.soundPlayed("bad-match"));
}

TEST(Coins, aMatchAfterTheCoinTimeTurnsAChipAtRestIntoACoin) {
  BoardWorld w;
  w.load({{}, {"1 1 1 2", "3 4 23 5"}});
  w.board().nextCoin = MilliSecs() - 1;
  EXPECT_EQ(w.board()._isMatch(w.cell(0, 0)), 3);
  int coins = 0;
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) {
      ChipPtr ch = w.cell(r, c)->chip;
      if (ch && ch->docelowyChip && ch->docelowyChip->id == 56) {
        ++coins;
        EXPECT_TRUE(r == 1 || c == 3) << r << "," << c;  // never a matched chip
        EXPECT_NE(ch->cd->id, 23);                        // never the puzzle chip
      }
    }
  EXPECT_EQ(coins, 1);
  EXPECT_TRUE(w.soundPlayed("coinAppear"));
  EXPECT_GE(w.board().nextCoin, MilliSecs() + 25000);
  EXPECT_LE(w.board().nextCoin, MilliSecs() + 33000);
}

TEST(Coins, noCoinRecordMeansNoCoin) {
  BoardWorld w;
  std::erase_if(w.board().chipsList, [](const ChipDataPtr& cd) { return cd->id == 56; });
  w.load({{}, {"1 1 1 2"}, {}, {}, {{0, 3}}});
  w.board().nextCoin = MilliSecs() - 1;
  w.board()._isMatch(w.cell(0, 0));
  for (int k = 0; k < 100; ++k) w.frame();
  for (const auto& ch : w.board().getAllChips()) EXPECT_NE(ch->cd->id, 56);
}

TEST(RandomBonus, theEighthMatchSinceADragMakesOne) {
  BoardWorld w;
  w.load({{}, {"1 1 1 2", "3 4 5 6"}});
  w.board().matcheSamoistne = 7;
  w.board()._isMatch(w.cell(0, 0));
  EXPECT_EQ(w.board().matcheSamoistne, 0);
  int bonuses = 0;
  for (const auto& ch : w.board().getAllChips())
    if (ch->docelowyChip) {
      ++bonuses;
      EXPECT_TRUE(ch->docelowyChip->id == 101 || ch->docelowyChip->id == 104 ||
                  ch->docelowyChip->id == 107 || ch->docelowyChip->id == 110);
    }
  EXPECT_EQ(bonuses, 1);
}

TEST(Refill, groupDealsTheFirstFiveTypes) {
  struct Case {
    const char* name;
    const char* available;
    const char* mode;
    const char* profile;
    int highest;  // the highest type id a refill may deal
  };
  const Case cases[] = {
      {"GROUP board, seven types", "1 2 3 4 5 6 23", "GROUP", "", 5},
      {"GROUP board, nine types", "1 2 3 4 5 6 7 8 9", "GROUP", "", 5},
      {"GROUP profile, seven types", "1 2 3 4 5 6 23", "SWAP", "GROUP", 5},
      {"GROUP profile, nine types", "1 2 3 4 5 6 7 8 9", "SWAP", "GROUP", 9},
      {"SWAP, six types", "1 2 3 4 5 6", "SWAP", "SWAP", 6},
  };
  for (const auto& tc : cases) {
    BoardWorld w;
    for (int id : {7, 8, 9}) {
      auto extra = std::make_shared<TChipData>();
      extra->id = id;
      w.board().chipsList.push_back(extra);
    }
    const std::string profile = tc.profile;
    TM3Game::profileMatchType = [profile] { return profile; };
    w.load({{}, {"0"}, {}, {}, {{0, 0}}, tc.available}, tc.mode);
    int highest = 0;
    for (int k = 0; k < 200; ++k) {
      w.cell(0, 0)->chip = nullptr;
      w.cell(0, 0)->RandomMyChip();
      highest = std::max(highest, w.chipId(0, 0) == 23 ? 7 : w.chipId(0, 0));
    }
    EXPECT_EQ(highest, tc.highest) << tc.name;
  }
  TM3Game::profileMatchType = nullptr;
}

TEST(Hover, boxesAndLocksByMode) {
  struct Case {
    const char* mode;
    int dx;       // pointer offset from the cell centre (the edge is 30 away)
    int chain;
    bool hovered;
  };
  const Case cases[] = {
      {"SWAP", 27, 0, true},  {"GROUP", 27, 0, true},  {"CHAIN", 27, 0, false}, {"CHAIN", 24, 0, true},
      {"SWAP", 0, 1, false},  {"CHAIN", 0, 1, true},   {"GROUP", 0, 1, true},
  };
  for (const auto& tc : cases) {
    BoardWorld w;
    w.load({{}, {"1 2", "3 4"}, {tc.chain ? "1 0" : "0 0", "0 0"}}, tc.mode);
    w.pointAt(0, 0, tc.dx, 0);
    w.frame();
    EXPECT_EQ(w.board().overTile == w.cell(0, 0), tc.hovered) << tc.mode << " " << tc.dx << " " << tc.chain;
  }
}

TEST(Board, layersLeftAreCounted) {
  BoardWorld w;
  w.load({{"3 2 1"}, {"1 2 3"}});
  w.frame();
  EXPECT_EQ(w.board().tilesToCollect, 3);
  EXPECT_EQ(w.board().bylOstatniTiles, 0);
  w.cell(0, 0)->matchHere(false);
  w.cell(0, 0)->matchHere(false);
  w.cell(0, 1)->matchHere(false);
  w.frame();
  EXPECT_EQ(w.board().tilesToCollect, 0);
  EXPECT_EQ(w.board().bylOstatniTiles, 1);
}

// Thirty hinted moves in each mode on a full board with a creator over every column:
// each one scores, the board always refills and comes to rest.
TEST(Play, thirtyHintedMovesInEachMode) {
  for (const char* mode : {"SWAP", "CHAIN", "GROUP"}) {
    BoardWorld w;
    LevelSpec spec;
    const int size = 8;
    for (int r = 0; r < size; ++r) {
      std::string row;
      for (int c = 0; c < size; ++c) row += (c ? " " : "") + std::to_string(1 + (r * 3 + c * 2 + (r * c) % 3) % 5);
      spec.chips.push_back(row);
    }
    for (int c = 0; c < size; ++c) spec.creators.push_back({0, c});
    w.load(spec, mode);
    int moves = 0;
    for (; moves < 30; ++moves) {
      MatchInfoPtr hint = w.board()._noMatchLeft();
      if (hint->maxMatch == 0) break;
      const int before = w.level().score;
      if (std::string(mode) == "SWAP") {
        StartDrag(w, hint->tile1->r, hint->tile1->c, hint->tile2->r, hint->tile2->c);
      } else if (std::string(mode) == "CHAIN") {
        for (const auto& chip : hint->zaznaczone) Trace(w, {{chip->tile->r, chip->tile->c}});
      } else {
        Trace(w, {{hint->tile1->r, hint->tile1->c}});
      }
      w.release();
      ASSERT_LT(w.settle(), 600) << mode << " move " << moves;
      EXPECT_GE(w.level().score, before + 100) << mode << " move " << moves;
      EXPECT_EQ(EmptyCells(w), 0) << mode << " move " << moves;
    }
    EXPECT_GT(moves, 10) << mode;
    EXPECT_GE(w.level().log_iloscMatchy, moves) << mode;
  }
}
