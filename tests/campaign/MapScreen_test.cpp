// The campaign map and its stage view run headless on the shipped content under
// scripted input: a stage picked on the map opens its level picker and a picked level
// starts, an earned unlock of additional levels plays and asks its question, the park
// button leads to the park; screenshots of both screens go to test-output/map.
#include <gtest/gtest.h>

#include <filesystem>

#include "board/TLevel.h"
#include "platform/Image.h"
#include "framework/TGui.h"
#include "platform/Display.h"
#include "tests/campaign/MapFixture.h"

namespace {

const std::string SHOTS = std::string(LUMBRISE_GAME_DIR) + "/../test-output/map";

// Inside the old town's outline and away from the park.
constexpr int OLD_TOWN_X = 210, OLD_TOWN_Y = 610;
// The centres of the map's buttons.
constexpr int PLAY_BUTTON_X = 895, PARK_BUTTON_X = 129, BUTTON_Y = 722;

class MapScreenTest : public MapFixture {};

TEST_F(MapScreenTest, aStagePickedOnTheMapOpensItsPickerAndAPickedLevelStarts) {
  played(1, {2});
  player->nrStageu = 1;
  player->nrLevelu = 1;
  int cx = 0, cy = 0;
  cellCentre(2, cx, cy);
  bool viewOpened = false;
  frameHook = ([&](long) {
    if (stageView->alpha > 0 && stageView->stage && stageView->stage->id == 1) viewOpened = true;
  });
  begin();
  testing::internal::CaptureStdout();
  const std::string next = runMap(clickAt(40, OLD_TOWN_X, OLD_TOWN_Y) + clickAt(100, cx, cy));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(next, "MAIN-GAME");
  EXPECT_TRUE(viewOpened);
  EXPECT_NE(out.find("AT ENTRY - stage: 1  std.additionalUnlocked = 0 profile: 1 , 0"), std::string::npos) << out;
  EXPECT_EQ(player->nrStageu, 1);
  EXPECT_EQ(player->nrLevelu, 2);
  ASSERT_TRUE(player->questLevel);
  // The picker stays asked for, so the map reopens it after the level.
  EXPECT_EQ(player->goToStageView, 1);
  EXPECT_EQ(player->gameType, "MAPA");
}

TEST_F(MapScreenTest, anEarnedUnlockFliesTheLocksOffAndAsksWhetherToPlayThem) {
  // The shipped stage 1: three normal levels and one additional.
  played(1, {3, 3, 3});
  player->nrStageu = 1;
  player->nrLevelu = 3;
  ASSERT_EQ(player->QUEST_UnlockedAdditional(), 1);
  ASSERT_EQ(stageView->showLevels, 1);
  size_t locks = 0;
  bool flew = false;
  long asked = -1;
  frameHook = ([&](long f) {
    locks = std::max(locks, stageView->locksList.size());
    for (const LockPtr& l : stageView->locksList)
      if (l->y < static_cast<float>(l->startY) - 5) flew = true;
    if (asked < 0 && popUp->txt == stageView->txtWantToPlay && popUp->alpha > 0) asked = f;
  });
  begin();
  // Yes to the question when it has come up by itself after three seconds.
  const std::string next = runMap(at(260) + "key 13\n");
  EXPECT_EQ(next, "MAIN-GAME");
  EXPECT_EQ(locks, 1u);
  EXPECT_TRUE(flew);
  EXPECT_GE(asked - start, 170);
  const ProfileStagePtr r = player->getProfileStageData(1);
  EXPECT_EQ(r->additionalUnlocked, 1);
  EXPECT_EQ(r->additionalStart, 1);
  // The play choice with additional levels goes on with the additional one.
  EXPECT_EQ(player->nrStageu, 1);
  EXPECT_EQ(player->nrLevelu, 4);
  EXPECT_EQ(stageView->showLevels, 0);
}

TEST_F(MapScreenTest, theParkButtonLeadsToThePark) {
  played(1, {1});
  begin();
  // The "park" button is shown once the first stage has a level won.
  EXPECT_EQ(runMap(clickAt(40, PARK_BUTTON_X, BUTTON_Y)), "PARK");
}

TEST_F(MapScreenTest, screenshotsOfTheMapAndTheStageView) {
  // At the game's own size, for people to look at.
  OpenScreenTestWindow(1024, 768);
  played(1, {3, 2, 1});
  played(2, {0});
  player->QUEST_UnlockStage(3);
  std::filesystem::create_directories(SHOTS);
  int shots = 0;
  frameHook = ([&](long f) {
    if (f == start + 60 || f == start + 140) {
      const std::shared_ptr<TPixmap> shot = GrabBackBuffer();
      ASSERT_TRUE(shot);
      EXPECT_TRUE(SavePixmapPNG(*shot, SHOTS + (f == start + 60 ? "/map.png" : "/stage-view.png")));
      ++shots;
    }
  });
  begin();
  // Stage 1's close button is at (808, 620).
  EXPECT_EQ(runMap(at(55) + "move 860 600\n" + clickAt(80, OLD_TOWN_X, OLD_TOWN_Y) + clickAt(200, 808, 620) +
                   clickAt(280, PLAY_BUTTON_X, BUTTON_Y)),
            "MAIN-GAME");
  EXPECT_EQ(shots, 2);
}

}  // namespace
