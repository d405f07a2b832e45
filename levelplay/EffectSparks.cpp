#include "levelplay/EffectSparks.h"

namespace EffectSparks {
namespace {
long count = 0;
}

void Particle(int /*n*/, float /*x1*/, float /*y1*/, float /*x2*/, float /*y2*/, float /*mx*/, float /*my*/,
              const TRGB& /*rgb*/, float /*startA*/, float /*endA*/, float /*startS*/, float /*endS*/,
              float /*startR*/, float /*endR*/, int /*blend*/, int /*delayMs*/, int /*lifeMs*/) {
  ++count;
}
void LineSparks(int, int, int, int, int) { ++count; }
void ChipRemoveSpark(int, int, const TRGB&, int) { ++count; }
void ChipRemoveSpark2(int, int, const TRGB&, int) { ++count; }

long requested() { return count; }
void resetCount() { count = 0; }
}  // namespace EffectSparks
