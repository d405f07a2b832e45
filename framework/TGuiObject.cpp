/*
 * Gives widgets their shared frame step: the pointer is tested against the box, a hotkey may add a
 * click, updateMe runs, and alpha and scale move toward their targets. The flags are settled
 * before updateMe, so a widget's own step can read or change them before TGui::update collects
 * them. The offsets shift the box for the test without changing dim.
 */
#include "framework/TGuiObject.h"

#include <algorithm>

#include "framework/TDeltaTime.h"
#include "framework/TMouse.h"
#include "platform/Draw.h"
#include "platform/Input.h"

// Expects a step of zero or more. From 0.98 toward 1 by 0.03 the result is 1, not 1.01.
float StepToward(float value, float target, float step) {
  if (value > target) value = std::max(target, value - step);
  if (value < target) value = std::min(target, value + step);
  return value;
}

void SetWidgetColour(const RGBPtr& colour) {
  if (colour)
    SetColor(colour->r, colour->g, colour->b);
  else
    SetColor(255, 255, 255);
}

// A virtual call in a constructor runs this class's clear, not a derived override.
TGuiObject::TGuiObject() : rgb(std::make_shared<TRGB>()) { clear(); }

void TGuiObject::move(float dx, float dy) {
  if (!dim) return;
  dim->x += dx;
  dim->x1 += dx;
  dim->x2 += dx;
  dim->y += dy;
  dim->y1 += dy;
  dim->y2 += dy;
}

void TGuiObject::setPosition(int x, int y) {
  if (!dim) return;
  // The distance is cut to whole units: from 3.5, a request for 10 moves by 6 and ends at 9.5.
  move(static_cast<float>(static_cast<int>(x - dim->x)), static_cast<float>(static_cast<int>(y - dim->y)));
}

void TGuiObject::clear() {
  _v = 1;
  _a = 1;
  _over = 0;
  _clicked = 0;
}

void TGuiObject::update(float ox, float oy) {
  const TMouse* m = GetMouse();
  if (_v && _a && dim && m) {
    float mx = static_cast<float>(m->x), my = static_cast<float>(m->y);
    // Edges count as inside, and the margins widen both sides: x1 10, x2 50 and _overAdX 5 accept
    // 5 to 55.
    if (dim->x1 + ox - _overAdX <= mx && mx <= dim->x2 + ox + _overAdX && dim->y1 + oy - _overAdY <= my &&
        my <= dim->y2 + oy + _overAdY) {
      _over = 1;
      _clicked = m->leftPressed != 0 ? 1 : 0;
      _holded = m->leftHolded ? 1 : 0;
    } else {
      _over = 0;
      _clicked = 0;
    }
  } else {
    _over = 0;
    _clicked = 0;
  }
  // Hidden widgets still answer their hotkey; the query consumes the key's hits.
  if (_a && _key != 0 && KeyHit(_key) > 0) {
    _clicked = 1;
    _over = 1;
  }
  updateClass(static_cast<int>(ox), static_cast<int>(oy));
  updateParams();
}

// A kind missing from this list gets no updateMe call unless its class overrides this method.
void TGuiObject::updateClass(int ox, int oy) {
  switch (_class) {
    case GuiKind::BUTTON:
    case GuiKind::TEXT_LIST:
    case GuiKind::WINDOW:
    case GuiKind::TEXT:
    case GuiKind::ANIMATION:
    case GuiKind::SCROLL_BAR:
    case GuiKind::TEXT_ENTRY:
    case GuiKind::MENU_BAR:
    case GuiKind::CONTAINER:
      updateMe(ox, oy);
      break;
    default:
      break;
  }
}

void TGuiObject::updateMe(int, int) {}

void TGuiObject::updateParams() {
  // With wzr 0.03 and frameFactor 1, a fade from 1 to 0 takes 34 updates.
  float step = wzr * frameFactor;
  _scale = StepToward(_scale, _dScale, step);
  _alpha = StepToward(_alpha, _dAlpha, step);
}

// Only the target changes; the widget stays visible and clickable even at alpha 0.
void TGuiObject::wygasAlpha() { _dAlpha = 0; }
void TGuiObject::wygasScale() { _dScale = 0; }

void TGuiObject::_drawFrame() {
  if (!dim) return;
  SetColor(255, 0, 0);
  SetAlpha(1);
  SetScale(1, 1);
  DrawLine(dim->x1, dim->y1, dim->x2, dim->y1);
  DrawLine(dim->x2, dim->y1, dim->x2, dim->y2);
  DrawLine(dim->x2, dim->y2, dim->x1, dim->y2);
  DrawLine(dim->x1, dim->y2, dim->x1, dim->y1);
  SetColor(255, 255, 255);
}

void TGuiObject::draw(float, float) {}

void TGuiObject::setKey(int code) { _key = code; }

void TGuiObject::setRGB(int r, int g, int b) {
  // An existing colour object is changed in place, so widgets sharing it change together.
  if (!rgb) rgb = std::make_shared<TRGB>();
  rgb->r = r;
  rgb->g = g;
  rgb->b = b;
}

void TGuiObject::setState(int visible, int active) {
  _v = visible;
  _a = active;
}
