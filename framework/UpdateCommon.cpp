/*
 * Runs the steps that open a frame and holds the game in a pause screen while the application is
 * suspended. The timer is updated before the mouse and the sound, and the quit keys are checked
 * last. The mouse and the sound manager may be null and are then skipped. Saving goes through a
 * hook, so this code needs to know nothing of what is saved.
 */
#include "framework/UpdateCommon.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>

#include "framework/FrameEnd.h"
#include "framework/Paths.h"
#include "framework/TDeltaTime.h"
#include "framework/TGlobalSnd.h"
#include "framework/TMouse.h"
#include "framework/VirtualScreen.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/System.h"

std::shared_ptr<TImageFont> mainFont;
std::string pauseText;

namespace {

constexpr int SETTLE_UPDATES = 100;
constexpr int SUSPEND_SLEEP_MS = 10;

std::function<void()> autoSaveHook;

}  // namespace

void UpdateCommon(int mode) {
  UpdateDelta();
  if (mouse) {
    if (mode != 0)
      mouse->updateSpec();
    else
      mouse->update();
  }
  if (globalSnd) globalSnd->update();
  // Escape is asked for only in developer mode, so otherwise its hit is left for the screen.
  if (developerMode && KeyHit(Key::ESCAPE)) EndProgram(0);
  // F4 is asked only while left Alt is held, so F4 alone keeps its hit for others.
  if (AppTerminate() || (KeyDown(Key::LALT) && KeyHit(Key::F4))) EndProgram(0);
}

void SuspendLoop() {
  if (globalSnd) globalSnd->stopAllSounds();
  ImagePtr shot;
  // The picture has to be taken before the loop, whose first Cls wipes the back buffer. If that
  // fails, shot stays null and the pause text appears without it.
  if (std::shared_ptr<TPixmap> pixels = GrabBackBuffer()) {
    shot = LoadImageFromPixmap(*pixels);
    if (shot) MidHandleImage(*shot);
  }
  FlushKeys();
  while (AppSuspended()) {
    Cls();
    // The full drawing state is set on every pass, since the frame may have been suspended in any
    // state and the pass itself changes colour, alpha and scale.
    SetColor(255, 255, 255);
    SetScale(1, 1);
    SetBlend(Blend::ALPHA);
    SetAlpha(1);
    SetRotation(0);
    SetImageFont(mainFont);
    if (shot && GraphicsWidth() > 0 && GraphicsHeight() > 0) {
      // The picture is in window pixels and is scaled back to virtual units: a window 2048 wide
      // with a virtual width of 1024 gives 0.5. The size test above prevents a division by zero.
      SetScale(VirtualResolutionWidth() / static_cast<float>(GraphicsWidth()),
               VirtualResolutionHeight() / static_cast<float>(GraphicsHeight()));
      DrawImage(*shot, 512, 384);
      SetScale(1, 1);
    }
    SetColor(0, 0, 0);
    SetAlpha(0.5f);
    DrawRect(0, 0, 1024, 768);
    const int half = TextWidth(pauseText) / 2;
    // A half-transparent black copy, 4 to the right and 4 down, is the shadow of the white text
    // drawn after it.
    DrawText(pauseText, static_cast<float>(516 - half), 324);
    SetColor(255, 255, 255);
    SetAlpha(1);
    DrawText(pauseText, static_cast<float>(512 - half), 320);
    EndFrameNoCursor();
    // The timer keeps running during the pause, so the whole pause does not reach the game as one
    // long frame.
    UpdateDelta();
    // Closing the minimised window ends the game at once, as it does when shown.
    if (AppTerminate()) EndProgram(0);
    // A minimised window may not be throttled by the page flip.
    if (!VirtualClockOn()) std::this_thread::sleep_for(std::chrono::milliseconds(SUSPEND_SLEEP_MS));
  }
  for (int i = 0; i < 3; ++i) EndFrameNoCursor();
  PollSystem();
  DropOneEvent();
  for (int i = 0; i < SETTLE_UPDATES; ++i) UpdateDelta();
  std::printf("exit suspend loop\n");
  // Pairs with stopAllSounds at the top and comes last, once the timer updates are done.
  if (globalSnd) globalSnd->resumeAllSounds();
}

void AutoSave() {
  if (autoSaveHook) autoSaveHook();
}

// Replaces the earlier hook; an empty function turns AutoSave into a no-op.
void SetAutoSaveHook(std::function<void()> hook) { autoSaveHook = std::move(hook); }
