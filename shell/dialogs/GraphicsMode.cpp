/*
 * Works through a chain of display modes until one opens. Each attempt goes through Open, which
 * sets up the virtual screen only after a success, and TryGraphicsMode passes from the full-screen
 * chain to the windowed one. SetGraphicsMode ends the program if both fail.
 */
#include "shell/dialogs/GraphicsMode.h"

#include "framework/Paths.h"
#include "framework/VirtualScreen.h"
#include "platform/Display.h"
#include "platform/System.h"

std::function<bool(int, int, bool)> graphicsModeOpener;

namespace {

constexpr float VIRTUAL_W = 1024, VIRTUAL_H = 768;
constexpr int VIRTUAL_MODE = 3;
constexpr int FALLBACK_FULL_W = 800, FALLBACK_FULL_H = 600;

bool Open(int width, int height, bool fullScreen) {
  const bool ok = graphicsModeOpener ? graphicsModeOpener(width, height, fullScreen)
                                     : OpenGraphics(width, height, fullScreen);
  if (ok) SetVirtualGraphics(VIRTUAL_W, VIRTUAL_H, VIRTUAL_MODE);
  return ok;
}

}  // namespace

bool OpenFullScreenMode(int wideScreen) {
  if (Open(desktopWidth, desktopHeight, true)) return true;
  // With wideScreen set, the desktop size is tried a second time instead of 800 by 600.
  if (wideScreen) return Open(desktopWidth, desktopHeight, true);
  return Open(FALLBACK_FULL_W, FALLBACK_FULL_H, true);
}

bool OpenWindowedMode() {
  // The test is strict: a desktop 1080 high starts with 1024 by 768, one 768 high tries only 819
  // by 614, and one 600 high only 640 by 480.
  if (desktopHeight > 768) {
    if (Open(1024, 768, false)) return true;
    // A tall desktop whose 1024 by 768 window failed: the smaller windows in turn.
    return Open(819, 614, false) || Open(640, 480, false);
  }
  if (desktopHeight <= 600) return Open(640, 480, false);
  return Open(819, 614, false);
}

int TryGraphicsMode(int fullScreen, int wideScreen) {
  if (fullScreen && OpenFullScreenMode(wideScreen)) return GraphicsResult::FULL_SCREEN;
  if (OpenWindowedMode()) return GraphicsResult::WINDOWED;
  return GraphicsResult::FAILED;
}

void GraphicsModeFailed() {
  Notify("We're very sorry but the game could not initialize required graphics mode. "
         "Please update your drivers.",
         true);
  EndProgram(1);
}

int SetGraphicsMode(int, int, int fullScreen, int wideScreen) {
  const int opened = TryGraphicsMode(fullScreen, wideScreen);
  if (opened == GraphicsResult::FAILED) GraphicsModeFailed();
  return opened;
}
