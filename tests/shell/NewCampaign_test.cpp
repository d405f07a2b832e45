// A new campaign as the screen flow runs it: the first cut-scene played to its end by
// clicks, then on to the map.
#include <gtest/gtest.h>

#include "campaign/CampaignTables.h"
#include "campaign/TParkObj.h"
#include "campaign/TStory.h"
#include "levelplay/TLevelHost.h"
#include "shell/Control.h"
#include "shell/Globals.h"
#include "tests/campaign/StoryWorld.h"

namespace {

class NewCampaignTest : public CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    story = std::make_unique<TStory>();
    tutorial = std::make_unique<TTutorial>();
    miniStory = std::make_unique<TMiniStory>();
    levelManager = std::make_unique<TLevelManager>();
    mapa = std::make_unique<TMapa>();
    // The park the new campaign starts with: the catalogue's first eighteen, rubbish
    // among them, so no park milestone holds yet.
    saved = CampaignTables();
    savedCatalogue = ParkCatalogue();
    ParkCatalogue().clear();
    for (int objId = 1; objId <= 44; ++objId) {
      auto o = std::make_shared<TParkObj>();
      o->id = objId;
      ParkCatalogue().push_back(o);
    }
    InstallTutorialHooks();
    InstallDialogTables();
  }
  void TearDown() override {
    TestHost::setFrameHook(nullptr);
    unclick();
    mapa.reset();
    levelManager.reset();
    miniStory.reset();
    tutorial.reset();
    story.reset();
    CampaignTables() = saved;
    ParkCatalogue() = savedCatalogue;
    LevelTutorialHooks() = TLevelTutorialHooks{};
    CampaignTest::TearDown();
  }
  TCampaignTables saved;
  std::vector<ParkObjPtr> savedCatalogue;
};

TEST_F(NewCampaignTest, aNewCampaignPlaysCutSceneOneByClicksAndReachesTheMap) {
  profile().hero = 0;
  EXPECT_EQ(Control::runState("NEW-QUEST"), "STORY");
  EXPECT_EQ(profile().lekcjeTutoriala.size(), tutorialTips.size());
  EXPECT_EQ(profile().miniStorys.size(), miniStory->dialogs.size());
  const size_t parts = story->storyParts.size();
  ASSERT_EQ(parts, 4u);
  // A click every 40 frames; the cut-scene's first picture is saved on the way.
  long frame = 0;
  int clicks = 0;
  bool shotTaken = false;
  TestHost::setFrameHook([&](long) {
    ++frame;
    if (frame == 60 && !shotTaken) {
      shotTaken = true;
      saveShot(*story, "story");
    }
    if (frame % 40 == 0) {
      click(512, 384);
      ++clicks;
    } else if (frame % 40 == 1) {
      unclick();
    }
  });
  const std::string next = Control::runState("STORY");
  TestHost::setFrameHook(nullptr);
  EXPECT_EQ(next, "CHECK_WHERE_TO_GO_FROM_PARK");
  // Clicks moved it on long before the pictures would have run out by themselves.
  EXPECT_LT(frame, 40 * 16);
  EXPECT_GE(clicks, 4);
  EXPECT_TRUE(story->storyParts.empty());
  ASSERT_TRUE(shotTaken);
  // The picture fills the screen between the black bars of the first part.
  EXPECT_GT(ShareNot(0x000000, 0, 100, 1024, 650), 0.95);
  EXPECT_LT(ShareNot(0x000000, 0, 0, 1024, 90), 0.05);
  testing::internal::CaptureStdout();
  const std::string after = Control::runState(next);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(after, "MAPA");
}

}  // namespace
