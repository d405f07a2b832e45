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
  // Enter goes on with the saved campaign game, or starts the campaign when there is none.
  const bool resume = profileManager->profile && profileManager->profile->canResumeQuest();
  enterResult = std::string(resume ? FlowState::RESUME_QUEST : FlowState::NEW_QUEST);
  const std::string result = runLoop();
  if (result == FlowState::END) profileManager->save();
  return result;
}

TMapa::TMapa() : TStandInScreen("Map", std::string(FlowState::MAIN_GAME), BACK) {}
std::string TMapa::mainLoop() { return runLoop(); }
int TMapa::thereIsNotPlayedLevel() { return 0; }
int TMapa::thereIsNo3StarLevel() {
  return profileManager->profile ? profileManager->profile->moveToLevelBelowThreeStars() : 0;
}

// Enter plays on: the flow picks the next level.
TAwardsScreen::TAwardsScreen() : TStandInScreen("Awards", BACK, BACK) {}
std::string TAwardsScreen::mainLoop() { return runLoop(); }

