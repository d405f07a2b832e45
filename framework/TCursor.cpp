/*
 * Draws and steps a pointer image; draw sets its state before testing for an image, so that state
 * is left set even when nothing is drawn.
 */
#include "framework/TCursor.h"

#include "platform/Clock.h"
#include "platform/Draw.h"

void TCursor::draw(float x, float y) {
  SetColor(255, 255, 255);
  SetScale(1, 1);
  SetAlpha(1);
  SetBlend(Blend::ALPHA);
  SetRotation(0);
  if (!_img) return;
  const int frame = (_frame > 0 && _maxFrames > 0) ? _frame : 0;
  DrawImage(*_img, x, y, frame);
}

int TCursor::update() {
  const int64_t now = MilliSecs();
  if (_timeDelta <= 0 || _maxFrames <= 0 || now < _time) return 0;
  _time = now + _timeDelta;
  // The last index is itself shown: with _maxFrames 3 the frames run 0, 1, 2, 3, then 0.
  if (++_frame > _maxFrames) _frame = 0;
  return 1;
}
