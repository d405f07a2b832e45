// The map's drawing and animation of a profile's stage record.
#include <algorithm>
#include <cmath>
#include <string>

#include "campaign/TProfileStage.h"
#include "framework/TDeltaTime.h"
#include "levelplay/ParticleGenerators.h"
#include "platform/Clock.h"
#include "platform/Draw.h"

ImagePtr TProfileStage::starImage;
FontPtr TProfileStage::starFont;

namespace {
constexpr float DEG = 3.14159265358979f / 180.0f;
// The least time between two rounds of sparkles, so that their number does not grow with the frame
// rate.
constexpr int SPARKLE_MS = 25;
constexpr float SLOT_UP = 50, SLOT_SIDE = 70;

// Turns linear progress into one that starts fast and slows towards the end: 0 gives 0, 0.5 gives
// about 0.71 and 1 gives 1.
float Ease(float p) { return std::sin(90.0f * p * DEG); }
}  // namespace

// Each slot stands for about a third of the share, filled in the order top, left, right. A share
// of 0.5 fills the top one, about 0.52 of the left one and nothing of the right one.
void TProfileStage::StarFills(float share, float fills[3]) {
  // A share read from a file may lie outside 0 to 1.
  const float s = std::clamp(share, 0.0f, 1.0f);
  if (s <= 0.33f) {
    fills[0] = s / 0.33f;
    fills[1] = fills[2] = 0;
  } else if (s <= 0.66f) {
    fills[0] = 1;
    fills[1] = (s - 0.33f) / 0.33f;
    fills[2] = 0;
  } else {
    fills[0] = fills[1] = 1;
    fills[2] = (s - 0.66f) / 0.34f;
  }
  for (int i = 0; i < 3; ++i) fills[i] = std::clamp(fills[i], 0.0f, 1.0f);
}

// The flights overlap, each taking 0.6 of the whole and starting 0.2 after the one before. At s =
// 0.5 the top star is at 0.83, the left at 0.5, the right at 0.17, and the counter is about to
// start.
void TProfileStage::UnlockProgress(float s, float p[4]) {
  p[0] = s > 0 && s < 0.6f ? s / 0.6f : 1;
  p[1] = s < 0.2f ? 0 : (s < 0.8f ? (s - 0.2f) / 0.6f : 1);
  p[2] = s < 0.4f ? 0 : (s < 1 ? (s - 0.4f) / 0.6f : 1);
  p[3] = s > 0.5f ? (s - 0.5f) / 0.5f : 0;
}

int TProfileStage::counterMaximum() const {
  if (!stage) return 0;
  return 3 * (additionalUnlocked ? stage->ileAdd : stage->ile);
}

// Moves the star on a circle around the stage through its slot at (x, y). At p = 1 the circle and
// the star's own two turns are complete, so it rests upright in the slot at full size, where
// drawStar will draw it.
void TProfileStage::DrawStarFlying(float x, float y, float p) {
  if (!stage || !starImage) return;
  const float cx = static_cast<float>(stage->posX), cy = static_cast<float>(stage->posY);
  const float r = std::hypot(x - cx, y - cy);
  const float a = std::atan2(y - cy, x - cx);
  const float turn = 360.0f * Ease(p) * DEG;
  SetRotation(720.0f * Ease(p));
  SetScale(p, p);
  SetAlpha(0.75f * p);
  DrawImage(*starImage, cx + r * std::cos(a + turn), cy + r * std::sin(a + turn));
  SetColor(255, 255, 255);
  SetAlpha(1);
  SetRotation(0);
  SetScale(1, 1);
}

void TProfileStage::DrawUnlockedText(float x, float y, float p) {
  const std::string text = std::to_string(stars) + "/" + std::to_string(counterMaximum());
  SetImageFont(starFont);
  const float k = Ease(p);
  SetScale(k, k);
  // The width is scaled by hand, so that the text stays centred on x while it grows.
  const float left = x - static_cast<float>(TextWidth(text)) * k / 2;
  SetColor(0, 0, 0);
  for (const auto& [dx, dy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
    DrawText(text, left + static_cast<float>(dx), y + static_cast<float>(dy));
  SetColor(255, 255, 255);
  DrawText(text, left, y);
  SetScale(1, 1);
}

void TProfileStage::drawUnlocked() {
  if (!stage) return;
  float p[4];
  UnlockProgress(showPer, p);
  const float cx = static_cast<float>(stage->posX), cy = static_cast<float>(stage->posY);
  SetColor(0, 0, 0);
  DrawStarFlying(cx, cy - SLOT_UP, p[0]);
  // The colour is set before each star because DrawStarFlying leaves it white.
  SetColor(0, 0, 0);
  DrawStarFlying(cx - SLOT_SIDE, cy, p[1]);
  SetColor(0, 0, 0);
  DrawStarFlying(cx + SLOT_SIDE, cy, p[2]);
  if (p[3] != 0) DrawUnlockedText(cx, cy, p[3]);
}

void TProfileStage::drawStar(float x, float y) {
  if (!starImage) return;
  SetColor(0, 0, 0);
  SetAlpha(0.75f);
  DrawImage(*starImage, x, y);
  SetColor(255, 255, 255);
  SetAlpha(1);
}

// Draws the lowest part of the star picture at its own place in the slot. For a height of 40 and f
// = 0.25, source rows 30 to 40 land 10 to 20 pixels below the centre.
void TProfileStage::DrawStarPart(float x, float y, float f) {
  if (!starImage || f <= 0) return;
  f = std::min(f, 1.0f);
  const int w = starImage->width(), h = starImage->height();
  const float rows = static_cast<float>(h) * f;
  SetColor(255, 255, 255);
  SetAlpha(1);
  // The picture is centred on its slot; the fill grows from its bottom edge.
  DrawSubImageRect(*starImage, x - static_cast<float>(w / 2), y + static_cast<float>(h / 2) - rows,
                   static_cast<float>(w), rows, 0, static_cast<float>(h) - rows, static_cast<float>(w), rows);
}

void TProfileStage::draw() {
  if (!stage) return;
  if (showPer < 1) {
    drawUnlocked();
    return;
  }
  const float cx = static_cast<float>(stage->posX), cy = static_cast<float>(stage->posY);
  const float slots[3][2] = {{cx, cy - SLOT_UP}, {cx - SLOT_SIDE, cy}, {cx + SLOT_SIDE, cy}};
  float fills[3];
  StarFills(starPer, fills);
  // The dark stars go first as a backing, which the filled parts then cover from below.
  for (const auto& s : slots) drawStar(s[0], s[1]);
  for (int i = 0; i < 3; ++i) DrawStarPart(slots[i][0], slots[i][1], fills[i]);
  DrawUnlockedText(cx, cy, 1);
}

void TProfileStage::update() {
  if (showPer >= 1) return;
  // At a frameFactor of 1 the unlock takes about 143 updates. The cap at exactly 1 ends the
  // animation and lets draw change over to the resting stars.
  showPer = std::min(1.0f, showPer + UNLOCK_STEP * frameFactor);
  generate();
}

void TProfileStage::generate() {
  if (!stage) return;
  const int now = static_cast<int>(MilliSecs());
  if (now < partTime) return;
  partTime = now + SPARKLE_MS;
  float p[4];
  UnlockProgress(showPer, p);
  const float cx = static_cast<float>(stage->posX), cy = static_cast<float>(stage->posY);
  GenerateParticle(cx, cy - SLOT_UP, p[0]);
  GenerateParticle(cx - SLOT_SIDE, cy, p[1]);
  GenerateParticle(cx + SLOT_SIDE, cy, p[2]);
}

// Follows the same path as DrawStarFlying, so the sparkles appear where the star is. The exact
// tests work because UnlockProgress gives plain 0 or 1 outside a flight; such a star emits
// nothing.
void TProfileStage::GenerateParticle(float x, float y, float p) {
  if (!stage || p == 0 || p == 1) return;
  const float cx = static_cast<float>(stage->posX), cy = static_cast<float>(stage->posY);
  const float r = std::hypot(x - cx, y - cy);
  const float a = std::atan2(y - cy, x - cx) + 360.0f * Ease(p) * DEG;
  EmitStageParticle(cx + r * std::cos(a), cy + r * std::sin(a));
}
