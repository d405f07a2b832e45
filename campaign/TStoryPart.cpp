/*
 * Animates the pictures and captions of one part and works out how far the black veil is closed.
 * Reset gives the pictures consecutive start times; after that update derives each picture's
 * progress from the millisecond clock, and draw uses the position, scale and alpha that update
 * left. The first picture's beginning opens the veil and the last one's end closes it, which is
 * how the owning story learns to move on. A click goes through GetNext, which shifts start times
 * instead of touching the animation itself.
 */
#include "campaign/TStoryPart.h"

#include <algorithm>
#include <cmath>

#include "campaign/TStory.h"
#include "framework/TDeltaTime.h"
#include "platform/Clock.h"
#include "platform/Draw.h"

namespace {
float SinD(double deg) { return static_cast<float>(std::sin(deg * M_PI / 180.0)); }
}  // namespace

// --- picture ---

void TStoryImage::Reset() {
  started = MilliSecs();
  _begun = true;
  scale = 1;
}

int TStoryImage::update() {
  const int64_t now = MilliSecs();
  if (now < time) return 0;
  if (!_begun) Reset();
  // A picture without a length is at its end at once.
  const int64_t elapsed = std::max<int64_t>(0, now - started);
  // Progress is capped at exactly 1, so the equality test at the end of the function is reliable.
  per = timeFrame > 0 ? std::min(1.0f, static_cast<float>(elapsed) / static_cast<float>(timeFrame)) : 1.0f;
  switch (typ) {
    case 1: _update_Typ_1(); break;
    case 2: _update_Typ_2(); break;
    case 4: _update_Typ_4(); break;
    default: break;
  }
  return per == 1 ? 1 : 0;
}

void TStoryImage::_update_Typ_1() {
  alpha = 1;
  drawX = x;
  drawY = y;
  scale = scale1 + (scale2 - scale1) * per;
}

// Slides in from an offset of vx widths and vy heights, slowing down towards x, y. With a width of
// 400 and vx 1 it starts 400 to the left; at a third of its time the sine of 30 degrees is 0.5, so
// it is 200 away.
void TStoryImage::_update_Typ_2() {
  const float W = img ? static_cast<float>(img->width()) : 0;
  const float H = img ? static_cast<float>(img->height()) : 0;
  const float s = SinD(90.0 * per);
  alpha = per;
  drawX = x - W * vx + s * W * vx;
  drawY = y - H * vy + s * H * vy;
  scale = 1;
}

// The first 65% of the time brings the picture from 400 right and 100 above to its place. The rest
// squeezes it sideways: scaleX falls to 0.75 at 82.5% and is back at 1 at the end.
void TStoryImage::_update_Typ_4() {
  const float b = per < 0.65f ? per / 0.65f : 1.0f;
  const float s = SinD(90.0 * b);
  alpha = b;
  drawX = x + 400 - 400 * s;
  drawY = y - 100 + 100 * s;
  if (per > 0.65f) {
    scaleX = 1 - 0.25f * SinD(((per - 0.65f) / 0.35f) * 180.0);
  } else {
    scaleX = scaleY = 1;
  }
  scale = 1;
}

void TStoryImage::draw() {
  // A picture of type 3 is not drawn, but its length still holds back the ones after it.
  if (MilliSecs() < time || typ == 3 || !img) return;
  SetAlpha(alpha);
  SetScale(scale * scaleX, scale * scaleY);
  SetRotation(rot);
  SetBlend(Blend::ALPHA);
  SetColor(255, 255, 255);
  DrawImage(*img, drawX, drawY);
}

// How far the veil is closed over the last 300 ms: with a length of 1000, 850 ms in leaves 150,
// which gives 0.5. A picture that has not begun gives 0, so a waiting last picture does not darken
// the part.
float TStoryImage::isAtEnd() const {
  if (!_begun) return 0;
  const int64_t elapsed = std::max<int64_t>(0, MilliSecs() - started);
  if (timeFrame <= 0 || elapsed >= timeFrame) return 1;
  const float r = static_cast<float>(timeFrame - elapsed);
  if (r > STORY_VEIL_MS) return 0;
  return 1 - r / STORY_VEIL_MS;
}

// The opposite ramp: 1 before the start and 0 from 300 ms on, so 75 ms in gives 0.75.
float TStoryImage::isAtBegin() const {
  if (!_begun) return 1;
  const int64_t elapsed = std::max<int64_t>(0, MilliSecs() - started);
  if (elapsed > STORY_VEIL_MS) return 0;
  return 1 - static_cast<float>(elapsed) / STORY_VEIL_MS;
}

void TStoryImage::Go() {
  // Lifts the wait for its slot, which update and draw both check. Pictures after this one keep
  // the start times they had.
  time = 0;
  Reset();
  _checkMe = 1;
  if (txtToRelease != 0 && myPart) myPart->StartText(txtToRelease);
}

// Backdates the start so that the whole length has passed; the next update then puts the picture
// in its final pose. It does not set _begun, so it is meant for pictures already started.
void TStoryImage::Finish() { started = MilliSecs() - timeFrame; }

// --- caption ---

void TStoryTxt::draw() {
  const int64_t now = MilliSecs();
  if (now < startTime) return;
  dAlpha = 1;
  // The lifetime counts from the first frame shown, not from startTime. An endTime already set by
  // StartText is kept, which is how captions passed over stay hidden.
  if (endTime == 0) endTime = now + time;
  alpha = std::min(dAlpha, alpha + 0.05f * frameFactor);
  if (now > endTime) return;
  // The last 500 ms override the fade in: 250 ms left gives 0.5.
  if (endTime - now < 500) alpha = static_cast<float>(endTime - now) / 500.0f;
  if (txt.size() != 1 && txt.size() != 2) return;
  SetImageFont(font);
  SetBlend(Blend::ALPHA);
  SetRotation(0);
  SetScale(1, 1);
  SetAlpha(alpha);
  SetColor(255, 255, 255);
  if (txt.size() == 1) {
    DrawText(txt[0], static_cast<float>(512 - TextWidth(txt[0]) / 2), 690);
  } else {
    DrawText(txt[0], static_cast<float>(512 - TextWidth(txt[0]) / 2), 665);
    DrawText(txt[1], static_cast<float>(512 - TextWidth(txt[1]) / 2), 705);
  }
}

// --- part ---

void TStoryPart::Reset() {
  const int64_t now = MilliSecs();
  int64_t slot = now;
  for (auto& img : images) {
    img->time = slot;
    slot += std::max(0, img->timeFrame);
  }
  for (auto& t : texts) t->startTime += now;
}

int TStoryPart::update(TStory& owner) {
  // A part without pictures has nothing to show: it counts as played to its end.
  if (images.empty()) {
    owner.storyFade = owner.dStoryFade = 1;
    return 1;
  }
  bool all = true;
  for (auto& img : images)
    if (!img->update()) all = false;
  // Only the closing ramp writes dStoryFade. The opening one also starts at 1, and leaving
  // dStoryFade alone keeps the story from taking it for the end.
  const float a = images.back()->isAtEnd();
  const float b = images.front()->isAtBegin();
  if (a != 0) {
    owner.storyFade = owner.dStoryFade = a;
  } else if (b != 0) {
    owner.storyFade = b;
  } else {
    owner.storyFade = 0;
  }
  return all && a != 0;
}

void TStoryPart::_drawPaskiStory1() {
  if (numer == 1) {
    DrawRect(0, 0, 1024, 95);
    DrawRect(0, 658, 1024, 110);
  } else if (numer == 2 || numer == 3) {
    DrawRect(0, 658, 1024, 110);
  }
}

void TStoryPart::draw() {
  for (auto& img : images) img->draw();
  // Pictures marked onTop are drawn again over the others. The strips follow and cover both
  // passes, and the captions come last so that they lie on the strips.
  for (auto& img : images)
    if (img->onTop) img->draw();
  SetBlend(Blend::ALPHA);
  SetAlpha(1);
  SetScale(1, 1);
  SetRotation(0);
  SetColor(0, 0, 0);
  if (storyNumber == 1)
    _drawPaskiStory1();
  else
    DrawRect(0, 658, 1024, 110);
  for (auto& t : texts) t->draw();
  SetColor(255, 255, 255);
}

void TStoryPart::StartText(int k) {
  const int64_t now = MilliSecs();
  for (auto& t : texts) {
    // Earlier captions get an end in the past and vanish at once, even those not shown yet. Later
    // ones keep their times.
    if (t->myNumber < k) t->endTime = now - 500;
    if (t->myNumber == k) t->startTime = now - 10;
  }
}

int TStoryPart::GetNext() {
  if (images.empty()) return 0;
  TStoryImage* q = images.front().get();
  int skipped = 0;
  for (size_t i = 1; i < images.size(); ++i) {
    TStoryImage* pic = images[i].get();
    // Acts where a started picture is followed by one not started. If 1 is running, 2 has
    // moveAlong and 3 has not, a click finishes 1, starts and finishes 2, starts 3 and returns 1.
    if (pic->_begun || !q->_begun) {
      q = pic;
      continue;
    }
    q->Finish();
    pic->Go();
    if (pic->moveAlong == 0) return 1;
    // Started along with the one before: the walk goes on to the next.
    skipped = 1;
    q = pic;
  }
  return skipped;
}
