/*
 * Drives the game from screen to screen. mainLoop() passes flowState to runState(), which finds
 * the matching row in the flow table and runs it; the string that comes back is the next state.
 * Some rows run a screen's own loop, others a campaign step that changes the active profile or
 * prepares a level and then names the screen to show. The steps reach the profile through
 * Player(), so they first ask NeedPlayer() and fall back to the main menu without one.
 */
#include "shell/Control.h"

#include <cstdio>
#include <functional>
#include <string_view>

#include "campaign/QuestNextLevel.h"
#include "framework/StringUtils.h"
#include "platform/Display.h"
#include "shell/FlowStates.h"
#include "shell/Globals.h"

std::string flowState;
std::string flowGameType(GAME_TYPE_QUEST);
int firstMainMenu = 1;

namespace {

struct FlowRow {
  std::string_view state;
  std::function<std::string()> run;
};

// Follows both pointers unchecked, so call it only after NeedPlayer() or a test of its own.
TProfile& Player() { return *profileManager->profile; }

// The rows in the order they are compared.
const FlowRow* FlowTable(size_t& count) {
  // Built on the first call and kept. The functions read the screen pointers when they run, not
  // when the table is built.
  static const FlowRow rows[] = {
      {FlowState::MAIN_MENU,
       [] {
         // The flag is cleared only after the loop returns, so the first visit sees 1 throughout
         // and later visits see 0.
         std::string next = mainMenu->mainLoop(firstMainMenu);
         firstMainMenu = 0;
         return next;
       }},
      {FlowState::MAIN_GAME, [] { return mainGame->mainLoop(); }},
      {FlowState::PARK, [] { return park->mainloop(); }},
      {FlowState::STORY, [] { return story->mainLoop(); }},
      {FlowState::SHOW_STAGE,
       [] {
         // Differs from MAPA only in this flag, which is set before the same map loop starts.
         if (profileManager->profile) Player().goToStageView = 1;
         return mapa->mainloop();
       }},
      {FlowState::MAPA, [] { return mapa->mainloop(); }},
      {FlowState::CHECK_WHERE_TO_GO_FROM_PARK, [] { return Control::CHECK_WHERE_TO_GO_FROM_PARK(); }},
      {FlowState::NEW_QUEST, [] { return Control::NEW_Quest(); }},
      {FlowState::RESUME_QUEST, [] { return Control::RESUME_Quest(); }},
      {FlowState::AWARDS, [] { return awardsScreen->mainLoop(); }},
      {FlowState::GET_NEXT_QUEST_LEVEL, [] { return Control::QUEST_getNextLevel(); }},
      {FlowState::GET_NEXT_STAGE, [] { return Control::QUEST_getNextStage(); }},
      {FlowState::RESTART_LEVEL, [] { return Control::RESTART_Level(); }},
      {FlowState::MORE_GAMES, [] { return moreGames->mainLoop(); }},
  };
  count = std::size(rows);
  return rows;
}

// The campaign steps need a player; without one (the menu always makes one) the
// flow goes back to the menu rather than reach into nothing.
bool NeedPlayer(const char* step) {
  if (profileManager && profileManager->profile) return true;
  std::printf("No active profile for %s\n", step);
  return false;
}

}  // namespace

void Control::start() {
  flowState = std::string(FlowState::MAIN_MENU);
  options->setupMouse();
}

std::string Control::runState(const std::string& state) {
  // The rows hold upper-case names, so "main-menu" finds MAIN_MENU too.
  const std::string upper = UpperCase(state);
  size_t count = 0;
  const FlowRow* rows = FlowTable(count);
  for (size_t i = 0; i < count; ++i)
    if (rows[i].state == upper) return rows[i].run();
  if (upper == FlowState::END) return upper;
  // A state no row knows (the next-stage rule's "GALERIA" is one) would leave the flow
  // spinning without frames.
  std::printf("Unknown screen flow state : %s\n", state.c_str());
  return std::string(FlowState::MAIN_MENU);
}

void Control::mainLoop() {
  while (UpperCase(flowState) != FlowState::END) {
    flowState = runState(flowState);
    // Polls between states as well, since a campaign step returns without running any screen loop.
    PollSystem();
  }
}

std::string Control::CHECK_WHERE_TO_GO_FROM_PARK() {
  if (!NeedPlayer("the park")) return std::string(FlowState::MAIN_MENU);
  TProfile& p = Player();
  struct Milestone {
    int TProfile::*seen;
    int (TProfile::*reached)() const;
    int story;
  };
  static const Milestone milestones[] = {
      {&TProfile::byloStory2, &TProfile::QUEST_ParkStage1, 2},
      {&TProfile::byloStory3, &TProfile::QUEST_ParkStage2, 3},
      {&TProfile::byloStory4, &TProfile::QUEST_ParkStage3, 4},
  };
  // Plays at most one story per pass, the first that is reached but not yet seen. With byloStory2
  // at 1, byloStory3 at 0 and QUEST_ParkStage2() true, story 3 is loaded and byloStory3 becomes 1,
  // so the next pass moves on to the later checks.
  for (const Milestone& m : milestones) {
    if (p.*m.seen == 0 && (p.*m.reached)()) {
      story->loadStory(m.story);
      p.*m.seen = 1;
      return std::string(FlowState::STORY);
    }
  }
  if (p.QUEST_UnlockedAdditional()) return std::string(FlowState::SHOW_STAGE);
  if (p.nrLevelu == 0 && p.nrStageu == 1) {
    // Called here for its effects alone: the state it returns is dropped and the map is shown
    // instead.
    QUEST_PrepareNextLevel();
    std::printf("MAPA\n");
    return std::string(FlowState::MAPA);
  }
  return QUEST_PrepareNextLevel();
}

std::string Control::RESTART_Level() {
  if (UpperCase(flowGameType) == GAME_TYPE_QUEST && NeedPlayer("a restart")) {
    prepareQuestLevel();
    return std::string(FlowState::MAIN_GAME);
  }
  return std::string(FlowState::MAIN_MENU);
}

std::string Control::RESUME_Quest() {
  if (!NeedPlayer("resuming")) return std::string(FlowState::MAIN_MENU);
  mainGame->setLevel(Player().questLevel);
  // A gameType that is not empty is itself the next state, so it has to be a name the flow table
  // knows or the flow ends up at the main menu.
  return Player().gameType.empty() ? std::string(FlowState::MAIN_GAME) : Player().gameType;
}

std::string Control::NEW_Quest() {
  if (!NeedPlayer("a new game")) return std::string(FlowState::MAIN_MENU);
  // RESTART_Level() checks this value, and anything but a quest sends a restart to the main menu.
  flowGameType = std::string(GAME_TYPE_QUEST);
  mainGame->continueLevel = 0;
  Player().QUEST_startNew();
  story->loadStory(1);
  return std::string(FlowState::STORY);
}

// Needs an active profile, which the callers check. The order matters: questLevel is read only
// after the profile has loaded its current level, and the start data is set once the screen has
// that level.
int Control::prepareQuestLevel() {
  TProfile& p = Player();
  const int r = p.QUEST_loadActLevel();
  mainGame->setLevel(p.questLevel);
  mainGame->setStartData();
  return r;
}

std::string Control::QUEST_PrepareNextLevel() {
  if (!NeedPlayer("the next level")) return std::string(FlowState::MAIN_MENU);
  TNextLevelSteps steps;
  steps.prepareLevel = [] { prepareQuestLevel(); };
  steps.thereIsNotPlayedLevel = [] { return mapa->thereIsNotPlayedLevel(); };
  steps.thereIsNo3StarLevel = [] { return mapa->thereIsNo3StarLevel(); };
  // The leading :: picks the free function that holds the rule; without it the name would mean
  // this member, which takes no arguments.
  return ::QUEST_PrepareNextLevel(Player(), steps);
}

std::string Control::QUEST_getNextLevel() { return QUEST_PrepareNextLevel(); }

std::string Control::QUEST_getNextStage() {
  if (!NeedPlayer("the next stage")) return std::string(FlowState::MAIN_MENU);
  return Player().getNextStage();
}
