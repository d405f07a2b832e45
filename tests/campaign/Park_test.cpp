// The park screen: its catalogue, drawing order, fades and their checks, and the
// screenshots of the park at its first round and complete.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/TKvdFile.h"
#include "tests/campaign/ParkFixture.h"

TEST_F(ParkTest, screenshotsOfTheFirstRoundAndOfTheWholePark) {
  player->allCash = 100000;
  open();
  shot("first-round");
  // Every round bought in turn, each after its offers have risen.
  for (int round = 0; round < TPark::ROUNDS; ++round) {
    ASSERT_EQ(player->parkEtap, round);
    for (int id : TPark::ROUND_OFFERS[round]) buy(id);
    frames(200);
  }
  frames(100);
  shot("complete");
  EXPECT_TRUE(player->QUEST_ParkDone());
}
