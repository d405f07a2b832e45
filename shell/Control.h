#pragma once
// The screen flow: a state machine over upper-cased state strings. Each state runs
// the main loop of the screen it names (which owns the frames until it fades out) or
// one campaign step, and the result becomes the next state, until "END".
#include <string>

extern std::string flowState;     // "" until start
extern std::string flowGameType;  // the kind of game under way, "QUEST"
extern int firstMainMenu;         // 1 until the main menu has run once

class Control {
 public:
  static void start();
  static void mainLoop();
  // One pass: runs what the state names and returns the next state. A state the
  // flow does not know is reported and leads back to the main menu.
  static std::string runState(const std::string& state);

  // Campaign steps on the active profile.
  static std::string CHECK_WHERE_TO_GO_FROM_PARK();
  static std::string RESTART_Level();
  static std::string RESUME_Quest();
  static std::string NEW_Quest();
  static int prepareQuestLevel();
  static std::string QUEST_PrepareNextLevel();
  static std::string QUEST_getNextLevel();
  static std::string QUEST_getNextStage();
};
