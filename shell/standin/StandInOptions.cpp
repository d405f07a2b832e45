/*
 * Opens the game window at 1024 by 768 and switches between the game's cursor and the system
 * pointer. Loading options just marks them as loaded, and saving does nothing.
 */
#include "shell/standin/StandInOptions.h"

#include "framework/TMouse.h"
#include "framework/VirtualScreen.h"
#include "platform/Display.h"
#include "platform/System.h"

namespace {
constexpr int SCREEN_W = 1024, SCREEN_H = 768;
constexpr int VIRTUAL_MODE = 3;  // bordered, free scaling
}

void TOptions::setupMouse() {
  TMouse* m = GetMouse();
  // One pointer is shown at a time; the system pointer is switched even when no mouse object
  // exists yet.
  if (customCursor) {
    if (m) m->_v = 1;
    HideSystemPointer();
  } else {
    if (m) m->_v = 0;
    ShowSystemPointer();
  }
}

void TOptions::saveOptions() {}

void TOptions::loadOptions() { settingsLoaded = 1; }

void TOptions::openScreen() {
  // A window until the settings decide; full screen comes with the options screen.
  if (!OpenGraphics(SCREEN_W, SCREEN_H, false)) {
    Notify("We're very sorry but the game could not initialize required graphics mode. "
           "Please update your drivers.",
           true);
    EndProgram(1);
  }
  fullScreen = 0;
  SetVirtualGraphics(SCREEN_W, SCREEN_H, VIRTUAL_MODE);
}
