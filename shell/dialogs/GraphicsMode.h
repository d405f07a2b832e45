#pragma once
// Opening the game's display as the settings ask, with fallbacks: full screen at the
// desktop size (then again, or at 800 by 600), else a window that fits the desktop.
// Every opening is followed by the set-up of the 1024 by 768 virtual screen.
#include <functional>

namespace GraphicsResult {
inline constexpr int FAILED = -1;
inline constexpr int WINDOWED = 0;
inline constexpr int FULL_SCREEN = 1;
}  // namespace GraphicsResult

// Opens one mode; the platform's OpenGraphics unless a test puts in its own.
extern std::function<bool(int width, int height, bool fullScreen)> graphicsModeOpener;

// Tries the requested mode's chain; a full screen that cannot open falls back to a
// window. Returns what opened (GraphicsResult). Nothing ends the program here.
int TryGraphicsMode(int fullScreen, int wideScreen);
// The chains alone.
bool OpenFullScreenMode(int wideScreen);
bool OpenWindowedMode();

// The message for a display that cannot open at all, then the end of the program.
[[noreturn]] void GraphicsModeFailed();
// TryGraphicsMode, ending the program when nothing opened; width and height are
// not used (the desktop decides). Returns what opened.
int SetGraphicsMode(int width, int height, int fullScreen, int wideScreen);
