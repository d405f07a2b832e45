// The in-game screen's host as the campaign fills it from the active profile.
#include <gtest/gtest.h>

#include "board/TLevel.h"
#include "campaign/TCampaignLevelHost.h"
#include "campaign/TProfileManager.h"
#include "levelplay/TMainGame.h"
#include "tests/campaign/CampaignFixture.h"

namespace {

class CampaignHostTest : public CampaignFixture {
 protected:
  void SetUp() override {
    CampaignFixture::SetUp();
    profileManager = std::make_unique<TProfileManager>();
    // A bare profile, with no park items or level records, so each test sets just the fields it
    // asks about.
    profileManager->profile = std::make_shared<TProfile>();
  }
  void TearDown() override {
    profileManager.reset();
    CampaignFixture::TearDown();
  }
  TProfile& p() { return *profileManager->profile; }
  // Built before SetUp makes the profile manager, so the host has to find the active profile at
  // each call instead of keeping it from the start.
  TCampaignLevelHost host;
};

TEST_F(CampaignHostTest, answersFromTheActiveProfileAndItsLevel) {
  p().nrStageu = 1;
  p().nrLevelu = 4;
  p().gameMode = "RELAXED";
  p().hero = 1;
  EXPECT_EQ(host.GameMode(), "RELAXED");
  EXPECT_EQ(host.StageNumber(), 1);
  EXPECT_EQ(host.LevelNumber(), 4);
  EXPECT_EQ(host.Hero(), 1);
  // Stage 1 level 4 is the additional level, written as "100 200 300 add"; the extra word must not
  // disturb the three scores.
  TStarThresholds t;
  ASSERT_TRUE(host.StarThresholds(t));
  EXPECT_EQ(t.score1, 100);
  EXPECT_EQ(t.score3, 300);
  p().nrLevelu = 9;  // no such campaign level: the screen keeps its own
  EXPECT_FALSE(host.StarThresholds(t));
  int flags[6];
  // The small campaign has only three stages, yet the flags are still answered for stage 4: five
  // power-ups open and the last one shut.
  p().nrStageu = 4;
  p().nrLevelu = 11;
  host.PowerUpsUnlocked(flags);
  EXPECT_EQ(std::vector<int>(flags, flags + 6), (std::vector<int>{1, 1, 1, 1, 1, 0}));
  host.SetMatchType("GROUP");
  host.SetGameType("MAIN-GAME");
  EXPECT_EQ(p().matchType, "GROUP");
  EXPECT_EQ(p().gameType, "MAIN-GAME");
  // Kind 5 counts twice, while -1 and 6 lie outside the six counters and must be passed over.
  for (int k : {5, 5, -1, 6}) host.PowerUpUsed(k);
  EXPECT_EQ(p().powerUpsUse[5], 2);
}

TEST_F(CampaignHostTest, aWinIsStoredAsTheCurrentLevelsRecord) {
  // The won level carries no place of its own here, so the record goes to the stage and level set
  // in the profile.
  p().nrStageu = 1;
  p().nrLevelu = 2;
  TLevel won;
  won.score = 250;
  won.czas = 44;
  won.stars = 2;
  host.LevelWon(won);
  const TProfileLevel* rec = p().getProfileLevelData(1, 2);
  ASSERT_TRUE(rec);
  EXPECT_EQ(rec->score, 250);
  EXPECT_EQ(rec->time, 44);
  EXPECT_EQ(rec->stars, 2);
  // Without an active profile the host answers as no campaign.
  profileManager->profile = nullptr;
  // Zeroed first, so the 1 found in the last flag must have been written by the host.
  int flags[6] = {};
  host.PowerUpsUnlocked(flags);
  EXPECT_EQ(flags[5], 1);
  // There is nowhere to store this win; the call only has to return without touching a profile.
  host.LevelWon(won);
  EXPECT_EQ(host.GameMode(), "");
}

}  // namespace
