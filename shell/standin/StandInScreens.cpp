#include "shell/standin/StandInScreens.h"

#include "framework/Paths.h"
#include "shell/Control.h"
#include "shell/FlowStates.h"
#include "shell/Globals.h"

namespace {
const std::string BACK(FlowState::MAIN_MENU);
}

TMainMenu::TMainMenu() : TStandInScreen("Main menu", std::string(FlowState::NEW_QUEST), std::string(FlowState::END)) {}

std::string TMainMenu::mainLoop(int first) {
  lastFirst = first;
  if (!profileManager->profile) profileManager->createNewProfile();
  const bool resume = profileManager->profile && profileManager->profile->canResumeQuest();
  (void)resume;
  enterResult = std::string(FlowState::MAIN_GAME);
  const std::string result = runLoop();
  if (result == FlowState::END) profileManager->save();
  if (result == FlowState::MAIN_GAME && !playNextShippedLevel()) return std::string(FlowState::END);
  return result;
}

int TMainMenu::playNextShippedLevel() {
  // Until the campaign exists, Enter plays the shipped levels one after another.
  TProfile& p = *profileManager->profile;
  p.nrLevelu = playedLevels % SHIPPED_LEVELS + 1;
  ++playedLevels;
  p.questLevelPath = dataRoot + "data/levels/level-" + std::to_string(p.nrLevelu) + ".lvl";
  return Control::prepareQuestLevel() && mainGame->level;
}

TStory::TStory() : TStandInScreen("Story", std::string(FlowState::MAPA), BACK) {}
std::string TStory::mainLoop() { return runLoop(); }
void TStory::loadStory(int n) { storyNumber = n; }

TMapa::TMapa() : TStandInScreen("Map", std::string(FlowState::MAIN_GAME), BACK) {}
std::string TMapa::mainLoop() { return runLoop(); }
int TMapa::thereIsNotPlayedLevel() { return 0; }
int TMapa::thereIsNo3StarLevel() { return 0; }

// Until the campaign exists, the park leads back to the menu, which plays the next level.
TPark::TPark() : TStandInScreen("Park", BACK, BACK) {}
std::string TPark::mainLoop() { return runLoop(); }

TAwardsScreen::TAwardsScreen() : TStandInScreen("Awards", BACK, BACK) {}
std::string TAwardsScreen::mainLoop() { return runLoop(); }

