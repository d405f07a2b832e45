#pragma once
// The one random generator of the program. It is never seeded from the time, so
// every run starts from the same state; tests call RandomReset for repeatable draws.

// Integer in the inclusive range; when hi < lo the draw runs between them.
int Rand(int lo, int hi);
// Real in the half-open range [lo, hi).
double Rnd(double lo = 0.0, double hi = 1.0);
void RandomReset();
// Another repeatable start: each seed gives its own sequence (tools playing many runs).
void RandomSeed(unsigned int seed);
