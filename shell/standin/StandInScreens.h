#pragma once
// Stand-ins for the screens the flow runs that are not built yet, each with the
// operations the flow and the start-up call on it. Each is replaced by its real screen.
#include <memory>
#include <string>

#include "shell/standin/StandInScreen.h"

// The main menu: Enter plays the next of the shipped levels, Escape leaves.
class TMainMenu : public TStandInScreen {
 public:
  static constexpr int SHIPPED_LEVELS = 12;
  TMainMenu();
  virtual std::string mainLoop(int first);
  // Binds the next shipped level to the in-game screen; 0 when it cannot be loaded.
  int playNextShippedLevel();
  int lastFirst = -1;  // the first-time flag of the latest run
  int playedLevels = 0;
};

class TStory : public TStandInScreen {
 public:
  TStory();
  virtual std::string mainLoop();
  void loadStory(int n);
  int storyNumber = 0;
};

class TMapa : public TStandInScreen {
 public:
  TMapa();
  virtual std::string mainLoop();
  int thereIsNotPlayedLevel();
  int thereIsNo3StarLevel();
};

class TPark : public TStandInScreen {
 public:
  TPark();
  virtual std::string mainLoop();
};

class TAwardsScreen : public TStandInScreen {
 public:
  TAwardsScreen();
  virtual std::string mainLoop();
};
