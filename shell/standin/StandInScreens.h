#pragma once
// Stand-ins for the screens the flow runs that are not built yet, each with the
// operations the flow and the start-up call on it. Each is replaced by its real screen.
#include <memory>
#include <string>
#include <vector>

#include "campaign/CampaignTables.h"

#include "shell/standin/StandInScreen.h"

class TMapa : public TStandInScreen {
 public:
  TMapa();
  virtual std::string mainLoop();
  int thereIsNotPlayedLevel();
  int thereIsNo3StarLevel();
};

