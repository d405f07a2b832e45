/*
 * Passes each request on to the particle system or its generators and keeps no state of its own,
 * so image choice, spread and life of the named sparks are settled in ParticleGenerators.cpp.
 */
#include "levelplay/EffectSparks.h"

#include "levelplay/ParticleGenerators.h"
#include "levelplay/TParticle.h"

namespace EffectSparks {
void Particle(int n, float x1, float y1, float x2, float y2, float mx, float my, const TRGB& rgb, float startA,
              float endA, float startS, float endS, float startR, float endR, int blend, int delayMs, int lifeMs) {
  CreateParticle(n, x1, y1, x2, y2, mx, my, rgb, startA, endA, startS, endS, startR, endR, blend, delayMs, lifeMs);
}

void LineSparks(int x1, int y1, int x2, int y2, int delayMs) {
  EmitLineSparks(x1, y1, x2, y2, delayMs);
}

void ChipRemoveSpark(int x, int y, const TRGB& rgb, int delayMs) {
  EmitChipRemoveSpark(static_cast<float>(x), static_cast<float>(y), rgb, delayMs);
}

// Differs from ChipRemoveSpark only in life: 600 ms against 300.
void ChipRemoveSpark2(int x, int y, const TRGB& rgb, int delayMs) {
  EmitChipRemoveSpark2(static_cast<float>(x), static_cast<float>(y), rgb, delayMs);
}
}  // namespace EffectSparks
