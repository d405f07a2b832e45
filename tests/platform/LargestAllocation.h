#pragma once
// The largest single allocation through operator new since the last reset, so a test
// can assert that a reader refused a size before allocating it. The counting
// operator new lives in LargestAllocation.cpp, linked into one test program.
#include <cstddef>

void ResetLargestAllocation();
size_t LargestAllocation();
