#pragma once
// Stand-in for the settings holder: the default settings, a window of 1024 by 768 and
// the cursor switch. The options screen with its settings file replaces it.
#include "shell/TEkran.h"

class TOptions : public TEkran {
 public:
  int fullScreen = 1;
  int wideScreen = 0;
  int customCursor = 0;
  int actCursorN = 0;
  float soundVol = 0.5f;
  float musicVol = 0.3f;
  int rated = 0;
  // Set once the settings have been read: before that there is nothing to save.
  int settingsLoaded = 0;

  void setupMouse();
  void saveOptions();
  void loadOptions();
  void openScreen();
};
