/*
 * Turns game events into particles: the functions pick image, colour, end point or turn, often at
 * random, and hand them to CreateParticle or PlaceParticle with a start, an end and a control
 * point. The control point shapes the motion: midway gives steady speed, above the start gives a
 * hop, at the start gives a slow take-off. Static, Straight and Radial cover the common shapes.
 * Paired values run from birth to end of life, in the order alpha, scale, rotation. Image numbers
 * index the tables loaded in ParticleImages.cpp, so the two files must change together.
 */
#include "levelplay/ParticleGenerators.h"

#include <algorithm>

#include "levelplay/EffectMath.h"
#include "levelplay/TPlateParticle.h"
#include "platform/Random.h"

namespace {

const std::optional<TRGB> WHITE;  // no colour draws white

// The midpoint of integer arguments, the division truncated toward zero.
float Mid(int a, int b) { return static_cast<float>(a + (b - a) / 2); }

// A particle that keeps still at (x, y).
void Static(int n, float x, float y, const std::optional<TRGB>& rgb, float startA, float endA,
            float startS, float endS, float startR, float endR, int blend, int delayMs, int lifeMs,
            TParticleList* list) {
  CreateParticle(n, x, y, x, y, x, y, rgb, startA, endA, startS, endS, startR, endR, blend, delayMs,
                 lifeMs, list);
}

// A particle on a straight line between integer points, at constant speed.
void Straight(int n, int x1, int y1, int x2, int y2, const std::optional<TRGB>& rgb, float startA,
              float endA, float startS, float endS, int blend, int delayMs, int lifeMs) {
  // With the control point halfway, the t squared term of the curve drops out: from 10 to 20 it is
  // 10 - 30 + 20 = 0. An odd distance leaves a remainder of one pixel.
  CreateParticle(n, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                 static_cast<float>(y2), Mid(x1, x2), Mid(y1, y2), rgb, startA, endA, startS, endS, 0, 0,
                 blend, delayMs, lifeMs, nullptr);
}

// A particle flying `radius` pixels from (x, y) in a random direction.
void Radial(int n, float x, float y, float radius, const TRGB& rgb, float startA, float endA,
            float startS, float endS, float endR, int blend, int delayMs, int lifeMs) {
  // 1 to 360 gives each whole degree once, since 0 would repeat 360.
  const int phi = Rand(1, 360);
  const float ex = x + Effects::CosD(phi) * radius, ey = y + Effects::SinD(phi) * radius;
  CreateParticle(n, x, y, ex, ey, (x + ex) / 2, (y + ey) / 2, rgb, startA, endA, startS, endS, 0, endR,
                 blend, delayMs, lifeMs, nullptr);
}

constexpr float SPARK_RADIUS = 24;

}  // namespace

void EmitPlateParticles(int kind, float x, float y) {
  TParticleList* list = kind == 3 || kind == 4 ? &particleList : &tileParticleList;
  for (int k = 0; k < TPlateParticle::CELLS; ++k) {
    // Piece k is also its frame in the strip, laid out four to a row: k = 6 is row 1, column 2.
    const int row = k / 4, col = k % 4;
    const float sx = x - 21 + TPlateParticle::CELL * col, sy = y - 21 + TPlateParticle::CELL * row;
    const float ex = sx + Rand(-50, 50), ey = sy + Rand(200, 300);
    // The control point sits above the start and over the landing x, so the piece hops before it
    // falls: 60 up with an end 250 down lifts it about 10 pixels.
    const float cy = sy - Rand(50, 70);
    auto p = std::make_shared<TPlateParticle>();
    p->frame = k;
    // Kinds count from 1 and the strips from 0, so kind 3 takes the third strip, chest.png.
    PlaceParticle(p, kind - 1, sx, sy, ex, ey, ex, cy, WHITE, 1, 0, 1, 1, 0,
                  static_cast<float>(Rand(100, 200)), PARTICLE_ALPHA, 0, 1125, list);
  }
}

std::shared_ptr<TScoreParticle> CreateScoreParticle(int points, float x, float y, TParticleList* list,
                                                    int delayMs) {
  auto p = std::make_shared<TScoreParticle>();
  p->przeliczWpis(points);
  // The control point is at half the 40 pixel climb, so the number rises evenly while it fades
  // over 3 seconds.
  PlaceParticle(p, 0, x, y, x, y - 40, x, y - 20, WHITE, 1, 0, 1, 1, 0, 0, PARTICLE_ALPHA, delayMs, 3000,
                list);
  return p;
}

std::shared_ptr<TNumberAndTextParticle> CreateNumberAndTextParticle(int number, int caption, float x,
                                                                    float y, TParticleList* list) {
  auto p = std::make_shared<TNumberAndTextParticle>();
  p->przeliczWpis(number);
  PlaceParticle(p, caption, x, y, x, y - 50, x, y - 25, WHITE, 1, 0, 2, 2, 0, 0, PARTICLE_ALPHA, 0, 3000,
                list);
  // Born at its first update, whenever that is.
  p->startTime = 0;
  return p;
}

std::shared_ptr<TTextParticle> CreateCaptionParticle(int caption, float x, float y, TParticleList* list) {
  // Numbers 0 to 3 are the praise captions; 4 is go.png in the list of TTextParticle::setup.
  // Callers must expect a null result.
  if (caption < 4) return nullptr;
  auto p = std::make_shared<TTextParticle>();
  PlaceParticle(p, caption, x, y, x, y - 80, x, y - 40, WHITE, 1, 0, 1, 1, 0, 0, PARTICLE_ALPHA, 250, 2000,
                list);
  return p;
}

void EmitChainBreakParticles(float x, float y) {
  for (int k = 0; k < 10; ++k) {
    const int n = Rand(15, 20);
    const float ex = x + Rand(-70, 70), ey = y + Rand(100, 200);
    const float cy = y - Rand(30, 50);
    CreateParticle(n, x, y, ex, ey, ex, cy, WHITE, 1, 0, 1, 1, 0, static_cast<float>(Rand(100, 200)),
                   PARTICLE_ALPHA, 0, 1000);
  }
}

void EmitStageParticle(float x, float y) {
  const int n = Rand(1, 2);
  const std::optional<TRGB> rgb = Rand(0, 1) == 1 ? WHITE : std::optional<TRGB>(TRGB(200, 200, 0));
  Static(n, x, y, rgb, 1, 0, 1, 2, 0, static_cast<float>(Rand(-360, 360)), PARTICLE_LIGHT, 0, 1000,
         nullptr);
}

void EmitMenuSparkle(float x, float y) {
  Static(0, x, y, TRGB(200 + Rand(1, 55), 255, 255), 1, 0, 0.5f, 0, 0, 0, PARTICLE_LIGHT, 0, 1000, nullptr);
}

void EmitChangeGlow(float x, float y, int delayMs, const std::optional<TRGB>& /*colour*/,
                    TParticleList* list) {
  Static(7, x, y, WHITE, 0.5f, 0, 1.5f, 0.1f, 0, 0, PARTICLE_LIGHT, delayMs, 500, list);
}

void EmitBombParticles(float x, float y, int delayMs, const std::optional<TRGB>& rgb, TParticleList* list,
                       float k) {
  // Two particles on the same spot, one per blend mode, make the effect; k scales only the final
  // size, so 1.5 grows it from 0.2 to 3.
  Static(7, x, y, rgb, 1, 0, 0.2f, 2 * k, 0, 360, PARTICLE_ALPHA, delayMs, 700, list);
  Static(7, x, y, rgb, 0.7f, 0, 0.2f, 2 * k, 0, 360, PARTICLE_LIGHT, delayMs, 700, list);
}

void EmitLineSparks(int x1, int y1, int x2, int y2, int delayMs) {
  // Green f and doubled red give orange in three draws of four, f = 120 making (240, 120, 12); the
  // cap matters from f = 128 on.
  const int f = Rand(100, 150), red = std::min(2 * f, 255);
  const TRGB rgb = Rand(0, 3) != 0 ? TRGB(red, f, static_cast<int>(f * 0.1)) : TRGB(red, 0, 0);
  Straight(2, x1, y1, x2, y2, rgb, 1, 0, 0.5f, 1, PARTICLE_LIGHT, delayMs, 500);
}

void EmitRisingSpark(float x, float y, float /*x2*/, float /*y2*/, int delayMs) {
  const float ex = x + Rand(-25, 25), ey = y - Rand(25, 55);
  const int c = Rand(200, 255), pick = Rand(1, 10);
  const TRGB rgb = pick <= 7 ? TRGB(c, 0, 0) : pick == 8 ? TRGB(c, c / 2, c / 4) : TRGB(c, c, 0);
  // The control point is the start itself, so distance goes with the square of time: half the life
  // covers a quarter of the way.
  CreateParticle(2, x, y, ex, ey, x, y, rgb, 1, 0, 0.25f, 1.5f, 0, 0, PARTICLE_LIGHT, delayMs, 800);
}

void EmitCrossFireSparks(int x1, int y1, int x2, int y2, int delayMs, int lifeMs) {
  TRGB rgb;
  if (Rand(1, 3) == 1) {
    const int l = Rand(100, 110);
    rgb = TRGB(l, l / 2, static_cast<int>(l * 0.1));
  } else {
    const int g = Rand(150, 200);
    rgb = TRGB(static_cast<int>(g * 0.1), g, static_cast<int>(g * 0.1));
  }
  Straight(4, x1, y1, x2, y2, rgb, 1, 0, 0.5f, 1, PARTICLE_LIGHT, delayMs, lifeMs);
}

void EmitLineSparksBlue(int x1, int y1, int x2, int y2, int delayMs) {
  const int f = Rand(100, 150), blue = std::min(2 * f, 255);
  const TRGB rgb = Rand(0, 3) == 0 ? TRGB(0, 0, blue) : TRGB(0, f, blue);
  Straight(2, x1, y1, x2, y2, rgb, 1, 0, 0.5f, 1, PARTICLE_LIGHT, delayMs, 500);
}

void EmitChipDestroySpark(float x, float y, const TRGB& rgb, int delayMs) {
  Radial(Rand(0, 1), x, y, SPARK_RADIUS, rgb, 1, 0, 0.5f, 1, 360, PARTICLE_LIGHT, delayMs, 500);
}

void EmitChipDestroySpark2(float x, float y, const TRGB& rgb, int delayMs) {
  Radial(Rand(0, 1), x, y, SPARK_RADIUS, rgb, 1, 0, 0.5f, 1, 0, PARTICLE_ALPHA, delayMs, 500);
}

void EmitChipRemoveSpark(float x, float y, const TRGB& rgb, int delayMs) {
  Radial(Rand(0, 1), x, y, SPARK_RADIUS, rgb, 1, 0, 0.5f, 1, 0, PARTICLE_LIGHT, delayMs, 300);
}

void EmitChipRemoveSpark2(float x, float y, const TRGB& rgb, int delayMs) {
  Radial(Rand(0, 1), x, y, SPARK_RADIUS, rgb, 1, 0, 0.5f, 1, 0, PARTICLE_LIGHT, delayMs, 600);
}

// Image 1 at a constant full size, gone in 200 ms, unlike the chip sparks, which draw image 0 or 1
// and grow.
void EmitBombTileSpark(float x, float y, const TRGB& rgb, int delayMs) {
  Radial(1, x, y, SPARK_RADIUS, rgb, 1, 0, 1, 1, 0, PARTICLE_LIGHT, delayMs, 200);
}

void EmitBombTileSpark2(float x, float y, const TRGB& rgb, int delayMs) {
  Radial(1, x, y, SPARK_RADIUS, rgb, 1, 0, 1, 1, 0, PARTICLE_LIGHT, delayMs, 300);
}

void EmitBuildingParticle(float x, float y, TParticleList* list) {
  const int n = Rand(9, 13);
  const float ex = x + Rand(-15, 15), ey = y + Rand(-25, 25);
  // The control point is one of two corners between start and end, so the path bends: through (x,
  // ey) it sets off vertically, through (ex, y) sideways.
  const bool alongX = Rand(0, 1) == 1;
  const float cx = alongX ? x : ex, cy = alongX ? ey : y;
  CreateParticle(n, x, y, ex, ey, cx, cy, WHITE, 0.8f, 0, 0, 1, 0, 0, PARTICLE_ALPHA, 0, 2000, list);
}
