// The screens that end a level, run by the real in-game screen under scripted input on
// the campaign's host: a won level shows the win screen with its summary and stars,
// pays the profile what it shows and goes on; a timed level run out shows the lose
// screen, whose RESTART and MAINMENU do what they say. The awards screen is drawn for
// people to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "campaign/TAwards.h"
#include "campaign/TAwardsScreen.h"
#include "campaign/TCampaignLevelHost.h"
#include "campaign/TGiveAward.h"
#include "campaign/TLoseScreen.h"
#include "campaign/TProfileManager.h"
#include "campaign/TWinScreen.h"
#include "campaign/TWinText.h"
#include "framework/TGui.h"
#include "framework/TGuiObject.h"
#include "tests/campaign/CampaignFixture.h"
#include "tests/levelplay/InGameFixture.h"

namespace {

const std::vector<std::string> THREE_LAYERS = {"1 1 1 1 1", "1 1 1 1 1", "1 2 2 1 1", "1 1 1 1 1", "1 1 1 1 1"};

class ResultScreenTest : public InGameTest {
 protected:
  static void SetUpTestSuite() {
    InGameTest::SetUpTestSuite();
    winScreen = std::make_unique<TWinScreen>();
    loseScreen = std::make_unique<TLoseScreen>();
    giveAward = std::make_unique<TGiveAward>();
    awardsScreen = std::make_unique<TAwardsScreen>();
    winScreen->setup();
    loseScreen->setup();
    awardsScreen->setup();
  }
  static void TearDownTestSuite() {
    CampaignTables().getAwardById = nullptr;
    awardsScreen.reset();
    giveAward.reset();
    loseScreen.reset();
    winScreen.reset();
    InGameTest::TearDownTestSuite();
  }
  void SetUp() override {
    InGameTest::SetUp();
    savedFolder = profilesFolder;
    profilesFolder = saveRoot + "/Profiles/";
    std::filesystem::create_directories(profilesFolder);
    TKvdFile f;
    f.loadFromText(SMALL_CAMPAIGN, "data/stages.dat");
    levelManager = std::make_unique<TLevelManager>();
    levelManager->loadFrom(f, *TxtFileFromText("Old Town\nCastle\nGarden\n"));
    profileManager = std::make_unique<TProfileManager>();
    auto p = std::make_shared<TProfile>();
    p->name = "Ala";
    p->url = p->getMyID();
    p->hero = 0;
    p->gameMode = "RELAXED";
    profileManager->profile = p;
    SetLevelHost(&host);
    winScreen->state = "";
    loseScreen->alpha = loseScreen->dAlpha = 0;
  }
  void TearDown() override {
    SetLevelHost(&TestPlayer());
    profileManager.reset();
    levelManager.reset();
    profilesFolder = savedFolder;
    InGameTest::TearDown();
  }
  TProfile& profile() { return *profileManager->profile; }
  // A click on the widget's middle, one input step per flip.
  void clickOn(const std::shared_ptr<TGui>& gui, const char* widget) {
    const GuiObjectPtr w = gui ? gui->getItem(widget) : nullptr;
    ASSERT_TRUE(w) << widget;
    const float x = (w->dim->x1 + w->dim->x2) / 2, y = (w->dim->y1 + w->dim->y2) / 2;
    steps = {[=] { pointAt(x, y); }, [] { press(); }, [] { release(); }};
  }
  static std::shared_ptr<TPixmap> save(const std::string& name) {
    std::shared_ptr<TPixmap> px = GrabBackBuffer();
    EXPECT_TRUE(px);
    if (!px) return px;
    const std::string dir = std::string(LUMBRISE_GAME_DIR) + "/../test-output/campaign";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(SavePixmapPNG(*px, dir + "/" + name + ".png"));
    return px;
  }
  // The summed red, green and blue of every fourth pixel of a box.
  static double Light(const TPixmap& px, int x0, int y0, int x1, int y1) {
    double sum = 0;
    for (int y = y0; y < y1; y += 4)
      for (int x = x0; x < x1; x += 4) {
        const uint32_t c = px.pixel(x, y);
        sum += ((c >> 16) & 0xff) + ((c >> 8) & 0xff) + (c & 0xff);
      }
    return sum;
  }

  TCampaignLevelHost host;
  std::string savedFolder;
};

TEST_F(ResultScreenTest, aWonLevelShowsTheWinScreenPaysWhatItShowsAndGoesOn) {
  profile().allCash = 50;
  profile().score = 1000;
  load(THREE_LAYERS, "SWAP");
  autoPlay = true;
  std::vector<std::string> lines;
  int shownStars[3] = {-1, -1, -1};
  int waits = 0, popUps = 0, firedStars = 0;
  auto settled = [] {
    for (const WinTextPtr& t : winTextList)
      if (t->per != 1) return false;
    return winScreen->starPer[0] == 1 && winScreen->starPer[1] == 1 && winScreen->starPer[2] == 1;
  };
  TestHost::setFrameHook([&](long) {
    // Once everything has come in, the player reads it and clicks OK.
    if (winScreen->state == "WAIT" && settled() && !waits) {
      ++waits;
      lines.clear();
      for (const WinTextPtr& t : winTextList) lines.push_back(t->txt);
      for (int i = 0; i < 3; ++i) shownStars[i] = winScreen->starType[i];
      firedStars = winScreen->starBylo[0] + winScreen->starBylo[1] + winScreen->starBylo[2];
      save("win-screen");
      clickOn(winScreen->Gui, "OK");
    }
    // The award pop-up over the win screen, once fully shown, is clicked away.
    if (giveAward->award && giveAward->alpha == 1 && giveAward->dAlpha == 1 && steps.empty()) {
      ++popUps;
      if (popUps == 1) save("award-pop-up");
      steps = {[] { press(); }, [] { release(); }};
    }
    onFlip();
  });
  EXPECT_EQ(game->mainLoop(), "PARK");
  EXPECT_EQ(waits, 1);
  const TWinPayment& paid = host.payment;
  const int s = level().score;
  EXPECT_EQ(paid.scoreGold, static_cast<int>(static_cast<float>(s) * 0.0012f));
  EXPECT_EQ(paid.total, level().cashCollected + level().coinsCollected + paid.scoreGold);
  // Four labels, then their four values: what the lines show is what was paid.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], winScreen->txtGold);
  EXPECT_EQ(lines[1], winScreen->txtCoinsCollected);
  EXPECT_EQ(lines[2], winScreen->txtScoreBonus);
  EXPECT_EQ(lines[3], winScreen->txtGoldTotal);
  EXPECT_EQ(lines[4], std::to_string(level().cashCollected));
  EXPECT_EQ(lines[5], std::to_string(level().coinsCollected));
  EXPECT_EQ(lines[6], std::to_string(paid.scoreGold));
  EXPECT_EQ(lines[7], std::to_string(paid.total));
  EXPECT_EQ(profile().allCash, 50 + paid.total);
  EXPECT_EQ(profile().score, 1000 + s);
  // The stars the level earned, earned in the screen; each earned one fired once.
  const int stars = level().stars;
  EXPECT_GE(stars, 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(shownStars[i], i < stars ? 1 : 0) << i;
  EXPECT_EQ(firedStars, stars);
  // The record is the final score, stored once.
  const TProfileLevel* rec = profile().getProfileLevelData(1, 1);
  ASSERT_TRUE(rec);
  EXPECT_EQ(rec->score, s);
  EXPECT_EQ(profile().QUEST_PassedLevels(), 1);
  // The first win's award came over the win screen, and is in the file already.
  EXPECT_EQ(popUps, 1);
  ASSERT_EQ(profile().awards.size(), 1u);
  EXPECT_EQ(profile().awards[0]->id, 4);
  EXPECT_EQ(LoadProfile(profile().filePath())->awards.size(), 1u);
  EXPECT_EQ(winScreen->fade2, 1);
  EXPECT_EQ(game->fade, 1);
}

TEST_F(ResultScreenTest, aTimedLevelRunOutShowsTheLoseScreenWhoseButtonsDoWhatTheySay) {
  profile().gameMode = "TIMED";
  const struct {
    const char* button;
    const char* result;
  } rows[] = {{"RESTART", "RESTART-LEVEL"}, {"MAINMENU", "MAIN-MENU"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.button);
    load(THREE_LAYERS, "SWAP", 2);
    int shown = 0;
    TestHost::setFrameHook([&](long) {
      if (loseScreen->alpha == 1 && loseScreen->dAlpha == 1 && loseScreen->wynik.empty() && steps.empty()) {
        if (!shown++ && std::string(row.button) == "RESTART") {
          Cls();
          loseScreen->draw();
          const std::shared_ptr<TPixmap> veiled = save("lose-screen");
          // Beside the panel the game goes on under a half veil: half as light as alone.
          Cls();
          mainGame->draw();
          const std::shared_ptr<TPixmap> alone = GrabBackBuffer();
          ASSERT_TRUE(veiled && alone);
          for (const int x0 : {0, 760})
            EXPECT_NEAR(Light(*veiled, x0, 60, x0 + 200, 600) / Light(*alone, x0, 60, x0 + 200, 600), 0.5, 0.03);
        }
        clickOn(loseScreen->Gui, row.button);
      }
      onFlip();
    });
    EXPECT_EQ(game->mainLoop(), row.result);
    EXPECT_GE(shown, 1);
    EXPECT_EQ(loseScreen->alpha, 0);
    EXPECT_TRUE(profile().stagesData.empty()) << "a lost level leaves no record";
    EXPECT_EQ(profile().allCash, 0);
  }
}

TEST_F(ResultScreenTest, theAwardsScreenListsTwoColumnsAndReturnsToTheMenuOnOK) {
  for (int id : {1, 4, 7, 10, 13, 16, 18}) profile().awards.push_back(GetAwardById(id, false));
  ASSERT_EQ(awardsFemale.size(), 18u);
  EXPECT_NE(awardsFemale[2]->title, awardsMale[2]->title) << "each hero has own words";
  awardsScreen->prepare();
  awardsScreen->fade = 0;
  Cls();
  awardsScreen->draw();
  save("awards-screen");
  int frames = 0;
  TestHost::setFrameHook([&](long) {
    if (++frames == 30) clickOn(awardsScreen->Gui, "OK");
    onFlip();
  });
  EXPECT_EQ(awardsScreen->mainLoop(), "MAIN-MENU");
  EXPECT_LT(frames, 200);
}

}  // namespace
