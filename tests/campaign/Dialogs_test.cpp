// The comic dialogs on a host screen standing where the park stands: a shipped park
// dialog runs talk by talk, the trigger, starts by id for more than one profile, and
// bad lines in the dialog file.
#include <gtest/gtest.h>

#include "campaign/TMiniStory.h"
#include "framework/TTxtFile.h"
#include "tests/campaign/StoryWorld.h"

namespace {

const char* const FIXTURE_DIALOGS = R"(dialogs {
	i = 4
	dialog1 {
		id = 20
		level = 3
		stage = 1
		spec = 0
		screen = "PARK"
		i = 2
		text1 = 1, 1, 300, 0, 0, 1, 0, 0, 0
		text2 = 0, 2, 300, 0, 0, 7, 5, 10, 10
	}
	dialog2 {
		id = 21
		level = 3
		stage = 1
		spec = 0
		screen = "MAIN-GAME"
		i = 1
		text1 = 2, 1, 300, 0, 0, 0, 0, 0, 0
	}
	dialog3 {
		id = 22
		level = 3
		stage = 1
		spec = 2
		screen = "PARK"
		i = 1
		text1 = 2, 1, 300, 0, 0, 0, 0, 0, 0
	}
	dialog4 {
		id = 23
		spec = 1
		screen = "PARK"
		i = 0
	}
}
)";

class DialogsTest : public CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    miniStory = std::make_unique<TMiniStory>();
    miniStory->setup();
    profile().nrStageu = 1;
    profile().nrLevelu = 1;
    profile().hero = 0;
    profile().miniStorys = miniStory->dialogs;
    dialogParkGoPlay = [this] { ++parkClosed; };
  }
  void TearDown() override {
    dialogParkGoPlay = nullptr;
    miniStory.reset();
    unclick();
    CampaignTest::TearDown();
  }
  void loadFixture() {
    TKvdFile file;
    file.loadFromText(FIXTURE_DIALOGS, "fixture");
    miniStory->loadDialogs(file, *TxtFileFromText("First line\nSecond line\n"));
    setPendingDialogs({20, 21, 22, 23});
  }
  // Frames with a click on the first of them; stops early once the dialog is over.
  void clickThrough(int frames) {
    click(512, 300);
    park.frame();
    unclick();
    for (int i = 1; i < frames && miniStory->isActive(); ++i) park.frame();
  }
  TTestHostScreen park{"PARK"};
  int parkClosed = 0;
};

TEST_F(DialogsTest, theShippedDialogsLoadWithTheirLinesAndPictures) {
  ASSERT_GE(miniStory->dialogs.size(), 14u);
  for (int id = 1; id <= 14; ++id) {
    SCOPED_TRACE(id);
    const DialogPtr d = miniStory->getDialogByID(id);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->screen, "PARK");
    EXPECT_FALSE(d->talks.empty());
    for (const auto& t : d->talks) EXPECT_EQ(t->txt.find("BEYOND"), std::string::npos);
  }
  // The park's own dialogs start only by id; the first is the trigger's.
  EXPECT_EQ(miniStory->getDialogBySpec(0)->id, 1);
  EXPECT_NE(miniStory->getDialogByID(1)->talks.back()->img, nullptr);
  for (const auto& row : comicPortraits)
    for (const auto& img : row) ASSERT_NE(img, nullptr);
  EXPECT_EQ(comicPortraits[0][0]->handleY, comicPortraits[0][0]->height() - 1);
  EXPECT_NE(comicWitch, nullptr);
  EXPECT_EQ(miniStory->getDialogByID(99), nullptr);
}

TEST_F(DialogsTest, aParkDialogRunsTalkByTalkToItsEnd) {
  miniStory->StartDialog(miniStory->getDialogByID(13));
  ASSERT_TRUE(miniStory->isActive());
  const std::vector<int> left = pendingDialogIds();
  EXPECT_EQ(std::count(left.begin(), left.end(), 13), 0);
  const size_t lines = miniStory->actDialog->talks.size();
  ASSERT_EQ(lines, 2u);
  park.frame();
  const std::shared_ptr<TTalk> first = miniStory->actDialog->actTalk;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->player, 0);
  for (int i = 0; i < 25; ++i) park.frame();
  EXPECT_EQ(first->showPer, 1);  // risen fully in 20 frames
  // A click shows the next line at once; the first goes beneath it.
  clickThrough(1);
  const std::shared_ptr<TTalk> second = miniStory->actDialog->actTalk;
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(miniStory->actDialog->oldTalk, first);
  EXPECT_EQ(first->dShowPer, 0);
  for (int i = 0; i < 25; ++i) park.frame();
  EXPECT_EQ(miniStory->actDialog->oldTalk, nullptr);
  saveShot(park, "dialog");
  // The witch speaks on the right: her bubble and picture cover much of that side and
  // leave the left alone.
  EXPECT_GT(ShareNot(0x6eaa64, 560, 250, 1024, 768), 0.3);
  EXPECT_LT(ShareNot(0x6eaa64, 0, 0, 300, 768), 0.01);
  // The last click lets the last line go; the dialog ends and, spec 1, closes the park.
  testing::internal::CaptureStdout();
  clickThrough(40);
  EXPECT_FALSE(miniStory->isActive());
  EXPECT_EQ(parkClosed, 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "KKK\n");
}

TEST_F(DialogsTest, theTriggerStartsOnlyTheParksOwnDialogOfThisStageAndLevel) {
  loadFixture();
  profile().nrLevelu = 2;
  park.frame();
  EXPECT_FALSE(miniStory->isActive());
  profile().nrLevelu = 3;
  park.frame();
  ASSERT_TRUE(miniStory->isActive());
  EXPECT_EQ(miniStory->actDialog->id, 20);
  EXPECT_EQ(pendingDialogIds(), (std::vector<int>{21, 22, 23}));
  // Neither the in-game screen's dialog nor one started only by id ever comes by itself.
  miniStory->actDialog = nullptr;
  for (int i = 0; i < 3; ++i) park.frame();
  EXPECT_FALSE(miniStory->isActive());
}

TEST_F(DialogsTest, aDialogStartsByIdOnceForEachProfileAndAlwaysWhole) {
  const DialogPtr d = miniStory->getDialogByID(2);
  miniStory->StartDialog(d);
  ASSERT_TRUE(miniStory->isActive());
  clickThrough(80);
  clickThrough(80);
  EXPECT_FALSE(miniStory->isActive());
  // Not pending any more for this profile: nothing happens.
  miniStory->StartDialog(d);
  EXPECT_FALSE(miniStory->isActive());
  miniStory->StartDialog(nullptr);
  EXPECT_FALSE(miniStory->isActive());
  // Another profile in the same run, and the dialogs loaded again as a new campaign of
  // the first would: the other still has it pending and sees every line.
  const std::shared_ptr<TProfile> first = profileManager->profile;
  auto other = std::make_shared<TProfile>();
  other->miniStorys = {miniStory->getDialogByID(2)};  // the dialog of the earlier load
  profileManager->profile = other;
  miniStory->setup();
  miniStory->StartDialog(miniStory->getDialogByID(2));
  ASSERT_TRUE(miniStory->isActive());
  EXPECT_EQ(miniStory->actDialog->talks.size(), 2u);
  profileManager->profile = first;
}

TEST_F(DialogsTest, aDialogWithoutLinesEndsAtOnceAndClosesThePark) {
  loadFixture();
  miniStory->StartDialog(miniStory->getDialogByID(23));
  testing::internal::CaptureStdout();
  park.frame();
  testing::internal::GetCapturedStdout();
  EXPECT_FALSE(miniStory->isActive());
  EXPECT_EQ(parkClosed, 1);
}

TEST_F(DialogsTest, underTheBlackFadeNothingIsDrawnAndLinesDoNotRiseButClicksCount) {
  miniStory->StartDialog(miniStory->getDialogByID(3));
  park.fade = park.dFade = 0.5f;
  for (int i = 0; i < 10; ++i) park.frame();
  const std::shared_ptr<TTalk> first = miniStory->actDialog->actTalk;
  EXPECT_EQ(first->showPer, 0);
  clickThrough(1);
  EXPECT_NE(miniStory->actDialog->actTalk, first);
  park.fade = park.dFade = 0;
}

TEST_F(DialogsTest, badLinesAreMendedAndAStageWithoutPortraitsDrawsNoSpeaker) {
  testing::internal::CaptureStdout();
  loadFixture();
  const std::string printed = testing::internal::GetCapturedStdout();
  const DialogPtr d = miniStory->getDialogByID(20);
  ASSERT_EQ(d->talks.size(), 2u);
  // Font 7 does not exist: the first font is used, and the file is named in a report.
  EXPECT_EQ(d->talks[1]->fontN, 0);
  EXPECT_NE(printed.find("font 7"), std::string::npos);
  // Picture 5 is missing: the line goes on without it.
  EXPECT_EQ(d->talks[1]->img, nullptr);
  // A stage beyond the portraits' table, and no hero: the lines still draw.
  profile().nrStageu = 9;
  profile().hero = -1;
  miniStory->StartDialog(d);
  for (int i = 0; i < 30; ++i) park.frame();
  clickThrough(30);
  EXPECT_TRUE(miniStory->isActive());
  profile().nrStageu = 1;
  profile().hero = 0;
}

TEST_F(DialogsTest, withoutAnActiveProfileTheTriggerDoesNothing) {
  const std::shared_ptr<TProfile> keep = profileManager->profile;
  profileManager->profile = nullptr;
  park.frame();
  EXPECT_FALSE(miniStory->isActive());
  profileManager->profile = keep;
  park.frame();
  EXPECT_TRUE(miniStory->isActive());  // dialog 1 belongs to stage 1, level 1
  EXPECT_EQ(miniStory->actDialog->id, 1);
}

}  // namespace
