/*
 * Runs a panel with two choices over the moving main menu and returns the one taken. mainLoop
 * repeats _frame: update works out in overHero which figure or caption the pointer is on, draw
 * shows it, and _controlInput turns a click into goHim or goHer. These store wyn and set dAlpha to
 * 0, and the loop ends once the panel has faded out.
 */
#include "shell/THeroPick.h"

#include "framework/DrawHelpers.h"
#include "framework/FontCache.h"
#include "framework/FrameEnd.h"
#include "framework/TButton.h"
#include "framework/TGui.h"
#include "framework/TMouse.h"
#include "framework/TTxtFile.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "framework/UpdateCommon.h"
#include "framework/Paths.h"
#include "shell/dialogs/DialogSupport.h"
#include "shell/dialogs/MenuScene.h"

namespace {

constexpr float TITLE_Y = 150;
constexpr float HOVER_SCALE = 1.1f;

void DrawCentred(const std::string& text, float x, float y) {
  // Integer halves keep the text on whole pixels: a text 101 wide centred on 512 starts at 512 -
  // 50 = 462.
  DrawText(text, static_cast<float>(static_cast<int>(x) - TextWidth(text) / 2), y);
}

}  // namespace

THeroPick::THeroPick() { id = "heroPick"; }

void THeroPick::setup() {
  const TTxtFilePtr table = LoadTxtFile(dataRoot + "txt/heroPick.txt");
  txtTitle = GetTxtLine(table, 1);
  txtHer = GetTxtLine(table, 2);
  txtHim = GetTxtLine(table, 3);
  const std::string folder = dataRoot + "gfx/gui/heroPick/";
  back = LoadImageChecked(folder + "back.png");
  if (back) MidHandleImage(*back);
  img[0] = LoadImageChecked(folder + "0.png");
  img[1] = LoadImageChecked(folder + "1.png");
  Gui = LoadGui(folder + "heroPick.gui");
  titleFont = GetFont(dataRoot + "gfx/fonts/Orvel.ttf", 32);
  smallFont = GetFont(dataRoot + "gfx/fonts/Orvel.ttf", 24);
}

void THeroPick::prepare() {
  alpha = 0;
  dAlpha = 1;
  ForgetPendingInput();
  _prepareDelta();
}

int THeroPick::mainLoop() {
  // Besides the faded-out panel, a completed fade of the whole screen also ends the loop.
  prepare();
  do {
    _frame();
  } while (!((alpha == 0 && dAlpha == 0) || (fade == 1 && dFade == 1)));
  return wyn;
}

void THeroPick::_frame() {
  ModalFrame(*this);
  _controlInput();
}

void THeroPick::_controlInput() {
  // Clicks count only at full opacity, so neither the fade-in nor the fade-out after a choice
  // takes another one.
  if (alpha != 1 || !Gui) return;
  const TMouse* m = GetMouse();
  const bool press = m && m->leftPressed;
  if (Gui->clickedItem("his") || (overHero == OVER_HIM && press))
    goHim();
  else if (Gui->clickedItem("her") || (overHero == OVER_HER && press))
    goHer();
}

void THeroPick::goHim() {
  wyn = 1;
  dAlpha = 0;
}

void THeroPick::goHer() {
  wyn = 0;
  dAlpha = 0;
}

void THeroPick::update() {
  UpdateCommon(0);
  _updateAlpha();
  _updateGui();
  _updateFade();
  _updateOverText();
  // The menu beneath keeps moving, as it does under the mode choice.
  MenuScene::Update();
}

void THeroPick::_updateOverText() {
  overHero = OVER_NONE;
  const TMouse* m = GetMouse();
  // TextWidth and TextHeight measure with the current font, so it must be the one the captions are
  // drawn with.
  SetImageFont(titleFont);
  auto overCaption = [m](const std::string& text, float centreX) {
    const int w = TextWidth(text), h = TextHeight(text);
    // A caption 100 by 30 at HER_X gives an area from x 370 - 50 - 25 = 295, 150 wide and 80 high
    // from y 555, which reaches 15 above the text and 35 below it.
    return m && m->inRect(static_cast<int>(centreX) - w / 2 - AREA_MARGIN, static_cast<int>(AREA_Y),
                          w + 2 * AREA_MARGIN, h + 2 * AREA_MARGIN);
  };
  const auto overWidget = [this](const char* widgetId) { return Gui && Gui->overItem(widgetId); };
  if (overCaption(txtHer, HER_X) || overWidget("her")) overHero = OVER_HER;
  // The boy's button is "his" in the layout and here alike.
  if (overCaption(txtHim, HIM_X) || overWidget("his")) overHero = OVER_HIM;
  if (!Gui || overHero == OVER_NONE) return;
  const char* hovered = overHero == OVER_HER ? "her" : "his";
  // Marks the button as hovered even when the pointer is only on its caption, so figure and
  // caption react together.
  Gui->_over = hovered;
  if (auto button = std::dynamic_pointer_cast<TButton>(Gui->getItem(hovered)))
    button->_buttonScale = button->_dButtonScale = HOVER_SCALE;
}

void THeroPick::draw() {
  _drawBack();
  _drawPanel();
  _drawGui();
  _drawCaptions();
}

void THeroPick::_drawBack() {
  MenuScene::Draw();
  ResetDialogDrawState();
}

void THeroPick::_drawPanel() {
  ResetDialogDrawState();
  SetAlpha(alpha);
  if (back) DrawImage(*back, 512, 384);
}

void THeroPick::_drawCaptions() {
  ResetDialogDrawState();
  SetColor(246, 225, 141);
  SetAlpha(alpha);
  SetImageFont(titleFont);
  DrawCentred(txtTitle, 512, TITLE_Y);
  DrawCentred(txtHer, HER_X, CAPTION_Y);
  DrawCentred(txtHim, HIM_X, CAPTION_Y);
  // A glow over the caption under the pointer.
  if (overHero == OVER_HER || overHero == OVER_HIM) {
    SetBlend(Blend::LIGHT);
    SetColor(255, 255, 255);
    // A quarter of the panel's own alpha, so the glow fades in and out with the panel.
    SetAlpha(alpha * 0.25f);
    if (overHero == OVER_HER)
      DrawCentred(txtHer, HER_X, CAPTION_Y);
    else
      DrawCentred(txtHim, HIM_X, CAPTION_Y);
  }
  ResetDialogDrawState();
  SetAlpha(alpha);
}
