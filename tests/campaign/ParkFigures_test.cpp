// The park's people, birds and clouds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "campaign/TManChar.h"
#include "campaign/TParkCloud.h"
#include "tests/campaign/ParkFixture.h"

namespace {

std::vector<CharPtr> People(const std::vector<CharPtr>& all) {
  std::vector<CharPtr> people;
  for (const CharPtr& c : all)
    if (!std::dynamic_pointer_cast<TBirdChar>(c)) people.push_back(c);
  return people;
}

}  // namespace

TEST_F(ParkTest, theParkIsPeopledByTheRoundsAlreadyDone) {
  const struct {
    int etap;
    size_t people;
  } rows[] = {{0, 0}, {1, 0}, {2, 1}, {4, 2}, {5, 3}, {6, 5}, {7, 7}, {8, 8}, {12, 8}};
  for (const auto& r : rows) {
    player->parkEtap = r.etap;
    screen->_prepareChars();
    EXPECT_EQ(People(screen->charsList).size(), r.people) << r.etap;
    // Two birds alone, and two flocks of at least 6 birds each.
    EXPECT_GE(screen->charsList.size() - People(screen->charsList).size(), 14u) << r.etap;
  }
  // Everyone, in the order they are made: the dog walker comes after the second woman.
  const std::vector<CharPtr> all = People(screen->charsList);
  auto walker = [&](size_t i) { return std::dynamic_pointer_cast<TManChar>(all[i]); };
  ASSERT_TRUE(walker(0) && walker(1) && walker(3) && walker(5) && walker(6));
  EXPECT_EQ(walker(6)->dog, 1);
  EXPECT_EQ(all[2]->x, 750);  // the boy
  EXPECT_EQ(all[4]->x, 570);  // the children with the ball
  EXPECT_FLOAT_EQ(all[7]->scale, 0.16f);
}

TEST_F(ParkTest, aFlockFliesInAVAndWaitsForItsDelay) {
  screen->charsList.clear();
  screen->_prepareBirdPack(1, 3000);
  const size_t n = screen->charsList.size();
  ASSERT_TRUE(n == 7 || n == 9) << n;
  auto bird = [&](size_t i) { return std::static_pointer_cast<TBirdChar>(screen->charsList[i]); };
  const float y0 = bird(0)->y;
  const size_t arm = (n - 1) / 2;
  for (size_t i = 1; i <= arm; ++i) {
    EXPECT_EQ(bird(i)->y, y0 - 7 * static_cast<float>(i));
    EXPECT_EQ(bird(arm + i)->y, y0 + 7 * static_cast<float>(i));
    EXPECT_EQ(bird(i)->x, bird(0)->x - 15 * static_cast<float>(i));  // flying right: the arms trail left
  }
  const float x = bird(0)->x;
  for (int f = 0; f < 179; ++f) {
    bird(0)->update();
    AdvanceVirtualClock(1000.0 / 60);
  }
  EXPECT_EQ(bird(0)->x, x);
  for (int f = 0; f < 3; ++f) {
    AdvanceVirtualClock(1000.0 / 60);
    bird(0)->update();
  }
  EXPECT_GT(bird(0)->x, x);
}

TEST_F(ParkTest, birdsComeRoundPastTheOtherEdge) {
  const struct {
    float x;
    int side;
    float expected;
  } rows[] = {{1199, 1, -200}, {-199, -1, 1200}, {500, 1, 502}, {500, -1, 498}};
  for (const auto& r : rows) {
    const std::shared_ptr<TBirdChar> b = screen->CreateBirdChar(0.5f, r.side, 2, 100);
    b->x = r.x;
    b->update();
    EXPECT_EQ(b->x, r.expected) << r.x;
    EXPECT_EQ(b->scale, 0.5f * static_cast<float>(r.side));
  }
}

TEST_F(ParkTest, walkersFaceTheWayTheirLegGoes) {
  // The first leg of path A heads right and away (mirrored), of path B left (as drawn).
  const struct {
    CharPtr who;
    bool mirrored;
    float x, y;  // the start of the first leg
  } rows[] = {{screen->CreateManChar(), true, 291, 508}, {screen->CreateManChar2(), false, 1080, 400}};
  for (const auto& r : rows) {
    r.who->update();
    EXPECT_EQ(r.who->scale < 0, r.mirrored);
    EXPECT_NEAR(r.who->x, r.x, 2);
    EXPECT_NEAR(r.who->y, r.y, 2);
  }
  // Round and round: after its three legs the walker is back where it started.
  const auto m = std::static_pointer_cast<TManChar>(rows[0].who);
  int legs = 0;
  for (int f = 0; f < 5000 && legs < 3; ++f) {
    const RoutePartPtr before = m->actRoute;
    m->update();
    if (m->actRoute != before) ++legs;
  }
  EXPECT_EQ(legs, 3);
  EXPECT_NEAR(m->x, 291, 1);
  EXPECT_NEAR(m->y, 508, 1);
}

TEST_F(ParkTest, theDogBarksAtOnceThenEverySevenToElevenSeconds) {
  const auto w = std::static_pointer_cast<TManChar>(screen->CreateWomanDogChar());
  w->update();
  const int64_t now = MilliSecs();
  EXPECT_GE(w->dogTime, now + 7000);
  EXPECT_LE(w->dogTime, now + 11000);
  const int64_t next = w->dogTime;
  AdvanceVirtualClock(6000);
  w->update();
  EXPECT_EQ(w->dogTime, next);
}

TEST_F(ParkTest, cloudsDriftAndComeInAgainFromTheLeft) {
  ASSERT_EQ(TParkCloud::clouds.size(), 4u);
  TParkCloud& c = *TParkCloud::clouds[0];
  c.x = 1024.5f;
  c.update();
  EXPECT_EQ(c.x, -static_cast<float>(TParkCloud::images[0]->width()));
  EXPECT_GE(c.speed, 0.1f);
  EXPECT_LT(c.speed, 0.2f);
}
