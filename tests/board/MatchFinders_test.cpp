/*
 * Checks which chips the match finders return, and in what order, for small boards written as rows
 * of type ids. Check loads each table case into its own BoardWorld, calls a finder through a
 * member pointer and compares the Positions text. Order is part of the answer, so a finder that
 * visits neighbours differently fails even with the right set of chips. The last test holds the
 * group search against a slower reference on random boards, then bounds its work on the largest
 * board.
 */
#include <algorithm>
#include <cstdlib>
#include <deque>

#include "BoardFixture.h"

namespace {
// The finder's answer as "r,c" positions of the chips, in the order found.
std::string Positions(const std::shared_ptr<ChipList>& list) {
  // A null list and an empty one are different answers: null becomes "none", an empty list becomes
  // "". The tables rely on this difference.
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

// A run counts from three chips up, and each direction is judged alone. In the cross, start 1,1
// has three chips down column 1 and four along row 1, so 0,1 2,1 come first, then 1,0 1,2 1,3.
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
  // Writing the state directly skips the entry action of setState, so only the finder's reading of
  // the state is tested.
  w.cell(0, 2)->chip->state = std::string(ChipState::FALL_DOWN);
  EXPECT_EQ(Positions(w.board().getMatchedChipsSwap(w.cell(0, 0))), "0,0 0,1 0,2");
  // Without 0,2 the run is just 0,0 and 0,1, one short of a match, so the list is empty but not
  // null.
  w.cell(0, 2)->chip->state = std::string(ChipState::DESTROY);
  EXPECT_EQ(Positions(w.board().getMatchedChipsSwap(w.cell(0, 0))), "");
}

// There is no minimum size here: a start chip without partners comes back as a list of one.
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

// The list ends with the start cell. Its length depends on where the search begins: the same 2x2
// block gives two chips from 0,0, three from 1,1 and four from 1,0.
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
  // This search counts puzzle chips, while getMatchedChipsChain gives an empty list for the same
  // row, so a size of three alone does not prove a chain.
  w.load({{}, {"23 23 23"}});
  EXPECT_EQ(w.board().getMatchedChipsChainSmall(w.cell(0, 0))->size(), 3u);
}

TEST(MatchFinders, aChipChangingTypeTakesNoPart) {
  BoardWorld w;
  w.load({{}, {"1 1 1"}});
  w.cell(0, 0)->chip->changeTo(w.board().getChipData(2), false);
  // The changing chip is refused as a start, and it also ends its neighbour's run: 0,1 and 0,2
  // alone are two chips.
  EXPECT_EQ(Positions(w.board().getMatchedChips(w.cell(0, 0))), "none");
  EXPECT_EQ(Positions(w.board().getMatchedChipsSwap(w.cell(0, 1))), "");
}

namespace {
// The GROUP search as it was first written: a node is marked reached only when it
// leaves the open list, so a node waiting there is put in again by each neighbour
// that reaches it. Same answers, exponential work; kept here as the reference.
std::string OldGroupSearch(BoardWorld& w, int r0, int c0) {
  TLevel& lv = w.level();
  TTile* start = w.cell(r0, c0);
  if (TM3FinderBase::noTile(start)) return "none";
  if (start->chip->cd && start->chip->cd->puzzleChip) return "";
  const int sought = start->chip->cd ? start->chip->cd->id : 0;
  std::vector<int> reached(static_cast<size_t>(lv.rows) * lv.cols, 0);
  std::deque<std::pair<int, int>> open{{r0, c0}};
  std::vector<TTile*> found{start};
  while (!open.empty()) {
    auto [r, c] = open.front();
    open.pop_front();
    reached[static_cast<size_t>(r) * lv.cols + c] = 1;
    // The order up, left, right, down fixes the order of the answer, so it has to match the
    // finder's.
    for (auto [dr, dc] : {std::pair{-1, 0}, {0, -1}, {0, 1}, {1, 0}}) {
      TTile* t = lv.getTile(r + dr, c + dc);
      if (!t || TM3FinderBase::noTile(t) || reached[static_cast<size_t>(t->r) * lv.cols + t->c]) continue;
      const int id = t->chip->cd ? t->chip->cd->id : 0;
      // Coins are refused even when the start is a coin, so a coin start ends as a list of one.
      if (id == 0 || id == ChipId::COIN || id != sought) continue;
      open.emplace_back(t->r, t->c);
      // A cell can wait in the open list several times, so it is looked up before it joins the
      // answer.
      if (std::find(found.begin(), found.end(), t) == found.end()) found.push_back(t);
    }
  }
  std::string out;
  for (TTile* t : found) out += (out.empty() ? "" : " ") + std::to_string(t->r) + "," + std::to_string(t->c);
  return out;
}
}  // namespace

TEST(MatchFinders, groupSearchTakesEachNodeOnceAndAnswersAsBefore) {
  // Random 6 by 6 boards of two types with coins, holes, chests and puzzle chips: every
  // start cell gives the old answer, in the old order.
  std::srand(17);
  for (int board = 0; board < 60; ++board) {
    std::vector<std::string> tiles(6), chips(6), chests(6);
    for (int r = 0; r < 6; ++r)
      for (int c = 0; c < 6; ++c) {
        // One roll from 0 to 19 picks the special cell: 0 a hole, 1 a coin, 2 a puzzle chip, 3 a
        // chest. Otherwise type 1 is about twice as likely as type 2.
        const int roll = std::rand() % 20;
        tiles[r] += roll == 0 ? "0 " : "1 ";
        chips[r] += roll == 1 ? "56 " : roll == 2 ? "23 " : std::rand() % 3 ? "1 " : "2 ";
        chests[r] += roll == 3 ? "1 " : "0 ";
      }
    for (auto* rows : {&tiles, &chips, &chests})
      for (auto& row : *rows) row.pop_back();
    BoardWorld w;
    w.load({tiles, chips, {}, chests});
    for (int r = 0; r < 6; ++r)
      for (int c = 0; c < 6; ++c)
        ASSERT_EQ(Positions(w.board().getMatchedChips(w.cell(r, c))), OldGroupSearch(w, r, c))
            << "board " << board << " cell " << r << "," << c;
  }

  // One type over the largest board: one search once took minutes and gigabytes at 16
  // by 16. Each cell now enters the open list once.
  const int side = TLevel::MAX_SIDE;
  std::vector<std::string> rows(side);
  for (auto& row : rows)
    for (int c = 0; c < side; ++c) row += c ? " 1" : "1";
  BoardWorld w;
  w.load({{}, rows});
  auto found = w.board().getMatchedChips(w.cell(side / 2, side / 2));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->size(), static_cast<size_t>(side * side));
  // The loop above made 60 * 36 = 2160 calls, so this equality also needs the static counter to
  // cover the latest search alone.
  EXPECT_EQ(TM3FinderBase::opened, static_cast<size_t>(side * side));
}
