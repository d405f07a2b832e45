// The map's and the stage view's rules as tables: the crossing test, the star fills,
// the levels a picker offers, the layouts, the routes and cars, and the checks on
// indexes read from files.
#include <gtest/gtest.h>

#include <set>

#include "tests/campaign/MapFixture.h"

namespace {

// An edge counts as crossed when exactly one of its ends lies above y and the crossing is left of
// x; an odd count means inside. At (10, 5) only the square's left side counts, giving 1, while at
// (0, 5) neither does, giving 0. So left and top edges are outside, right and bottom edges inside.
TEST(PointInPolygon, crossingTestByCase) {
  const std::vector<int> sx{0, 10, 10, 0}, sy{0, 0, 10, 10};              // square
  // With y growing downward the U stands on its head: the base spans y 0 to 10, the arms reach
  // down to 20, and the notch between x 10 and 20 is open at the bottom.
  const std::vector<int> ux{0, 30, 30, 20, 20, 10, 10, 0}, uy{0, 0, 20, 20, 10, 10, 20, 20};  // a U
  struct Case {
    const std::vector<int>* xs;
    const std::vector<int>* ys;
    int x, y, inside;
    const char* why;
  };
  const Case cases[] = {
      {&sx, &sy, 5, 5, 1, "centre"},
      {&sx, &sy, 15, 5, 0, "right of it"},
      {&sx, &sy, -1, 5, 0, "left of it"},
      {&sx, &sy, 5, 0, 0, "on the top edge: no edge has an end above y"},
      {&sx, &sy, 5, 10, 1, "on the bottom edge: both sides cross below"},
      {&sx, &sy, 0, 5, 0, "on the left edge: its crossing is not left of x"},
      {&sx, &sy, 10, 5, 1, "on the right edge"},
      {&sx, &sy, 5, -3, 0, "above"},
      {&ux, &uy, 15, 15, 0, "in the U's notch"},
      {&ux, &uy, 5, 15, 1, "in the U's left arm"},
      {&ux, &uy, 25, 15, 1, "in the U's right arm"},
      {&ux, &uy, 15, 5, 1, "in the U's base"},
      {&ux, &uy, 15, 10, 1, "on the notch's horizontal floor"},
  };
  for (const Case& c : cases) EXPECT_EQ(PointInPolygon(c.x, c.y, *c.xs, *c.ys), c.inside) << c.why;
  // Malformed outlines answer 0 instead of being indexed: the lists must be equally long and hold
  // at least three points.
  EXPECT_EQ(PointInPolygon(5, 5, {0, 10, 10}, {0, 0}), 0) << "unequal lists";
  EXPECT_EQ(PointInPolygon(5, 5, {0, 10}, {0, 10}), 0) << "two points";
  EXPECT_EQ(PointInPolygon(5, 5, {}, {}), 0) << "none";
}

// The drawn fills of the top, left and right slots; shares outside 0 to 1 stay inside.
TEST(StageStars, fillsByShare) {
  struct Case {
    float share, top, left, right;
  };
  // The slots fill one after another: top up to a share of 0.33, left up to 0.66, right over the
  // last 0.34. A share of 0.5 leaves 0.17 for the left slot, and 0.17 / 0.33 is 0.5152; at 0.83
  // the right slot has 0.17 / 0.34, a half.
  const Case cases[] = {{0, 0, 0, 0},           {0.165f, 0.5f, 0, 0}, {0.33f, 1, 0, 0},
                        {0.5f, 1, 0.5152f, 0},  {0.66f, 1, 1, 0},     {0.83f, 1, 1, 0.5f},
                        {1, 1, 1, 1},           {1.7f, 1, 1, 1},      {-0.4f, 0, 0, 0}};
  for (const Case& c : cases) {
    float f[3];
    TProfileStage::StarFills(c.share, f);
    EXPECT_NEAR(f[0], c.top, 1e-3) << c.share;
    EXPECT_NEAR(f[1], c.left, 1e-3) << c.share;
    EXPECT_NEAR(f[2], c.right, 1e-3) << c.share;
  }
}

TEST(StageStars, unlockFlightsStartInTurnAndTheCounterGrowsLast) {
  struct Case {
    float s, p1, p2, p3, p4;
  };
  // The rows fit overlapping ramps: p1 runs over s 0 to 0.6, p2 over 0.2 to 0.8, p3 over 0.4 to 1
  // and p4 over 0.5 to 1. At s = 0.6, p2 is 0.4 / 0.6 = 2/3 and p4 is 0.1 / 0.5 = 0.2. The
  // exception is s = 0, where p1 reads 1 instead of 0.
  const Case cases[] = {{0, 1, 0, 0, 0},        {0.3f, 0.5f, 1 / 6.0f, 0, 0}, {0.6f, 1, 2 / 3.0f, 1 / 3.0f, 0.2f},
                        {0.9f, 1, 1, 5 / 6.0f, 0.8f}, {1, 1, 1, 1, 1}};
  for (const Case& c : cases) {
    float p[4];
    TProfileStage::UnlockProgress(c.s, p);
    EXPECT_NEAR(p[0], c.p1, 1e-4) << c.s;
    EXPECT_NEAR(p[1], c.p2, 1e-4) << c.s;
    EXPECT_NEAR(p[2], c.p3, 1e-4) << c.s;
    EXPECT_NEAR(p[3], c.p4, 1e-4) << c.s;
  }
}

class MapRulesTest : public MapFixture {
 protected:
  // The picker's availability for stage 1 after opening it on the record.
  std::vector<int> availability(const ProfileStagePtr& r) {
    // The capture keeps what the view prints while preparing out of the test's output. Google Test
    // allows one stdout capture at a time, so a caller must not hold one already.
    testing::internal::CaptureStdout();
    // The record has to be handed to the view first, because the availability worked out next is
    // that of the record it holds.
    stageView->_prepareSelf(r);
    stageView->_prepareAvailable();
    testing::internal::GetCapturedStdout();
    std::vector<int> out;
    // Level ids count from 1, so the answer for level id ends up at index id - 1 of the result.
    for (int id = 1; id <= static_cast<int>(r->stage->levels.size()); ++id) out.push_back(stageView->isAvailable(id));
    return out;
  }
};

TEST_F(MapRulesTest, levelsAvailableByTheRecordsWon) {
  struct Case {
    std::vector<int> won;  // level ids with a record
    int additionalUnlocked;
    std::vector<int> available;  // of the four levels of the shipped stage 1
    const char* why;
  };
  // A level is open if it is the first, has a record, or follows one that has; the additional
  // level 4 also needs additionalUnlocked. With only level 2 won, 1 is open as the first, 2 by its
  // record and 3 as the next. With 1, 2 and 3 won, 4 follows a won level and still stays shut.
  const Case cases[] = {
      {{}, 0, {1, 0, 0, 0}, "nothing won: the first level only"},
      {{1}, 0, {1, 1, 0, 0}, "the next one after a won run"},
      {{1, 2, 3}, 0, {1, 1, 1, 0}, "the additional level stays shut"},
      {{1, 2, 3}, 1, {1, 1, 1, 1}, "until it is unlocked"},
      {{1, 3}, 0, {1, 1, 1, 0}, "a hole: level 2 follows 1, 3 was won"},
      {{2}, 0, {1, 1, 1, 0}, "a later win opens what follows it"},
  };
  for (const Case& c : cases) {
    // Records left from the previous row would open levels in this one, so each row begins with an
    // empty profile and a newly created record.
    player->stagesData.clear();
    const ProfileStagePtr r = player->getProfileStageData_WithCreation(1);
    for (int id : c.won) r->levels.push_back(TProfileLevel{id, 1, 1, 1});
    r->additionalUnlocked = c.additionalUnlocked;
    EXPECT_EQ(availability(r), c.available) << c.why;
  }
  // A stage the profile has no record of offers nothing.
  auto stray = std::make_shared<TProfileStage>();
  // This record is never added to the profile's stagesData, which is what makes it a stray. Stage
  // 2 has two levels, hence the two zeros expected.
  stray->id = 2;
  stray->stage = levelManager->getStageData(2);
  EXPECT_EQ(availability(stray), std::vector<int>(2, 0));
}

TEST_F(MapRulesTest, aStageOfMoreLevelsThanThePickerHoldsShowsTheFirstOnes) {
  auto big = std::make_shared<TStageData>();
  big->id = 1;
  big->ile = big->ileAdd = 60;
  for (int j = 1; j <= 60; ++j) big->levels.push_back(TLevelData{j, "data/levels/level-1.lvl", 0, 0, 0, 0});
  // Stage id s sits at index s - 1, so this replaces stage 1 before its record is created and
  // opened.
  levelManager->stages[0] = big;
  const ProfileStagePtr r = player->getProfileStageData_WithCreation(1);
  r->stage = big;
  for (int j = 1; j <= 60; ++j) r->levels.push_back(TProfileLevel{j, 1, 1, 3});
  const std::vector<int> a = availability(r);
  EXPECT_EQ(std::count(a.begin(), a.end(), 1), TStageView::MAX_LEVELS);
  EXPECT_EQ(stageView->isAvailable(51), 0);
  // No expectation follows these calls: the point is that laying out, updating and drawing get
  // through a stage of 60 levels although the picker holds fewer.
  stageView->_prepareWindow();
  stageView->_updateLevels();
  stageView->_drawLevels();
}

TEST_F(MapRulesTest, starCountsReadFromAFileOutsideZeroToThreeAreKeptInside) {
  const ProfileStagePtr r = played(1, {7, -5});
  availability(r);
  stageView->_prepareWindow();
  const TLevelData& l1 = r->stage->levels[0];
  const TLevelData& l2 = r->stage->levels[1];
  // Drawing a level leaves its star count in countek, which the test reads back at once, before
  // the next draw overwrites it. A 7 is capped at 3, whereas a negative count is left as it is.
  stageView->_drawLevel(l1, 0, 0, 1);
  EXPECT_EQ(stageView->countek, 3);
  stageView->_drawLevel(l2, 0, 0, 1);
  EXPECT_EQ(stageView->countek, -5) << "shown as not played";
}

TEST_F(MapRulesTest, layoutsByStageAndAnUnknownIdKeepsThePreviousOne) {
  // The second argument is the layout to fall back on. Ids 9 and -1 below therefore return stage
  // 5's values unchanged, while id 0 gives stage 1's five columns.
  const TStageLayout none = TStageView::LayoutFor(0, TStageLayout{});
  EXPECT_EQ(none.cols, 5) << "before any stage: stage 1's";
  const TStageLayout five = TStageView::LayoutFor(5, none);
  EXPECT_EQ(five.cols, 8);
  EXPECT_EQ(five.startX, 40);
  EXPECT_EQ(five.titleY, 20);
  EXPECT_EQ(TStageView::LayoutFor(9, five).cols, 8);
  EXPECT_EQ(TStageView::LayoutFor(-1, five).wx, 60);
  const TStageLayout two = TStageView::LayoutFor(2, none);
  EXPECT_EQ(two.startY, 110);
  EXPECT_EQ(two.hspace, 130);
}

TEST_F(MapRulesTest, aStaleShowFlagUnlocksNothingAndOnlyAStageWithAdditionalLevelsShowsTheUnlock) {
  struct Case {
    int stage;
    int unlockedByTheRule;
    int shows;
    const char* why;
  };
  // The unlock shows only when the record has additionalUnlocked set and the stage has an
  // additional level. Stage 1 has exactly one, so the number of locks equals the expected flag.
  const Case cases[] = {
      {1, 1, 1, "earned, with an additional level"},
      {1, 0, 0, "a flag left over: stage 1 did not earn it"},
      {2, 1, 0, "stage 2 has no additional level"},
  };
  for (const Case& c : cases) {
    player->stagesData.clear();
    const ProfileStagePtr r = played(c.stage, {3});
    r->additionalUnlocked = c.unlockedByTheRule;
    // The flag is raised by hand before the picker is prepared; _prepareLocks then has to lower it
    // in the rows where there is nothing to show, without touching additionalUnlocked.
    stageView->showLevels = 1;
    availability(r);
    stageView->_prepareWindow();
    stageView->_prepareLocks();
    EXPECT_EQ(stageView->showLevels, c.shows) << c.why;
    EXPECT_EQ(r->additionalUnlocked, c.unlockedByTheRule) << c.why;
    EXPECT_EQ(stageView->locksList.size(), static_cast<size_t>(c.shows)) << c.why;
  }
}

TEST_F(MapRulesTest, theMapDropsTheFlagWhenItDoesNotOpenThePicker) {
  // The last level of the campaign: the picker does not open by itself.
  const StageDataPtr last = levelManager->stages.back();
  // Both requests are set, to open the picker and to show the unlock, while the player stands on
  // the campaign's last level. prepare has to clear the two together, or the flag would still be
  // up at a later opening.
  player->nrStageu = last->id;
  player->nrLevelu = last->ile;
  player->goToStageView = 1;
  stageView->showLevels = 1;
  ASSERT_TRUE(player->QUEST_AbsolutelyLastLevel());
  mapa->prepare();
  EXPECT_EQ(player->goToStageView, 0);
  EXPECT_EQ(stageView->showLevels, 0);
}

TEST_F(MapRulesTest, recordsOfStagesWithoutAnOutlineOrAStageAreLeftAlone) {
  auto stray = std::make_shared<TProfileStage>();
  stray->id = 9;  // no such stage, no outline
  player->stagesData.push_back(stray);
  auto zero = std::make_shared<TProfileStage>();
  zero->id = 0;
  player->stagesData.push_back(zero);
  mapa->prepare();
  mapa->fade = 0;
  mapa->_updateStages();
  mapa->_drawStages();
  EXPECT_FALSE(mapa->overStage);
  // Outline indexes run from 0 to 4, so -1 and 5 are the nearest values outside on either side;
  // both must answer 0 without reading the list.
  EXPECT_EQ(mapa->stageOver(-1), 0);
  EXPECT_EQ(mapa->stageOver(5), 0);
}

TEST_F(MapRulesTest, theParkHoveredHidesTheStagesBeneathIt) {
  played(1, {1});
  // An outline over the whole screen, as a stage under the park would have.
  mapa->stagePosition[0].polyX = {0, 1024, 1024, 0};
  mapa->stagePosition[0].polyY = {0, 0, 768, 768};
  mouse->x = 500;
  mouse->y = 347;
  // stageOver relies on the isParkOver value stored by _updatePark, so the park has to be updated
  // after each mouse move and before the stages are asked.
  mapa->_updatePark();
  EXPECT_EQ(mapa->isParkOver, 1);
  EXPECT_EQ(mapa->stageOver(0), 0);
  mouse->x = 100;
  mapa->_updatePark();
  EXPECT_EQ(mapa->stageOver(0), 1);
}

TEST_F(MapRulesTest, theShippedOutlinesHoldTheirStagesAndKeepClearOfThePark) {
  for (int i = 0; i < TMapa::STAGES; ++i) {
    const StageDataPtr s = levelManager->getStageData(i + 1);
    ASSERT_TRUE(s);
    const TStagePosition& o = mapa->stagePosition[i];
    EXPECT_GE(o.polyX.size(), 3u) << TMapa::OUTLINE_FILES[i];
    EXPECT_EQ(o.contains(s->posX, s->posY), 1) << TMapa::OUTLINE_FILES[i];
    // A stage's position must lie in its own outline alone, otherwise pointing at it could pick a
    // neighbour.
    for (int j = 0; j < TMapa::STAGES; ++j) {
      if (j != i) {
        EXPECT_EQ(mapa->stagePosition[j].contains(s->posX, s->posY), 0) << i << " in " << j;
      }
    }
    // The park's rectangle is sampled on a 20-pixel grid, starting from its left and top edges.
    for (int x = TMapa::PARK_X; x <= TMapa::PARK_X + TMapa::PARK_W; x += 20)
      for (int y = TMapa::PARK_Y; y <= TMapa::PARK_Y + TMapa::PARK_H; y += 20)
        EXPECT_EQ(o.contains(x, y), 0) << TMapa::OUTLINE_FILES[i] << " at " << x << "," << y;
  }
}

TEST_F(MapRulesTest, routesJoinLegToLegAndTwoCarsInARowNeverShareOne) {
  ASSERT_EQ(mapa->routes.size(), 5u);
  for (const RoutePtr& r : mapa->routes) {
    // Each leg must start exactly where the one before it ends, or a car would jump between them.
    // Leg ids count from 1, so the leg at index k has id k + 1.
    for (size_t k = 1; k < r->parts.size(); ++k) {
      EXPECT_EQ(r->parts[k - 1]->x2, r->parts[k]->x1) << r->id << ":" << k;
      EXPECT_EQ(r->parts[k - 1]->y2, r->parts[k]->y1) << r->id << ":" << k;
      EXPECT_EQ(r->parts[k]->id, static_cast<int>(k) + 1);
    }
  }
  // A straight leg's control point is the integer midpoint.
  EXPECT_EQ(mapa->routes[0]->parts[0]->mx, 482);
  EXPECT_EQ(mapa->routes[0]->parts[0]->my, 616);
  std::set<int> seen;
  // Route ids start at 1, so 0 matches no route and the first draw cannot fail the comparison.
  int last = 0;
  for (int i = 0; i < 200; ++i) {
    const RoutePtr r = mapa->GetRandomRoute();
    EXPECT_NE(r->id, last);
    last = r->id;
    seen.insert(r->id);
    EXPECT_EQ(r->parts.size(), mapa->routes[static_cast<size_t>(r->id - 1)]->parts.size()) << "a copy of it";
  }
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(MapRulesTest, aCarDrivesEveryLegOfItsRouteAndThenLeaves) {
  mapa->carsList.clear();
  const CarPtr car = mapa->CreateCar(2, mapa->routes[2]->Copy());
  std::vector<int> legs;
  int frames = 0;
  // The frame limit ends the loop for a car that never leaves; the check on gone below then
  // reports it instead of the test hanging.
  while (!car->gone && frames < 5000) {
    car->update();
    // A leg is noted only when it differs from the last one noted, so many frames on one leg give
    // a single entry and the list shows the order driven.
    if (car->actPart && (legs.empty() || legs.back() != car->actPart->id)) legs.push_back(car->actPart->id);
    ++frames;
  }
  EXPECT_EQ(legs, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(car->gone);
  EXPECT_NEAR(car->x, 238, 1);
  EXPECT_NEAR(car->y, 219, 1);
  // Drawing also removes cars that are gone from carsList, so the check for absence comes after
  // it.
  mapa->_drawCars();
  EXPECT_TRUE(std::none_of(mapa->carsList.begin(), mapa->carsList.end(), [&](const CarPtr& c) { return c == car; }));
}

TEST_F(MapRulesTest, theThreeFirstCarsStartSpreadAndLaterOpeningsKeepThem) {
  mapa->prepare();
  ASSERT_EQ(mapa->carsList.size(), 3u);
  // Cars may share a route at the start, but then they must be on different legs.
  for (size_t i = 0; i < 3; ++i)
    for (size_t j = i + 1; j < 3; ++j)
      if (mapa->carsList[i]->actRoute->id == mapa->carsList[j]->actRoute->id && mapa->carsList[i]->actPart &&
          mapa->carsList[j]->actPart) {
        EXPECT_NE(mapa->carsList[i]->actPart->id, mapa->carsList[j]->actPart->id);
      }
  // The pointer is kept to show that a second prepare leaves the same car object in place, not an
  // equal new one.
  const CarPtr first = mapa->carsList.front();
  mapa->prepare();
  EXPECT_EQ(mapa->carsList.front(), first);
}

TEST_F(MapRulesTest, playChoiceTakesTheFirstUnplayedLevelThenTheFirstShortOfThreeStars) {
  struct Case {
    std::vector<std::vector<int>> stars;  // per stage, the stars of levels 1, 2, ...
    int flag;
    int stage, level;
    const char* why;
  };
  // An unplayed level goes before a poorly played one: with level 1 at two stars the choice is
  // level 2, not a replay. The additional level 4 is passed over, so three wins in stage 1 lead to
  // stage 2. Only when no normal level is unplayed do stars decide, as in the last row, where
  // level 2 has one star.
  const Case cases[] = {
      {{{2}}, 1, 1, 2, "the next level of a started stage"},
      {{{3, 3, 3}}, 0, 2, 1, "a finished stage: the next stage's first level"},
      {{{3, 3, 3}, {3, 3}, {3, 3}, {3, 3}, {3, 3}}, 0, 1, 1, "all won with three stars: the current level again"},
      {{{3, 1, 3}, {3, 3}, {3, 3}, {3, 3}, {3, 3}}, 0, 1, 2, "all won: the first short of three stars"},
  };
  for (const Case& c : cases) {
    player->stagesData.clear();
    int s = 0;
    for (const auto& st : c.stars) {
      const ProfileStagePtr r = player->getProfileStageData_WithCreation(++s);
      int id = 0;
      for (int n : st) r->levels.push_back(TProfileLevel{++id, 1, 1, n});
    }
    // The choice overwrites the current stage and level, so they are reset for each row; the row
    // with three stars everywhere expects exactly this 1 and 1 back.
    player->nrStageu = 1;
    player->nrLevelu = 1;
    mapa->goPlayWithoutAdditional();
    EXPECT_EQ(player->nrStageu, c.stage) << c.why;
    EXPECT_EQ(player->nrLevelu, c.level) << c.why;
    EXPECT_EQ(mapa->wynik, "MAIN-GAME") << c.why;
    EXPECT_TRUE(player->questLevel) << c.why;
  }
}

TEST_F(MapRulesTest, openingUnlocksTheStageBehindAPassedOneAndReplaysItsUnlock) {
  // One star on each of the three normal levels is enough to pass stage 1; its additional level is
  // not played here.
  played(1, {1, 1, 1});
  mapa->prepare();
  const ProfileStagePtr two = player->getProfileStageData(2);
  ASSERT_TRUE(two);
  EXPECT_EQ(two->showPer, 0);
  // A half-run unlock is faked here; since stage 2 has no level played, the next prepare has to
  // start it again from 0.
  two->showPer = 0.5f;
  mapa->prepare();
  EXPECT_EQ(player->getProfileStageData(2)->showPer, 0) << "still unplayed: shown again";
  // Updates raise showPer step by step, and it must stop at exactly 1 however many more follow.
  for (int i = 0; i < 200; ++i) two->update();
  EXPECT_EQ(two->showPer, 1);
}

}  // namespace
