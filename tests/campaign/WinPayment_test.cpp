// The pay of a won level, counted in 32-bit reals, and what reaches the profile.
#include <gtest/gtest.h>

#include "board/TLevel.h"
#include "campaign/WinPayment.h"
#include "tests/campaign/CampaignFixture.h"

namespace {

TEST(WinPayment, goldFormulaInBothModes) {
  // Score gold and time gold are each cut to whole numbers before cash and coins are added. In the
  // second row 95 seconds give 9, so the total is 12 + 9 + 7 + 3 = 31; RELAXED leaves the seconds
  // out and stops at 22.
  const struct {
    const char* mode;
    int score, seconds, cash, coins;
    int scoreGold, timeGold, total;
  } rows[] = {
      {"RELAXED", 10000, 95, 7, 3, 12, 0, 22},  // 10000 x 0.0012f is 12; a double gives 11
      {"TIMED", 10000, 95, 7, 3, 12, 9, 31},
      {"RELAXED", 833, 0, 0, 0, 0, 0, 0},  // 0.9996 truncated
      {"RELAXED", 834, 0, 0, 0, 1, 0, 1},
      {"TIMED", 0, 9, 0, 0, 0, 0, 0},
      {"TIMED", 0, 10, 0, 0, 0, 1, 1},
      {"TIMED", 250000, 300, 40, 5, 300, 30, 375},
      {"RELAXED", 0, 0, 4, 2, 0, 0, 6},
      // Any other mode pays nothing, the score included.
      {"", 10000, 95, 7, 3, 0, 0, 0},
      {"timed", 10000, 95, 7, 3, 0, 0, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.mode) + " " + std::to_string(r.score) + " " + std::to_string(r.seconds));
    const TWinPayment p = CountWinPayment(r.mode, r.score, r.seconds, r.cash, r.coins);
    EXPECT_EQ(p.scoreGold, r.scoreGold);
    EXPECT_EQ(p.timeGold, r.timeGold);
    EXPECT_EQ(p.total, r.total);
    // A mode that pays nothing must report a score of 0 too, so the last two rows expect 0 here
    // although 10000 went in.
    EXPECT_EQ(p.score, p.pays() ? r.score : 0);
  }
}

class PayLevelWinTest : public CampaignFixture {};

TEST_F(PayLevelWinTest, theRecordAndThePayGoIntoTheProfileAsCounted) {
  TProfile p;
  p.nrStageu = 1;
  p.nrLevelu = 2;
  p.gameMode = "TIMED";
  p.score = 500;
  p.allCash = 100;
  TLevel won;
  won.score = 10000;
  won.czas = 95;
  won.stars = 3;
  won.cashCollected = 7;
  won.coinsCollected = 3;
  // The profile's TIMED mode brings in the time gold: 12 + 9 + 7 + 3 = 31, on top of the 100
  // already held.
  const TWinPayment paid = PayLevelWin(p, won);
  EXPECT_EQ(paid.total, 31);
  EXPECT_EQ(p.score, 10500);
  EXPECT_EQ(p.allCash, 131);
  const TProfileLevel* rec = p.getProfileLevelData(1, 2);
  ASSERT_TRUE(rec);
  // The record for stage 1, level 2 keeps this level's own 10000, while the profile's score is the
  // running sum 10500.
  EXPECT_EQ(rec->score, 10000);
  EXPECT_EQ(rec->time, 95);
  EXPECT_EQ(rec->stars, 3);
}

}  // namespace
