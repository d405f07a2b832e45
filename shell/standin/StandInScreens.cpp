#include "shell/standin/StandInScreens.h"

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
  enterResult = std::string(resume ? FlowState::RESUME_QUEST : FlowState::NEW_QUEST);
  const std::string result = runLoop();
  if (result == FlowState::END) profileManager->save();
  return result;
}

TInGameStandIn::TInGameStandIn() : TStandInScreen("Level", std::string(FlowState::PARK), BACK) {}
std::string TInGameStandIn::mainLoop() { return runLoop(); }
void TInGameStandIn::setStartData() {}

TStory::TStory() : TStandInScreen("Story", std::string(FlowState::MAPA), BACK) {}
std::string TStory::mainLoop() { return runLoop(); }
void TStory::loadStory(int n) { storyNumber = n; }

TMapa::TMapa() : TStandInScreen("Map", std::string(FlowState::MAIN_GAME), BACK) {}
std::string TMapa::mainLoop() { return runLoop(); }
int TMapa::thereIsNotPlayedLevel() { return 0; }
int TMapa::thereIsNo3StarLevel() { return 0; }

TPark::TPark() : TStandInScreen("Park", std::string(FlowState::CHECK_WHERE_TO_GO_FROM_PARK), BACK) {}
std::string TPark::mainLoop() { return runLoop(); }

TAwardsScreen::TAwardsScreen() : TStandInScreen("Awards", BACK, BACK) {}
std::string TAwardsScreen::mainLoop() { return runLoop(); }

TMoreGames::TMoreGames() : TStandInScreen("More games", BACK, BACK) {}
std::string TMoreGames::mainLoop() { return runLoop(); }
