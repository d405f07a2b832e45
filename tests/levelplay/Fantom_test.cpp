// Chip ghosts: the bonus chip table and the flight to the chip that stays.
#include <set>

#include "EffectsFixture.h"

namespace {
// The tests here follow chip ghosts from a matched chip to the chip that stays, where an arriving
// ghost may set docelowyChip, the type the target is turning into. The result depends on the
// board's matchType, the hero reported by fantomHero and the match length given to the ghost. Most
// tests set these, call UpdateChipFantoms() until the flight is over and read the target. The last
// one runs an emitter along a chain of chips and checks which of them it destroys.
struct BonusCase {
  int matchType, hero, length;
  std::set<int> ids;
};

class FantomTest : public EffectsTest {
 protected:
  // Ghosts of `count` chips of row 0 sent to the chip of cell (3, 3); the flight runs
  // to its end. The answer is the type the target is turning into (0 for none).
  int bonusAfterMatch(int matchType, int hero, int length, int count) {
    board().matchType = matchType;
    fantomHero = [hero] { return hero; };
    TTile& target = cell(3, 3);
    // The target is used again on every call and the first bonus to arrive stands, so a result
    // left from the run before would be returned instead of the new one.
    target.chip->docelowyChip = nullptr;
    for (int i = 0; i < count; ++i) {
      TChip& chip = *cell(0, i).chip;
      // The ghosts start at x = 100, 160, 220 and so on, clear of (0, 0), from where no flight is
      // made.
      chip.screenX = 100.0f + 60 * i;
      chip.screenY = 100;
      auto ghost = LevelEffects().CreateChipFantom(chip);
      EXPECT_TRUE(ghost);
      if (ghost) LevelEffects().SendFantomTo(*ghost, target, length);
    }
    // A flight takes 20 updates at frame factor 1, so 25 leave a few to spare for float rounding.
    for (int f = 0; f < 25; ++f) UpdateChipFantoms();
    EXPECT_TRUE(fantomList.empty());
    return target.chip->docelowyChip ? target.chip->docelowyChip->id : 0;
  }
};
}  // namespace

TEST_F(FantomTest, LongMatchesMakeTheBonusTheTableGives) {
  // Thresholds of the shipped settings: SWAP 4, CHAIN 6, GROUP 4.
  const BonusCase cases[] = {
      {TM3Game::SWAP, 0, 4, {108, 102}}, {TM3Game::SWAP, 0, 5, {109}},  {TM3Game::SWAP, 0, 6, {103}},
      {TM3Game::SWAP, 0, 9, {103}},      {TM3Game::SWAP, 1, 4, {105, 111}}, {TM3Game::SWAP, 1, 5, {112}},
      {TM3Game::SWAP, 1, 6, {106}},      {TM3Game::SWAP, 1, 1, {106}},  {TM3Game::CHAIN, 0, 6, {108}},
      {TM3Game::CHAIN, 0, 7, {102}},     {TM3Game::CHAIN, 0, 8, {109}}, {TM3Game::CHAIN, 0, 9, {103}},
      {TM3Game::CHAIN, 1, 4, {111}},     {TM3Game::CHAIN, 1, 7, {105}}, {TM3Game::CHAIN, 1, 8, {112}},
      {TM3Game::GROUP, 0, 4, {108}},     {TM3Game::GROUP, 0, 6, {109}}, {TM3Game::GROUP, 1, 5, {105}},
      {TM3Game::GROUP, 1, 12, {106}},
  };
  for (const BonusCase& c : cases) {
    // Some rows allow two results: SWAP with hero 0 and length 4 may give 108 or 102. Comparing
    // whole sets demands that both turn up within the 40 runs and that no other id does.
    std::set<int> seen;
    for (int run = 0; run < 40; ++run) seen.insert(bonusAfterMatch(c.matchType, c.hero, c.length, 3));
    EXPECT_EQ(seen, c.ids) << "type " << c.matchType << " hero " << c.hero << " length " << c.length;
  }
}

TEST_F(FantomTest, OnlyTheFirstGhostToArriveMakesTheBonus) {
  board().matchType = TM3Game::SWAP;
  TTile& target = cell(3, 3);
  TChip& near = *cell(3, 2).chip;
  TChip& far = *cell(0, 0).chip;
  near.screenX = far.screenX = 200;
  near.screenY = 300;
  far.screenY = 100;
  auto first = CreateChipFantom(near);
  auto second = CreateChipFantom(far);
  first->moveTo(*target.dim, target.chip);
  first->iloscMatchy = 5;  // 109 for her
  // The first ghost gets a lead of ten updates. It lands about ten updates into the next loop and
  // the second about twenty, so the 30 updates there cover both arrivals.
  for (int f = 0; f < 10; ++f) UpdateChipFantoms();
  second->moveTo(*target.dim, target.chip);
  second->iloscMatchy = 6;  // would be 103
  for (int f = 0; f < 30; ++f) UpdateChipFantoms();
  ASSERT_TRUE(target.chip->docelowyChip);
  EXPECT_EQ(target.chip->docelowyChip->id, 109);
  EXPECT_TRUE(fantomList.empty());
}

TEST_F(FantomTest, FlightEndsOnTheTargetInTwentyFramesOrTenAtHalfTheRate) {
  for (float factor : {1.0f, 2.0f}) {
    frameFactor = factor;
    TChip& chip = *cell(0, 0).chip;
    chip.screenX = 100;
    chip.screenY = 120;
    auto ghost = CreateChipFantom(chip);
    ghost->moveTo(*NewDim(400, 300), nullptr);
    // Each update moves the flight on by the frame factor, so at factor 2 half as many updates
    // cover the same way.
    const int frames = factor == 1 ? 20 : 10;
    for (int f = 0; f < frames - 1; ++f) UpdateChipFantoms();
    EXPECT_TRUE(fantomList.contains(ghost.get())) << factor;
    UpdateChipFantoms();
    UpdateChipFantoms();  // float sums may need one more step
    EXPECT_FALSE(fantomList.contains(ghost.get())) << factor;
    // The test's own pointer keeps the ghost alive after the list has dropped it, so its final
    // position can still be read.
    EXPECT_NEAR(ghost->x, 400, 1e-3);
    EXPECT_NEAR(ghost->y, 300, 1e-3);
  }
}

TEST_F(FantomTest, NoGhostForAChangingChipAndNoneFromTheCorner) {
  TChip& changing = *cell(1, 1).chip;
  changing.docelowyChip = board().getBonusChipData(103);
  EXPECT_FALSE(CreateChipFantom(changing));

  TChip& undrawn = *cell(1, 2).chip;  // never drawn: its screen position is (0, 0)
  undrawn.screenX = undrawn.screenY = 0;
  auto ghost = CreateChipFantom(undrawn);
  ASSERT_TRUE(ghost);
  ghost->moveTo(*cell(3, 3).dim, cell(3, 3).chip);
  // A length of 9 would make bonus 103 in a SWAP match, so a target left unchanged shows that this
  // ghost never flew.
  ghost->iloscMatchy = 9;
  EXPECT_TRUE(fantomList.empty());
  UpdateChipFantoms();
  EXPECT_FALSE(cell(3, 3).chip->docelowyChip);
}

TEST_F(FantomTest, AHeroOutsideTheTableMakesNoBonus) {
  // An answer of 0 means docelowyChip stayed null after both ghosts had landed.
  EXPECT_EQ(bonusAfterMatch(TM3Game::SWAP, -1, 6, 2), 0);
  EXPECT_EQ(BonusIdFor(7, 0, 1), 0);
}

TEST_F(FantomTest, EmitterChainDestroysEachChipInTurnAndPassesOverOnesGone) {
  auto chain = std::make_shared<std::vector<ChipPtr>>();
  for (int c = 1; c <= 4; ++c) chain->push_back(cell(0, c).chip);
  // This pointer keeps the chip alive once its cell lets go of it, so its state can be checked at
  // the end.
  ChipPtr gone = cell(0, 2).chip;
  ChainBonusEmitter(cell(0, 0), 512, 700, 0, 300, chain, 15);
  int frames = 0;
  for (; frames < 300 && !emitterList.empty(); ++frames) {
    tick();
    // A hop takes about 21 frames, so at frame 5 the emitter is still on its way to the first chip
    // and the second disappears before its turn.
    if (frames == 5) cell(0, 2).chip = nullptr;  // taken off the board meanwhile
    UpdateEmitters();
  }
  EXPECT_TRUE(emitterList.empty());
  EXPECT_TRUE(chain->empty());
  // The starting cell's own chip is destroyed too, though it is not in the chain.
  for (int c : {0, 1, 3, 4}) EXPECT_EQ(cell(0, c).chip->state, std::string("DESTROY")) << c;
  EXPECT_NE(gone->state, std::string("DESTROY"));
  int szu = 0;
  for (const std::string& id : BoardSound::played()) szu += id == "szu";
  EXPECT_EQ(szu, 4);
  // 4 * 22 = 88, so 80 to 96 frames pass.
  EXPECT_NEAR(frames, 4 * 22, 8) << "about 21 frames a hop";
}
