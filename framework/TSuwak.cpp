/*
 * Lays out, updates and draws a vertical scroll bar whose look and hit areas come from the theme's
 * images. CreateSuwak sets the box and lets obliczSkale derive the thumb's size; after that
 * updateMe handles the two end buttons and passes on to updateSuwak for the thumb. Both leave
 * flags that draw and drawSuwak turn into image cells and tints. The thumb's place is ySuwaka, a
 * pixel offset from the top of the box. Without a theme the bar neither reacts nor draws.
 */
#include "framework/TSuwak.h"

#include <algorithm>

#include "framework/TMouse.h"
#include "platform/Draw.h"

namespace {
int Width(const ImagePtr& i) { return i ? i->width() : 0; }
int Height(const ImagePtr& i) { return i ? i->height() : 0; }
}  // namespace

std::shared_ptr<TSuwak> CreateSuwak(const std::string& name, int x, int y, int height, int count, ThemePtr theme) {
  auto s = std::make_shared<TSuwak>();
  s->dim = NewDim(x, y);
  int w = theme ? Width(theme->suwak[0]) : 0;
  s->dim->w = static_cast<float>(w);
  s->dim->h = static_cast<float>(height);
  // x is the middle of the bar, not its left edge: x 100 with a width of 16 spans 92 to 108.
  s->dim->x1 = static_cast<float>(x - w / 2);
  s->dim->x2 = static_cast<float>(x + w / 2);
  s->dim->y1 = static_cast<float>(y);
  s->dim->y2 = static_cast<float>(y + height);
  s->_id = name;
  s->theme = theme;
  s->ilosc = count;
  // Must come last, as it reads the height, the theme and the count set above.
  s->obliczSkale();
  return s;
}

// A height of 200 and 10 positions give a dlugosc of 20. With an end piece 4 high and a middle
// piece 8 high, skala is (20 - 4) / 8 = 2. Nothing recalculates these by itself, so call this
// again after changing the height, count or theme.
void TSuwak::obliczSkale() {
  // A bar of no positions has nothing to divide.
  dlugosc = ilosc > 0 ? dim->h / static_cast<float>(ilosc) : dim->h;
  int middle = theme ? Height(theme->suwak[4]) : 0;
  skala = middle > 0 ? (dlugosc - static_cast<float>(Height(theme->suwak[5]))) / static_cast<float>(middle) : 0;
}

void TSuwak::updateMe(int ox, int oy) {
  const TMouse* m = GetMouse();
  if (!m || !theme) return;
  const int b = Width(theme->_suwakImg[0]), hb = Height(theme->_suwakImg[0]);
  const int left = static_cast<int>(dim->x + ox - b / 2.0f), right = static_cast<int>(dim->x + ox + b / 2.0f);
  auto inside = [&](int top, int bottom) { return m->x > left && m->x < right && m->y > top && m->y < bottom; };
  const int upTop = static_cast<int>(dim->y + oy - hb), upBottom = static_cast<int>(dim->y + oy);
  // The lower button's area starts at the bottom of the box and is one and a half button heights
  // tall: height 200 and a button of 20 give 200 to 230, against -20 to 0 for the upper one.
  const int downTop = static_cast<int>(dim->y + oy + dim->h), downBottom = static_cast<int>(downTop + 1.5f * hb);
  if (inside(upTop, upBottom)) {
    _over1 = 1;
    _clicked1 = m->leftPressed != 0;
    _holded1 = m->leftHolded != 0;
  } else {
    // The clicked and held flags keep their last values here. They mean something only while the
    // over flag is set, which is how _buttonCell reads them.
    _over1 = 0;
  }
  if (inside(downTop, downBottom)) {
    _over2 = 1;
    _clicked2 = m->leftPressed != 0;
    _holded2 = m->leftHolded != 0;
  } else {
    _over2 = 0;
  }
  updateSuwak(ox, oy);
}

void TSuwak::updateSuwak(int ox, int oy) {
  const TMouse* m = GetMouse();
  if (_dir != 0 || !m || !theme) {
    _suwakOver = _suwakHolded = 0;
    return;
  }
  // The thumb moves before the hit test, so the pointer is compared with the thumb's new place.
  // Tested the other way round, a quick movement would leave the old rectangle and end the drag.
  if (_suwakHolded) wyznaczPozycjeY(oy);
  const int b = Width(theme->_suwakImg[0]);
  const int left = static_cast<int>(dim->x + ox - b / 2.0f), right = static_cast<int>(dim->x + ox + b / 2.0f);
  const int top = static_cast<int>(dim->y + oy + ySuwaka + 1);
  const int bottom = static_cast<int>(top + dlugosc + Height(theme->suwak[5]));
  if (m->x > left && m->x < right && m->y > top && m->y < bottom) {
    _suwakOver = 1;
    if (m->leftHolded) _suwakHolded = 1;
  } else {
    // A drag ends when the pointer leaves the thumb.
    _suwakOver = 0;
    _suwakHolded = 0;
  }
}

void TSuwak::wyznaczPozycjeY(int) {
  const TMouse* m = GetMouse();
  if (!m) return;
  ySuwaka -= m->vy;
  // With a dlugosc of 20 and 10 positions the limit is 19 * 9 = 171. For a count of 0 the product
  // is negative, and std::clamp needs its upper bound not below the lower one, hence the max with
  // 0.
  int most = static_cast<int>((dlugosc - 1) * static_cast<float>(ilosc - 1));
  ySuwaka = std::clamp(ySuwaka, 0, std::max(0, most));
}

// Cells: 3 inactive, 2 pressed, 1 hovered, 0 idle. Inactive wins over the pointer's state.
int TSuwak::_buttonCell(int over, int clicked, int holded) const {
  if (!_a) return 3;
  if (over && (clicked || holded)) return 2;
  return over ? 1 : 0;
}

void TSuwak::draw(float ox, float oy) {
  if (_dir != 0 || !theme) return;
  SetAlpha(_alpha);
  SetScale(_scale, _scale);
  if (rgb) SetColor(rgb->r, rgb->g, rgb->b);
  const float px = dim->x + ox, py = dim->y + oy;
  const auto& s = theme->suwak;
  if (s[0]) DrawImage(*s[0], px, py);
  if (s[2]) DrawImage(*s[2], px, py + dim->h + Height(s[2]));
  if (s[1] && Height(s[1]) > 0) {
    // Only the track is stretched: height 200, a lower end of 10 and a track image of 19 give a
    // factor of 10. The scale is put back afterwards because the buttons would inherit it.
    SetScale(_scale, _scale * (dim->h - Height(s[2])) / static_cast<float>(Height(s[1])));
    DrawImage(*s[1], px, py + Height(s[0]));
    SetScale(_scale, _scale);
  }
  const int hb = Height(theme->_suwakImg[0]);
  if (theme->_suwakImg[0]) DrawImage(*theme->_suwakImg[0], px, py - hb / 2, _buttonCell(_over1, _clicked1, _holded1));
  if (theme->_suwakImg[1])
    DrawImage(*theme->_suwakImg[1], px, py + dim->h + Height(s[2]) + hb / 2, _buttonCell(_over2, _clicked2, _holded2));
  drawSuwak(ox, oy);
}

void TSuwak::drawSuwak(float ox, float oy) {
  if (!theme) return;
  // A held thumb is tested first, since it is hovered as well. The tint replaces the colour that
  // draw set from rgb.
  if (_suwakHolded)
    SetColor(150, 150, 150);
  else if (_suwakOver)
    SetColor(200, 200, 200);
  else
    SetColor(255, 255, 255);
  SetScale(1, 1);
  const float px = dim->x + ox, py = dim->y + oy;
  const auto& s = theme->suwak;
  if (s[3]) DrawImage(*s[3], px, py + ySuwaka + 1);
  if (s[5]) DrawImage(*s[5], px, py + ySuwaka + 1 + dlugosc + Height(s[5]));
  if (s[4]) {
    // Only the middle piece is stretched, by the factor from obliczSkale; the end pieces keep
    // their own height.
    SetScale(1, skala * _scale);
    DrawImage(*s[4], px, py + ySuwaka + 1 + Height(s[3]));
  }
  SetScale(1, 1);
}
