#pragma once
// The single instances of every screen and manager, created at start-up in a fixed
// order and kept for the whole run (nothing is destroyed before the program ends).
// Those of a lower layer's class are declared in it (`globalSnd` and `mouse` in the
// framework, `options` in the dialogs, `mainGame` in level play, `mapa` and
// `stageView` in the campaign) and only made here.
#include <memory>

#include "campaign/TEndOfGame.h"
#include "campaign/TMiniStory.h"
#include "campaign/TStory.h"
#include "campaign/TTutorial.h"
#include "framework/TGlobalSnd.h"
#include "framework/TMouse.h"
#include "levelplay/TMainGame.h"
#include "shell/TBranding.h"
#include "shell/TCredits.h"
#include "shell/THeroPick.h"
#include "shell/TLoadingScreen.h"
#include "shell/TMainMenu.h"
#include "shell/TMoreGames.h"
#include "shell/dialogs/TFreePlay.h"
#include "shell/dialogs/TModeSelection.h"
#include "shell/dialogs/TOptions.h"
#include "shell/dialogs/TEnterText.h"
#include "shell/dialogs/TPopUp.h"
#include "shell/dialogs/TQuestContinue.h"
#include "campaign/TLevelManager.h"
#include "campaign/TPark.h"
#include "campaign/TAwardsScreen.h"
#include "campaign/TGiveAward.h"
#include "campaign/TLoseScreen.h"
#include "campaign/TMapa.h"
#include "campaign/TStageView.h"
#include "campaign/TProfileManager.h"
#include "campaign/TWinScreen.h"

// The in-game screen is reached as `mainGame`, which its constructor sets.
extern std::unique_ptr<TMainGame> mainGameInstance;
extern std::unique_ptr<TMoreGames> moreGames;
extern std::unique_ptr<TLoadingScreen> loadingScreen;
extern std::unique_ptr<TBranding> branding;

// Creates the instances from the in-game screen to the editor, in their order; each
// constructor only sets fields.
void CreateGlobalInstances();
void CreateBranding();
// Gives the profile manager and the name entry the main menu beneath them.
void ConnectProfileManager();
