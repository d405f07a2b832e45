// The campaign structure and the progression rules, as tables of cases.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "board/TLevel.h"
#include "campaign/QuestNextLevel.h"
#include "tests/campaign/CampaignFixture.h"

namespace {

// Runs the campaign rules on hand-made profiles: reading the stages, storing wins, opening
// additional levels, choosing the next level, starting anew and judging the park. The fixture's
// campaign, as the cases show, has three normal levels and an additional fourth in stage 1, two
// levels in stage 2 and one in stage 3; changing it shifts the expected numbers throughout. Most
// tests build a profile with player(), set nrStageu and nrLevelu as the current place, call one
// rule and then read the profile, because several rules report through its fields as well as their
// return value.
class ProgressionTest : public CampaignFixture {
 protected:
  // A profile with the level records given as (stage, level, stars).
  ProfilePtr player(const std::vector<std::array<int, 3>>& won) {
    auto p = std::make_shared<TProfile>();
    p->name = "Ala";
    for (const auto& w : won) p->getProfileLevelData_WithCreation(w[0], w[1])->stars = w[2];
    // Stars were written straight into the level records, so the stage totals are counted only
    // after the last one is in place.
    for (const ProfileStagePtr& s : p->stagesData) s->CountData();
    return p;
  }
};

TEST_F(ProgressionTest, stagesFileCountsNormalAndAdditionalLevelsByWords) {
  // Replaces the fixture's campaign for this test. The level text is split at every single blank,
  // so "1000  2500 4000" becomes four words with an empty second one: score2 reads as 0 and score3
  // as 2500. A word that is no number, like the x of level 3, also reads as 0.
  useCampaign(R"(stages {
	i = 2
	stage1 {
		position = 300, 420
		levels = 5
		title = 2
		level1 = "a.lvl", "1000 2500 4000"
		level2 = "b.lvl", "1000  2500 4000"
		level3 = "c.lvl", "1 2 x"
		level4 = "d.lvl", "3000 6000 9000 add"
		level5 = "e.lvl", ""
	}
	stage2 {
		levels = 1000
	}
}
)");
  ASSERT_EQ(levelManager->stageCount(), 2);
  const StageDataPtr s = levelManager->getStageData(1);
  EXPECT_EQ(s->posX, 300);
  EXPECT_EQ(s->posY, 420);
  EXPECT_EQ(s->title, "Castle");
  // A double blank makes a fourth word: level 2 counts as additional.
  EXPECT_EQ(s->ile, 3);
  // ileAdd is the number of all levels, additional ones included, while ile counts the normal
  // ones: here 1, 3 and 5.
  EXPECT_EQ(s->ileAdd, 5);
  const struct {
    int id, s1, s2, s3, additional;
  } rows[] = {{1, 1000, 2500, 4000, 0}, {2, 1000, 0, 2500, 1}, {3, 1, 2, 0, 0}, {4, 3000, 6000, 9000, 1},
              {5, 0, 0, 0, 0}};
  for (const auto& r : rows) {
    const TLevelData* ld = levelManager->getQuestLevelData(1, r.id);
    ASSERT_TRUE(ld) << r.id;
    EXPECT_EQ(ld->id, r.id);
    EXPECT_EQ(ld->score1, r.s1) << r.id;
    EXPECT_EQ(ld->score2, r.s2) << r.id;
    EXPECT_EQ(ld->score3, r.s3) << r.id;
    EXPECT_EQ(ld->additional, r.additional) << r.id;
  }
  EXPECT_EQ(levelManager->getQuestLevelData(1, 6), nullptr);
  EXPECT_EQ(levelManager->getQuestLevelData(3, 1), nullptr);
  // The file asks for 1000 levels; the count is cut to the limit.
  EXPECT_EQ(levelManager->getStageData(2)->ileAdd, TLevelManager::MAX_LEVELS);
}

TEST_F(ProgressionTest, powerUpsOfferedByStageAndLevel) {
  // The rows sit in pairs on both sides of a threshold: the second power-up opens at stage 1 level
  // 7, the third at 2-3, the fourth at 3-6, the fifth at 4-11 and the sixth at 5-5. Stages 0 and 6
  // lie outside the table and leave just the first.
  const struct {
    int stage, level;
    const char* flags;
  } rows[] = {
      {1, 6, "100000"},  {1, 7, "110000"},  {2, 2, "110000"}, {2, 3, "111000"}, {3, 5, "111000"},
      {3, 6, "111100"},  {4, 10, "111100"}, {4, 11, "111110"}, {5, 4, "111110"}, {5, 5, "111111"},
      {6, 20, "100000"}, {0, 9, "100000"},
  };
  // One profile serves all rows, so checkPowerUps() must also take flags back: the row after
  // 111111 expects 100000.
  TProfile p;
  for (const auto& r : rows) {
    p.nrStageu = r.stage;
    p.nrLevelu = r.level;
    p.checkPowerUps();
    std::string got;
    for (int f : p.powerUpUnlocked) got += static_cast<char>('0' + f);
    EXPECT_EQ(got, r.flags) << "stage " << r.stage << " level " << r.level;
  }
}

TEST_F(ProgressionTest, aWinStoresTheLastScoreAndTheBestStars) {
  TProfile p;
  p.nrStageu = 1;
  p.nrLevelu = 2;
  TLevel lv;
  const struct {
    int score, czas, stars;
    int storedScore, storedStars;
  } wins[] = {{5000, 90, 2, 5000, 2}, {3000, 40, 1, 3000, 2}, {7000, 10, 3, 7000, 3}};
  // Score and time are overwritten by each win, even a worse one, while stars only rise: the
  // second win lowers the score from 5000 to 3000 but leaves 2 stars.
  for (const auto& w : wins) {
    lv.score = w.score;
    lv.czas = w.czas;
    lv.stars = w.stars;
    p.giveActLevelData(lv);
    const TProfileLevel* rec = p.getProfileLevelData(1, 2);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->score, w.storedScore);
    EXPECT_EQ(rec->time, w.czas);
    EXPECT_EQ(rec->stars, w.storedStars);
  }
  EXPECT_EQ(p.getProfileStageData(1)->stars, 3);
  // The share is measured against the three normal levels at three stars each, so the additional
  // level does not enter the 9.
  EXPECT_FLOAT_EQ(p.getProfileStageData(1)->starPer, 3.0f / 9.0f);
  EXPECT_EQ(p.QUEST_HowManyStars(1, 2), 3);
  // Level 1 has no record, which is told apart from a record with 0 stars.
  EXPECT_EQ(p.QUEST_HowManyStars(1, 1), -1);
}

// The share needed is 0.75: 7 of 9 is about 0.78 and opens the levels, 6 of 9 is about 0.67 and
// does not. The check also needs the player to stand on the last normal level, so 9 of 9 at level
// 2 opens nothing.
TEST_F(ProgressionTest, additionalLevelsUnlockAtThreeQuartersOfTheNormalStars) {
  const struct {
    int s1, s2, s3;
    int level;
    int unlocked;
  } rows[] = {
      {3, 2, 2, 3, 1},  // 7 of 9
      {3, 2, 1, 3, 0},  // 6 of 9
      {3, 3, 3, 2, 0},  // not right after the last normal level
  };
  for (const auto& r : rows) {
    ProfilePtr p = player({{1, 1, r.s1}, {1, 2, r.s2}, {1, 3, r.s3}});
    p->nrStageu = 1;
    p->nrLevelu = r.level;
    // A value the rule never sets, so the check below proves that showLevels is written in both
    // outcomes, 0 as well as 1.
    showLevels = -1;
    EXPECT_EQ(p->QUEST_UnlockedAdditional(), r.unlocked) << r.s1 << r.s2 << r.s3;
    EXPECT_EQ(p->getProfileStageData(1)->additionalUnlocked, r.unlocked);
    EXPECT_EQ(p->goToStageView, r.unlocked);
    EXPECT_EQ(showLevels, r.unlocked);
    // Once open they stay open, and no second unlock is reported.
    if (r.unlocked) {
      EXPECT_EQ(p->QUEST_UnlockedAdditional(), 0);
    }
  }
}

TEST_F(ProgressionTest, anyStageUnlockMovesToTheFirstStageAtTheShare) {
  ProfilePtr p = player({{1, 1, 3}, {1, 2, 3}, {1, 3, 1}, {2, 1, 3}, {2, 2, 3}});
  p->nrStageu = 3;
  // The return value is 0 even though stage 1, with 7 of 9 stars, is opened by this call; the
  // effect shows only in the profile, whose current stage moves from 3 to 1.
  EXPECT_EQ(p->QUEST_CheckUnlockingAnyAdditionals(), 0);
  EXPECT_EQ(p->nrStageu, 1);
  EXPECT_EQ(p->getProfileStageData(1)->additionalUnlocked, 1);
  EXPECT_EQ(p->goToStageView, 1);
  // Stage 2 has no additional levels: all its stars open nothing, here or after its
  // last level, and no question about new levels comes.
  for (int round = 0; round < 2; ++round) {
    p->goToStageView = 0;
    EXPECT_EQ(p->QUEST_CheckUnlockingAnyAdditionals(), 0);
    EXPECT_EQ(p->getProfileStageData(2)->additionalUnlocked, 0);
    EXPECT_EQ(p->goToStageView, 0);
  }
  p->nrStageu = 2;
  p->nrLevelu = 2;
  EXPECT_EQ(p->QUEST_UnlockedAdditional(), 0);
  EXPECT_EQ(p->getProfileStageData(2)->additionalUnlocked, 0);
}

TEST_F(ProgressionTest, aStageIsPassedByItsNormalLevelsOnly) {
  // QUEST_PassedStage() asks for the normal levels alone. QUEST_PassedStage2() and AllLevelsDone()
  // also ask for the additional level once it is open, which is why the last row passes the first
  // check and fails the other two.
  const struct {
    std::vector<std::array<int, 3>> won;
    int additionalStart;
    int passed, passed2, done;
  } rows[] = {
      {{{1, 1, 3}, {1, 2, 3}, {1, 3, 1}}, 0, 1, 1, 1},
      // Two normal levels and the additional one: three records, yet level 3 is unwon.
      {{{1, 1, 3}, {1, 2, 3}, {1, 4, 3}}, 1, 0, 0, 0},
      {{{1, 1, 3}, {1, 2, 3}, {1, 3, 3}, {1, 4, 3}}, 1, 1, 1, 1},
      {{{1, 1, 3}, {1, 2, 3}, {1, 3, 3}}, 1, 1, 0, 0},
  };
  int row = 0;
  for (const auto& r : rows) {
    ProfilePtr p = player(r.won);
    ProfileStagePtr s = p->getProfileStageData(1);
    s->additionalUnlocked = s->additionalStart = r.additionalStart;
    EXPECT_EQ(p->QUEST_PassedStage(1), r.passed) << row;
    EXPECT_EQ(p->QUEST_PassedStage2(1), r.passed2) << row;
    EXPECT_EQ(s->AllLevelsDone(), r.done) << row;
    ++row;
  }
}

TEST_F(ProgressionTest, stageRecordQueries) {
  ProfilePtr p = player({{1, 1, 3}, {1, 2, 1}, {1, 3, 0}});
  const TProfileStage& s = *p->getProfileStageData(1);
  EXPECT_EQ(s.AllStars(), 0);
  // Gives the level with the fewest stars, not the first below three: with 3, 1 and 0 stars it is
  // level 3, not level 2. When no level is below three stars the answer is 0.
  EXPECT_EQ(s.FindLessStars(), 3);
  // Level 3 has a record and so counts as played, even with 0 stars. An argument of 1 lets the
  // search go on into the additional levels, hence 4 on the next line.
  EXPECT_EQ(s.GetFirstUnplayed(0), -1);  // the next level is the additional one
  EXPECT_EQ(s.GetFirstUnplayed(1), 4);
  TProfileStage none;
  EXPECT_EQ(none.AllStars(), 1);
  EXPECT_EQ(none.FindLessStars(), 0);
  EXPECT_EQ(none.GetFirstUnplayed(0), 0);  // no campaign stage to walk
  ProfilePtr q = player({{2, 1, 3}, {2, 2, 3}});
  EXPECT_EQ(q->getProfileStageData(2)->FindLessStars(), 0);
  EXPECT_EQ(q->getProfileStageData(2)->GetFirstUnplayed(0), 0);
  ProfilePtr r = player({{2, 1, 2}});
  EXPECT_EQ(r->getProfileStageData(2)->GetFirstUnplayed(0), 2);
}

TEST_F(ProgressionTest, nextLevelRuleThroughStagesAndAroundAfterTheLast) {
  const struct {
    int stage, level;
    int additional;  // unlocked and started in the current stage
    const char* won;  // stars of stage 1's levels 1 to 3 ("" none)
    const char* next;
    int newStage, newLevel;
  } rows[] = {
      {1, 1, 0, "", "MAIN-GAME", 1, 2},
      {1, 3, 0, "", "MAPA", 2, 1},           // last normal level: the next stage
      {1, 3, 1, "", "MAIN-GAME", 1, 4},      // the additional level when started
      {1, 4, 1, "", "MAPA", 2, 1},
      {2, 1, 0, "", "MAIN-GAME", 2, 2},
      {2, 2, 0, "", "MAPA", 3, 1},
      {3, 1, 0, "333", "MAPA", 1, 1},        // after the last stage, all three stars: stage 1
      {3, 1, 0, "323", "MAPA", 1, 2},        // ... else the first level below three stars
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "stage " << r.stage << " level " << r.level);
    ProfilePtr p = player({});
    // Digit j of the string is the stars of level j + 1, and the loop ends at the string's closing
    // zero. "323" gives level 2 two stars, so the walk back lands there.
    for (int j = 0; r.won[j]; ++j) p->getProfileLevelData_WithCreation(1, j + 1)->stars = r.won[j] - '0';
    ProfileStagePtr rec = p->getProfileStageData_WithCreation(r.stage);
    rec->additionalUnlocked = rec->additionalStart = r.additional;
    p->nrStageu = r.stage;
    p->nrLevelu = r.level;
    int prepared = 0;
    TNextLevelSteps steps;
    steps.prepareLevel = [&] { ++prepared; };
    // Reports no unplayed level in any row, so the two rows past the last stage are decided by the
    // three-star step below.
    steps.thereIsNotPlayedLevel = [] { return 0; };
    steps.thereIsNo3StarLevel = [&] { return p->moveToLevelBelowThreeStars(); };
    testing::internal::CaptureStdout();
    EXPECT_EQ(QUEST_PrepareNextLevel(*p, steps), r.next);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(p->nrStageu, r.newStage);
    EXPECT_EQ(p->nrLevelu, r.newLevel);
    // Whichever branch was taken, the level is prepared exactly once.
    EXPECT_EQ(prepared, 1);
  }
}

TEST_F(ProgressionTest, finishingAStageOpensTheNextOneWithItsUnlockShow) {
  ProfilePtr p = player({{1, 1, 3}});
  p->nrStageu = 1;
  p->nrLevelu = 3;
  // No step is supplied, so the rule must also work with all of them unset.
  QUEST_PrepareNextLevel(*p, TNextLevelSteps{});
  const ProfileStagePtr s2 = p->getProfileStageData(2);
  ASSERT_TRUE(s2);
  EXPECT_EQ(s2->showPer, 0.0f);
  EXPECT_EQ(s2->stage, levelManager->getStageData(2));
  // Unlocking beyond the campaign does nothing; an existing played stage keeps its show.
  p->QUEST_UnlockStage(4);
  EXPECT_EQ(p->getProfileStageData(4), nullptr);
  // A finished show; a repeated unlock must not set it back to 0.
  p->getProfileStageData(1)->showPer = 1;
  p->QUEST_UnlockStage(1);
  EXPECT_EQ(p->getProfileStageData(1)->showPer, 1.0f);
}

TEST_F(ProgressionTest, aNewCampaignResetsProgressAndKeepsTheChoices) {
  ProfilePtr p = player({{1, 1, 3}, {2, 1, 2}});
  p->hero = 1;
  p->gameMode = "RELAXED";
  p->matchType = "GROUP";
  p->score = 900;
  p->byloStory3 = 1;
  p->powerUpsUse[2] = 30;
  p->awards = {male[0]};
  auto kept = std::make_shared<TLevel>();
  // The test holds its own pointer so that it can check that the very same level object survives
  // the restart.
  p->questLevel = kept;
  int storyRestarts = 0;
  CampaignTables().restartStory = [&] { ++storyRestarts; };
  p->QUEST_startNew();
  EXPECT_EQ(p->nrStageu, 1);
  EXPECT_EQ(p->nrLevelu, 0);
  EXPECT_EQ(p->score, 0);
  EXPECT_EQ(p->allCash, 20);
  EXPECT_EQ(p->byloStory3, 0);
  EXPECT_EQ(p->powerUpsUse[2], 0);
  EXPECT_TRUE(p->awards.empty());
  EXPECT_EQ(p->matchType, "SWAP");
  EXPECT_EQ(p->hero, 1);
  EXPECT_EQ(p->gameMode, "RELAXED");
  EXPECT_EQ(p->questLevel, kept);
  ASSERT_EQ(p->stagesData.size(), 1u);
  EXPECT_TRUE(p->stagesData[0]->levels.empty());
  EXPECT_EQ(p->stagesData[0]->showPer, 0.0f);
  EXPECT_EQ(p->lekcjeTutoriala, tips);
  EXPECT_EQ(p->miniStorys, dialogs);
  ASSERT_EQ(p->parkItems.size(), 18u);
  EXPECT_EQ(p->parkItems[17]->id, 18);
  EXPECT_EQ(p->parkItems[0]->alpha, 1.0f);
  EXPECT_EQ(storyRestarts, 1);
  EXPECT_EQ(p->QUEST_ParkCleared(), 0);
  EXPECT_EQ(p->QUEST_ByLTutorial("first-swap"), 0);
  // A tip counts as seen once it is gone from the pending list, so removing the first one turns
  // the answer from 0 to 1. The id is matched without regard to case.
  p->lekcjeTutoriala.erase(p->lekcjeTutoriala.begin());
  EXPECT_EQ(p->QUEST_ByLTutorial("FIRST-SWAP"), 1);
}

TEST_F(ProgressionTest, parkMilestones) {
  TProfile p;
  auto have = [&](std::initializer_list<int> ids) {
    p.parkItems.clear();
    // Park ids start at 1 and the table at 0, so id 25 is park[24].
    for (int id : ids) p.parkItems.push_back(park[id - 1]);
  };
  have({11, 1});
  EXPECT_EQ(p.QUEST_ParkCleared(), 1);  // 11 is not rubbish that must go
  // Item 16 alone is enough to keep the park from counting as cleared.
  have({16});
  EXPECT_EQ(p.QUEST_ParkCleared(), 0);
  // Item 25 is absent, and that one gap holds the rebuild back.
  have({19, 21, 22, 24});
  EXPECT_EQ(p.QUEST_ParkRebuild(), 0);
  // A better version of 25 counts as 25.
  park[24]->better = 43;
  have({19, 21, 22, 24, 43});
  EXPECT_EQ(p.QUEST_ParkRebuild(), 1);
  EXPECT_EQ(p.QUEST_ParkDone(), 0);
  // Items 18 and 43 are left out on purpose: the park counts as done without them, and here 25 is
  // present itself rather than through its better version.
  have({17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 44});
  EXPECT_EQ(p.QUEST_ParkDone(), 1);
  EXPECT_EQ(p.QUEST_ParkStage3(), 1);
}

}  // namespace
