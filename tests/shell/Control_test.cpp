#include "shell/Control.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "shell/FlowStates.h"
#include "shell/Globals.h"

namespace {

std::vector<std::string> ran;  // the screens whose loops ran, in order

// A screen that records its run and answers from a list (then "R:" + its name).
template <class Base>
class Recording : public Base {
 public:
  explicit Recording(std::string n) : name(std::move(n)) {}
  std::string mainLoop() override { return next(); }
  std::string next() {
    ran.push_back(name);
    if (answers.empty()) return "R:" + name;
    std::string a = answers.front();
    answers.pop_front();
    return a;
  }
  std::string name;
  std::deque<std::string> answers;
};

class RecordingMenu : public TMainMenu {
 public:
  std::string mainLoop(int first) override {
    firsts.push_back(first);
    ran.push_back("mainMenu");
    if (answers.empty()) return "R:mainMenu";
    std::string a = answers.front();
    answers.pop_front();
    return a;
  }
  std::vector<int> firsts;
  std::deque<std::string> answers;
};

class ControlTest : public testing::Test {
 protected:
  void SetUp() override {
    CreateGlobalInstances();
    ran.clear();
    menu = Install<RecordingMenu>(mainMenu);
    parkScreen = Install<Recording<TPark>>(park, "park");
    storyScreen = Install<Recording<TStory>>(story, "story");
    map = Install<Recording<TMapa>>(mapa, "mapa");
    awards = Install<Recording<TAwardsScreen>>(awardsScreen, "awards");
    more = Install<Recording<TMoreGames>>(moreGames, "moreGames");
    profileManager->profile = std::make_shared<TProfile>();
    flowGameType = "QUEST";
    firstMainMenu = 1;
  }
  template <class F, class T, class... Args>
  static F* Install(std::unique_ptr<T>& slot, Args&&... args) {
    auto fake = std::make_unique<F>(std::forward<Args>(args)...);
    F* raw = fake.get();
    slot = std::move(fake);
    return raw;
  }
  TProfile& p() { return *profileManager->profile; }

  RecordingMenu* menu = nullptr;
  Recording<TPark>* parkScreen = nullptr;
  Recording<TStory>* storyScreen = nullptr;
  Recording<TMapa>* map = nullptr;
  Recording<TAwardsScreen>* awards = nullptr;
  Recording<TMoreGames>* more = nullptr;
};

TEST_F(ControlTest, eachScreenStateRunsItsScreenInAnyLetterCase) {
  struct Row {
    const char* state;
    const char* screen;
  };
  const Row rows[] = {
      {"MAIN-MENU", "mainMenu"}, {"Main-MENU", "mainMenu"}, {"PARK", "park"},
      {"Story", "story"},        {"SHOW-STAGE", "mapa"},    {"mapa", "mapa"},
      {"AWARDS", "awards"},      {"more-games", "moreGames"},
  };
  for (const Row& r : rows) {
    ran.clear();
    EXPECT_EQ(Control::runState(r.state), std::string("R:") + r.screen) << r.state;
    EXPECT_EQ(ran, std::vector<std::string>{r.screen}) << r.state;
  }
}

// The in-game screen is the real one: bound to no level it says so and sends the
// player back to the menu, which tells its run apart from a state no row knows.
TEST_F(ControlTest, mainGameStateRunsTheInGameScreenInAnyLetterCase) {
  for (const char* state : {"MAIN-GAME", "main-game", "Main-Game"}) {
    ran.clear();
    testing::internal::CaptureStdout();
    const std::string next = Control::runState(state);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(next, "MAIN-MENU") << state;
    EXPECT_NE(out.find("The in-game screen has no level to play"), std::string::npos) << state;
    EXPECT_EQ(out.find("Unknown screen flow state"), std::string::npos) << state;
    EXPECT_TRUE(ran.empty()) << state;
  }
}

TEST_F(ControlTest, campaignStatesRunTheirStepsWithoutAScreen) {
  struct Row {
    const char* state;
    const char* next;
  };
  const Row rows[] = {
      {"NEW-QUEST", "STORY"},       {"resume-quest", "MAIN-GAME"}, {"RESTART-LEVEL", "MAIN-GAME"},
      {"GET-NEXT-STAGE", "GALERIA"}, {"end", "END"},
  };
  for (const Row& r : rows) {
    ran.clear();
    EXPECT_EQ(Control::runState(r.state), r.next) << r.state;
    EXPECT_TRUE(ran.empty()) << r.state;
  }
}

TEST_F(ControlTest, unknownStateIsReportedAndLeadsToTheMainMenu) {
  testing::internal::CaptureStdout();
  const std::string next = Control::runState("GALERIA");
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(next, "MAIN-MENU");
  EXPECT_NE(out.find("GALERIA"), std::string::npos);
  EXPECT_TRUE(ran.empty());
}

TEST_F(ControlTest, loopRunsUntilEndInAnyCaseAndFlagsOnlyTheFirstMenu) {
  menu->answers = {"More-Games", "GALERIA", "End"};
  more->answers = {"main-menu"};
  flowState = "";
  Control::start();
  EXPECT_EQ(flowState, "MAIN-MENU");
  testing::internal::CaptureStdout();
  Control::mainLoop();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(ran, (std::vector<std::string>{"mainMenu", "moreGames", "mainMenu", "mainMenu"}));
  EXPECT_EQ(menu->firsts, (std::vector<int>{1, 0, 0}));
}

TEST_F(ControlTest, showStageOpensTheStageViewButMapaDoesNot) {
  Control::runState("MAPA");
  EXPECT_EQ(p().goToStageView, 0);
  Control::runState("SHOW-STAGE");
  EXPECT_EQ(p().goToStageView, 1);
}

TEST_F(ControlTest, parkPlaysEachCutSceneOnceThenGoesOn) {
  p().parkMilestone = 3;
  p().nrStageu = 1;
  p().nrLevelu = 0;
  std::vector<int> stories;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Control::CHECK_WHERE_TO_GO_FROM_PARK(), "STORY");
    stories.push_back(storyScreen->storyNumber);
  }
  EXPECT_EQ(stories, (std::vector<int>{2, 3, 4}));
  p().additionalDue = 1;
  EXPECT_EQ(Control::CHECK_WHERE_TO_GO_FROM_PARK(), "SHOW-STAGE");
  testing::internal::CaptureStdout();
  EXPECT_EQ(Control::CHECK_WHERE_TO_GO_FROM_PARK(), "MAPA");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "MAPA\n");
  EXPECT_EQ(storyScreen->storyNumber, 4);
}

TEST_F(ControlTest, nextLevelRuleMovesThroughStagesAndWrapsAfterTheLast) {
  levelManager->stages = {TStageData{1, 2, 3}, TStageData{2, 2, 2}};
  struct Row {
    int stage, level;
    bool additional;
    const char* next;
    int newStage, newLevel;
  };
  const Row rows[] = {
      {1, 1, false, "MAIN-GAME", 1, 2}, {1, 2, false, "MAPA", 2, 1},
      {1, 2, true, "MAIN-GAME", 1, 3},  {1, 3, true, "MAPA", 2, 1},
      {2, 2, false, "MAPA", 1, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "stage " << r.stage << " level " << r.level);
    p().stagesData = {TProfileStage{1, r.additional, r.additional}};
    p().nrStageu = r.stage;
    p().nrLevelu = r.level;
    EXPECT_EQ(Control::runState("GET-NEXT-QUEST-LEVEL"), r.next);
    EXPECT_EQ(p().nrStageu, r.newStage);
    EXPECT_EQ(p().nrLevelu, r.newLevel);
  }
  // Leaving stage 1 in the normal way opens stage 2 at once.
  p().stagesData.clear();
  p().nrStageu = 1;
  p().nrLevelu = 2;
  Control::QUEST_PrepareNextLevel();
  EXPECT_NE(p().getProfileStageData(2), nullptr);
}

TEST_F(ControlTest, newQuestStartsTheCampaignWithTheFirstCutScene) {
  flowGameType = "OTHER";
  mainGame->continueLevel = 1;
  p().nrLevelu = 5;
  EXPECT_EQ(Control::runState("new-quest"), "STORY");
  EXPECT_EQ(flowGameType, "QUEST");
  EXPECT_EQ(mainGame->continueLevel, 0);
  EXPECT_EQ(storyScreen->storyNumber, 1);
  EXPECT_EQ(p().nrLevelu, 0);
}

TEST_F(ControlTest, resumeGoesWhereTheSavedGameWasWithTheSavedLevelBound) {
  p().questLevel = std::make_shared<TLevel>();
  p().gameType = "PARK";
  EXPECT_EQ(Control::RESUME_Quest(), "PARK");
  EXPECT_EQ(mainGame->level, p().questLevel);
  p().gameType = "";
  EXPECT_EQ(Control::RESUME_Quest(), "MAIN-GAME");
}

TEST_F(ControlTest, restartSendsTheInGameScreenBackToTheLevelsBeginning) {
  mainGame->setState("NORMAL");
  mainGame->toExit = 1;
  EXPECT_EQ(Control::runState("restart-level"), "MAIN-GAME");
  EXPECT_EQ(mainGame->state, "BEGIN");
  EXPECT_EQ(mainGame->toExit, 0);
}

TEST_F(ControlTest, campaignStepsWithoutAPlayerGoBackToTheMenu) {
  profileManager->profile = nullptr;
  testing::internal::CaptureStdout();
  for (const char* s : {"NEW-QUEST", "RESUME-QUEST", "RESTART-LEVEL", "GET-NEXT-QUEST-LEVEL",
                        "GET-NEXT-STAGE", "CHECK_WHERE_TO_GO_FROM_PARK"})
    EXPECT_EQ(Control::runState(s), "MAIN-MENU") << s;
  testing::internal::GetCapturedStdout();
}

}  // namespace
