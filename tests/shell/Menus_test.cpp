// The main menu, the hero pick, the loading and the splash screens, run headless in
// the game folder under scripted input.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/TGui.h"
#include "levelplay/TParticle.h"
#include "platform/Files.h"
#include "shell/Globals.h"
#include "framework/Paths.h"
#include "tests/shell/DialogTestHost.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

// A main menu that only counts the openings of the profile manager's screen.
class CountingMenu : public TMainMenu {
 public:
  // Replaces the opening of the manager's screen with a count, so a caption click can be tested
  // without running a second screen.
  void goProfileManager() override { ++opened; }
  int opened = 0;
};

class MenusTest : public DialogTestHost {
 protected:
  void SetUp() override {
    DialogTestHost::SetUp();
    CreateGlobalInstances();
    auto counting = std::make_unique<CountingMenu>();
    menu = counting.get();
    mainMenu = std::move(counting);
    profileManager->setup();
    TParticle::setup();
    mainMenu->setup();
    heroPick->setup();
    modeSelection->setup();
    questContinue->setup();
    InstallMenuScene();
    profileManager->profile = std::make_shared<TProfile>();
    profileManager->profile->name = "Ann";
  }
  TProfile& player() { return *profileManager->profile; }
  // The centre of a widget of the menu, for "move x y".
  static std::string at(const GuiPtr& gui, const char* widgetId) {
    // The script takes whole pixels, so the centre is cut down: x 50 with width 101 gives 100.
    const GuiObjectPtr w = gui->getItem(widgetId);
    return std::to_string(static_cast<int>(w->dim->x + w->dim->w / 2)) + " " +
           std::to_string(static_cast<int>(w->dim->y + w->dim->h / 2));
  }
  CountingMenu* menu = nullptr;
};

TEST_F(MenusTest, firstMenuIgnoresButtonsDuringItsIntroButTakesEscapeAtOnce) {
  // The click at 31 falls within the intro. The second Escape and Return, at 900 and 960, are a
  // fallback: a menu that missed the first pair can still end, but then fails the frame limit
  // below.
  script("@30 move " + at(mainMenu->Gui, "PLAY") + "\n@31 click 1\n@40 key 27\n@100 key 13\n@900 key 27\n@960 key 13\n");
  EXPECT_EQ(mainMenu->mainLoop(1), "END");
  EXPECT_LT(framesSinceScript(), 200);  // the intro had not ended
  EXPECT_EQ(player().hero, -1);         // PLAY never ran
  EXPECT_EQ(player().gameMode, "TIMED");
}

TEST_F(MenusTest, playOnAFreshPlayerAsksTheModeThenTheHeroBeforeTheNewGame) {
  // A later opening: no intro, the menu fades in from black in 20 frames.
  script("@30 move " + at(mainMenu->Gui, "PLAY") + "\n@31 click 1\n" + "@100 move " +
         at(modeSelection->Gui, "relaxed") + "\n@101 click 1\n@200 move 680 580\n@201 click 1\n");
  EXPECT_EQ(mainMenu->mainLoop(0), "NEW-QUEST");
  EXPECT_EQ(player().gameMode, "RELAXED");
  EXPECT_EQ(player().hero, 1);  // the boy's caption chose without its button
  EXPECT_EQ(mainMenu->heroImg, profileManager->heroImg[1][0]);
  // Without this, two null pictures would satisfy the comparison above.
  EXPECT_NE(mainMenu->heroImg, nullptr);
  EXPECT_EQ(mainMenu->txtProfileText, "Hello, Ann!");
}

TEST_F(MenusTest, captionClickOpensTheManagerOnlyWhileNoFadeIsUnderWay) {
  mainMenu->prepare(0);
  struct Row {
    float fade, dFade;
    int opens;
  } rows[] = {{0, 0, 1}, {0, 1, 0}, {0.5f, 1, 0}, {1, 0, 0}};
  // Only a fade at rest at 0 lets the click through: a fade just starting (0, 1) refuses it, and
  // so does a finished black screen (1, 0).
  for (const Row& r : rows) {
    menu->opened = 0;
    mainMenu->fade = r.fade;
    mainMenu->dFade = r.dFade;
    mouse->x = static_cast<int>(mainMenu->captionX()) + 5;
    mouse->y = static_cast<int>(TMainMenu::CAPTION_Y) + 5;
    mouse->leftPressed = 1;
    mainMenu->_updateHero();
    // The caption is hit in every row, so a refused click is due to the fade and not to a missed
    // position.
    EXPECT_EQ(mainMenu->overHero, 1);
    EXPECT_EQ(menu->opened, r.opens) << r.fade << " " << r.dFade;
  }
  mouse->leftPressed = 0;
}

TEST_F(MenusTest, heroPickAnswersByFigureOrCaptionAndHighlightsTheBoysButton) {
  struct Row {
    const char* x_y;
    int hero;
  } rows[] = {{"370 400", 0}, {"680 400", 1}, {"680 580", 1}, {"370 580", 0}};
  for (const Row& r : rows) {
    script(std::string("@30 move ") + r.x_y + "\n@31 click 1\n@300 key 27\n");
    EXPECT_EQ(heroPick->mainLoop(), r.hero) << r.x_y;
    // The click comes at 31 and the Escape at 300, so ending before 100 shows that the click gave
    // the answer.
    EXPECT_LT(framesSinceScript(), 100) << r.x_y;
  }
  // Over the boy's button "his": his caption lights and the button grows.
  mouse->x = 680;
  mouse->y = 400;
  heroPick->Gui->update();
  heroPick->_updateOverText();
  EXPECT_EQ(heroPick->overHero, THeroPick::OVER_HIM);
  EXPECT_EQ(heroPick->Gui->_over, "his");
}

TEST(TLoadingScreen, barLengthComesFromTheSoundListAndNeverRunsPastItsEnd) {
  ScratchFolder scratch;
  scratch.write("data/globalSnd.dat", "globalSnd {\n\tmusics = 10\n\tsounds = 40\n}\n\n");
  const std::string savedRoot = dataRoot;
  dataRoot = scratch.path() + "/";
  testing::internal::CaptureStdout();
  // The sound list is read during construction, so dataRoot needs to point at the scratch folder
  // only here.
  TLoadingScreen screen;
  testing::internal::GetCapturedStdout();
  dataRoot = savedRoot;
  EXPECT_EQ(screen.maxProgress, 84);
  // The share is p / maxProgress held within 0 to 1: 42 of 84 gives 0.5, 94 gives 1 and -1 gives
  // 0.
  const struct {
    int p;
    float share;
  } rows[] = {{0, 0}, {42, 0.5f}, {84, 1}, {84 + 10, 1}, {-1, 0}};
  for (const auto& r : rows) {
    screen.p = r.p;
    EXPECT_FLOAT_EQ(screen.progressShare(), r.share) << r.p;
  }
  // p is still -1 from the last row, yet the bar counts as full: an empty total is answered before
  // the lower limit applies.
  screen.maxProgress = 0;  // no sound list at all
  EXPECT_FLOAT_EQ(screen.progressShare(), 1);
}

using BrandingTest = DialogTestHost;

TEST_F(BrandingTest, showsThePicturesThatExistInOrderAndAClickCutsEachShort) {
  ScratchFolder scratch;
  const std::string shipped = std::string(LUMBRISE_GAME_DIR) + "/gfx/branding/";
  std::filesystem::create_directories(scratch.at("gfx/branding"));
  std::filesystem::copy_file(shipped + "partnerscreen-1.jpg", scratch.at("gfx/branding/partnerscreen-1.jpg"));
  // Number 2 is left out on purpose: the gap must not end the search for pictures.
  std::filesystem::copy_file(shipped + "partnerscreen-2.jpg", scratch.at("gfx/branding/partnerscreen-3.jpg"));
  const std::string savedRoot = dataRoot;
  dataRoot = scratch.path() + "/";
  TBranding splash;
  splash.setup();
  // Restored before the ASSERT, which leaves the test at once on failure and would otherwise keep
  // the global on a deleted folder.
  dataRoot = savedRoot;
  ASSERT_EQ(splash.imgList.size(), 2u);
  const struct {
    const char* input;
    long least, most;
  } rows[] = {
      // Each picture stands until 1.5 s (90 frames) after its fade-in began, then
      // fades out in 20 frames.
      {"", 2 * 110 - 5, 2 * 110 + 10},
      {"@30 click 1\n@70 click 1\n", 85, 100},
  };
  // With clicks, the first picture fades from 30 to about 50 and the second from 70 to about 90,
  // hence 85 to 100. Each row takes a new TBranding, so no progress carries over, and shares the
  // pictures already loaded.
  for (const auto& r : rows) {
    TBranding run;
    run.imgList = splash.imgList;
    script(r.input);
    EXPECT_EQ(run.mainLoop(), 0);
    EXPECT_GE(framesSinceScript(), r.least) << r.input;
    EXPECT_LE(framesSinceScript(), r.most) << r.input;
  }
  TBranding none;
  // Loading even an empty script restarts the frame count, so the 0 below means that no frame ran
  // without pictures.
  script("");
  EXPECT_EQ(none.mainLoop(), 0);
  EXPECT_EQ(framesSinceScript(), 0);
}

}  // namespace
