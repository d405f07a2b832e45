/*
 * Moves and draws the summary lines of the win screen. The two factory functions at the end fix a
 * line's path and its start time on the clock; the caller puts the result into winTextList. Each
 * frame updateAll advances the lines whose time has come and drawAll paints them in list order
 * with the fonts and offset in winTextStyle.
 */
#include "campaign/TWinText.h"

#include <algorithm>

#include "framework/TDeltaTime.h"
#include "levelplay/EffectMath.h"
#include "platform/Clock.h"
#include "platform/Draw.h"

std::vector<WinTextPtr> winTextList;
TWinTextStyle winTextStyle;

void TWinText::_updateStandard() {
  // per moves towards dPer by 0.02 per unit of frameFactor and is clamped there, so at frameFactor
  // 1 the full way from 0 to 1 takes 50 updates.
  per = per < dPer ? std::min(dPer, per + 0.02f * frameFactor) : std::max(dPer, per - 0.02f * frameFactor);
  alpha = per;
  // The sine slows the motion near the end: halfway through, at per 0.5, p is already about 0.71.
  p = Effects::SinD(90.0 * per);
  x = Effects::Curve(x1, mx, x2, p);
  y = Effects::Curve(y1, my, y2, p);
}

void TWinText::_updateGold() { _updateStandard(); }

void TWinText::update() {
  if (MilliSecs() < time) return;
  if (typ == 1)
    _updateGold();
  else
    _updateStandard();
}

void TWinText::draw() {
  if (MilliSecs() < time) return;
  // A kind outside 0 to 4 falls back to the title font, which keeps the index inside the array.
  const int kind = tf >= 0 && tf < 5 ? tf : 0;
  SetImageFont(winTextStyle.fonts[kind]);
  const float ox = myImg ? -50.0f : 0.0f;
  const float dy = static_cast<float>(winTextStyle.addY);
  SetAlpha(alpha);
  SetColor(0, 0, 0);
  // Four black copies, one pixel off along each diagonal, make the outline; they must come before
  // the coloured text.
  for (int sx : {-1, 1})
    for (int sy : {-1, 1}) DrawText(txt, x + ox + static_cast<float>(sx), y + dy + static_cast<float>(sy));
  SetColor(r, g, b);
  DrawText(txt, x + ox, y + dy);
  if (myImg) {
    SetColor(255, 255, 255);
    // The icon stands in the gap between the label's end and its value.
    const float extra = myImg == winTextStyle.coinsImg ? 8.0f : 0.0f;
    DrawImage(*myImg, x + ox + static_cast<float>(TextWidth(txt)) + static_cast<float>(myImg->width() / 2) + extra,
              y + static_cast<float>(TextHeight(txt)) / 2 + dy);
  }
}

void TWinText::drawAll() {
  for (const WinTextPtr& t : winTextList) t->draw();
  SetColor(255, 255, 255);
  SetAlpha(1);
}

void TWinText::updateAll() {
  for (const WinTextPtr& t : winTextList) t->update();
}

namespace {
WinTextPtr NewLine(const std::string& text, int fontKind, int x, int y, int delayMs, float fromDy, float overDy) {
  auto t = std::make_shared<TWinText>();
  t->txt = text;
  t->tf = fontKind;
  t->x1 = t->x2 = t->mx = t->x = static_cast<float>(x);
  t->y2 = static_cast<float>(y);
  t->y1 = t->y = static_cast<float>(y) + fromDy;
  t->my = static_cast<float>(y) + overDy;
  t->time = MilliSecs() + delayMs;
  return t;
}
}  // namespace

WinTextPtr NewWinLabelLine(const std::string& text, int fontKind, int x, int y, int delayMs, const ImagePtr& icon) {
  WinTextPtr t = NewLine(text, fontKind, x, y, delayMs, -300, 100);
  t->myImg = icon;
  return t;
}

WinTextPtr NewWinValueLine(const std::string& text, int fontKind, int x, int y, int delayMs) {
  WinTextPtr t = NewLine(text, fontKind, x, y, delayMs, 300, -100);
  t->b = 0;
  return t;
}
