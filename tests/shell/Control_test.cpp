/*
 * Drives the screen flow with the menu, park, story, map, awards and more-games screens replaced
 * by recorders. Each recorder derives from the real screen and overrides only its loop, which
 * notes its name in a shared list and returns a scripted next state. The tests then call single
 * states or the whole loop and check the returned state, the list and what changed in the profile
 * and the managers. All of this lives in globals, so the fixture sets it up afresh before each
 * test.
 */
#include "shell/Control.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "shell/FlowStates.h"
#include "shell/Globals.h"

namespace {

// Shared by all the recorders; SetUp clears it, and tests that check several states clear it
// between them.
std::vector<std::string> ran;  // the screens whose loops ran, in order

// A campaign stage of `ile` normal levels and `ileAdd` in all, each a shipped level.
StageDataPtr Stage(int id, int ile, int ileAdd) {
  // Levels are numbered from 1, and those past ile are marked additional: Stage(1, 2, 3) has
  // levels 1 and 2 normal and level 3 additional.
  auto s = std::make_shared<TStageData>();
  s->id = id;
  s->ile = ile;
  s->ileAdd = ileAdd;
  for (int j = 1; j <= ileAdd; ++j)
    s->levels.push_back(TLevelData{j, "data/levels/level-1.lvl", 0, 0, 0, j > ile});
  return s;
}

// Looks the stage up by id, so levelManager->stages must be filled before a record is made.
ProfileStagePtr Record(int id, int additional) {
  auto r = std::make_shared<TProfileStage>();
  r->id = id;
  r->stage = levelManager->getStageData(id);
  r->additionalUnlocked = r->additionalStart = additional;
  return r;
}

// What a recording screen does when its loop runs: notes the run under its name and
// answers from its list (then "R:" + its name).
struct RecordedRuns {
  explicit RecordedRuns(std::string n) : name(std::move(n)) {}
  // Answers are used up from the front. Once they run out, the "R:" form tells a test which screen
  // replied.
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

// For screens whose loop is mainLoop() without arguments. The rest of Base stays real, so the
// story recorder can still load cut-scenes for LoadedStory to read.
template <class Base>
class Recording : public Base, public RecordedRuns {
 public:
  explicit Recording(std::string n) : RecordedRuns(std::move(n)) {}
  std::string mainLoop() override { return next(); }
};

// The park's and the map's loops are named differently.
class RecordingPark : public TPark, public RecordedRuns {
 public:
  RecordingPark() : RecordedRuns("park") {}
  std::string mainloop() override { return next(); }
};

class RecordingMap : public TMapa, public RecordedRuns {
 public:
  explicit RecordingMap(std::string n) : RecordedRuns(std::move(n)) {}
  std::string mainloop() override { return next(); }
};

class RecordingMenu : public TMainMenu, public RecordedRuns {
 public:
  RecordingMenu() : RecordedRuns("mainMenu") {}
  // Also keeps the argument of each call, from which a test can tell the first showing of the menu
  // from later ones.
  std::string mainLoop(int first) override {
    firsts.push_back(first);
    return next();
  }
  std::vector<int> firsts;
};

// The number of the cut-scene the story screen holds, 0 when it holds none.
int LoadedStory(const TStory& s) { return s.storyParts.empty() ? 0 : s.storyParts.front()->storyNumber; }

class ControlTest : public testing::Test {
 protected:
  void SetUp() override {
    // Must come first: the lines below replace screens and fill the profile manager that it
    // creates.
    CreateGlobalInstances();
    ran.clear();
    menu = Install<RecordingMenu>(mainMenu);
    parkScreen = Install<RecordingPark>(park);
    storyScreen = Install<Recording<TStory>>(story, "story");
    map = Install<RecordingMap>(mapa, "mapa");
    awards = Install<Recording<TAwardsScreen>>(awardsScreen, "awards");
    more = Install<Recording<TMoreGames>>(moreGames, "moreGames");
    profileManager->profile = std::make_shared<TProfile>();
    flowGameType = "QUEST";
    firstMainMenu = 1;
  }
  // Puts a recorder into a global slot in place of the screen there. The slot owns it; the
  // returned pointer is borrowed and holds only until the slot is filled again.
  template <class F, class T, class... Args>
  static F* Install(std::unique_ptr<T>& slot, Args&&... args) {
    auto fake = std::make_unique<F>(std::forward<Args>(args)...);
    // Taken before the move, which leaves fake null.
    F* raw = fake.get();
    slot = std::move(fake);
    return raw;
  }
  // Not to be called once a test has set the profile to null.
  TProfile& p() { return *profileManager->profile; }

  RecordingMenu* menu = nullptr;
  RecordingPark* parkScreen = nullptr;
  Recording<TStory>* storyScreen = nullptr;
  RecordingMap* map = nullptr;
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
    // The screen reports the missing level on standard output, so the text is captured to be
    // searched.
    testing::internal::CaptureStdout();
    const std::string next = Control::runState(state);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(next, "MAIN-MENU") << state;
    EXPECT_NE(out.find("The in-game screen has no level to play"), std::string::npos) << state;
    EXPECT_EQ(out.find("Unknown screen flow state"), std::string::npos) << state;
    EXPECT_TRUE(ran.empty()) << state;
  }
}

// Each of these states does its work and names the next state without running it, which is why the
// list of screens stays empty.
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
  // GET-NEXT-STAGE leads to this very state, so the fallback is reached in the normal flow too.
  const std::string next = Control::runState("GALERIA");
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(next, "MAIN-MENU");
  EXPECT_NE(out.find("GALERIA"), std::string::npos);
  EXPECT_TRUE(ran.empty());
}

TEST_F(ControlTest, loopRunsUntilEndInAnyCaseAndFlagsOnlyTheFirstMenu) {
  // The menu opens with 1 and leads to more-games, which leads back to the menu. That answers
  // GALERIA, an unknown state that falls back to the menu, whose third answer, "End", stops the
  // loop: four screen runs, three of them the menu.
  menu->answers = {"More-Games", "GALERIA", "End"};
  more->answers = {"main-menu"};
  flowState = "";
  Control::start();
  EXPECT_EQ(flowState, "MAIN-MENU");
  // Keeps the report about the unknown state out of the test output.
  testing::internal::CaptureStdout();
  Control::mainLoop();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(ran, (std::vector<std::string>{"mainMenu", "moreGames", "mainMenu", "mainMenu"}));
  EXPECT_EQ(menu->firsts, (std::vector<int>{1, 0, 0}));
}

TEST_F(ControlTest, showStageOpensTheStageViewButMapaDoesNot) {
  // MAPA is checked first, while the flag is still 0; after SHOW-STAGE it could not show that MAPA
  // leaves it alone.
  Control::runState("MAPA");
  EXPECT_EQ(p().goToStageView, 0);
  Control::runState("SHOW-STAGE");
  EXPECT_EQ(p().goToStageView, 1);
}

TEST_F(ControlTest, parkPlaysEachCutSceneOnceThenGoesOn) {
  // A park holding every object of the last milestone and no rubbish: all three hold.
  for (int id : {17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 44}) {
    auto o = std::make_shared<TParkObj>();
    o->id = id;
    p().parkItems.push_back(o);
  }
  levelManager->stages = {Stage(1, 2, 3)};
  p().nrStageu = 1;
  p().nrLevelu = 0;
  std::vector<int> stories;
  // The park does not change between the calls, so only the memory of scenes already played moves
  // the answer from scene 2 to 3 to 4.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Control::CHECK_WHERE_TO_GO_FROM_PARK(), "STORY");
    stories.push_back(LoadedStory(*storyScreen));
  }
  EXPECT_EQ(stories, (std::vector<int>{2, 3, 4}));
  // The last normal level won with every star: the additional levels open.
  p().stagesData = {Record(1, 0)};
  p().stagesData[0]->starPer = 1;
  // Level 2 is the last normal one of a stage made with ile = 2.
  p().nrLevelu = 2;
  EXPECT_EQ(Control::CHECK_WHERE_TO_GO_FROM_PARK(), "SHOW-STAGE");
  // Back to no level played, with the scenes used up, so the park goes on to the map and level 1.
  p().nrLevelu = 0;
  testing::internal::CaptureStdout();
  EXPECT_EQ(Control::CHECK_WHERE_TO_GO_FROM_PARK(), "MAPA");
  // The first level is loaded on the way (the board tables are not, so it reports).
  const std::string out = testing::internal::GetCapturedStdout();
  // Compares only the last five characters, since the loading reports come before them. The size
  // check keeps substr from throwing on shorter output.
  EXPECT_EQ(out.substr(out.size() >= 5 ? out.size() - 5 : 0), "MAPA\n");
  EXPECT_EQ(p().nrLevelu, 1);
  // Still the last scene from the loop above: no new one was loaded.
  EXPECT_EQ(LoadedStory(*storyScreen), 4);
}

TEST_F(ControlTest, nextLevelRuleMovesThroughStagesAndWrapsAfterTheLast) {
  levelManager->stages = {Stage(1, 2, 3), Stage(2, 2, 2)};
  struct Row {
    int stage, level;
    bool additional;
    const char* next;
    int newStage, newLevel;
  };
  // Stage 1 has two normal levels and one additional. After level 2 the flow goes to stage 2 while
  // the additional level is locked, and to level 3 once it is open. Stage 2 is the last, so its
  // end wraps to stage 1 level 1.
  const Row rows[] = {
      {1, 1, false, "MAIN-GAME", 1, 2}, {1, 2, false, "MAPA", 2, 1},
      {1, 2, true, "MAIN-GAME", 1, 3},  {1, 3, true, "MAPA", 2, 1},
      {2, 2, false, "MAPA", 1, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "stage " << r.stage << " level " << r.level);
    // A fresh record each time, so a stage opened by one row does not carry over to the next.
    p().stagesData = {Record(1, r.additional)};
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
  // The records were emptied above, so the one found here was made by the step itself.
  EXPECT_NE(p().getProfileStageData(2), nullptr);
}

TEST_F(ControlTest, newQuestStartsTheCampaignWithTheFirstCutScene) {
  // The game type, the continue flag and the level number start out wrong on purpose, so the
  // checks below show that the new quest resets them.
  flowGameType = "OTHER";
  mainGame->continueLevel = 1;
  p().nrLevelu = 5;
  EXPECT_EQ(Control::runState("new-quest"), "STORY");
  EXPECT_EQ(flowGameType, "QUEST");
  EXPECT_EQ(mainGame->continueLevel, 0);
  EXPECT_EQ(LoadedStory(*storyScreen), 1);
  EXPECT_EQ(p().nrLevelu, 0);
}

TEST_F(ControlTest, resumeGoesWhereTheSavedGameWasWithTheSavedLevelBound) {
  p().questLevel = std::make_shared<TLevel>();
  p().gameType = "PARK";
  EXPECT_EQ(Control::RESUME_Quest(), "PARK");
  // Compares pointers: the screen plays the saved level object itself, not a copy.
  EXPECT_EQ(mainGame->level, p().questLevel);
  p().gameType = "";
  EXPECT_EQ(Control::RESUME_Quest(), "MAIN-GAME");
}

TEST_F(ControlTest, restartSendsTheInGameScreenBackToTheLevelsBeginning) {
  // Leaves the screen in mid-level with an exit pending, so both resets can be seen.
  mainGame->setState("NORMAL");
  mainGame->toExit = 1;
  EXPECT_EQ(Control::runState("restart-level"), "MAIN-GAME");
  EXPECT_EQ(mainGame->state, "BEGIN");
  EXPECT_EQ(mainGame->toExit, 0);
}

TEST_F(ControlTest, campaignStepsWithoutAPlayerGoBackToTheMenu) {
  // SetUp made a profile; without one, each campaign step must fall back to the menu instead of
  // reaching through the null pointer.
  profileManager->profile = nullptr;
  testing::internal::CaptureStdout();
  for (const char* s : {"NEW-QUEST", "RESUME-QUEST", "RESTART-LEVEL", "GET-NEXT-QUEST-LEVEL",
                        "GET-NEXT-STAGE", "CHECK_WHERE_TO_GO_FROM_PARK"})
    EXPECT_EQ(Control::runState(s), "MAIN-MENU") << s;
  testing::internal::GetCapturedStdout();
}

}  // namespace
