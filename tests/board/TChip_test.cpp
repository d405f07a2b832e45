/*
 * Drives single chips through their states and checks offsets, events, sounds and frame counts.
 * setState runs the entry action of a state, and update then advances it one frame and returns an
 * event text such as "FALL" or "LANDED". Most tests step the chip itself; the fall and the chip
 * without a type need whole board frames, because there the chip changes or leaves its cell.
 */
#include <cmath>

#include "BoardFixture.h"

namespace {
// A chip alone in the middle of a tall empty column.
struct OneChip {
  BoardWorld w;
  ChipPtr chip;
  OneChip() {
    // The chip lies in the last of six rows, so it has no cell below to fall into.
    w.load({{}, {"0", "0", "0", "0", "0", "1"}});
    chip = w.cell(5, 0)->chip;
  }
};
}  // namespace

TEST(ChipStates, entryActionFollowsTheTextAsGiven) {
  OneChip t;
  t.chip->setState("fall-down");
  EXPECT_EQ(t.chip->state, "FALL-DOWN");
  EXPECT_EQ(t.chip->adY, 0);  // no entry action for the lower-case text
  EXPECT_EQ(t.chip->update(), "FALL");
  t.chip->setState("MOVE-LEFT");
  // The chip is drawn 60 to the right at first, one cell width, and so slides left into its cell.
  EXPECT_EQ(t.chip->adx, 60);
}

TEST(ChipStates, destroyedChipKeepsItsState) {
  OneChip t;
  t.chip->setState(ChipState::DESTROY);
  t.chip->setState(ChipState::DESTROY);
  t.chip->setState("");
  // DESTROY is final: later states are ignored and their entry actions do not run, which is why
  // adx stays 0.
  t.chip->setState(ChipState::MOVE_LEFT);
  EXPECT_EQ(t.chip->state, "DESTROY");
  EXPECT_EQ(t.chip->adx, 0);
}

TEST(ChipStates, landingSoundPlaysOncePerLanding) {
  OneChip t;
  auto landings = [] {
    int n = 0;
    for (const auto& s : BoardSound::played()) n += s == "chipMove";
    return n;
  };
  t.chip->setState(ChipState::LAND);
  EXPECT_EQ(landings(), 1);
  // The condition itself advances the chip, so the body is empty; the limit of 30 leaves room for
  // a bounce of about 20 frames.
  for (int k = 0; k < 30 && t.chip->update() != "LANDED"; ++k) {
  }
  EXPECT_EQ(t.chip->state, "LAND_BACK");
  EXPECT_EQ(landings(), 1);
  t.chip->setState("");
  t.chip->setState(ChipState::LAND);
  EXPECT_EQ(landings(), 2);
}

TEST(ChipStates, bounceTakesTwentyFramesAndReportsLanded) {
  OneChip t;
  t.chip->setState(ChipState::LAND);
  int frames = 0;
  std::string e;
  while (e != "LANDED" && frames < 50) {
    e = t.chip->update();
    ++frames;
    if (frames < 10) {
      EXPECT_EQ(e, "CHECK-MATCH");
    }
  }
  EXPECT_NEAR(frames, 20, 1);
  EXPECT_NEAR(t.chip->adY, 0, 0.01);
}

TEST(ChipStates, hopRisesAboutAQuarterCellAndTurnsOnItsEighthFrame) {
  OneChip t;
  t.chip->moveUpToFall();
  float top = 0;
  int frames = 0;
  while (t.chip->state == "MOVE-UP-TO-FALL-DOWN" && frames < 30) {
    t.chip->update();
    // Negative offsets point up, so the smallest adY is the top of the hop.
    top = std::min(top, t.chip->adY);
    ++frames;
  }
  EXPECT_EQ(frames, 8);
  EXPECT_NEAR(top, -25.7, 0.1);
  EXPECT_EQ(t.chip->state, "MOVE-DOWN-TO-FALL-DOWN");
}

TEST(ChipStates, fallAcceleratesFromCellToCellAndRestartsAfterTheBounce) {
  BoardWorld w;
  w.load({{}, {"1", "0", "0", "0", "0"}});
  ChipPtr chip = w.cell(0, 0)->chip;
  std::vector<int> framesPerCell;
  int frames = 0, row = 0;
  while (chip->state != "LAND" && frames < 200) {
    w.frame();
    ++frames;
    if (chip->tile->r != row) {
      // Entry k holds the frames needed to get from row k to row k + 1. Entries 1 and 3 compared
      // below are the steps from row 1 to 2 and from row 3 to 4.
      framesPerCell.push_back(frames);
      row = chip->tile->r;
      frames = 0;
    }
  }
  ASSERT_GE(framesPerCell.size(), 4u);
  EXPECT_GT(framesPerCell[1], framesPerCell[3]);  // quicker in the fourth cell than the first
  EXPECT_EQ(chip->tile->r, 4);
  w.settle();
  EXPECT_EQ(chip->_ay, 0);  // the bounce reset the speed
}

TEST(ChipStates, reverseOfMoves) {
  OneChip t;
  const std::pair<const char*, const char*> cases[] = {
      {"MOVE-LEFT", "MOVE-RIGHT"}, {"MOVE-RIGHT", "MOVE-LEFT"}, {"MOVE-UP", "MOVE-DOWN"},
      {"MOVE-DOWN", "MOVE-UP"},    {"FALL-DOWN", ""},           {"", ""}};
  for (const auto& [state, back] : cases) {
    t.chip->state = state;
    EXPECT_EQ(t.chip->getMoveReverse(), back) << state;
  }
}

TEST(ChipStates, pickedChipIsUnpickedByAnyState) {
  OneChip t;
  t.w.board().pickedTile = t.chip->tile;
  EXPECT_TRUE(t.chip->isPicked());
  // Even a state text without a meaning of its own clears the pick.
  t.chip->setState("SOMETHING");
  EXPECT_FALSE(t.chip->isPicked());
}

TEST(ChipStates, bouncingChipIsStillOnlyInGroupMode) {
  for (const auto& [mode, moving] : {std::pair{"SWAP", true}, {"CHAIN", true}, {"GROUP", false}}) {
    BoardWorld w;
    w.load({{}, {"1"}}, mode);
    w.cell(0, 0)->chip->setState(ChipState::LAND);
    EXPECT_EQ(w.cell(0, 0)->chip->isMoving(), moving) << mode;
  }
}

TEST(ChipStates, chipWithoutTypeLeavesAtOnce) {
  BoardWorld w;
  w.load({{}, {"1"}});
  w.cell(0, 0)->chip->cd = nullptr;
  w.frame();
  EXPECT_FALSE(w.cell(0, 0)->chip);
  // The chip goes in the first frame and scores nothing, unlike a match.
  EXPECT_EQ(w.level().score, 0);
}
