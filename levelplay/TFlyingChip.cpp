/*
 * Carries chips off the board along a spiral, a whirl outwards or a fall, chosen by spec. update
 * waits for the start time, then runs the chosen motion. In modes 0 and 1 the chip stays in its
 * cell until the turning speed passes 1, when _release empties the cell. The chip and its flight
 * refer to each other, and both destroy and ClearFlyingChips undo the chip's side of that link.
 */
#include "levelplay/TFlyingChip.h"

#include <vector>

#include "board/TTile.h"
#include "framework/TDeltaTime.h"
#include "levelplay/EffectMath.h"
#include "levelplay/EffectSparks.h"
#include "platform/Clock.h"
#include "platform/Draw.h"
#include "platform/Random.h"

TEffectList<TFlyingChip> flyingChipList;

FlyingChipPtr CreateFlyingChip(TTile& cell, int cx, int cy, float odl, float rot, int delayMs) {
  auto f = std::make_shared<TFlyingChip>();
  f->chip = cell.chip;
  f->tile = &cell;
  f->odl = f->startOdl = odl;
  f->rot = rot;
  f->cx = static_cast<float>(cx);
  f->cy = static_cast<float>(cy);
  f->countPosition();
  f->startTime = MilliSecs() + delayMs;
  if (f->chip) f->chip->_flyingChip = f;
  return f;
}

void TFlyingChip::countPosition() {
  // Angle and distance from the centre become screen coordinates: a rot of 90 and an odl of 100
  // put the chip 100 pixels below the centre.
  x = cx + Effects::CosD(rot) * odl;
  y = cy + Effects::SinD(rot) * odl;
}

// A chip that starts at the centre has nothing to shrink from.
float TFlyingChip::_shrink() const { return startOdl != 0 ? odl / startOdl : 1; }

// The chip leaves its cell, and the cell breaks a layer; a cell whose chip is no
// longer this one (it was destroyed meanwhile and another fell in) is left alone.
void TFlyingChip::_release() {
  if (!tile) return;
  if (chip && tile->chip == chip) {
    // The cell is emptied before the match call. The flight's own pointer still holds the chip, so
    // it can go on being drawn.
    tile->chip = nullptr;
    tile->matchHere(true);
  }
  // Dropping the tile makes later calls do nothing, so the cell breaks one layer per flight.
  tile = nullptr;
}

void TFlyingChip::update() {
  const int64_t now = MilliSecs();
  if (now < startTime) return;
  if (!zastartowanie) {
    // Lifted once, on the first update after the delay.
    if (tile) tile->waitForEraseByRotate = 0;
    zastartowanie = 1;
  }
  if (spec == 2) {
    updateSpec2();
    return;
  }
  countPosition();
  if (spec == 1) {
    updateSpec();
    return;
  }
  const float f = frameFactor;
  // vr starts at 0 and gains 0.1 a frame, so at a frameFactor of 1 the chip turns for about ten
  // updates before it leaves its cell.
  if (vr > 1) {
    _release();
    if (now > lastPart) {
      lastPart = now + 100;
      generateParts();
    }
  }
  rot += vr * f;
  odl -= vo * f;
  vr = std::min(4.0f, vr + 0.1f * f);
  vo += 0.03f * f;
  scale = _shrink();
  if (odl < 0) odl = 0;
  if (odl == 0) {
    // Ending takes two updates: the first to reach distance 0 sets the mark, and the next places
    // the chip on the centre before destroying it.
    if (bylo) destroy();
    bylo = 1;
  }
}

void TFlyingChip::updateSpec() {
  const float f = frameFactor;
  // Turns the opposite way to mode 0, while the distance grows by up to 6 pixels a frame.
  rot -= vr * f;
  vr += 0.1f * f;
  odl += odlV * f;
  odlV = std::min(6.0f, odlV + 0.05f * f);
  if (x > 1024 || x < 0 || y > 768 || y < 0) destroy();
  // Comes after destroy so that a chip leaving the screen in this very update still frees its
  // cell. This needs the object to stay owned until the function ends.
  if (vr > 1) _release();
  generateSpecParts();
}

void TFlyingChip::updateSpec2() {
  const float f = frameFactor;
  x += vr * f;
  y += vo * f;
  vo += 0.1f * f;
  // Sideways speed grows in the direction it already has; a chip with vr = 0 falls straight down.
  vr += (vr > 0 ? 1.0f : vr < 0 ? -1.0f : 0.0f) * 0.05f * f;
  scale = _shrink();
  if (y > 800) destroy();
  generateSpecParts();
}

void TFlyingChip::destroy() {
  const FlyingChipPtr keep = flyingChipList.remove(this);
  // Covers a mode 0 flight that ends before release. One that starts at distance 0 ends on its
  // second update with vr still low, so its chip is erased from the cell here.
  if (spec == 0 && tile && chip && tile->chip == chip) chip->eraseMe();
  // CreateFlyingChip may have linked the chip to a newer flight, which must keep its link.
  if (chip && chip->_flyingChip.get() == this) chip->_flyingChip = nullptr;
}

void TFlyingChip::draw() {
  if (!chip || !chip->cd || !chip->cd->gfx) return;
  const TImage& img = *chip->cd->gfx;
  SetRotation(0);
  SetScale(scale, scale);
  SetBlend(Blend::ALPHA);
  SetColor(0, 0, 0);
  SetAlpha(chip->a * 0.4f);
  DrawImage(img, x + 2, y + 2, chip->frame);
  SetColor(255, 255, 255);
  SetAlpha(chip->a);
  DrawImage(img, x, y, chip->frame);
  SetScale(1, 1);
  SetAlpha(1);
}

void TFlyingChip::generateParts() {
  // Zero coordinates mean there is no earlier position yet, so the first trail starts and ends at
  // the chip.
  if (lastX == 0 && lastY == 0) {
    lastX = x;
    lastY = y;
  }
  for (int i = 0; i < 10; ++i) {
    const float ax = x + (lastX - x) * i / 10 + Rand(-2, 2), ay = y + (lastY - y) * i / 10 + Rand(-2, 2);
    const float bx = x + (lastX - x) * (i + 1) / 10 + Rand(-2, 2), by = y + (lastY - y) * (i + 1) / 10 + Rand(-2, 2);
    const float mx = (ax + bx) / 2, my = (ay + by) / 2;
    EffectSparks::Particle(2, bx, by, ax, ay, mx, my, TRGB(255, 255, 255), 1, 0, 0.2f, 0.5f, 0, 360, 4, 0, 250);
    EffectSparks::Particle(2, ax, ay, bx, by, mx, my, TRGB(0, 255, 255), 1, 0, 0.5f, 1.2f, 0, 360, 4, 0, 250);
  }
  lastX = x;
  lastY = y;
}

void TFlyingChip::generateSpecParts() {
  const int64_t now = MilliSecs();
  if (now <= nextPart) return;
  nextPart = now + 15;
  const TRGB colours[2] = {TRGB(0, 0, 255), TRGB(0, 255, 255)};
  for (const TRGB& rgb : colours) {
    const float sx = x + Rand(-7, 7), sy = y + Rand(-7, 7);
    // In mode 1 the angle falls, so rot - 90 is the direction of the whirl and the sparks run
    // ahead along it.
    EffectSparks::Particle(21, sx, sy, sx + 20 * Effects::CosD(rot - 90), sy + 20 * Effects::SinD(rot - 90), sx, sy,
                           rgb, 1, 0, 1, 1.5f, rot + 90, rot + 90, 4, 0, 500);
  }
}

void UpdateFlyingChips() {
  flyingChipList.forEach([](TFlyingChip& f) { f.update(); });
}

void DrawFlyingChips() {
  flyingChipList.forEach([](TFlyingChip& f) { f.draw(); });
}

void ClearFlyingChips() {
  // Only the links are cut; destroy is not called, so no cell is touched and no chip is erased.
  for (const FlyingChipPtr& f : std::vector<FlyingChipPtr>(flyingChipList.all()))
    if (f->chip && f->chip->_flyingChip == f) f->chip->_flyingChip = nullptr;
  flyingChipList.clear();
}
