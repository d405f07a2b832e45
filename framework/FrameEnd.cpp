/*
 * Closes a frame in a fixed order: the letterbox is drawn after the cursor, so the bars hide any
 * part of it outside the virtual screen, and both come before the flip.
 */
#include "framework/FrameEnd.h"

#include <utility>

#include "framework/TMouse.h"
#include "framework/VirtualScreen.h"
#include "platform/Display.h"
#include "platform/Draw.h"

namespace {

std::function<void()> suspendLoop;

void DrawCursor() {
  if (TMouse* m = GetMouse()) m->draw();
}

}  // namespace

void EndFrame(bool skipSuspend, bool drawCursor) {
  if (drawCursor) DrawCursor();
  DrawLetterbox();
  Flip();
  // The hook replaces the clear for that frame. It is tested first because calling an empty
  // std::function throws.
  if (!skipSuspend && AppSuspended() && suspendLoop)
    suspendLoop();
  else
    ClsVirtual();
}

void EndFrameWithCursor() { EndFrame(true, true); }
void EndFrameNoCursor() { EndFrame(true, false); }

void DrawLetterbox() {
  SetRotation(0);
  SetScale(1, 1);
  SetAlpha(1);
  SetColor(0, 0, 0);
  SetBlend(Blend::ALPHA);
  // Generous margins: they cover any window shape the virtual screen can sit in.
  DrawRect(-200, -200, 2000, 200);
  DrawRect(-200, 0, 200, 1400);
  DrawRect(0, 768, 2000, 200);
  DrawRect(1024, 0, 200, 1400);
  SetColor(255, 255, 255);
}

void SetSuspendLoopHook(std::function<void()> hook) { suspendLoop = std::move(hook); }
