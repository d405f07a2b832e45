// The award table, the eighteen checks and their givers: each award comes once, when
// its condition first holds, and is on disk in the profile straight away.
#include <gtest/gtest.h>

#include <functional>

#include "campaign/AwardChecks.h"
#include "campaign/TAwards.h"
#include "campaign/TProfileManager.h"
#include "tests/campaign/CampaignFixture.h"

namespace {

// Five stages of one level each, so every "stages passed" award can be reached.
constexpr const char* FIVE_STAGES = R"(stages {
	i = 5
	stage1 {
		levels = 1
		level1 = "data/levels/level-1.lvl", "100 200 300"
	}
	stage2 {
		levels = 1
		level1 = "data/levels/level-2.lvl", "100 200 300"
	}
	stage3 {
		levels = 1
		level1 = "data/levels/level-3.lvl", "100 200 300"
	}
	stage4 {
		levels = 1
		level1 = "data/levels/level-4.lvl", "100 200 300"
	}
	stage5 {
		levels = 1
		level1 = "data/levels/level-5.lvl", "100 200 300"
	}
}
)";

class AwardsTest : public CampaignFixture {
 protected:
  // The base goes first because it loads its own small campaign, which useCampaign then replaces
  // with the five-stage one. The manager has to exist before fresh(), which puts the new player
  // straight into it.
  void SetUp() override {
    CampaignFixture::SetUp();
    useCampaign(FIVE_STAGES);
    profileManager = std::make_unique<TProfileManager>();
    fresh();
  }
  void TearDown() override {
    profileManager.reset();
    CampaignFixture::TearDown();
  }
  // A new player on a new campaign: the starting park, nothing won.
  void fresh() {
    // Called again for each row of the table test, so nothing won or owned by one row's player
    // reaches the next. Ids 1 to 18 include the rubbish 6 to 16 that the park checks look for.
    auto p = std::make_shared<TProfile>();
    p->name = "Ala";
    p->url = p->getMyID();
    p->hero = 0;
    for (int id = 1; id <= 18; ++id) p->parkItems.push_back(GetParkObjById(id));
    profileManager->profile = p;
  }

 public:
  // Looks up the active profile on every call, so it follows fresh() when that swaps in another
  // player. Don't keep the reference across fresh(): the old profile may be gone by then.
  TProfile& p() { return *profileManager->profile; }
  // Only the record's id is filled in; score, time and stars stay as created, so the stage awards
  // are tested on the id alone.
  void win(int stage, int level) { p().getProfileLevelData_WithCreation(stage, level)->id = level; }
  void own(std::initializer_list<int> ids) {
    for (int id : ids) p().parkItems.push_back(GetParkObjById(id));
  }
  // Removes every copy of each id, and an id the player doesn't own is simply passed over. Empty
  // entries in the list are left where they are.
  void drop(std::initializer_list<int> ids) {
    for (int id : ids)
      std::erase_if(p().parkItems, [id](const ParkObjPtr& o) { return o && o->id == id; });
  }
  // Ids on disk in the profile's file.
  std::vector<int> saved() {
    // Reads the file back into a separate profile instead of looking at memory, so an award shows
    // up here only if the check itself has saved it.
    const ProfilePtr back = LoadProfile(p().filePath());
    std::vector<int> ids;
    for (const AwardPtr& a : back->awards) ids.push_back(a->id);
    return ids;
  }
};

// Spreads n level records over stages of 20: k = 20 is stage 1 level 20, k = 21 is stage 2 level
// 1, and k = 50 is stage 3 level 10. Calling it with 14 and then 15 leaves 15 records, not 29,
// because the first 14 are found again.
void WinLevels(TProfile& p, int n) {
  for (int k = 1; k <= n; ++k) p.getProfileLevelData_WithCreation(1 + (k - 1) / 20, 1 + (k - 1) % 20);
}

TEST_F(AwardsTest, eachConditionGivesItsAwardOnceAndSavesIt) {
  using Step = std::function<void(AwardsTest&)>;
  // The two steps add up: holds runs on the same player after almost, so it needs to supply only
  // what is still missing. In row 2 almost wins stages 1 and 2, and holds adds stage 3.
  const struct {
    int id;
    void (*check)(TEkran*);
    Step almost, holds;
  } rows[] = {
      {1, CheckAwardStage1Passed, [](AwardsTest& t) { t.win(2, 1); }, [](AwardsTest& t) { t.win(1, 1); }},
      {2, CheckAwardStages3Passed, [](AwardsTest& t) { t.win(1, 1), t.win(2, 1); }, [](AwardsTest& t) { t.win(3, 1); }},
      {3, CheckAwardStages5Passed,
       [](AwardsTest& t) {
         for (int s = 1; s <= 4; ++s) t.win(s, 1);
       },
       [](AwardsTest& t) { t.win(5, 1); }},
      {4, CheckAwardLevels1, [](AwardsTest&) {}, [](AwardsTest& t) { WinLevels(t.p(), 1); }},
      {5, CheckAwardLevels15, [](AwardsTest& t) { WinLevels(t.p(), 14); }, [](AwardsTest& t) { WinLevels(t.p(), 15); }},
      {6, CheckAwardLevels50, [](AwardsTest& t) { WinLevels(t.p(), 49); }, [](AwardsTest& t) { WinLevels(t.p(), 50); }},
      {7, CheckAwardScore100000, [](AwardsTest& t) { t.p().score = 99999; }, [](AwardsTest& t) { t.p().score = 100000; }},
      {8, CheckAwardScore250000, [](AwardsTest& t) { t.p().score = 249999; }, [](AwardsTest& t) { t.p().score = 250000; }},
      {9, CheckAwardScore1000000, [](AwardsTest& t) { t.p().score = 999999; },
       [](AwardsTest& t) { t.p().score = 1000000; }},
      {10, CheckAwardHammerUses, [](AwardsTest& t) { t.p().powerUpsUse[0] = 24; },
       [](AwardsTest& t) { t.p().powerUpsUse[0] = 25; }},
      {11, CheckAwardCrossFireUses, [](AwardsTest& t) { t.p().powerUpsUse[1] = 24; },
       [](AwardsTest& t) { t.p().powerUpsUse[1] = 25; }},
      {12, CheckAwardRandomRemoveUses, [](AwardsTest& t) { t.p().powerUpsUse[2] = 24; },
       [](AwardsTest& t) { t.p().powerUpsUse[2] = 25; }},
      {13, CheckAwardShuffleUses, [](AwardsTest& t) { t.p().powerUpsUse[3] = 24; },
       [](AwardsTest& t) { t.p().powerUpsUse[3] = 25; }},
      {14, CheckAwardSwapUses, [](AwardsTest& t) { t.p().powerUpsUse[4] = 24; },
       [](AwardsTest& t) { t.p().powerUpsUse[4] = 25; }},
      {15, CheckAwardVanishUses, [](AwardsTest& t) { t.p().powerUpsUse[5] = 24; },
       [](AwardsTest& t) { t.p().powerUpsUse[5] = 25; }},
      // Rubbish 11 is not part of the clearing; 16 still lies there.
      {16, CheckAwardParkCleared, [](AwardsTest& t) { t.drop({6, 7, 8, 9, 10, 11, 12, 13, 14, 15}); },
       [](AwardsTest& t) { t.drop({16}); }},
      // A better version of 25 (its "better" id) counts as 25.
      {17, CheckAwardParkRebuilt, [](AwardsTest& t) { t.own({19, 21, 22, 24}); },
       [](AwardsTest& t) {
         // With 19, 21, 22 and 24 already owned, 43 stands in for the missing 25. The link is set
         // on the record that the look-up returns, not on the player's item.
         GetParkObjById(25)->better = 43;
         t.own({43});
       }},
      {18, CheckAwardParkDone,
       [](AwardsTest& t) {
         // Together with the starting 1 to 18 this makes everything up to 44 except 43, so a
         // missing 43 doesn't hold the award back. What does is the rubbish still lying there;
         // holds clears all of it but 11, which doesn't count here either.
         t.own({17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 44});
       },
       [](AwardsTest& t) { t.drop({6, 7, 8, 9, 10, 12, 13, 14, 15, 16}); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    fresh();
    // The park record outlives the player, so the link made by row 17 would otherwise still be
    // there in row 18.
    GetParkObjById(25)->better = 0;
    row.almost(*this);
    row.check(nullptr);
    EXPECT_FALSE(p().HaveAwardById(row.id)) << "given before its condition holds";
    row.holds(*this);
    row.check(nullptr);
    // The second call, with the condition still true, must not add the award again.
    row.check(nullptr);
    // Stops the test here if the count is wrong, since the next line reads the first award without
    // looking.
    ASSERT_EQ(p().awards.size(), 1u);
    EXPECT_EQ(p().awards[0]->id, row.id);
    EXPECT_EQ(saved(), std::vector<int>{row.id});
  }
}

TEST_F(AwardsTest, theWinScreenGivesLevelsThenStagesThenScore) {
  win(1, 1);
  p().score = 260000;
  CheckWinScreenAwards(nullptr);
  std::vector<int> order;
  for (const AwardPtr& a : p().awards) order.push_back(a->id);
  // One level won gives 4 and the first stage gives 1. The score of 260000 passes 100000 and
  // 250000 but not 1000000, so 7 and 8 follow and 9 stays out.
  EXPECT_EQ(order, (std::vector<int>{4, 1, 7, 8}));
  // Only those missing come: a later win adds nothing new.
  CheckWinScreenAwards(nullptr);
  EXPECT_EQ(p().awards.size(), 4u);
}

TEST_F(AwardsTest, aPowerUpsCheckIsItsOwnAndOutOfRangeKindsAreIgnored) {
  p().powerUpsUse[3] = 25;
  // Kind 0 is ready for its award too, but nobody asks for it, so award 10 must not appear beside
  // 13. Kinds run from 0 to 5, which makes 6 and -1 the nearest values outside.
  p().powerUpsUse[0] = 25;
  CheckPowerUpAward(3, nullptr);
  CheckPowerUpAward(6, nullptr);
  CheckPowerUpAward(-1, nullptr);
  ASSERT_EQ(p().awards.size(), 1u);
  EXPECT_EQ(p().awards[0]->id, 13);
}

TEST_F(AwardsTest, anIdMissingFromTheTableGivesNothingAndIsReportedOnce) {
  // With hero 0 the check looks in this list, so the record is taken out here while the male list
  // keeps its own.
  std::erase_if(female, [](const AwardPtr& a) { return a->id == 7; });
  p().score = 100000;
  testing::internal::CaptureStdout();
  // The condition holds all three times, yet the output must contain the message just once.
  for (int k = 0; k < 3; ++k) CheckAwardScore100000(nullptr);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(p().awards.empty());
  EXPECT_EQ(out, "No award 7 in the award table: it cannot be given\n");
  // The other hero's list still has it.
  p().hero = 1;
  CheckAwardScore100000(nullptr);
  EXPECT_EQ(p().awards.size(), 1u);
}

TEST_F(AwardsTest, theTextTablesAreCrossedBetweenTheHeroes) {
  TKvdFile f;
  f.loadFromText("awards {\n\ti = 2\n\taward1 {\n\t\tid = 5\n\t\tname = 1\n\t\tdescr = 2\n\t}\n"
                 "\taward2 {\n\t\tid = 9\n\t\tname = 3\n\t\tdescr = 9\n\t}\n}\n",
                 "data/awards.dat");
  // The same award file is joined with both texts, the F lines passed first and the M lines
  // second; the different letters show below which table each look-up reads.
  LoadAwardsFrom(f, *TxtFileFromText("F1\nF2\nF3\n"), *TxtFileFromText("M1\nM2\nM3\n"));
  ASSERT_EQ(awardsMale.size(), 2u);
  ASSERT_EQ(awardsFemale.size(), 2u);
  // The boy (and a player with no hero) reads the "female" table.
  EXPECT_EQ(FindAward(5, true)->title, "F1");
  EXPECT_EQ(FindAward(5, true)->descr, "F2");
  EXPECT_EQ(FindAward(5, false)->title, "M1");
  EXPECT_EQ(FindAward(9, false)->descr, "(BEYOND TEXT ARRAY LENGTH!)");
  EXPECT_EQ(FindAward(6, true), nullptr);
  // The loaded table is the campaign's look-up from now on.
  EXPECT_EQ(GetAwardById(9, false), FindAward(9, false));
  p().hero = -1;
  EXPECT_TRUE(p().iAmMale());
}

}  // namespace
