#include "platform/BandWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

TEST(BandWorkers, everyPieceRunsOnceARoundAndTheCallWaitsForAll) {
  for (int count : {0, 1, 3, 24, 200}) {
    std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
    for (int round = 0; round < 50; ++round)
      TBandWorkers::get().run(count, [&](int i) { runs[static_cast<size_t>(i)].fetch_add(1); });
    for (int i = 0; i < count; ++i)
      EXPECT_EQ(runs[static_cast<size_t>(i)].load(), 50) << count << " " << i;
  }
}
