/*
 * Sends the map screen through the shared placeholder loop, towards the main game or back to the
 * menu.
 */
#include "shell/standin/StandInScreens.h"

#include "framework/Paths.h"
#include "shell/Control.h"
#include "shell/FlowStates.h"
#include "shell/Globals.h"

namespace {
// Built during static initialisation, so no TMapa may be constructed before this file's globals
// are.
const std::string BACK(FlowState::MAIN_MENU);
}

TMapa::TMapa() : TStandInScreen("Map", std::string(FlowState::MAIN_GAME), BACK) {}
std::string TMapa::mainLoop() { return runLoop(); }
int TMapa::thereIsNotPlayedLevel() { return 0; }
int TMapa::thereIsNo3StarLevel() {
  return profileManager->profile ? profileManager->profile->moveToLevelBelowThreeStars() : 0;
}

// Enter plays on: the flow picks the next level.

