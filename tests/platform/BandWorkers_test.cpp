/*
 * Checks that the worker pool runs each piece exactly once per call, and that its size follows the
 * processors this process may use.
 */
#include "platform/BandWorkers.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>

#include <atomic>
#include <vector>

TEST(BandWorkers, everyPieceRunsOnceARoundAndTheCallWaitsForAll) {
  for (int count : {0, 1, 3, 24, 200}) {
    // Pieces may run on different threads, so the counters are atomic. A count of 0 must simply
    // return.
    std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
    for (int round = 0; round < 50; ++round)
      TBandWorkers::get().run(count, [&](int i) { runs[static_cast<size_t>(i)].fetch_add(1); });
    for (int i = 0; i < count; ++i)
      EXPECT_EQ(runs[static_cast<size_t>(i)].load(), 50) << count << " " << i;
  }
}

// The pool is sized from the processors the process may run on, not the machine's.
TEST(BandWorkers, usableProcessorsFollowTheAffinityMask) {
  cpu_set_t saved;
  ASSERT_EQ(sched_getaffinity(0, sizeof(saved), &saved), 0);
  const int all = CPU_COUNT(&saved);
  EXPECT_EQ(UsableProcessors(), all);
  int first = 0;
  while (!CPU_ISSET(first, &saved)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
  EXPECT_EQ(UsableProcessors(), 1);
  // The full mask is put back before the pool is asked for its size, which is held between 1 and
  // 4: 16 usable processors give 4 threads.
  ASSERT_EQ(sched_setaffinity(0, sizeof(saved), &saved), 0);
  EXPECT_EQ(TBandWorkers::get().threads(), std::clamp(all, 1, 4));
}
