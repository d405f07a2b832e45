#pragma once
// Stand-ins for the screens the flow runs that are not built yet, each with the
// operations the flow and the start-up call on it. Each is replaced by its real screen.
#include <memory>
#include <string>
#include <vector>

#include "campaign/CampaignTables.h"

#include "shell/standin/StandInScreen.h"

// The main menu: Enter starts the campaign (or goes on with the saved game), Escape
// leaves.
class TMainMenu : public TStandInScreen {
 public:
  TMainMenu();
  virtual std::string mainLoop(int first);
  int lastFirst = -1;  // the first-time flag of the latest run
};

class TMapa : public TStandInScreen {
 public:
  TMapa();
  virtual std::string mainLoop();
  int thereIsNotPlayedLevel();
  int thereIsNo3StarLevel();
};

class TAwardsScreen : public TStandInScreen {
 public:
  TAwardsScreen();
  virtual std::string mainLoop();
};
