#pragma once
// The headless test host. Switched on by the environment (see README) or by tests:
//   LUMBRISE_HEADLESS=1     offscreen video and dummy audio drivers, message boxes to stderr
//   LUMBRISE_VIRTUAL_CLOCK=1  every page flip advances the clock by exactly 1000/60 ms
//   LUMBRISE_SCRIPT=file    scripted input (see TestScript.h)
//   LUMBRISE_SHOTS=dir      write the frames the script names as PNG into dir
//   LUMBRISE_MAX_FRAMES=n   ask the window to close after n page flips
#include <functional>
#include <string>

namespace TestHost {
void configureFromEnvironment();  // called once at program start
void enable(bool headless, bool virtualClock);
bool headless();
bool virtualClock();
long frameCount();  // page flips so far
void advanceClock();  // one virtual frame; Flip calls it in virtual-clock mode
// Called by Flip before presenting: writes the screenshots due for the frame drawn.
void beforePresent();
// Called by Flip after presenting: advances the virtual clock and counts the frame,
// then feeds the scripted input due at the new frame.
void onFlip();
// Feeds the scripted input due by the current frame; PollSystem calls it too.
void feedDue();
// Tests: run code before the next flip's input is read (e.g. queue input).
void setFrameHook(std::function<void(long frame)> hook);
bool loadScript(const std::string& path);
bool loadScriptText(const std::string& text);
void setScreenshotDir(const std::string& dir);
void setMaxFrames(long frames);
// Tools that read only the game's state: nothing is drawn while on, so the window and
// screenshots keep the last frame drawn before; the first frame after is drawn whole.
void setDrawingOff(bool off);
}  // namespace TestHost
