/*
 * Plays a queue of pictures one by one. setup fills the queue, mainLoop runs frames until it is
 * used up, and the pair fade and dFade tells when to change: the next picture is taken only while
 * the screen is fully black. Taking a picture removes it from the queue, so another showing needs
 * setup again.
 */
#include "shell/TBranding.h"

#include "framework/FrameEnd.h"
#include "framework/TDeltaTime.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "framework/Paths.h"
#include "shell/dialogs/DialogSupport.h"

TBranding::TBranding() { id = "branding"; }

void TBranding::setup() {
  imgList.clear();
  for (int i = 1; i <= MAX_PICTURES; ++i) {
    const std::string path = dataRoot + "gfx/branding/partnerscreen-" + std::to_string(i) + ".jpg";
    // Gaps in the numbering are skipped, so pictures 1 and 3 alone are both shown.
    if (FileType(path) != PathType::File) continue;
    if (ImagePtr picture = LoadImage(path)) imgList.push_back(picture);
  }
}

void TBranding::prepare() {
  fade = 1;
  dFade = 0;
  _prepareDelta();
  getNextImg();
  ForgetPendingInput();
}

int TBranding::mainLoop() {
  prepare();
  if (!aktImg) return 0;
  do {
    _frame();
  } while (!(fade == 1 && dFade == 1 && !aktImg));
  ForgetPendingInput();
  return 0;
}

void TBranding::_frame() {
  Cls();
  update();
  draw();
  EndFrame(false, false);
  // The mouse is not updated here: the hit comes straight from the platform, and a
  // right press counts as a left one, as everywhere.
  if (MouseHit(1) + MouseHit(2) > 0 && aktImg) dFade = 1;
}

void TBranding::update() {
  UpdateDelta();
  _updateTime();
  _updateFade();
}

void TBranding::_updateTime() {
  if (MilliSecs() > time) dFade = 1;
  // With the queue empty this leaves dFade at 1 and clears aktImg, which ends mainLoop.
  if (fade == 1 && dFade == 1) getNextImg();
}

void TBranding::getNextImg() {
  if (imgList.empty()) {
    aktImg = nullptr;
    return;
  }
  aktImg = imgList.front();
  imgList.pop_front();
  dFade = 0;
  // The 1500 ms run from the start of the fade-in, so that fade is part of them.
  time = MilliSecs() + SHOW_MS;
}

void TBranding::draw() {
  ResetDialogDrawState();
  if (aktImg) DrawImage(*aktImg, 0, 0);
  _drawFade();
}
