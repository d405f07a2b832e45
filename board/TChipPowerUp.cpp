/*
 * Fires a bonus chip's effect and makes the chip sparkle until then, both chosen by the kind text
 * in its type. When firing, any sound and particles for the type's id come first; then the board
 * is called to do the real work, with the type's moc as the power. The waiting looks share one
 * timer, powerPartTime, which limits how often they emit particles whatever the frame rate. The
 * puzzle glow at the end is separate and keeps its own timer.
 */
#include <cmath>
#include <iostream>
#include <vector>

#include "board/BoardSound.h"
#include "board/BoardStates.h"
#include "board/TBoardEffects.h"
#include "board/TChip.h"
#include "board/TM3Game.h"
#include "board/TTile.h"
#include "framework/TDeltaTime.h"
#include "platform/Clock.h"
#include "platform/Random.h"

// What a bonus chip does when it fires, and how it sparkles while it waits.

namespace {
constexpr double DEG = 3.14159265358979323846 / 180.0;
float SinD(double deg) { return static_cast<float>(std::sin(deg * DEG)); }
float CosD(double deg) { return static_cast<float>(std::cos(deg * DEG)); }

struct Point {
  int x, y;
};

// A point at a random angle and a random distance up to radius from (x, y).
Point RandomPoint(float x, float y, int radius) {
  // Distances are spread evenly from 0 to radius, so the points gather towards the centre.
  const int angle = Rand(0, 360), dist = Rand(0, radius);
  return {static_cast<int>(x + CosD(angle) * dist), static_cast<int>(y + SinD(angle) * dist)};
}

// One ring of the cross-fire burst: a particle every `step` degrees out to a distance
// drawn per particle from [dMin, dMin + 10].
void CrossFireRing(float x, float y, int step, int dMin, int delayBase, int delayJitter) {
  // Both ends are included, so 0 and 360 degrees send a particle the same way: a step of 3 gives
  // 121 particles, a step of 5 gives 73.
  for (int a = 0; a <= 360; a += step) {
    const int d = Rand(dMin, dMin + 10);
    TBoardParticle p;
    p.n = 24 + Rand(0, 1);
    p.x1 = x, p.y1 = y;
    p.x2 = x + CosD(a) * d, p.y2 = y + SinD(a) * d;
    p.mx = x + CosD(a) * (d / 2), p.my = y + SinD(a) * (d / 2);
    p.startS = 0.5f, p.endS = 1;
    p.blend = 3;
    p.delayMs = delayBase + Rand(-delayJitter, delayJitter);
    p.lifeMs = 1000 + Rand(-70, 70);
    BoardEffects().Particle(p);
  }
}

// The beams and rings of the big cross-fire chips (ids 107 to 109).
void CrossFireBurst(float x, float y, int id) {
  // Any id but 107 and 108 gets the largest reach, so the caller checks the range first.
  const int radius = id == 107 ? 96 : id == 108 ? 256 : 512;
  const int dx[4] = {0, 0, -1, 1}, dy[4] = {-1, 1, 0, 0};
  for (int k = 0; k < 4; ++k) {
    TBoardParticle p;
    p.n = 22 + Rand(0, 1);
    p.x1 = x, p.y1 = y;
    p.x2 = x + dx[k] * radius, p.y2 = y + dy[k] * radius;
    p.mx = x + dx[k] * radius / 2.0f, p.my = y + dy[k] * radius / 2.0f;
    p.blend = 3;
    p.lifeMs = id == 109 ? 1500 : 750;
    BoardEffects().Particle(p);
  }
  if (id == 107) {
    CrossFireRing(x, y, 3, 200, 100, 25);
  } else if (id == 108) {
    CrossFireRing(x, y, 3, 300, 100, 25);
    CrossFireRing(x, y, 5, 300, 450, 50);
  } else {
    // Three rings with delays around 100, 450 and 750 ms, 121 + 73 + 73 = 267 particles in all.
    CrossFireRing(x, y, 3, 450, 100, 25);
    CrossFireRing(x, y, 5, 450, 450, 50);
    CrossFireRing(x, y, 5, 450, 750, 50);
  }
}
}  // namespace

ImagePtr glowImages[2];

void TChip::POWERUP() {
  if (!cd) return;
  // The count sits in the type, so chips that point to the same type add to one count. It goes up
  // even when the kind matches none of the effects below.
  cd->ileRazy += 1;
  powerUpUsed = 1;
  std::cout << "POWER UP USED\n";
  const std::string& kind = cd->typ;
  if (kind == PowerUpKind::BOMB) BONUS_BOMB();
  if (kind == PowerUpKind::SHUFFLE) BONUS_SHUFFLE();
  if (kind == PowerUpKind::CROSSFIRE) BONUS_CROSSFIRE();
  if (kind == PowerUpKind::HORIZONTAL) BONUS_HORIZONTAL();
  if (kind == PowerUpKind::VERTICAL) BONUS_VERTICAL();
  if (kind == PowerUpKind::SUCK) BONUS_SUCK();
  if (kind == PowerUpKind::ROTATE) BONUS_ROTATE();
}

void TChip::BONUS_BOMB() {
  TM3Game* g = game();
  if (!g || !tile || !cd) return;
  const int level = cd->id - 103;  // 104, 105, 106 are the small, middle and big bomb
  if (level >= 1 && level <= 3) {
    BoardSound::playBOMB(level);
    if (tile->dim) {
      // One glow for the small bomb, two for the middle one, three for the big one.
      static const std::vector<float> sizes[3] = {{1}, {0.5f, 1}, {0.5f, 1, 2}};
      for (const float size : sizes[level - 1]) BoardEffects().EmitBombParticles(tile->dim->x, tile->dim->y, 0, size);
    }
  }
  // Outside the id check, so a bomb type with another id still goes off, only without sound or
  // glow.
  g->BOMB(tile->r, tile->c, cd->moc);
}

void TChip::BONUS_SHUFFLE() {
  if (TM3Game* g = game(); g && cd) g->SHUFFLE(cd->moc);
}

void TChip::BONUS_CROSSFIRE() {
  TM3Game* g = game();
  if (!g || !tile || !cd) return;
  if (cd->id >= 107 && cd->id <= 109) {
    BoardSound::playCROSSFIRE(cd->id - 106);
    if (tile->dim) CrossFireBurst(tile->dim->x, tile->dim->y, cd->id);
  }
  // Kept in a local so that all three calls get the same cell, even if one of them changes the
  // chip's tile.
  TTile* cell = tile;
  g->CROSS_HORIZONTAL(cell->r, cell->c, cd->moc);
  g->CROSS_VERTICAL(cell->r, cell->c, cd->moc);
  g->CROSS_FAKE(cell);
}

void TChip::BONUS_HORIZONTAL() {
  if (TM3Game* g = game(); g && tile && cd) g->CROSS_HORIZONTAL(tile->r, tile->c, cd->moc);
}

void TChip::BONUS_VERTICAL() {
  if (TM3Game* g = game(); g && tile && cd) g->CROSS_VERTICAL(tile->r, tile->c, cd->moc);
}

void TChip::BONUS_SUCK() {
  TM3Game* g = game();
  if (!g || !tile || !cd) return;
  // Id 102 plays "Air 2"; an id outside the range is silent but still acts on the board.
  if (cd->id >= 101 && cd->id <= 103) {
    const std::string n = std::to_string(cd->id - 100);
    BoardSound::playMySound("Air " + n);
    std::cout << "Odtwarzam SUCK " << n << std::endl;
  }
  g->SUCK(tile->r, tile->c, cd->moc);
}

void TChip::BONUS_ROTATE() {
  TM3Game* g = game();
  if (!g || !tile || !cd) return;
  if (cd->id >= 110 && cd->id <= 112) BoardSound::playMySound("Water " + std::to_string(cd->id - 109));
  g->ROTATE(tile->r, tile->c, cd->moc);
}

// Waiting looks.

void TChip::_update_powerUp() {
  if (!isBonus() || _leavingOrCarried()) return;
  const std::string& kind = cd->typ;
  if (kind == PowerUpKind::BOMB) _update_powerUp_Bomb();
  if (kind == PowerUpKind::CROSSFIRE) _update_PowerUp_CrossFire();
  if (kind == PowerUpKind::SUCK) _update_PowerUp_Suck();
  if (kind == PowerUpKind::ROTATE) _update_PowerUp_Rotate();
  const int64_t now = MilliSecs();
  // Has to come after the kind's own effect, which tests the same timer: moved on first, the timer
  // would not look due and no sparks would appear. For a kind without a waiting look it only keeps
  // the timer going.
  if (now > powerPartTime) powerPartTime = now + 50;
}

// Sparks between random points near the cell: lines for a bomb, crosses for a cross fire.
void TChip::_powerUpSparks(int intervalMs, int count, int radius, bool cross) {
  const int64_t now = MilliSecs();
  // At most one batch per interval; time lost in a slow frame is not made up.
  if (now <= powerPartTime || !tile || !tile->dim) return;
  powerPartTime = now + intervalMs;
  const float x = tile->dim->x, y = tile->dim->y;
  for (int k = 0; k < count; ++k) {
    const Point from = RandomPoint(x, y, radius), to = RandomPoint(x, y, radius);
    if (cross)
      BoardEffects().EmitCrossFireSparks(from.x, from.y, to.x, to.y, 0, 1000);
    else
      BoardEffects().EmitLineSparks(from.x, from.y, to.x, to.y, 0);
  }
}

void TChip::_update_powerUp_Bomb() { _powerUpSparks(50, 11, 20, false); }
void TChip::_update_PowerUp_CrossFire() { _powerUpSparks(100, 9, 15, true); }
void TChip::_update_PowerUp_Suck() { _powerUpArms(false); }
void TChip::_update_PowerUp_Rotate() { _powerUpArms(true); }

// Four arms turning one way (suction) or two arms turning the other (rotation), about
// once every 100 frames.
void TChip::_powerUpArms(bool rotate) {
  // One run from 0 to 1 is one full turn. It advances on each call, outside the timer, so the
  // turning speed does not depend on how often particles are sent; the cap makes a run end at
  // exactly 1 before it restarts.
  powerUpP = std::min(1.0f, powerUpP + 0.01f * frameFactor);
  const int64_t now = MilliSecs();
  if (now > powerPartTime && tile && tile->dim) {
    powerPartTime = now + 50;
    const float x = tile->dim->x, y = tile->dim->y;
    const int arms = rotate ? 2 : 4;
    for (int i = 1; i <= arms; ++i) {
      // At powerUpP 0.25 the suction arms point to 180, 270, 360 and 450 degrees and the rotation
      // arms to 90 and 270. The minus sign reverses the turn.
      const int phi = rotate ? static_cast<int>(-powerUpP * 360) + 180 * i : static_cast<int>(powerUpP * 360) + 90 * i;
      TBoardParticle arm;
      arm.x1 = x, arm.y1 = y;
      arm.x2 = x + CosD(phi) * 24, arm.y2 = y + SinD(phi) * 24;
      // The middle point is turned 20 degrees from the end point, which bends the arm.
      arm.mx = x + CosD(phi + 20) * 16, arm.my = y + SinD(phi + 20) * 16;
      arm.startS = rotate ? 0.3f : 0.4f;
      arm.endS = rotate ? 0.6f : 0.5f;
      arm.lifeMs = 800;
      const int g = Rand(200, 255);
      const TRGB tint = rotate && Rand(0, 1) == 1 ? TRGB(g, 0, g) : TRGB(0, g, g);
      for (int k = 0; k < 2; ++k) {
        arm.n = Rand(1, 4);
        // Suction pairs a tinted particle of blend 3 with a white one of blend 4; rotation sends
        // two of the same tint, both with blend 4.
        arm.rgb = rotate || k == 0 ? tint : TRGB(255, 255, 255);
        arm.blend = rotate || k == 1 ? 4 : 3;
        BoardEffects().Particle(arm);
      }
    }
  }
  if (powerUpP >= 1) powerUpP = 0;
}

// Puzzle glow.

void TChip::_update_PuzzleChip() {
  if (!cd || !cd->puzzleChip) return;
  const float step = 0.01f * frameFactor;
  // Moves towards the target from either side without passing it; a full fade takes about 100
  // calls at frameFactor 1.
  aBlask = aBlask < dABlask ? std::min(dABlask, aBlask + step) : std::max(dABlask, aBlask - step);
  blaskRot += 3 * frameFactor;
  if (blaskRot > 360) blaskRot -= 360;
  const int64_t now = MilliSecs();
  if (now <= blaskTime) return;
  // The current brightness decides the next target: a dark glow is sent up to 1 and looked at
  // again after 2500 ms, and a glow that is lit by then is sent back to 0.
  if (aBlask != 0) {
    dABlask = 0;
    blaskTime = now + now;  // far in the future, until the in-game screen re-arms it
  } else {
    dABlask = 1;
    blaskTime = now + 2500;
  }
}
