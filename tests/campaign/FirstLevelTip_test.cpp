// The shipped tips on the shipped first level: the swap tip appears, points its two
// arrows at the chips to swap, and goes once the player has matched.
#include <gtest/gtest.h>

#include "board/TM3Para.h"
#include "campaign/TTutorial.h"
#include "levelplay/TLevelHost.h"
#include "tests/campaign/StoryWorld.h"

namespace {

class FirstLevelTipTest : public CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    tutorial = std::make_unique<TTutorial>();
    tutorial->setup();
    InstallTutorialHooks();
    for (const TutorialTipPtr& t : tutorialTips) profile().lekcjeTutoriala.push_back(t);
    profile().nrLevelu = 1;
    profile().gameMode = "RELAXED";
    savedNoTutorial = noTutorial;
    noTutorial = 0;
  }
  void TearDown() override {
    LevelTutorialHooks() = TLevelTutorialHooks{};
    tutorial.reset();
    noTutorial = savedNoTutorial;
    CampaignTest::TearDown();
  }
  int savedNoTutorial = 0;
};

TEST_F(FirstLevelTipTest, theSwapTipPointsAtTheMoveAndGoesOnceThePlayerMatches) {
  const LevelPtr lv = LoadLevel("data/levels/level-1.lvl", &board(), "SWAP");
  ASSERT_TRUE(lv);
  game->setLevel(lv);
  game->setStartData();
  game->prepare();
  ASSERT_TRUE(untilNormal());
  settle();
  frames(5);
  ASSERT_NE(tutorial->actTip, nullptr);
  EXPECT_EQ(tutorial->actTip->id, "FIRST-SWAP");
  // The script waits half a second, shows the band and then points at the move.
  for (int i = 0; i < 90 && tutorial->actTip && tutorial->actTip->a < 1; ++i) frames(1);
  TTutorialTip& tip = *tutorial->actTip;
  EXPECT_EQ(tip.a, 1);
  frames(2);
  ASSERT_EQ(tip.arrows.size(), 2u);
  const MatchInfoPtr move = board()._noMatchLeft_SWAP();
  ASSERT_TRUE(move && move->tile1 && move->tile2);
  // Each arrow stands up and to the left of one of the two chips and points at it.
  EXPECT_EQ(tip.arrows[0].x + 40, move->tile1->dim->x);
  EXPECT_EQ(tip.arrows[0].y + 40, move->tile1->dim->y);
  EXPECT_EQ(tip.arrows[1].x + 40, move->tile2->dim->x);
  EXPECT_EQ(tip.arrows[1].y + 40, move->tile2->dim->y);
  EXPECT_EQ(tip.arrows[0].rot, 135);
  // While the tip has arrows, the screen's own hint keeps away.
  EXPECT_TRUE(game->arrows.empty() || game->arrows.front().dA == 0);
  for (int i = 0; i < 30; ++i) frames(1);
  Cls();
  game->draw();
  lastShot = GrabBackBuffer();
  ASSERT_TRUE(lastShot);
  EXPECT_TRUE(SavePixmapPNG(*lastShot, shotDir() + "/tip.png"));
  // The arrows stand high up, so the band goes to the bottom; it holds the white text.
  const int top = static_cast<int>(tip.arrows.front().y < 300 ? tip.awaryjneTY : tip.ty);
  EXPECT_GT(1 - ShareNot(0xffffff, 62, top, 962, top + static_cast<int>(tip.th)), 0.002);
  // The player swaps the two chips: the match erases the tip, which fades and is over.
  autoPlay = true;
  for (int i = 0; i < 400 && tutorial->actTip; ++i) frames(1);
  autoPlay = false;
  EXPECT_NE(level().highestMatch, 0);
  EXPECT_EQ(tutorial->actTip, nullptr);
  // It is not pending any more, so it does not come back.
  const std::vector<std::string> left = pendingTipIds();
  EXPECT_EQ(std::count(left.begin(), left.end(), "FIRST-SWAP"), 0);
}

}  // namespace
