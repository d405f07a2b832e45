/*
 * Builds the screens and managers and ties together those that must call each other. The ties are
 * callbacks that look up the global pointer each time they run and do nothing while it is null, so
 * a lower layer can reach a screen without knowing its class.
 */
#include "shell/Globals.h"

#include "editor/TEditor.h"

std::unique_ptr<TMainGame> mainGameInstance;
std::unique_ptr<TMoreGames> moreGames;
std::unique_ptr<TMainMenu> mainMenu;
std::unique_ptr<TCredits> credits;
std::unique_ptr<THeroPick> heroPick;
std::unique_ptr<TLoadingScreen> loadingScreen;
std::unique_ptr<TBranding> branding;

void CreateGlobalInstances() {
  mainGameInstance = std::make_unique<TMainGame>();
  story = std::make_unique<TStory>();
  endOfGame = std::make_unique<TEndOfGame>();
  stageView = std::make_unique<TStageView>();
  mapa = std::make_unique<TMapa>();
  // Lets the campaign tables switch the stage view's level display through a plain function call.
  CampaignTables().setStageViewShowLevels = [](int on) {
    if (stageView) stageView->showLevels = on;
  };
  park = std::make_unique<TPark>();
  awardsScreen = std::make_unique<TAwardsScreen>();
  giveAward = std::make_unique<TGiveAward>();
  winScreen = std::make_unique<TWinScreen>();
  loseScreen = std::make_unique<TLoseScreen>();
  moreGames = std::make_unique<TMoreGames>();
  mainMenu = std::make_unique<TMainMenu>();
  popUp = std::make_unique<TPopUp>();
  freePlay = std::make_unique<TFreePlay>();
  freePlayContinue = std::make_unique<TFreePlayContinue>();
  questContinue = std::make_unique<TQuestContinue>();
  enterText = std::make_unique<TEnterText>();
  modeSelection = std::make_unique<TModeSelection>();
  credits = std::make_unique<TCredits>();
  heroPick = std::make_unique<THeroPick>();
  levelManager = std::make_unique<TLevelManager>();
  profileManager = std::make_unique<TProfileManager>();
  // Has to come after both enterText and profileManager are made, because it writes to their
  // fields without testing the pointers.
  ConnectProfileManager();
  globalSnd = std::make_unique<TGlobalSnd>();
  options = std::make_unique<TOptions>();
  tutorial = std::make_unique<TTutorial>();
  loadingScreen = std::make_unique<TLoadingScreen>();
  mouse = std::make_unique<TMouse>();
  miniStory = std::make_unique<TMiniStory>();
  editor = std::make_unique<TEditor>();
}

// Kept apart from the other instances: InitGlobals() calls it later, once the hooks are installed
// and the desktop size is known.
void CreateBranding() { branding = std::make_unique<TBranding>(); }

void ConnectProfileManager() {
  profileManager->drawMenu = [] {
    if (mainMenu) mainMenu->draw();
  };
  profileManager->updateMenu = [] {
    if (mainMenu) mainMenu->_updateFromOtherScreen();
  };
  profileManager->prepareProfileButton = [] {
    if (mainMenu) mainMenu->_prepareProfileManagerButton();
  };
  profileManager->clearHeroPicture = [] {
    if (mainMenu) mainMenu->heroImg = nullptr;
  };
  // The name entry gets its callback here too, so that the menu behind it goes on updating its
  // fade.
  enterText->updateBack = [] {
    if (mainMenu) mainMenu->_updateFade();
  };
}
