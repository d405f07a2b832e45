#include <algorithm>

#include "BoardFixture.h"

namespace {
// The finder's answer as "r,c" positions of the chips, in the order found.
std::string Positions(const std::shared_ptr<ChipList>& list) {
  if (!list) return "none";
  std::string out;
  for (const auto& chip : *list) out += (out.empty() ? "" : " ") + std::to_string(chip->tile->r) + "," + std::to_string(chip->tile->c);
  return out;
}

struct FinderCase {
  const char* name;
  LevelSpec spec;
  int r, c;
  const char* expected;
};

using Finder = std::shared_ptr<ChipList> (TM3Game::*)(TTile*);

template <size_t N>
void Check(const FinderCase (&cases)[N], Finder finder) {
  for (const auto& tc : cases) {
    BoardWorld w;
    w.load(tc.spec);
    EXPECT_EQ(Positions((w.board().*finder)(w.cell(tc.r, tc.c))), tc.expected) << tc.name;
  }
}
}  // namespace

TEST(MatchFinders, swapRunsThroughTheCell) {
  const FinderCase cases[] = {
      {"line of three", {{}, {"1 1 1 2"}}, 0, 0, "0,0 0,1 0,2"},
      {"line of five from the middle", {{}, {"1 1 1 1 1"}}, 0, 2, "0,2 0,1 0,3 0,0 0,4"},
      {"two and two make nothing", {{}, {"1 1 2", "1 3 4"}}, 0, 0, ""},
      {"two down and three across give the three", {{}, {"1 1 1", "1 2 3", "4 5 6"}}, 0, 0, "0,0 0,1 0,2"},
      {"L counts both arms, corner once, vertical first",
       {{}, {"1 1 1", "1 2 3", "1 4 5"}}, 0, 0, "0,0 1,0 2,0 0,1 0,2"},
      {"cross of four across and three down", {{}, {"2 1 2 2", "1 1 1 1", "3 1 3 3"}}, 1, 1,
       "1,1 0,1 2,1 1,0 1,2 1,3"},
      {"a chest splits the run", {{}, {"1 1 1 1"}, {}, {"0 0 1 0"}}, 0, 0, ""},
      {"a chained chip extends it", {{}, {"1 1 1"}, {"0 2 0"}}, 0, 0, "0,0 0,1 0,2"},
      {"coins never match", {{}, {"56 56 56"}}, 0, 0, ""},
      {"a puzzle chip start gives an empty list", {{}, {"23 23 23"}}, 0, 0, ""},
      {"an empty start cell gives none", {{}, {"0 1 1"}}, 0, 0, "none"},
      {"a hole in the grid gives none", {{"0 1 1"}, {"1 1 1"}}, 0, 0, "none"},
  };
  Check(cases, &TM3Game::getMatchedChipsSwap);
}

TEST(MatchFinders, swapRunStopsAtADestroyedChipButNotAtAFallingOne) {
  BoardWorld w;
  w.load({{}, {"1 1 1 1"}});
  w.cell(0, 3)->chip->setState(ChipState::DESTROY);
  EXPECT_EQ(Positions(w.board().getMatchedChipsSwap(w.cell(0, 0))), "0,0 0,1 0,2");
  w.cell(0, 2)->chip->state = std::string(ChipState::FALL_DOWN);
  EXPECT_EQ(Positions(w.board().getMatchedChipsSwap(w.cell(0, 0))), "0,0 0,1 0,2");
  w.cell(0, 2)->chip->state = std::string(ChipState::DESTROY);
  EXPECT_EQ(Positions(w.board().getMatchedChipsSwap(w.cell(0, 0))), "");
}

TEST(MatchFinders, groupIsTheConnectedSameTypeArea) {
  const FinderCase cases[] = {
      {"breadth first: up, left, right, down", {{}, {"2 1 2", "1 1 1", "2 1 2"}}, 1, 1, "1,1 0,1 1,0 1,2 2,1"},
      {"a chained chip joins", {{}, {"1 1 1"}, {"0 1 0"}}, 0, 0, "0,0 0,1 0,2"},
      {"a chest splits the group", {{}, {"1 1 1"}, {}, {"0 1 0"}}, 0, 0, "0,0"},
      {"coins never join, even together", {{}, {"56 56 56"}}, 0, 0, "0,0"},
      {"diagonals do not connect", {{}, {"1 2", "2 1"}}, 0, 0, "0,0"},
      {"a puzzle chip start gives an empty list", {{}, {"23 23"}}, 0, 0, ""},
  };
  Check(cases, &TM3Game::getMatchedChips);
}

TEST(MatchFinders, chainWalksBackFromTheFarthestChip) {
  const FinderCase cases[] = {
      {"line of five from one end comes back from the other", {{}, {"1 1 1 1 1"}}, 0, 0, "0,4 0,3 0,2 0,1 0,0"},
      {"diagonal steps connect", {{}, {"1 2 2", "2 1 2", "2 2 1"}}, 0, 0, "2,2 1,1 0,0"},
      {"2x2 block from top-left: two chips", {{}, {"1 1", "1 1"}}, 0, 0, "0,1 0,0"},
      // The walk never revisits its first chip, so every chip appears once.
      {"2x2 block from lower-left: four distinct chips", {{}, {"1 1", "1 1"}}, 1, 0, "0,0 0,1 1,1 1,0"},
      {"2x2 block from lower-right: three", {{}, {"1 1", "1 1"}}, 1, 1, "0,0 0,1 1,1"},
      {"coins never join", {{}, {"56 56 56"}}, 0, 0, "0,0"},
      {"a puzzle chip start gives an empty list", {{}, {"23 23 23"}}, 0, 0, ""},
  };
  Check(cases, &TM3Game::getMatchedChipsChain);
}

TEST(MatchFinders, chainSmallSearchOnlyTellsThatThreeTouch) {
  BoardWorld w;
  w.load({{}, {"1 1", "1 1"}});
  auto small = w.board().getMatchedChipsChainSmall(w.cell(0, 0));
  ASSERT_TRUE(small);
  EXPECT_EQ(small->size(), 4u);
  w.load({{}, {"23 23 23"}});
  EXPECT_EQ(w.board().getMatchedChipsChainSmall(w.cell(0, 0))->size(), 3u);
}

TEST(MatchFinders, aChipChangingTypeTakesNoPart) {
  BoardWorld w;
  w.load({{}, {"1 1 1"}});
  w.cell(0, 0)->chip->changeTo(w.board().getChipData(2), false);
  EXPECT_EQ(Positions(w.board().getMatchedChips(w.cell(0, 0))), "none");
  EXPECT_EQ(Positions(w.board().getMatchedChipsSwap(w.cell(0, 1))), "");
}
