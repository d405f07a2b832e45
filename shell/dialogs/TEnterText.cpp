/*
 * Shows a modal text prompt over a calling screen and returns what was typed, or "//" on cancel.
 * mainloop prepares the state and repeats frame until alpha and dAlpha are both 0; an answer sets
 * dAlpha to 0, so drawing goes on while the prompt fades out. Mouse and keys are read after the
 * frame is drawn and only at full alpha, and both can end in goOk or goCancel. The member entry is
 * input buffer and answer at once.
 */
#include "shell/dialogs/TEnterText.h"

#include "framework/FontCache.h"
#include "framework/FrameEnd.h"
#include "framework/TGui.h"
#include "framework/TGuiObject.h"
#include "framework/TMouse.h"
#include "framework/TText.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Input.h"
#include "framework/UpdateCommon.h"
#include "framework/Paths.h"

std::unique_ptr<TEnterText> enterText;

void TEnterText::setup() {
  Gui = LoadGui(dataRoot + "gfx/gui/enterText/enterText.gui");
  font = GetFont(dataRoot + "gfx/fonts/Orvel.ttf", 32);
  messageFont = GetFont(dataRoot + "gfx/fonts/Orvel.ttf", 20);
}

void TEnterText::prepare(TEkran* caller, const std::string& initial, const std::string& title, int noCancel) {
  ekran = caller;
  if (Gui) {
    if (auto t = std::dynamic_pointer_cast<TText>(Gui->getItem("text"))) t->_txt = title;
    if (GuiObjectPtr cancel = Gui->getItem("cancel")) cancel->setState(!noCancel, !noCancel);
  }
  entry = initial;
  refusal.clear();
  alpha = 0;
  // Must be non-zero before mainloop tests it: the last run left both at 0, which would end the
  // loop before its first frame.
  dAlpha = 1;
  FlushKeys();
  FlushMouse();
  if (TMouse* m = GetMouse()) m->clear();
  _exit = 0;
}

std::string TEnterText::mainloop(TEkran* caller, const std::string& initial, const std::string& title, int noCancel) {
  prepare(caller, initial, title, noCancel);
  while (!(alpha == 0 && dAlpha == 0)) frame();
  // The closing key is not left for the screen beneath to read as its own.
  FlushKeys();
  return entry;
}

void TEnterText::frame() {
  Cls();
  update();
  draw();
  EndFrame(false, true);
  _controlGUI();
  _controlKeyboard();
}

void TEnterText::update() {
  UpdateCommon(0);
  _updateAlpha();
  _updateGui();
  _updateEntry();
  _updateBack();
}

void TEnterText::_updateEntry() {
  const int64_t now = MilliSecs();
  if (now > time) {
    // Counted from now, not from the old deadline, so a long pause causes one toggle and not a
    // burst of them.
    time = now + BLINK_MS;
    caretShown = !caretShown;
  }
  // Mirrors goOk, which ignores an empty text.
  const bool some = !entry.empty();
  if (!Gui) return;
  for (const char* widget : {"okPanel", "ok"})
    if (GuiObjectPtr w = Gui->getItem(widget)) w->setState(some, some);
}

void TEnterText::_updateBack() {
  if (updateBack) updateBack();
}

void TEnterText::_controlGUI() {
  if (alpha != 1 || !Gui) return;
  if (Gui->clickedItem("OK")) goOk();
  if (Gui->clickedItem("CANCEL")) goCancel();
}

void TEnterText::_controlKeyboard() {
  if (alpha != 1) return;
  const int c = GetChar();
  if (c == Key::ENTER) {
    goOk();
  } else if (c == Key::ESCAPE) {
    goCancel();
  } else if (c == Key::BACKSPACE) {
    if (!entry.empty()) entry.pop_back();
    refusal.clear();
  } else if (charOk(c) && entry.size() < MAX_CHARS) {
    entry += static_cast<char>(c);
    refusal.clear();
  }
}

// "/" is not accepted, so typed characters can never form the cancel answer "//".
int TEnterText::charOk(int code) {
  return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

void TEnterText::goOk() {
  if (entry.empty()) return;
  if (check) {
    // A non-empty reason keeps the prompt open and stays on show; an empty one also clears the
    // previous reason.
    refusal = check(entry);
    if (!refusal.empty()) return;
  }
  dAlpha = 0;
}

void TEnterText::goCancel() {
  entry = CANCELLED;
  dAlpha = 0;
}

void TEnterText::draw() {
  _drawBack();
  _drawGui();
  _drawEntry();
}

void TEnterText::_drawBack() {
  if (ekran) ekran->draw();
  SetScale(1, 1);
  SetColor(255, 255, 255);
  SetAlpha(alpha);
  SetRotation(0);
}

void TEnterText::_drawEntry() {
  SetImageFont(font);
  // While cancelling, the "//" answer is not shown as typed text.
  const std::string shown = entry == CANCELLED ? "" : entry;
  // Text 100 wide gives half 50: it starts at 462 and the caret stands at 562, with y at 325 - 25
  // = 300.
  const int half = TextWidth(shown) / 2;
  const float y = static_cast<float>(325 + addY);
  SetColor(0, 0, 0);
  SetAlpha(alpha * 0.4f);
  DrawText(shown, static_cast<float>(513 - half), y + 1);
  SetColor(247, 222, 113);
  SetAlpha(alpha);
  DrawText(shown, static_cast<float>(512 - half), y);
  if (caretShown) DrawRect(static_cast<float>(512 + half), y, static_cast<float>(TextWidth("A")), static_cast<float>(TextHeight("A")));
  if (!refusal.empty()) {
    SetImageFont(messageFont);
    SetColor(255, 140, 110);
    DrawText(refusal, static_cast<float>(512 - TextWidth(refusal) / 2), y + 58);
  }
  SetColor(255, 255, 255);
}
