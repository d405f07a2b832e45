#include "platform/Random.h"

#include <cstdint>
#include <random>

namespace {

// The Mersenne Twister is specified to the bit and so is our range mapping, so a run
// draws the same numbers on every machine and compiler (the standard distributions
// are not specified that tightly).
std::mt19937& generator() {
  static std::mt19937 gen;  // the standard's default seed
  return gen;
}

uint32_t draw32() {
  return static_cast<uint32_t>(generator()());
}

}  // namespace

int Rand(int lo, int hi) {
  if (hi < lo) std::swap(lo, hi);
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
  if (span == (uint64_t{1} << 32)) return static_cast<int>(static_cast<int64_t>(lo) + draw32());
  // Reject the top partial block so every value is equally likely.
  const uint64_t limit = (uint64_t{1} << 32) - (uint64_t{1} << 32) % span;
  uint64_t v;
  do {
    v = draw32();
  } while (v >= limit);
  return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(v % span));
}

double Rnd(double lo, double hi) {
  // 53 random bits: every double in [0, 1) on the 2^-53 grid.
  const uint64_t a = draw32() >> 5, b = draw32() >> 6;
  const double u = (static_cast<double>(a) * 67108864.0 + static_cast<double>(b)) / 9007199254740992.0;
  double r = lo + (hi - lo) * u;
  // Rounding can land on the open end of the range.
  if (r == hi && hi != lo) r = lo;
  return r;
}

void RandomReset() {
  generator().seed(std::mt19937::default_seed);
}

void RandomSeed(unsigned int seed) { generator().seed(seed); }
