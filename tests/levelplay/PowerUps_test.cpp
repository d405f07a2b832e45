// The six power-ups through the real input layer: charged by destroying their chips,
// chosen on the panel, aimed at a cell and fired, each acting on exactly its cells.
#include <set>

#include "InGameFixture.h"
#include "board/BoardStates.h"

namespace {

// Two cells of two layers, away from every cell the tests aim at, keep the level from
// being won while the power-ups are tried.
const std::vector<std::string> BOARD = {"3 1 1 1 1 1", "1 1 1 1 1 1", "1 1 1 1 1 1",
                                        "1 1 1 1 1 1", "1 1 1 1 1 1", "1 1 1 1 1 3"};

using Cells = std::set<std::pair<int, int>>;

class PowerUpTest : public InGameTest {
 protected:
  void SetUp() override {
    InGameTest::SetUp();
    load(BOARD, "SWAP");
    game->prepare();
    ASSERT_TRUE(untilNormal());
    settle();
  }
  void TearDown() override {
    game->finish();
    InGameTest::TearDown();
  }

  // A click on the screen: the pointer moves there, then the button goes down and up.
  void click(float x, float y) {
    pointAt(x, y);
    game->frame();
    press();
    game->frame();
    release();
  }
  void click(const TTile* cell) { click(cell->dim->x, cell->dim->y); }
  void clickSlot(int k) { click(static_cast<float>(180 + 118 * k + 30), 700); }

  // Charges slot k the way play does: the last chip it needs is destroyed on the board.
  void charge(int k) {
    level().powerUp[k] = powerUpThresholds[k] - 1;
    const int id = level().powerUpId[k];
    // A resting chip of the slot's kind; a busy board is given the time to settle.
    for (int attempt = 0; attempt < 3 && level().powerUp[k] < powerUpThresholds[k]; ++attempt) {
      settle();
      for (const ChipPtr& chip : board().getAllChips())
        if (chip->cd && chip->cd->id == id && (chip->state.empty() || chip->state == ChipState::LIE)) {
          chip->destroy(0);
          break;
        }
      for (int i = 0; i < 300 && level().powerUp[k] < powerUpThresholds[k]; ++i) game->frame();
    }
    ASSERT_EQ(level().powerUp[k], powerUpThresholds[k]) << "slot " << k;
    EXPECT_GT(game->powerUpShow[k][0], 0) << "the charged flash of slot " << k;
    settle();
  }
  // The cells whose chips are in the given state or leaving the board.
  Cells cellsWhere(const std::function<bool(const TChip&)>& test) {
    Cells out;
    for (const TilePtr& t : level().tile)
      if (t && t->chip && test(*t->chip)) out.insert({t->r, t->c});
    return out;
  }
  static bool destroyed(const TChip& c) { return c.state == ChipState::DESTROY; }
  // The cells whose chips are falling off the board.
  static Cells leaving() {
    Cells out;
    odpadList.forEach([&out](TOdpad& od) {
      if (od.tile && od.chip) out.insert({od.tile->r, od.tile->c});
    });
    return out;
  }
  TTile* cell(int r, int c) { return level().getTile(r, c); }
  bool isCharged(int k) { return game->isCharged(k) != 0; }
};

}  // namespace

TEST_F(PowerUpTest, theHammerBreaksTheOneChipClicked) {
  charge(0);
  clickSlot(0);
  EXPECT_EQ(game->tryb, 1);
  EXPECT_EQ(level().powerUp[0], powerUpThresholds[0]) << "chosen, not yet spent";
  click(cell(3, 2));
  EXPECT_EQ(cellsWhere(destroyed), (Cells{{3, 2}}));
  EXPECT_EQ(game->tryb, 0);
  EXPECT_EQ(level().powerUp[0], 0);
  EXPECT_EQ(game->bonusUse[0], 1);
}

TEST_F(PowerUpTest, crossFireBreaksBothDiagonalsThroughTheCell) {
  charge(1);
  clickSlot(1);
  EXPECT_EQ(game->tryb, 3);
  click(cell(2, 3));
  Cells diagonals;
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c)
      if (r - c == 2 - 3 || r + c == 2 + 3) diagonals.insert({r, c});
  EXPECT_EQ(cellsWhere(destroyed), diagonals);
  EXPECT_EQ(level().powerUp[1], 0);
  EXPECT_EQ(game->bonusUse[1], 1);
}

TEST_F(PowerUpTest, vanishTakesEveryChipOfTheClickedKind) {
  charge(5);
  clickSlot(5);
  EXPECT_EQ(game->tryb, 2);
  const int id = cell(4, 4)->chip->cd->id;
  const Cells same = cellsWhere([id](const TChip& c) { return c.cd && c.cd->id == id; });
  click(cell(4, 4));
  EXPECT_EQ(leaving(), same);
  EXPECT_EQ(level().powerUp[5], 0);
  EXPECT_EQ(game->bonusUse[5], 1);
}

TEST_F(PowerUpTest, changeSomeTurnsThePreviewedChipsIntoTheClickedKind) {
  charge(4);
  clickSlot(4);
  EXPECT_EQ(game->tryb, 4);
  TTile* target = cell(1, 1);
  pointAt(target);
  game->frame();
  game->frame();
  Cells preview;
  for (const ChipPtr& chip : game->vanishList) preview.insert({chip->tile->r, chip->tile->c});
  ASSERT_FALSE(preview.empty());
  const ChipDataPtr kind = target->chip->cd;
  click(target);
  EXPECT_EQ(cellsWhere([](const TChip& c) { return c.state == ChipState::REPLACE; }), preview);
  for (const auto& [r, c] : preview) EXPECT_NE(cell(r, c)->chip->cd, nullptr);
  EXPECT_EQ(level().powerUp[4], 0);
  EXPECT_EQ(game->bonusUse[4], 1);
  settle();
  for (const auto& [r, c] : preview) {
    if (cell(r, c)->chip) {
      EXPECT_EQ(cell(r, c)->chip->cd, kind) << r << "," << c;
    }
  }
}

TEST_F(PowerUpTest, lightningAndShuffleActAtOnce) {
  charge(2);
  clickSlot(2);
  EXPECT_EQ(game->tryb, 0);
  EXPECT_NE(game->lightning, nullptr);
  EXPECT_EQ(level().powerUp[2], 0);
  EXPECT_EQ(game->bonusUse[2], 1);
  shot("lightning");
  settle();
  charge(3);
  clickSlot(3);
  EXPECT_EQ(leaving().size(), 36u) << "every chip falls off the board";
  EXPECT_EQ(level().powerUp[3], 0);
  EXPECT_EQ(game->bonusUse[3], 0) << "the shuffle is not counted in the level";
  EXPECT_EQ(player().uses[2], 1);
  EXPECT_EQ(player().uses[3], 1) << "but it is in the player's uses";
  settle();
  EXPECT_EQ(cellsWhere([](const TChip&) { return true; }).size(), 36u) << "and the board refills";
}

TEST_F(PowerUpTest, anUnchargedOrBusySlotIsNotChosenAndPuzzleChipsRefuseEveryAim) {
  clickSlot(0);
  EXPECT_EQ(game->tryb, 0);
  charge(0);
  emitterList.add(std::make_shared<TEmitter>());
  clickSlot(0);
  EXPECT_EQ(game->tryb, 0) << "a bonus emitter is still running";
  emitterList.clear();
  TChip& target = *cell(2, 2)->chip;
  target.cd = std::make_shared<TChipData>(*target.cd);
  target.cd->puzzleChip = 1;
  // Hammer, cross fire, change some and vanish: the mode and the charge stay.
  const struct {
    int slot, tryb;
  } aims[] = {{0, 1}, {1, 3}, {4, 4}, {5, 2}};
  for (const auto& a : aims) {
    SCOPED_TRACE(a.slot);
    if (!isCharged(a.slot)) charge(a.slot);
    clickSlot(a.slot);
    ASSERT_EQ(game->tryb, a.tryb);
    if (a.slot == 0) shot("hammer-aimed");
    click(cell(2, 2));
    EXPECT_TRUE(cellsWhere(destroyed).empty());
    EXPECT_TRUE(leaving().empty());
    EXPECT_EQ(game->tryb, a.tryb);
    EXPECT_EQ(level().powerUp[a.slot], powerUpThresholds[a.slot]);
    clickSlot(a.slot);  // chosen again: the mode is left
    EXPECT_EQ(game->tryb, 0);
  }
}

namespace {

// A power-up the campaign does not offer on this level gets no chip type, so it never
// charges however many of its chips break.
TEST_F(InGameTest, aPowerUpTheCampaignDoesNotOfferNeverCharges) {
  player().unlocked[1] = player().unlocked[4] = 0;
  load(BOARD, "SWAP");
  const int kept = level().powerUpId[0];
  game->prepare();
  for (int k : {1, 4}) {
    EXPECT_EQ(level().powerUpId[k], 0) << k;
    EXPECT_EQ(game->chipTab[k], nullptr) << k;
  }
  EXPECT_EQ(level().powerUpId[0], kept);
  EXPECT_NE(game->chipTab[0], nullptr);
  ASSERT_TRUE(untilNormal());
  for (const ChipPtr& chip : board().getAllChips()) chip->destroy(0);
  frames(300);
  EXPECT_EQ(level().powerUp[1], 0);
  EXPECT_EQ(level().powerUp[4], 0);
  EXPECT_GT(level().powerUp[0] + level().powerUp[2] + level().powerUp[3], 0);
  game->finish();
}

}  // namespace
