/*
 * Runs a modal prompt over a calling screen and returns the player's choice as a string. mainLoop
 * resets the state through prepare, then repeats _frame until the fade-out finishes or _exit is
 * set. Buttons and the Escape key both lead to _answer, which stores the result and starts the
 * fade-out. The free-play variant reuses that loop and overrides just the steps that differ.
 */
#include "shell/dialogs/TQuestContinue.h"

#include "framework/FrameEnd.h"
#include "framework/TDeltaTime.h"
#include "framework/TGui.h"
#include "framework/TTxtFile.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Input.h"
#include "framework/UpdateCommon.h"
#include "framework/Paths.h"
#include "shell/dialogs/DialogSupport.h"
#include "shell/dialogs/MenuScene.h"
#include "shell/dialogs/TPopUp.h"

std::unique_ptr<TQuestContinue> questContinue;
std::unique_ptr<TFreePlayContinue> freePlayContinue;

namespace {
constexpr int ARE_YOU_SURE_LINE = 4;
}

TQuestContinue::TQuestContinue() { id = "questContinue"; }

void TQuestContinue::setup() {
  Gui = LoadGui(dataRoot + "gfx/gui/resume/resume_quest.gui");
  txtAreYouSure = GetTxtLine(LoadTxtFile(dataRoot + "txt/resume.txt"), ARE_YOU_SURE_LINE);
}

void TQuestContinue::prepare(TEkran* caller) {
  ekran = caller;
  wynik = "";
  _exit = 0;
  alpha = 0;
  // With dAlpha at 1 the loop's end test (both values 0) cannot hold while alpha is still 0 at the
  // start.
  dAlpha = 1;
  dFade = DIM;
  ForgetPendingInput();
  _prepareDelta();
}

std::string TQuestContinue::mainLoop(TEkran* caller) {
  prepare(caller);
  do {
    _frame();
  } while (!((alpha == 0 && dAlpha == 0) || _exit));
  return wynik;
}

void TQuestContinue::_frame() {
  ModalFrame(*this);
  // Once an answer is given it stands: the fade-out takes no second one.
  if (dAlpha == 0) return;
  _controlGUI();
  // Checked again because a button may have answered just above; without it, Escape in the same
  // frame would replace "RESUME" with "".
  if (dAlpha != 0) _controlKEYBOARD();
}

void TQuestContinue::update() {
  UpdateCommon(0);
  _updateFade();
  _updateFade2();
  _updateAlpha();
  // The menu's own step moves the default emitters and particles with its scene.
  MenuScene::Update();
  _updateGui();
}

void TQuestContinue::_updateFade2() { fade2 = MoveToward(fade2, dfade2, FADE2_SPEED * frameFactor); }

void TQuestContinue::draw() {
  _drawBack();
  _drawFade();
  ResetDialogDrawState();
  _drawGui();
}

void TQuestContinue::_drawBack() {
  if (ekran) ekran->draw();
  ResetDialogDrawState();
  SetAlpha(alpha);
}

void TQuestContinue::_controlGUI() {
  if (!Gui) return;
  if (Gui->clickedItem("resume"))
    goResume();
  else if (Gui->clickedItem("new"))
    goStartNew();
  else if (Gui->clickedItem("exit"))
    goExit();
}

void TQuestContinue::_controlKEYBOARD() {
  if (KeyHit(Key::ESCAPE)) goExit();
}

void TQuestContinue::_answer(const char* result) {
  dAlpha = 0;
  dFade = 0;
  wynik = result;
}

void TQuestContinue::goExit() { _answer(""); }
void TQuestContinue::goResume() { _answer("RESUME"); }

void TQuestContinue::goStartNew() {
  // Any result but 1 leaves dAlpha at 1, so the prompt stays open and can still be answered.
  if (ConfirmPopUp(txtAreYouSure, this) == 1) _answer("NEW");
}

TFreePlayContinue::TFreePlayContinue() { id = "freePlayContinue"; }
// Loads no layout; _controlGUI returns early when there is none.
void TFreePlayContinue::setup() {}
void TFreePlayContinue::_updateFade2() {}
void TFreePlayContinue::goStartNew() { _answer("NEW"); }

void TFreePlayContinue::draw() {
  TQuestContinue::draw();
  MenuScene::DrawEffects();
}
