/*
 * Holds stateless helpers that act on the shared drawing and input state, plus a single frame step
 * in which a screen updates before it draws.
 */
#include "shell/dialogs/DialogSupport.h"

#include "framework/FrameEnd.h"
#include "framework/TMouse.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Input.h"
#include "framework/TEkran.h"

void ModalFrame(TEkran& screen) {
  Cls();
  screen.update();
  screen.draw();
  EndFrame(false, true);
}

void ResetDialogDrawState() {
  SetColor(255, 255, 255);
  SetAlpha(1);
  SetBlend(Blend::ALPHA);
  SetScale(1, 1);
  SetRotation(0);
}

void ForgetPendingInput() {
  FlushKeys();
  FlushMouse();
  // Without a mouse object only the platform's queues are emptied.
  if (TMouse* m = GetMouse()) m->clear();
}

void ShowWidget(const GuiPtr& gui, const std::string& widgetId, bool on) {
  if (!gui) return;
  if (GuiObjectPtr w = gui->getItem(widgetId)) w->setState(on, on);
}
