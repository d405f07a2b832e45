// The park's offers: picking, the rounds and their skipping, buying, and the end of a
// round with the people who join.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "campaign/TManChar.h"
#include "tests/campaign/ParkFixture.h"

namespace {

// Takes a round as the player would have: its rubbish cleaned, its buildings bought.
void Complete(TProfile& p, int round) {
  for (int id : TPark::ROUND_OFFERS[round]) {
    const ParkObjPtr o = GetParkObjById(id);
    if (o->toClean)
      std::erase_if(p.parkItems, [id](const ParkObjPtr& i) { return i->id == id; });
    else
      p.parkItems.push_back(NewParkItem(id));
  }
}

}  // namespace

TEST_F(ParkTest, pickingFollowsItsRulesInOrder) {
  const struct {
    const char* what;
    int offer;  // index in round 0: 7, 6, 8, 12 at 15, 20, 25, 30
    int cash;
    bool tip, pickedBefore, taken;
    int picked;  // id now picked, 0 for none
    bool shakes;
  } rows[] = {
      {"a price equal to the cash is affordable", 1, 20, false, false, false, 6, false},
      {"one short of the price shakes", 1, 19, false, false, false, 0, true},
      {"the picked offer again closes the panel", 1, 100, false, true, false, 0, false},
      {"a taken offer does nothing", 2, 100, false, false, true, 0, false},
      {"during a tip only the first offer can be picked", 2, 0, true, false, false, 0, false},
      {"the first offer during a tip", 0, 100, true, false, false, 7, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    player->allCash = r.cash;
    player->byloShowParkInfo = 0;
    ParkHooks().tutorialTipShowing = [&r] { return r.tip; };
    open();
    const ParkButtonPtr b = screen->activeButtons[static_cast<size_t>(r.offer)];
    b->used = r.taken;
    if (r.pickedBefore) screen->PickObj(b->po, b);
    screen->PickObj(b->po, b);
    EXPECT_EQ(screen->pickedObj ? screen->pickedObj->id : 0, r.picked);
    EXPECT_EQ(screen->dPickedPer, r.picked ? 1 : 0);
    EXPECT_EQ(b->dTrzas == 1, r.shakes);
    EXPECT_EQ(player->allCash, r.cash);
    EXPECT_EQ(player->byloShowParkInfo, r.picked == 7 ? 1 : 0);
  }
}

TEST_F(ParkTest, theParkOpensAtTheFirstRoundNotYetComplete) {
  const struct {
    int roundsDone;
    int round;  // parkEtap once open
  } rows[] = {{0, 0}, {1, 1}, {4, 4}, {8, 8}, {9, 8}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.roundsDone);
    player->QUEST_startNew();
    for (int k = 0; k < r.roundsDone; ++k) Complete(*player, k);
    screen->prepare();
    EXPECT_EQ(player->parkEtap, r.round);
    EXPECT_EQ(screen->activeButtons.size(), r.roundsDone < 9 ? 4u : 0u);
    for (const ParkButtonPtr& b : screen->activeButtons) EXPECT_FALSE(b->used);
  }
}

TEST_F(ParkTest, aRoundPartlyTakenShowsItsTakenOffersMarked) {
  player->parkItems.erase(player->parkItems.begin() + 6);  // rubbish 7 cleaned before
  screen->prepare();
  ASSERT_EQ(player->parkEtap, 0);
  EXPECT_EQ(offer(7)->used, 1);
  EXPECT_EQ(offer(7)->bought, 1);
  EXPECT_EQ(offer(6)->used, 0);
}

TEST_F(ParkTest, anOfferWithoutAButtonPictureIsLeftOutAndItsRoundStillEnds) {
  const ParkObjPtr pond = GetParkObjById(26);
  const ImagePtr picture = pond->button;
  pond->button = nullptr;
  Complete(*player, 0);
  Complete(*player, 1);
  for (int id : {16, 15}) std::erase_if(player->parkItems, [id](const ParkObjPtr& i) { return i->id == id; });
  player->parkItems.push_back(NewParkItem(22));
  screen->prepare();
  pond->button = picture;
  EXPECT_EQ(player->parkEtap, 3);
}

TEST_F(ParkTest, afterTheLastRoundNoOfferComesAndThePanelGoesDown) {
  for (int k = 0; k < 9; ++k) Complete(*player, k);
  open();
  EXPECT_TRUE(screen->activeButtons.empty());
  EXPECT_GE(player->parkEtap, 9);
  EXPECT_EQ(screen->butPanelA, 0);
  EXPECT_TRUE(player->QUEST_ParkDone());
}

TEST_F(ParkTest, tooLittleCashShakesTheOfferAndKeepsTheCash) {
  player->allCash = 19;
  open();
  const ParkButtonPtr b = offer(6);
  click(b->x + 45, b->y + 45);
  EXPECT_FALSE(screen->pickedObj);
  EXPECT_EQ(b->dTrzas + b->trzas > 0, true);
  // Two swings of 5 pixels each way, then the offer rests again.
  float lowest = 0, highest = 0;
  for (int i = 0; i < 20; ++i) {
    frames(1);
    lowest = std::min(lowest, b->getShakeX());
    highest = std::max(highest, b->getShakeX());
  }
  EXPECT_FLOAT_EQ(lowest, -5);
  EXPECT_FLOAT_EQ(highest, 5);
  EXPECT_EQ(b->trzas, 0);
  EXPECT_EQ(b->eCount, 0);
  EXPECT_EQ(player->allCash, 19);
  EXPECT_TRUE(item(6));
  // Even when the cash went down after the pick, the buy button takes nothing.
  player->allCash = 20;
  click(b->x + 45, b->y + 45);
  ASSERT_TRUE(screen->pickedObj);
  frames(25);
  player->allCash = 5;
  click(static_cast<float>(screen->panelikX + 150), static_cast<float>(screen->panelikY + 30));
  EXPECT_EQ(player->allCash, 5);
  EXPECT_FALSE(b->used);
}

TEST_F(ParkTest, buyingPaysTakesTheOfferAndOpensTheWayOn) {
  player->allCash = 40;
  open();
  // Nothing bought yet: the park's buttons do not let the player leave.
  click(95, 664);
  EXPECT_EQ(screen->dFade, 0);
  buy(7);
  EXPECT_EQ(player->allCash, 25);
  EXPECT_EQ(offer(7)->used, 1);
  EXPECT_EQ(item(7)->dAlpha, 0);
  EXPECT_EQ(player->isKupioneRaz, 1);
  EXPECT_EQ(screen->dPickedPer, 0);
  // The click on the buy button was spent: it picked nothing under it.
  EXPECT_FALSE(screen->pickedObj && screen->dPickedPer == 1);
  click(95, 664);
  EXPECT_EQ(screen->dFade, 1);
  EXPECT_EQ(screen->wynik, "CHECK_WHERE_TO_GO_FROM_PARK");
  EXPECT_FALSE(item(7));
}

TEST_F(ParkTest, theLastOfferOfARoundEndsItAndItsPeopleJoin) {
  Complete(*player, 0);
  player->allCash = 1000;
  open();
  ASSERT_EQ(player->parkEtap, 1);
  const size_t before = screen->charsList.size();
  for (int id : {9, 10, 14}) buy(id);
  EXPECT_EQ(screen->justEndedEtap, -1);
  buy(13);
  EXPECT_EQ(screen->justEndedEtap, 1);
  ASSERT_EQ(screen->charsList.size(), before + 1);
  EXPECT_TRUE(std::dynamic_pointer_cast<TManChar>(screen->charsList.back()));
  // The offers slide away one after another, 200 ms apart, and the next round comes.
  std::vector<int64_t> times;
  for (const ParkButtonPtr& b : screen->activeButtons) {
    times.push_back(b->time);
    EXPECT_EQ(b->dp, 0);
  }
  ASSERT_EQ(times.size(), 4u);
  for (size_t i = 1; i < times.size(); ++i) EXPECT_EQ(times[i] - times[i - 1], 200);
  frames(120);
  EXPECT_EQ(player->parkEtap, 2);
  EXPECT_EQ(screen->activeButtons.size(), 4u);
}

TEST_F(ParkTest, leavingWhileTheOffersSlideAwayMovesOnToTheNextRound) {
  Complete(*player, 0);
  player->allCash = 1000;
  open();
  for (int id : {9, 10, 14, 13}) buy(id);
  frames(5);
  screen->_leave();
  EXPECT_EQ(player->parkEtap, 2);
  EXPECT_EQ(screen->activeButtons.size(), 4u);
}

TEST_F(ParkTest, developerKeysGiveCashAndBuildTheNextObject) {
  const int wasDeveloper = developerMode;
  open();
  auto press = [](int key) {
    InputKeyEvent(key, true);
    InputKeyEvent(key, false);
    frames(1);
  };
  developerMode = 0;
  press(67);
  EXPECT_EQ(player->allCash, 20);
  developerMode = 1;
  press(67);
  EXPECT_EQ(player->allCash, 20 + TPark::DEV_CASH);
  // Space builds the first object of the catalogue the park lacks; rubbish is left alone.
  press(Key::SPACE);
  ASSERT_TRUE(item(19));
  EXPECT_EQ(item(19)->dAlpha, 1);
  EXPECT_TRUE(item(7));
  EXPECT_EQ(player->isKupioneRaz, 1);
  developerMode = wasDeveloper;
}
