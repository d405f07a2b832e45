// The profile manager's screen run headless with the real name entry and pop-up,
// driven by scripted clicks and keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "campaign/TProfileManager.h"
#include "framework/TGui.h"
#include "framework/TGuiObject.h"
#include "platform/TestHost.h"
#include "shell/dialogs/TEnterText.h"
#include "tests/campaign/CampaignScreenFixture.h"

namespace {

class ManagerScreenTest : public CampaignScreenFixture {
 protected:
  void SetUp() override {
    CampaignScreenFixture::SetUp();
    // The name entry is a global shared with the manager, so each test makes a fresh one and
    // TearDown drops it before the base fixture is taken down.
    enterText = std::make_unique<TEnterText>();
    enterText->setup();
    // Whatever setup() prints is kept, so that a test can demand silence from it.
    testing::internal::CaptureStdout();
    m.setup();
    setupOutput = testing::internal::GetCapturedStdout();
    m.profilesLoaded = 1;
  }
  void TearDown() override {
    enterText.reset();
    CampaignScreenFixture::TearDown();
  }
  // The argument active is an index into names, or negative for no active profile. The active
  // profile is the same object as its list entry, so a change through one shows in the other.
  // Nothing is written to disk here.
  void give(std::initializer_list<const char*> names, int active) {
    for (const char* n : names) {
      auto p = std::make_shared<TProfile>();
      p->name = n;
      m.profiles.push_back(p);
    }
    m.profile = active >= 0 ? m.profiles[active] : nullptr;
  }
  // Steps of the script, each at its frame counted from the screen's opening.
  std::string click(int frame, const char* widget) const {
    const GuiObjectPtr w = m.Gui->getItem(widget);
    EXPECT_TRUE(w) << widget;
    if (!w) return "";
    return move(frame, static_cast<int>((w->dim->x1 + w->dim->x2) / 2), static_cast<int>((w->dim->y1 + w->dim->y2) / 2)) +
           at(frame + 1) + "click 1\n";
  }
  // Rows are 32 pixels high and start at y = 191, with i counted from 0. Row 1 is therefore
  // clicked at 191 + 32 + 16 = 239.
  std::string row(int frame, int i) const { return move(frame, 512, 191 + 32 * i + 16) + at(frame + 1) + "click 1\n"; }
  // Runs the screen under the script; a late Escape ends it should the script fail.
  void run(const std::string& steps) {
    ASSERT_TRUE(TestHost::loadScriptText(steps + at(1500) + "char 27\n" + at(1600) + "key 27\n"));
    testing::internal::CaptureStdout();
    m.mainLoop();
    output = testing::internal::GetCapturedStdout();
    // Ending before frame 1500 shows that the test's own steps closed the screen and not the late
    // Escape.
    EXPECT_LT(TestHost::frameCount(), start + 1500);
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const ProfilePtr& p : m.profiles) out.push_back(p->name);
    return out;
  }

  TProfileManager m;
  std::string setupOutput, output;
};

TEST_F(ManagerScreenTest, setUpFindsItsLayoutPicturesAndTexts) {
  EXPECT_EQ(setupOutput, "");
  for (const char* id : {"NEW", "RENAME", "DELETE", "OK", "CANCEL", "UP", "DOWN"})
    EXPECT_TRUE(m.Gui && m.Gui->getItem(id)) << id;
  EXPECT_TRUE(m.img && m.titleImg && m.ProfileFont);
  EXPECT_EQ(m.txtTitle, "Players");
  EXPECT_EQ(m.txtPlayer, "Player");
  for (auto& hero : m.heroImg)
    for (const ImagePtr& pic : hero) EXPECT_TRUE(pic);
}

TEST_F(ManagerScreenTest, newProfileNamedThenOkMakesItActive) {
  give({"Ala"}, 0);
  begin();
  // The gaps leave the screen time between steps: the entry opened at frame 30 gets its text at 70
  // and its Enter at 80, and OK is clicked only at 140.
  run(click(30, "NEW") + at(70) + "text Bob\n" + at(80) + "char 13\n" + click(140, "OK"));
  EXPECT_EQ(names(), (std::vector<std::string>{"Ala", "Bob"}));
  ASSERT_TRUE(m.profile);
  EXPECT_EQ(m.profile->name, "Bob");
  EXPECT_EQ(m.profile->url, "66-79-66-");
  EXPECT_NE(ReadWhole(profilesListPath).find("ActProfile = \"66-79-66-\""), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(profilesFolder + "66-79-66-/profile.dat"));
}

TEST_F(ManagerScreenTest, cancelDropsTheNewProfileButKeepsItsFolder) {
  give({"Ala"}, 0);
  begin();
  run(click(30, "NEW") + at(70) + "text Cyd\n" + at(80) + "char 13\n" + click(140, "CANCEL"));
  EXPECT_EQ(names(), std::vector<std::string>{"Ala"});
  EXPECT_EQ(m.profile->name, "Ala");
  // The profile is saved as soon as its name is entered, before CANCEL is clicked. Cancelling only
  // keeps it out of the list.
  EXPECT_TRUE(std::filesystem::exists(profilesFolder + "67-89-68-/profile.dat"));
  EXPECT_EQ(ReadWhole(profilesListPath).find("Cyd"), std::string::npos);
}

TEST_F(ManagerScreenTest, aNameAnotherProfileHasInAnyCaseIsRefused) {
  give({"Ala"}, 0);
  // The saved progress makes damage visible: "ALA" has the same id as "Ala", so accepting it would
  // write a new profile over this file.
  m.profile->nrLevelu = 6;
  ASSERT_TRUE(m.profile->save());
  const std::string before = ReadWhole(profilesFolder + "65-76-65-/profile.dat");
  int refusals = 0;
  // The refusal is looked for on every frame because it may be gone by the time the screen closes.
  TestHost::setFrameHook([&](long) { refusals += !enterText->refusal.empty(); });
  begin();
  // Escape as a keyboard gives it, a key hit and a typed character: it closes the
  // entry only, the manager stays open for the OK.
  run(click(30, "NEW") + at(70) + "text ALA\n" + at(80) + "char 13\n" + at(100) + "char 27\n" + at(100) +
      "key 27\n" + click(160, "OK"));
  // Running past frame 160 shows that the Escape at 100 did not close the manager.
  EXPECT_GT(TestHost::frameCount(), start + 160);
  EXPECT_GT(refusals, 0);
  EXPECT_EQ(names(), std::vector<std::string>{"Ala"});
  EXPECT_EQ(ReadWhole(profilesFolder + "65-76-65-/profile.dat"), before);
}

TEST_F(ManagerScreenTest, renamingAProfileThatIsNotActiveMovesItsProgress) {
  give({"Ala", "Bob"}, 0);
  m.profiles[1]->nrLevelu = 5;
  begin();
  // The entry opens with the old name in it, so three backspaces remove "Bob" before "Rob" is
  // typed.
  run(row(30, 1) + click(40, "RENAME") + at(80) + "char 08\n" + at(81) + "char 08\n" + at(82) + "char 08\n" + at(83) +
      "text Rob\n" + at(95) + "char 13\n" + click(150, "CANCEL"));
  // Renaming changes the shared profile at once, whatever closes the screen.
  EXPECT_EQ(names(), (std::vector<std::string>{"Ala", "Rob"}));
  EXPECT_EQ(m.profile->name, "Ala");
  // The new name means a new id and so another folder, and the progress has to be found there.
  const ProfilePtr back = LoadProfile(profilesFolder + "82-79-66-/profile.dat");
  EXPECT_EQ(back->nrLevelu, 5);
  EXPECT_NE(ReadWhole(profilesListPath).find("\"Rob\", \"82-79-66-\""), std::string::npos);
}

TEST_F(ManagerScreenTest, deletingTheActiveProfileThenOkActivatesTheFirstListed) {
  give({"Ala", "Bob", "Cyd"}, 1);
  begin();
  // Enter answers the pop-up with yes. Bob was active, so OK has to choose another profile, and
  // Ala is the first one left.
  run(row(30, 1) + click(40, "DELETE") + at(70) + "key 13\n" + click(120, "OK"));
  EXPECT_EQ(names(), (std::vector<std::string>{"Ala", "Cyd"}));
  ASSERT_TRUE(m.profile);
  EXPECT_EQ(m.profile->name, "Ala");
  EXPECT_NE(ReadWhole(profilesListPath).find("ActProfile = \"65-76-65-\""), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(profilesFolder + "66-79-66-"));  // its files stay
}

TEST_F(ManagerScreenTest, answeringNoKeepsTheProfileAndEscapeClosesLikeCancel) {
  give({"Ala", "Bob"}, 0);
  begin();
  // The first Escape answers the pop-up with no. The second deletion is confirmed with Enter, yet
  // the Escape at frame 220 closes the manager like CANCEL, so Bob is still listed afterwards.
  run(row(30, 1) + click(40, "DELETE") + at(70) + "key 27\n" + row(120, 1) + click(130, "DELETE") + at(160) +
      "key 13\n" + at(220) + "key 27\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"Ala", "Bob"}));
  EXPECT_EQ(m.profile->name, "Ala");
}

TEST_F(ManagerScreenTest, buttonsFollowTheCountsAndEightIsTheMost) {
  give({"A1", "A2", "A3", "A4", "A5", "A6", "A7"}, 0);
  const struct Seen {
    int newShown = -1, deleteShown = -1;
  } none;
  // The counts start at -1, so a frame the hook never saw cannot pass for a hidden button, which
  // reads 0.
  Seen atSeven, atEight;
  TestHost::setFrameHook([&](long f) {
    if (f == start + 25) atSeven = {m.Gui->getItem("NEW")->_v, m.Gui->getItem("DELETE")->_v};
    if (f == start + 150) atEight = {m.Gui->getItem("NEW")->_v, m.Gui->getItem("DELETE")->_v};
  });
  begin();
  // By frame 160 the eighth profile exists and NEW is hidden, so the second click on it must add
  // nothing.
  run(click(30, "NEW") + at(70) + "text A8\n" + at(80) + "char 13\n" + click(160, "NEW") + click(200, "OK"));
  EXPECT_EQ(atSeven.newShown, 1);
  EXPECT_EQ(atSeven.deleteShown, 1);  // the active profile is clicked when it opens
  EXPECT_EQ(atEight.newShown, 0);
  EXPECT_EQ(m.profiles.size(), 8u);
  EXPECT_EQ(m.profile->name, "A8");
  (void)none;
}

TEST_F(ManagerScreenTest, theLastProfileCannotBeDeleted) {
  give({"Ala"}, 0);
  int deleteShown = -1;
  TestHost::setFrameHook([&](long f) {
    // Frame 40 comes after the row was clicked, so DELETE is hidden because of the count and not
    // for want of a chosen profile.
    if (f == start + 40) deleteShown = m.Gui->getItem("DELETE")->_v;
  });
  begin();
  run(row(30, 0) + at(60) + "key 27\n");
  EXPECT_EQ(deleteShown, 0);
}

TEST_F(ManagerScreenTest, scrollingMovesOneRowOnlyWhenTwelveAreListed) {
  for (int n : {11, 12}) {
    // The list is filled directly and the screen is not run. With 12 entries the first shown row
    // can move from 0 to 1 and no further, and with 11 not at all; the second call in each
    // direction checks that limit.
    m._profilesList.clear();
    for (int i = 0; i < n; ++i) m._profilesList.push_back(std::make_shared<TProfile>());
    m.startN = 0;
    m.DOWN();
    m.DOWN();
    EXPECT_EQ(m.startN, n == 12 ? 1 : 0) << n;
    m.UP();
    m.UP();
    EXPECT_EQ(m.startN, 0);
  }
}

}  // namespace
