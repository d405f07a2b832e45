/*
 * Shows a message over the calling screen and returns 1 or 0. One TPopUp object serves both kinds:
 * ConfirmPopUp and InfoPopUp choose the panel and the mode, then mainLoop prepares the texts and
 * repeats frame until the fade has ended. An answer sets wynik and both fade targets, and the loop
 * returns wynik when alpha is 0 too.
 */
#include "shell/dialogs/TPopUp.h"

#include "framework/DrawHelpers.h"
#include "framework/FontCache.h"
#include "framework/FrameEnd.h"
#include "framework/TGui.h"
#include "framework/TGuiObject.h"
#include "framework/TMouse.h"
#include "framework/TText.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Input.h"
#include "framework/UpdateCommon.h"
#include "framework/Paths.h"
#include "shell/dialogs/CurrentFont.h"

std::unique_ptr<TPopUp> popUp;

namespace {

ImagePtr Panel(const std::string& path) {
  ImagePtr img = LoadImageChecked(dataRoot + path);
  if (img) MidHandleImage(*img);
  return img;
}

}  // namespace

void TPopUp::setup() {
  Gui = LoadGui(dataRoot + "gfx/gui/popUp/popUp.gui");
  _font = GetFont(dataRoot + "gfx/fonts/Bookman.ttf", 18);
  img1 = Panel("gfx/gui/popup/panel.png");
  img2 = Panel("gfx/gui/popup/panel2.png");
  img = img1;
}

void TPopUp::oblicz() {
  SetCurrentFont(_font);
  SetImageFont(_font);
  const auto t1 = Gui ? std::dynamic_pointer_cast<TText>(Gui->getItem("t1")) : nullptr;
  if (!t1) return;
  // With a text 90 high, y is 384 - 45 - 45 = 294, so its middle lies at 339.
  t1->dim->y = static_cast<float>(384 - t1->countH() / 2 - 45);
}

void TPopUp::prepare(const std::string& text, TEkran* caller, int mode) {
  txt = text;
  ekran = caller;
  dFade = 0.5f;
  alpha = 0;
  dAlpha = 1;
  if (Gui) {
    if (GuiObjectPtr no = Gui->getItem("no")) no->setState(mode, mode);
    if (auto t1 = std::dynamic_pointer_cast<TText>(Gui->getItem("t1"))) t1->_txt = txt;
  }
  // Comes after the new text is in t1, since the position depends on the height of that text.
  oblicz();
  FlushKeys();
  FlushMouse();
  if (TMouse* m = GetMouse()) m->clear();
  wynik = 0;
}

int TPopUp::mainLoop(const std::string& text, TEkran* caller, int mode) {
  prepare(text, caller, mode);
  while (!(alpha == 0 && dAlpha == 0)) frame();
  // The answering key is not left for the screen beneath to read as its own.
  FlushKeys();
  return wynik;
}

void TPopUp::frame() {
  Cls();
  update();
  draw();
  EndFrame(false, true);
  _controlAnswers();
}

void TPopUp::update() {
  UpdateCommon(0);
  _updateGui();
  _updateFade();
  _updateAlpha();
}

void TPopUp::draw() {
  if (ekran) ekran->draw();
  _drawFade();
  SetColor(255, 255, 255);
  SetAlpha(alpha);
  SetBlend(Blend::ALPHA);
  SetScale(1, 1);
  SetRotation(0);
  if (img) DrawImage(*img, 512, 384);
  _drawGui();
}

// Alpha is not tested here, unlike in TEnterText, so an answer counts even while the pop-up is
// still fading in.
void TPopUp::_controlAnswers() {
  // Both in one frame: no wins, as the later test.
  if ((Gui && Gui->clickedItem("yes")) || KeyHit(Key::ENTER)) {
    dFade = dAlpha = 0;
    wynik = 1;
  }
  if ((Gui && Gui->clickedItem("NO")) || KeyHit(Key::ESCAPE)) {
    dFade = dAlpha = 0;
    wynik = 0;
  }
}

int ConfirmPopUp(const std::string& text, TEkran* caller) {
  if (!popUp) return 0;
  // Set on each call, because the shared object still holds the panel of the pop-up before.
  popUp->img = popUp->img1;
  return popUp->mainLoop(text, caller, 1);
}

int InfoPopUp(const std::string& text, TEkran* caller) {
  if (!popUp) return 0;
  popUp->img = popUp->img2;
  // Mode 0 turns "no" off, but Escape still closes the message with 0.
  return popUp->mainLoop(text, caller, 0);
}
