/*
 * Runs a modal choice in two stages: fade2 brings in the panel, then alpha brings in the buttons,
 * and closing undoes them in the reverse order. _controlGUI stores the answer and switches state
 * to HIDE; _updateState turns the state into fade targets on each frame. mainloop returns the
 * answer once the panel is gone.
 */
#include "shell/dialogs/TModeSelection.h"

#include <cmath>
#include <numbers>

#include "framework/DrawHelpers.h"
#include "framework/FrameEnd.h"
#include "framework/TDeltaTime.h"
#include "framework/TGui.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "framework/UpdateCommon.h"
#include "framework/Paths.h"
#include "shell/dialogs/DialogSupport.h"
#include "shell/dialogs/MenuScene.h"

std::unique_ptr<TModeSelection> modeSelection;

namespace {
constexpr const char* SHOW = "SHOW";
constexpr const char* HIDE = "HIDE";
}  // namespace

TModeSelection::TModeSelection() { id = "modeSelection"; }

void TModeSelection::setup() {
  Gui = LoadGui(dataRoot + "gfx/gui/modeSelection/modeSelection.gui");
  img = LoadImageChecked(dataRoot + "gfx/gui/modeSelection/panel.png");
  if (img) MidHandleImage(*img);
}

void TModeSelection::prepare() {
  // Unlike the other dialogs, dAlpha starts at 0: _updateState raises it when the panel has
  // arrived.
  alpha = dAlpha = 0;
  fade = 0;
  dFade = DIM;
  state = SHOW;
  wynik = "";
  ForgetPendingInput();
  _prepareDelta();
}

std::string TModeSelection::mainloop() {
  prepare();
  // The end test follows the frame: before the first one the panel is still hidden.
  do {
    _frame();
  } while (!(dFade2 == 0 && fade2 == 0));
  return wynik;
}

void TModeSelection::_frame() {
  ModalFrame(*this);
  _controlGUI();
}

void TModeSelection::_controlGUI() {
  // After a choice the state is HIDE, so a second click during the fade-out cannot change the
  // answer.
  if (alpha != 1 || state != SHOW || !Gui) return;
  const char* answer = Gui->clickedItem("timed") ? "TIMED" : Gui->clickedItem("relaxed") ? "RELAXED" : nullptr;
  if (!answer) return;
  wynik = answer;
  state = HIDE;
  dFade = 0;
}

void TModeSelection::update() {
  UpdateCommon(0);
  _updateState();
  _updateFade();
  _updateFade2();
  _updateAlpha();
  MenuScene::Update();
  _updateGui();
}

void TModeSelection::_updateState() {
  if (state == SHOW) {
    dFade2 = 1;
    if (fade2 == 1) dAlpha = 1;  // the buttons appear once the panel is in
  } else if (state == HIDE) {
    dAlpha = 0;
    // The panel waits for the buttons to vanish before it leaves.
    if (alpha == 0) dFade2 = 0;
  }
}

void TModeSelection::_updateFade2() { fade2 = MoveToward(fade2, dFade2, FADE2_SPEED * frameFactor); }

void TModeSelection::draw() {
  _drawBack();
  _drawFade();
  _drawPanel();
  _drawGui();
}

void TModeSelection::_drawBack() {
  MenuScene::Draw();
  ResetDialogDrawState();
}

void TModeSelection::_drawPanel() {
  // Eases the movement: fade2 0.5 gives s 0.707, so 255 degrees at 71% size; fade2 1 gives a full
  // turn, upright at full size.
  const float s = static_cast<float>(std::sin(std::numbers::pi / 2 * fade2));
  ResetDialogDrawState();
  if (!img || s <= 0) return;
  // The panel spins once and grows while it comes in.
  SetRotation(360 * s);
  SetAlpha(s);
  SetScale(s, s);
  DrawImage(*img, 512, 384);
  ResetDialogDrawState();
}
