// Effect lists: members that leave or join during a walk, and many effects at once.
#include "EffectsFixture.h"
#include "levelplay/TLightning.h"

namespace {
// The tests here drive effect lists through their worst moments. The first edits a TEffectList
// from inside its own walk and checks who was visited and how many members remain. The second
// launches many effects at once, then moves the clock and calls the update functions frame by
// frame until their lists run empty. Cells also hold links to the effects that carry them, so the
// end state is checked in both the lists and the cells.
struct Node : TListedEffect {
  int visits = 0;
};
}  // namespace

TEST(EffectList, WalkSurvivesMembersLeavingAndJoining) {
  TEffectList<Node> list;
  std::vector<std::shared_ptr<Node>> made;
  for (int i = 0; i < 6; ++i) {
    made.push_back(std::make_shared<Node>());
    list.add(made.back());
  }
  std::shared_ptr<Node> joined;
  list.forEach([&](Node& n) {
    ++n.visits;
    // Every edit happens during the visit to made[1], so one walk meets the loss of its current
    // member, the loss of one still ahead and a new tail.
    if (&n == made[1].get()) {
      (void)list.remove(made[1].get());  // itself
      (void)list.remove(made[4].get());  // one not yet visited
      joined = std::make_shared<Node>();
      list.add(joined);
    }
  });
  EXPECT_EQ(made[0]->visits, 1);
  EXPECT_EQ(made[4]->visits, 0) << "left before its turn";
  EXPECT_EQ(joined->visits, 0) << "joins from the next walk";
  // Six added, two removed, one joined: 6 - 2 + 1 = 5.
  EXPECT_EQ(list.size(), 5u);
  EXPECT_FALSE(list.remove(made[4].get())) << "removing twice does nothing";
}

TEST_F(EffectsTest, ManyEffectsAtOnceAllEndAndEmptyTheirLists) {
  socketWidth = 80;
  socketHeight = 40;
  initBegin(*level, 60);
  for (int i = 0; i < 40; ++i) {
    CreateFlyingCash(Rand(0, 1024), Rand(0, 768));
    CreateFlyingRes(Rand(0, 1024), Rand(0, 768), board().getChipData(1 + i % 6), i % 6, Rand(0, 300));
    CreateFlyingNapis("x", i % 2, 0, 300, 512, TRGB(), 1, Rand(0, 500));
    EmitFireworkStars(Rand(0, 1024), Rand(0, 768));
  }
  // A chain of emitters over the first row, each starting the next as it arrives.
  auto chain = std::make_shared<std::vector<ChipPtr>>();
  for (int c = 1; c < level->cols; ++c) chain->push_back(cell(0, c).chip);
  ChainBonusEmitter(cell(0, 0), 512, 700, 0, 300, chain, 15);
  SendAllToOdpady(*level);
  auto lightning = CreateLightning(100, 700, board().getRandomChips(8));
  for (int f = 0; f < 900; ++f) {
    tick();
    UpdateFlyingTiles();
    UpdateOdpady();
    UpdateEmitters();
    UpdateFlyingCash();
    UpdateFlyingRes();
    UpdateFlyingNapisy();
    UpdateFireworks();
    UpdateChipFantoms();
    // A true result from draw() means the lightning has finished, so the pointer is dropped and it
    // is not drawn again.
    if (lightning && lightning->draw()) lightning = nullptr;
    if (f % 7 == 0) SendAllToOdpady(*level);  // flushes while chips still fall
  }
  EXPECT_TRUE(flyingTileList.empty());
  EXPECT_TRUE(emitterList.empty());
  EXPECT_TRUE(flyingCashList.empty());
  EXPECT_TRUE(flyingResList.empty());
  EXPECT_TRUE(flyingNapisList.empty());
  EXPECT_TRUE(TFireWork::fireworkList.empty());
  EXPECT_FALSE(lightning);
  // The last flush in the loop comes at f = 896 (7 * 128), which leaves its chips only three
  // updates. These extra frames let them finish falling.
  for (int f = 0; f < 200 && !odpadList.empty(); ++f) UpdateOdpady();
  EXPECT_TRUE(odpadList.empty());
  for (int r = 0; r < level->rows; ++r)
    for (int c = 0; c < level->cols; ++c) {
      EXPECT_FALSE(cell(r, c)._odpad) << r << "," << c;
      EXPECT_FALSE(cell(r, c)._flyingTile) << r << "," << c;
    }
}
