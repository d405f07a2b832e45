// Flying objects: power-up charges, cash and coins, fireworks, captions and carried chips.
#include <set>

#include "EffectsFixture.h"

namespace {
// The tests here launch power-up charges, cash, sparks, captions and carried chips, and check
// where they go, how long they take and what they change on arrival. Charges and cash raise the
// level's counters when they land, and a second destroy() must not count again. Carried chips stay
// linked to their tile and chip until the flight lets go of them. Effects with a start time need
// tick() before their update, while others move by updates alone, so some loops leave the clock
// standing.
class FlyingTest : public EffectsTest {
 protected:
  // Works with any list that has empty(). The answer is the number of frames used, counted from 1,
  // or -1 if the list still has members after n frames.
  template <class List, class Update>
  int runUntilEmpty(List& list, Update update, int n = 600) {
    for (int f = 0; f < n; ++f) {
      tick();
      update();
      if (list.empty()) return f + 1;
    }
    return -1;
  }
};
}  // namespace

TEST_F(FlyingTest, ChargeFliesToItsSlotAndCountsOnceOnArrival) {
  socketWidth = 80;
  socketHeight = 40;
  std::vector<int> flashes;
  showPowerUp = [&](int n) { flashes.push_back(n); };
  level->powerUp[2] = 5;
  auto res = CreateFlyingRes(300, 400, board().getChipData(1), 2, 0);
  ASSERT_TRUE(res);
  // The target is the middle of the slot: 240 + 118 * 2 = 476 is its left edge, and half the
  // socket width of 80 brings it to 516.
  EXPECT_EQ(res->x2, 240 + 118 * 2 + 40);
  EXPECT_EQ(res->y2, 720 + 20);
  const int frames = runUntilEmpty(flyingResList, UpdateFlyingRes);
  EXPECT_GE(frames, 20);
  EXPECT_LE(frames, 26);
  EXPECT_FLOAT_EQ(res->x, res->x2);
  EXPECT_EQ(level->powerUp[2], 6);
  res->destroy();  // told again: it has already counted
  EXPECT_EQ(level->powerUp[2], 6);
  EXPECT_TRUE(flashes.empty());
}

TEST_F(FlyingTest, ChargeNearTheThresholdFlashesOnceAndNeverExceedsIt) {
  std::vector<int> flashes;
  showPowerUp = [&](int n) { flashes.push_back(n); };
  level->powerUp[0] = powerUpThresholds[0];
  EXPECT_FALSE(CreateFlyingRes(100, 100, nullptr, 0, 0)) << "a charged slot takes no more";
  EXPECT_FALSE(CreateFlyingRes(100, 100, nullptr, 6, 0)) << "there is no seventh slot";
  level->powerUp[0] = powerUpThresholds[0] - 1;
  ASSERT_TRUE(CreateFlyingRes(100, 100, nullptr, 0, 0));
  // Both charges are accepted because the slot is still one short when they start. The second
  // lands 50 ms later on a full slot and must neither count nor flash again.
  ASSERT_TRUE(CreateFlyingRes(500, 100, nullptr, 0, 50));
  EXPECT_GT(runUntilEmpty(flyingResList, UpdateFlyingRes), 0);
  EXPECT_EQ(level->powerUp[0], powerUpThresholds[0]);
  EXPECT_EQ(flashes, std::vector<int>{0});
}

TEST_F(FlyingTest, CoinsAndCashFlyToTheCounterAndCountOnce) {
  auto cash = CreateFlyingCash(100, 500);
  auto coin = CreateFlyingCash(900, 500);
  coin->isCoin = 1;
  // The coin leaves at once, while the cash keeps its random delay.
  coin->startTime = 0;
  EXPECT_EQ(cash->mx, 0) << "bends toward the left edge, not beyond it";
  EXPECT_EQ(coin->mx, 1024);
  EXPECT_GE(cash->startTime, MilliSecs() + 1);
  EXPECT_LE(cash->startTime, MilliSecs() + 500);
  EXPECT_GT(runUntilEmpty(flyingCashList, UpdateFlyingCash), 0);
  EXPECT_EQ(level->coinsCollected, 1);
  EXPECT_EQ(level->cashCollected, 1);
  cash->destroy();
  coin->destroy();
  EXPECT_EQ(level->coinsCollected + level->cashCollected, 2);
  int coinSounds = 0;
  // The id must be "Coin " with one digit from 1 to 5, six characters in all. Counting after the
  // repeated destroy() calls also shows that those made no further sound.
  for (const std::string& id : BoardSound::played())
    if (id.size() == 6 && id.rfind("Coin ", 0) == 0 && id[5] >= '1' && id[5] <= '5') ++coinSounds;
  EXPECT_EQ(coinSounds, 2);
}

TEST_F(FlyingTest, CoinFramesRunThroughTheFirstTenAndWrap) {
  std::set<int> frames;
  auto coin = CreateFlyingCash(500, 500);
  coin->isCoin = 1;
  coin->startTime = 0;
  for (int f = 0; f < 60; ++f) {
    tick();
    // The frame is noted before draw(), because draw() is what moves it on.
    frames.insert(coin->coinFrame);  // the frame this draw shows
    coin->draw();
  }
  EXPECT_EQ(frames, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(FlyingTest, LeftoverCashCountsIntoTheLevelItWasEarnedIn) {
  CreateFlyingCash(100, 100);
  CreateFlyingCash(200, 100)->isCoin = 1;
  // No time has passed, so neither piece has reached the counter. The call must count both at once
  // and empty the list.
  CreditFlyingCash();
  EXPECT_TRUE(flyingCashList.empty());
  EXPECT_EQ(level->cashCollected, 1);
  EXPECT_EQ(level->coinsCollected, 1);
}

TEST_F(FlyingTest, StarRingHasThirtySixStarSparksThatFadeAway) {
  EmitFireworkStars(400, 300);
  ASSERT_EQ(TFireWork::fireworkList.size(), 36u);
  std::set<int> images;
  for (const auto& f : TFireWork::fireworkList.all()) {
    images.insert(f->n);
    // The tolerance accepts speeds from 1.99 to 3.01.
    EXPECT_NEAR(std::hypot(f->ax, f->ay), 2.5, 0.51);
  }
  EXPECT_TRUE(images.count(2) || images.count(3));
  EXPECT_FALSE(images.count(0) || images.count(1));
  EXPECT_EQ(BoardSound::played().back(), "fireWork");
  const int frames = runUntilEmpty(TFireWork::fireworkList, UpdateFireworks);
  EXPECT_GT(frames, 30);
  EXPECT_LT(frames, 90);
}

TEST_F(FlyingTest, CaptionGlidesDriftsAndLeaves) {
  LoadFlyingNapisFonts();
  ASSERT_TRUE(TFlyingNapis::fonts[0] && TFlyingNapis::fonts[1]);
  EXPECT_EQ(TFlyingNapis::fonts[1]->size(), 100);
  // The delay of 1000 ms is 60 frames. After the 20 ticks below only about 333 ms have gone by, so
  // this caption has not moved.
  auto late = CreateFlyingNapis("Level 3", 1, -200, 300, 512, TRGB(255, 200, 0), 1, 1000);
  auto now = CreateFlyingNapis("SWAP", 0, 1200, 400, 512, TRGB(), -1, 0);
  EXPECT_EQ(late->myFont, TFlyingNapis::fonts[1]);
  EXPECT_EQ(now->myFont, TFlyingNapis::fonts[0]);
  for (int f = 0; f < 20; ++f) {
    tick();
    UpdateFlyingNapisy();
  }
  EXPECT_EQ(late->x, -200) << "waits for its delay";
  EXPECT_EQ(now->state, "SLOW-MODE");
  EXPECT_NEAR(now->x, 512, 1);
  // There is no tick here, so the late caption goes on waiting. The other drifts about 2 pixels
  // left with each update, from 512 to 312 in about 100.
  for (int f = 0; f < 101; ++f) UpdateFlyingNapisy();
  EXPECT_EQ(now->state, "FLY-OUT");
  EXPECT_NEAR(now->x, 312, 1);
  EXPECT_GT(runUntilEmpty(flyingNapisList, UpdateFlyingNapisy), 0);
  EXPECT_NEAR(late->x, 512 + 800, 1);
}

TEST_F(FlyingTest, ChipSuckedInFromTheCentreIsErasedWithoutALayerBreak) {
  TTile& t = cell(3, 3);  // a two-layer cell
  const int type = t.typeId();
  ChipPtr chip = t.chip;
  // The flight's centre is the cell's own place and the distance is 0, so the chip has nowhere to
  // travel and is gone by the second update.
  auto fc = CreateFlyingChip(t, static_cast<int>(t.dim->x), static_cast<int>(t.dim->y), 0, 0, 0);
  flyingChipList.add(fc);
  EXPECT_EQ(chip->_flyingChip, fc);
  UpdateFlyingChips();
  EXPECT_TRUE(flyingChipList.contains(fc.get()));
  EXPECT_EQ(fc->scale, 1);
  UpdateFlyingChips();
  EXPECT_TRUE(flyingChipList.empty());
  EXPECT_FALSE(t.chip);
  // The chip is taken without harming the cell: its type stays as it was, unlike in the whirling
  // flight below, which costs one layer.
  EXPECT_EQ(t.typeId(), type);
  EXPECT_FALSE(chip->_flyingChip);
}

TEST_F(FlyingTest, WhirlingChipBreaksItsLayerOnceAndLeavesTheScreen) {
  TTile& t = cell(2, 3);
  const int type = t.typeId();
  // The cell needs a layer to lose, since the flight is expected to lower its type by exactly one.
  ASSERT_GE(type, 2);
  auto fc = CreateFlyingChip(t, 512, 384, 100, 90, 0);
  fc->spec = 1;
  flyingChipList.add(fc);
  int released = -1;
  for (int f = 0; f < 600 && !flyingChipList.empty(); ++f) {
    UpdateFlyingChips();
    // Keeps the first frame at which the flight has let go of its tile, long before the chip
    // leaves the screen.
    if (released < 0 && !fc->tile) released = f + 1;
  }
  EXPECT_TRUE(flyingChipList.empty());
  EXPECT_NEAR(released, 11, 1);
  EXPECT_EQ(t.typeId(), type - 1);
  EXPECT_TRUE(fc->x > 1024 || fc->x < 0 || fc->y > 768 || fc->y < 0);
}

TEST_F(FlyingTest, ClearingCarriedChipsLetsTheirChipsGo) {
  TTile& t = cell(0, 0);
  ChipPtr chip = t.chip;
  flyingChipList.add(CreateFlyingChip(t, 512, 384, 200, 0, 0));
  ClearFlyingChips();
  // Emptying the list alone would not be enough: the chip would keep its link to a flight that no
  // update reaches any more.
  EXPECT_FALSE(chip->_flyingChip);
  EXPECT_TRUE(flyingChipList.empty());
}
