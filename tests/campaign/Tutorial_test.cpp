// The tutorial engine against a fixture tip list: start conditions, actions and erase
// conditions as tables, the pending list of a profile, and a tip played twice.
#include "campaign/TTutorial.h"

#include <gtest/gtest.h>

#include "campaign/TMiniStory.h"
#include "levelplay/TLevelHost.h"
#include "framework/FontCache.h"
#include "framework/StringUtils.h"
#include "framework/TTxtFile.h"
#include "tests/campaign/StoryWorld.h"

namespace {

// Three tips: the first shows itself, points at a place and goes on a click; the second
// waits; the third has no conditions and no erase conditions.
const char* const FIXTURE_TIPS = R"(tutorial {
	txtFile = "txt/fixture.txt"
	i = 3
	tut1 {
		id = "first"
		showTitle = 1
		title = 1
		txt = 2
		secondTxt = 3
		screen = "main-game"
		conds = 1
		condition1 = "LEVEL 1"
		actions = 3
		action1 = "SHOW-ME"
		action2 = "ARROW 100 200 90"
		action3 = "WAIT 400"
		eraseConds = 1
		eraseCondition1 = "MOUSE"
	}
	tut2 {
		id = "SECOND"
		title = 1
		txt = 2
		secondTxt = 9
		screen = "MAIN-GAME"
		conds = 2
		condition1 = "LEVEL 2"
		condition2 = "TIP-EXECUTED FIRST"
		actions = 0
		eraseConds = 1
		eraseCondition1 = "MATCHED"
	}
	tut3 {
		id = "PARKTIP"
		screen = "PARK"
		actions = 1
		action1 = "SHOW-ME"
	}
}
)";

const char* const FIXTURE_TEXTS = "A title\nThe girl's text\nThe boy's text\n";

// A condition's words, what a row changes first, and the answer the tip must give.
struct ConditionRow {
  const char* cond;
  std::function<void()> make;
  int expected;
};
const std::function<void()> noop = [] {};

class TutorialTest : public CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    tutorial = std::make_unique<TTutorial>();
    tutorial->font[0] = GetFont("gfx/fonts/Orvel.ttf", 24);
    TKvdFile file;
    file.loadFromText(FIXTURE_TIPS, "fixture");
    tutorial->loadTips(file, *TxtFileFromText(FIXTURE_TEXTS));
    setPendingTips({"FIRST", "SECOND", "PARKTIP"});
    profile().hero = 0;
    profile().tutorialOn = 1;
    profile().gameMode = "RELAXED";
    InstallTutorialHooks();
    savedNoTutorial = noTutorial;
    noTutorial = 0;
    // One move: the chips at [2, 2] and [2, 3] swapped line up three 1s; a bomb in the
    // corner.
    load({"2 2 2 2 2", "2 2 2 2 2", "2 2 2 2 2", "2 2 2 2 2", "2 2 2 2 2"}, "SWAP", 300,
         {"104 2 3 4 5", "2 3 4 5 6", "1 1 2 1 3", "3 4 5 6 1", "4 5 6 1 2"});
    game->prepare();
    ASSERT_TRUE(untilNormal());
  }
  void TearDown() override {
    tutorial.reset();
    miniStory.reset();
    tutorialParkPick = nullptr;
    LevelTutorialHooks() = TLevelTutorialHooks{};
    noTutorial = savedNoTutorial;
    CampaignTest::TearDown();
  }
  // The fixture tip of that id, played: a fresh copy as the tutorial starts it.
  TTutorialTip& start(const std::string& id) {
    tutorial->startTutorial(id);
    return *tutorial->actTip;
  }
  // In-game frames: the screen runs the tutorial through its seam.
  void hooks(int n) { frames(n); }
  // Each row from the state `reset` leaves: the row's change, then the tip's answer.
  static void expectAnswers(const std::vector<ConditionRow>& rows, const std::function<void()>& reset,
                            const std::function<int(const TWords&)>& answer) {
    for (const ConditionRow& r : rows) {
      SCOPED_TRACE(r.cond);
      reset();
      r.make();
      EXPECT_EQ(answer(SplitString(r.cond, " ")), r.expected);
    }
  }
  int savedNoTutorial = 0;
};

TEST_F(TutorialTest, tipsLoadWithUpperCasedIdsScreensAndTheirWords) {
  ASSERT_EQ(tutorialTips.size(), 3u);
  const TTutorialTip& t = *tutorialTips[0];
  EXPECT_EQ(t.id, "FIRST");
  EXPECT_EQ(t.screen, "MAIN-GAME");
  EXPECT_EQ(t.title, "A title");
  EXPECT_EQ(t.secondTxt, "The boy's text");
  ASSERT_EQ(t.actions.size(), 3u);
  EXPECT_EQ(t.actions[1], (TWords{"ARROW", "100", "200", "90"}));
  // A second text on a line the table lacks reads "(BEYOND...": no second text.
  EXPECT_EQ(tutorialTips[1]->secondTxt, "");
  EXPECT_EQ(tutorial->getTipById("second"), tutorialTips[1]);
  EXPECT_EQ(tutorial->getTipById("nope"), nullptr);
}

TEST_F(TutorialTest, startConditionsHoldExactlyWhenTheirStateDoes) {
  TTutorialTip& tip = *tutorialTips[2];
  frames(1);  // the board notes its bonus chips as it updates
  expectAnswers({
      {"", noop, 1},
      {"LEVEL 1", noop, 1},
      {"level 1", noop, 1},
      {"LEVEL 2", noop, 0},
      {"GAME-TYPE 0", noop, 1},
      {"GAME-TYPE 1", noop, 0},
      {"TIMED", noop, 0},
      {"TIMED", [] { profile().gameMode = "TIMED"; }, 1},
      {"FADE 0", noop, 1},
      {"FADE 1", [this] { game->fade = 1; }, 1},
      {"ALPHA 0.5", [this] { game->alpha = 0.5f; }, 1},
      {"ALPHA 0.5", noop, 0},
      {"TIP-EXECUTED FIRST", noop, 0},
      {"TIP-EXECUTED first", [] { setPendingTips({"SECOND"}); }, 1},
      {"MATCHED", noop, 0},
      {"MATCHED", [this] { level().highestMatch = 3; }, 1},
      {"IS-CHIP 1", noop, 1},
      {"IS-CHIP 77", noop, 0},
      {"CHEST 0", noop, 1},
      {"CHAIN-BROKE", noop, 0},
      {"CHAIN-BROKE", [this] { game->chainBroken = 1; }, 1},
      {"MATCH", noop, 1},
      {"CHAIN 1", noop, 0},
      {"BONUS 104", noop, 1},
      {"BONUS 4", noop, 1},
      {"BONUS 101", noop, 0},
      {"BONUS-TYPE CROSSFIRE", noop, 0},
      {"ANY-BONUS", noop, 1},
      {"ACTIVEPOWER-UP 1", [] { profile().powerUpUnlocked[0] = 1; }, 0},
      {"ACTIVEPOWER-UP 1",
       [this] {
         profile().powerUpUnlocked[0] = 1;
         level().powerUp[0] = powerUpThresholds[0];
       },
       1},
      {"ACTIVEPOWER-UP 2", [this] { level().powerUp[1] = powerUpThresholds[1]; }, 0},
      // A power-up number from the file outside 1..6 names none and reads nothing.
      {"ACTIVEPOWER-UP 0", noop, 0},
      {"ACTIVEPOWER-UP 7", noop, 0},
      {"OBJ 7", noop, 0},
      {"OBJ 7", [] { tutorialParkPick = [](float& per) { return per = 1, 7; }; }, 1},
      {"OBJ 7", [] { tutorialParkPick = [](float& per) { return per = 0.5f, 7; }; }, 0},
      {"OBJ 8", [] { tutorialParkPick = [](float& per) { return per = 1, 7; }; }, 0},
      {"NO-SUCH-WORD", noop, 0},
  }, [this] {
    profile().gameMode = "RELAXED";
    setPendingTips({"FIRST"});
    profile().powerUpUnlocked[0] = 0;
    level().powerUp[0] = level().powerUp[1] = 0;
    level().highestMatch = 0;
    game->fade = 0;
    game->alpha = 1;
    game->chainBroken = 0;
    tutorialParkPick = nullptr;
  }, [&](const TWords& words) { return tip.checkCondition(words, game.get()); });
}

TEST_F(TutorialTest, noConditionHoldsWhileADialogIsShown) {
  const TTutorialTip& tip = *tutorialTips[0];
  EXPECT_EQ(tip.check(game.get()), 1);
  miniStory = std::make_unique<TMiniStory>();
  miniStory->actDialog = std::make_shared<TDialog>();
  EXPECT_EQ(tip.check(game.get()), 0);
  EXPECT_EQ(tip.checkCondition({}, game.get()), 1);
}

TEST_F(TutorialTest, eraseConditionsTable) {
  TTutorialTip& tip = start("PARKTIP");
  expectAnswers({
      {"MOUSE", noop, 0},
      {"MOUSE", [] { mouse->leftPressed = 1; }, 1},
      {"MATCHED", noop, 0},
      {"MATCHED", [] { mouse->leftPressed = 1; }, 1},
      {"MATCHED", [this] { level().highestMatch = 3; }, 1},
      {"PARK_BUY", noop, 0},
      {"PARK_BUY", [] { profile().byloShowParkInfo = 1; }, 1},
      {"BOUGHT", [] { profile().isKupioneRaz = 1; }, 1},
      {"BOUGHT", noop, 0},
      {"ANYTHING", [] { mouse->leftPressed = 1; }, 0},
  }, [this] {
    mouse->leftPressed = 0;
    level().highestMatch = 0;
    profile().byloShowParkInfo = profile().isKupioneRaz = 0;
  }, [&](const TWords& words) { return tip.checkEraseCond(words, game.get()); });
  mouse->leftPressed = 0;
}

TEST_F(TutorialTest, actionsTable) {
  struct Row {
    const char* action;
    std::function<void(TTutorialTip&)> check;
    bool ends;
  };
  const Row rows[] = {
      {"SHOW-ME", [](TTutorialTip& t) { EXPECT_EQ(t.dA, 1); }, true},
      {"HIDE-ME", [](TTutorialTip& t) { EXPECT_EQ(t.dA, 0); }, true},
      {"ARROW 100 200 90",
       [](TTutorialTip& t) {
         ASSERT_EQ(t.arrows.size(), 1u);
         EXPECT_EQ(t.arrows[0].x, 100);
         EXPECT_EQ(t.arrows[0].y, 200);
         EXPECT_EQ(t.arrows[0].rot, 90);
         EXPECT_EQ(t.arrows[0].myTip, &t);
       },
       true},
      {"DOUBLE-ARROW POWER-UP-SIDE 2",
       [](TTutorialTip& t) {
         ASSERT_EQ(t.arrows.size(), 1u);
         EXPECT_EQ(t.arrows[0].x, 345);
         EXPECT_EQ(t.arrows[0].y, 650);
         EXPECT_EQ(t.arrows[0].rot, 180);
       },
       true},
      {"ARROW POWER-UP-SIDE 9",
       [](TTutorialTip& t) {
         ASSERT_EQ(t.arrows.size(), 1u);
         EXPECT_EQ(t.arrows[0].x, -200);
         EXPECT_EQ(t.arrows[0].y, -200);
       },
       true},
      {"ARROW PUZZLE",
       [](TTutorialTip& t) {
         ASSERT_EQ(t.arrows.size(), 1u);
         EXPECT_EQ(t.arrows[0].x, -200);
       },
       true},
      {"ARROW MATCH",
       [this](TTutorialTip& t) {
         const M3ParaPtr pair = board().getMatchPair();
         ASSERT_EQ(t.arrows.size(), 2u);
         EXPECT_EQ(t.arrows[0].x, pair->d1->x - 40);
         EXPECT_EQ(t.arrows[0].y, pair->d1->y - 40);
         EXPECT_EQ(t.arrows[1].x, pair->d2->x - 40);
         EXPECT_EQ(t.arrows[1].rot, 135);
       },
       true},
      {"START-HINT", [this](TTutorialTip&) { EXPECT_EQ(game->arrows.size(), 2u); }, true},
      {"LOCK-GUI", [](TTutorialTip&) {}, true},
      {"UNLOCK-GUI", [](TTutorialTip&) {}, true},
      {"LIGHT-UP", [this](TTutorialTip&) { EXPECT_EQ(board().dBlyskA, 1); }, false},
      {"NO-SUCH-ACTION", [](TTutorialTip&) {}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.action);
    game->arrows.clear();
    board().dBlyskA = 0;
    TTutorialTip& tip = start("PARKTIP");
    tip.actions = {SplitString(r.action, " "), TWords{"SHOW-ME"}};
    tip._updateActions(game.get());  // takes the action
    EXPECT_EQ(tip.actAction, SplitString(r.action, " "));
    tip._updateActions(game.get());  // runs it
    r.check(tip);
    EXPECT_EQ(tip.actAction.empty(), r.ends);
  }
}

TEST_F(TutorialTest, anArrowFollowsItsChipAndEndsTheTipWhenAPowerUpUsesTheChip) {
  TTutorialTip& tip = start("PARKTIP");
  tip.createArrow({"ARROW", "BONUS", "104"});
  ASSERT_EQ(tip.arrows.size(), 1u);
  TArrow& arrow = tip.arrows[0];
  TTile* corner = level().getTile(0, 0);
  EXPECT_EQ(arrow.x, corner->dim->x);
  EXPECT_EQ(arrow.y, corner->dim->y - 40);
  EXPECT_EQ(arrow.rot, 180);
  ASSERT_EQ(arrow.myObject.lock(), corner->chip);
  corner->chip->adx = 12;
  float x = 0, y = 0;
  arrow.basePoint(x, y);
  EXPECT_EQ(x, corner->dim->x + 12);
  corner->chip->powerUpUsed = 1;
  arrow.draw();
  EXPECT_EQ(tip.erase, 1);
  EXPECT_EQ(arrow.dA, 0);
  corner->chip->powerUpUsed = 0;
  corner->chip->adx = 0;
}

TEST_F(TutorialTest, aWaitHoldsTheScriptAndTheEraseUntilItsTimeHasPassed) {
  TTutorialTip& tip = start("PARKTIP");
  tip.actions = {{"WAIT", "400"}, {"HIDE-ME"}};
  tip.eraseConds.clear();
  const int64_t t0 = MilliSecs();
  tip._updateActions(game.get());
  EXPECT_EQ(tip.time, t0 + 400);
  while (MilliSecs() <= t0 + 400) {
    tip._updateActions(game.get());
    tip._updateErase(game.get());
    ASSERT_EQ(tip.actAction[0], "WAIT");
    ASSERT_EQ(tip.erase, 0);
    game->frame();
  }
  tip._updateActions(game.get());
  EXPECT_TRUE(tip.actAction.empty());
  tip._updateErase(game.get());
  EXPECT_EQ(tip.erase, 1);
}

TEST_F(TutorialTest, aTipStartsOnItsScreenShowsFadesAndIsNoLongerPending) {
  // The park's tip has no conditions but never starts on the in-game screen.
  profile().nrLevelu = 5;
  hooks(3);
  EXPECT_EQ(tutorial->actTip, nullptr);
  profile().nrLevelu = 1;
  hooks(1);
  ASSERT_NE(tutorial->actTip, nullptr);
  EXPECT_EQ(tutorial->actTip->id, "FIRST");
  EXPECT_EQ(pendingTipIds(), (std::vector<std::string>{"SECOND", "PARKTIP"}));
  // Invisible at first; the script shows it and places its arrow.
  EXPECT_EQ(tutorial->actTip->a, 0);
  hooks(30);
  EXPECT_EQ(tutorial->actTip->a, 1);
  ASSERT_EQ(tutorial->actTip->arrows.size(), 1u);
  // The band goes to the bottom: the arrow stands high on the screen.
  EXPECT_LT(tutorial->actTip->arrows[0].y, 300);
  // A click erases it once the wait is over; it fades out and is over.
  for (int i = 0; i < 60 && tutorial->actTip && !tutorial->actTip->erase; ++i) {
    press();
    game->frame();
    release();
    game->frame();
  }
  ASSERT_NE(tutorial->actTip, nullptr);
  hooks(30);
  EXPECT_EQ(tutorial->actTip, nullptr);
  // The second tip waits for level 2 and for the first to have run.
  profile().nrLevelu = 2;
  hooks(1);
  ASSERT_NE(tutorial->actTip, nullptr);
  EXPECT_EQ(tutorial->actTip->id, "SECOND");
}

TEST_F(TutorialTest, aTipPlaysWholeForEveryProfileThatReachesIt) {
  hooks(30);
  ASSERT_NE(tutorial->actTip, nullptr);
  EXPECT_TRUE(tutorial->actTip->actions.empty());
  tutorial->Kill();
  // The loaded tip keeps its whole script: another profile gets all of it.
  EXPECT_EQ(tutorialTips[0]->actions.size(), 3u);
  setPendingTips({"FIRST"});
  hooks(30);
  ASSERT_NE(tutorial->actTip, nullptr);
  EXPECT_EQ(tutorial->actTip->a, 1);
  EXPECT_EQ(tutorial->actTip->arrows.size(), 1u);
}

TEST_F(TutorialTest, theSwitchesKeepEveryTipAway) {
  noTutorial = 1;
  hooks(3);
  EXPECT_EQ(tutorial->actTip, nullptr);
  noTutorial = 0;
  profile().tutorialOn = 0;
  hooks(3);
  EXPECT_EQ(tutorial->actTip, nullptr);
  profile().tutorialOn = 1;
  hooks(1);
  EXPECT_NE(tutorial->actTip, nullptr);
}

TEST_F(TutorialTest, theBoysTextIsShownWhenTheHeroIsNotTheGirl) {
  profile().hero = 1;
  EXPECT_EQ(start("FIRST").shownText(), "The boy's text");
  profile().hero = 0;
  EXPECT_EQ(start("FIRST").shownText(), "The girl's text");
  profile().hero = 1;
  EXPECT_EQ(start("SECOND").shownText(), "The girl's text");
}

}  // namespace
