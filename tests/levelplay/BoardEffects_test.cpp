// The board-wide effects of bonus chips: which cells each kind hits, when, with which
// destruction kind and score; the cells that suction and rotation carry away; the
// shuffle's pairs; and particle lists that empty again after the biggest effects.
#include <cmath>
#include <map>
#include <set>

#include "levelplay/TFlyingChip.h"
#include "levelplay/TLevelEffects.h"
#include "levelplay/TOdpad.h"
#include "levelplay/TParticle.h"
#include "tests/board/BoardFixture.h"

namespace {
// Every kind of bonus chip, with the powers the table below needs.
std::string BonusTable() {
  struct Rec {
    int id, moc;
    const char* typ;
  };
  const Rec recs[] = {{101, 1, "SUCK"},       {104, 1, "BOMB"},     {105, 2, "BOMB"},      {106, 3, "BOMB"},
                      {107, 1, "CROSSFIRE"},  {108, 2, "CROSSFIRE"}, {109, 3, "CROSSFIRE"}, {110, 1, "ROTATE"},
                      {120, 3, "HORIZONTAL"}, {121, 2, "VERTICAL"},  {122, 2, "SHUFFLE"}};
  std::string t = "chips {\n\ti = " + std::to_string(std::size(recs)) + "\n";
  for (size_t k = 0; k < std::size(recs); ++k)
    t += "\tchip" + std::to_string(k + 1) + " {\n\t\tid = " + std::to_string(recs[k].id) + "\n\t\tMoc = " +
         std::to_string(recs[k].moc) + "\n\t\tTyp = \"" + recs[k].typ + "\"\n\t}\n";
  return t + "}\n";
}

// A board of two alternating chip types (no line of three), with given overrides.
LevelSpec Checker(int rows, int cols, const std::map<std::pair<int, int>, int>& put = {}) {
  LevelSpec spec;
  for (int r = 0; r < rows; ++r) {
    std::string row;
    for (int c = 0; c < cols; ++c) {
      auto it = put.find({r, c});
      const int id = it != put.end() ? it->second : 1 + (r + c) % 2;
      row += (c ? " " : "") + std::to_string(id);
    }
    spec.chips.push_back(row);
  }
  return spec;
}

struct EffectWorld : BoardWorld {
  EffectWorld() { board().loadBonusChips(KvdFromText(BonusTable())); }
  ~EffectWorld() {
    SetBoardEffects(nullptr);
    ClearFlyingChips();
    odpadList.clear();
    ClearParticles();
    ClearParticles(&tileParticleList);
  }
  // The bonus chip at (r, c) is destroyed as if matched and fires on the next frame.
  void fire(int r, int c) {
    cell(r, c)->chip->destroy(0);
    frame();
  }
  // Every chip now in its destruction, other than the fired one: its delay from now and
  // its destruction kind.
  std::map<std::pair<int, int>, std::pair<int, int>> hits(int firedR, int firedC) {
    std::map<std::pair<int, int>, std::pair<int, int>> out;
    for (int r = 0; r < level().rows; ++r)
      for (int c = 0; c < level().cols; ++c) {
        TTile* t = cell(r, c);
        if ((r == firedR && c == firedC) || !t->chip || t->chip->state != ChipState::DESTROY) continue;
        out[{r, c}] = {static_cast<int>(t->chip->startTime - MilliSecs()), t->chip->destroyType};
      }
    return out;
  }
};

// Expected hits as a picture: '.' untouched, '*' the bonus chip, a digit d a hit after
// d x unit milliseconds.
std::map<std::pair<int, int>, int> Expected(const std::vector<std::string>& picture, int unit) {
  std::map<std::pair<int, int>, int> out;
  for (int r = 0; r < static_cast<int>(picture.size()); ++r)
    for (int c = 0; c < static_cast<int>(picture[r].size()); ++c)
      if (picture[r][c] >= '0' && picture[r][c] <= '9') out[{r, c}] = (picture[r][c] - '0') * unit;
  return out;
}
}  // namespace

TEST(BoardEffects, eachKindHitsItsCellsOnTimeWithItsScore) {
  struct Case {
    const char* name;
    int id, r, c;
    std::vector<std::string> picture;
    int unit;        // ms per digit of the picture
    int kind;        // destruction kind of every hit
    int score;       // level score once every hit has come
    const char* sound;
  };
  const std::vector<Case> cases = {
      {"small cross fire", 107, 3, 3,
       {".......", ".......", "...1...", "..1*1..", "...1...", ".......", "......."}, 100, 0, 5 * 50, "crossfire1"},
      {"cross fire of power 2", 108, 3, 3,
       {".......", "...2...", "...1...", ".21*12.", "...1...", "...2...", "......."}, 100, 0, 9 * 50, "crossfire2"},
      {"horizontal line from a corner", 120, 0, 0,
       {"*123...", ".......", ".......", ".......", ".......", ".......", "......."}, 100, 0, 4 * 50, ""},
      {"vertical line from a corner", 121, 6, 6,
       {".......", ".......", ".......", ".......", "......2", "......1", "......*"}, 100, 0, 3 * 50, ""},
      {"small bomb: the full 3 x 3", 104, 3, 3,
       {".......", ".......", "..111..", "..1*1..", "..111..", ".......", "......."}, 50, 5, 50, "bomb1"},
      {"bomb of radius 2: 5 x 5 without corners", 105, 3, 3,
       {".......", "..222..", ".21112.", ".21*12.", ".21112.", "..222..", "......."}, 50, 5, 50, "bomb2"},
      {"bomb of radius 2 in a corner", 105, 0, 0,
       {"*12....", "112....", "22.....", ".......", ".......", ".......", "......."}, 50, 5, 50, "bomb2"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EffectWorld w;
    w.load(Checker(7, 7, {{{k.r, k.c}, k.id}}));
    const int scoreBefore = w.level().score;
    w.fire(k.r, k.c);
    const auto hits = w.hits(k.r, k.c);
    const auto expected = Expected(k.picture, k.unit);
    std::map<std::pair<int, int>, int> delays;
    for (const auto& [where, hit] : hits) {
      delays[where] = hit.first;
      EXPECT_EQ(hit.second, k.kind) << where.first << "," << where.second;
    }
    EXPECT_EQ(delays, expected);
    if (*k.sound) {
      EXPECT_TRUE(w.soundPlayed(k.sound));
    }
    int last = 0;
    for (const auto& [where, delay] : expected) last = std::max(last, delay);
    for (int f = 0; f * BoardWorld::FRAME_MS < last + 40; ++f) w.frame();
    EXPECT_EQ(w.level().score - scoreBefore, k.score);
  }
}

TEST(BoardEffects, bombCashesCoinsOpensChestsAndFiresBonusChipsWhenTheirTurnComes) {
  EffectWorld w;
  LevelSpec spec = Checker(5, 5, {{{2, 2}, 104}, {{1, 2}, 56}, {{3, 3}, 110}});
  // Off the bomb's own neighbours, whose chests its own destruction breaks as well.
  spec.chests = {"0 0 0 0 0", "0 2 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"};
  w.load(spec);
  const ChipPtr coin = w.cell(1, 2)->chip;
  ASSERT_TRUE(coin->isCoin());
  const ChipPtr chested = w.cell(1, 1)->chip;
  const ChipDataPtr rotate = w.cell(3, 3)->chip->cd;
  w.fire(2, 2);
  // Cashed, not destroyed (the chip above has already started to fall into its place).
  EXPECT_NE(w.cell(1, 2)->chip, coin);
  EXPECT_NE(coin->state, ChipState::DESTROY);
  EXPECT_EQ(w.cell(1, 1)->chest, 1);
  EXPECT_EQ(w.cell(1, 1)->chip, chested);
  EXPECT_NE(chested->state, ChipState::DESTROY);
  EXPECT_EQ(w.level().score, 50);  // the bomb chip's own score only
  // The rotate chip on the diagonal waits its 50 ms like any other hit, then fires.
  ASSERT_EQ(w.cell(3, 3)->chip->state, ChipState::DESTROY);
  EXPECT_EQ(rotate->ileRazy, 0);
  for (int f = 0; f < 4; ++f) w.frame();
  EXPECT_EQ(rotate->ileRazy, 1);
}

TEST(BoardEffects, bonusChipInALineOfFireFiresAtOnce) {
  EffectWorld w;
  w.load(Checker(7, 7, {{{3, 1}, 107}, {{3, 2}, 104}}));
  const ChipDataPtr bomb = w.cell(3, 2)->chip->cd;
  w.fire(3, 1);
  // Its line reached it with a delay of 100 ms; it was destroyed at once and fired in
  // this frame or the next, long before.
  w.frame();
  EXPECT_EQ(bomb->ileRazy, 1);
  EXPECT_TRUE(w.soundPlayed("bomb1"));
}

TEST(BoardEffects, crossFireTakesItsOwnChipOffByAFallingCopy) {
  EffectWorld w;
  InstallLevelEffects();
  w.load(Checker(7, 7, {{{3, 3}, 107}}));
  w.fire(3, 3);
  TTile* own = w.cell(3, 3);
  EXPECT_EQ(own->chip, nullptr);
  ASSERT_TRUE(own->_odpad);
  EXPECT_EQ(own->_odpad->doEraseFinaly, 1);
  EXPECT_EQ(own->_odpad->drawTilesShadow, 0);
  EXPECT_EQ(own->_flyingTile, nullptr);
}

TEST(BoardEffects, suctionCarriesTheSquareTenMillisecondsApartAndBreaksChainsInstead) {
  EffectWorld w;
  InstallLevelEffects();
  LevelSpec spec = Checker(5, 5, {{{2, 2}, 101}});
  spec.chains = {"0 0 0 0 0", "0 0 2 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"};
  w.load(spec);
  w.fire(2, 2);
  std::vector<std::pair<std::pair<int, int>, int>> carried;
  for (const auto& carrier : flyingChipList.all())
    carried.push_back({{carrier->tile->r, carrier->tile->c}, static_cast<int>(carrier->startTime - MilliSecs())});
  const std::vector<std::pair<std::pair<int, int>, int>> expected = {
      {{1, 1}, 0}, {{1, 3}, 10}, {{2, 1}, 20}, {{2, 3}, 30}, {{3, 1}, 40}, {{3, 2}, 50}, {{3, 3}, 60}};
  EXPECT_EQ(carried, expected);
  EXPECT_EQ(w.cell(1, 2)->chain, 1);  // one lock of two broke; its chip stays
  EXPECT_EQ(w.cell(1, 2)->chip->_flyingChip, nullptr);
  EXPECT_TRUE(w.soundPlayed("Air 1"));
}

TEST(BoardEffects, rotationOrbitsTheFourNeighboursAndOpensAChestInstead) {
  EffectWorld w;
  InstallLevelEffects();
  LevelSpec spec = Checker(5, 5, {{{2, 2}, 110}});
  spec.chests = {"0 0 0 0 0", "0 0 1 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"};
  w.load(spec);
  w.fire(2, 2);
  std::set<std::pair<int, int>> orbiting;
  for (const auto& carrier : flyingChipList.all()) {
    EXPECT_EQ(carrier->spec, 1);
    EXPECT_EQ(carrier->startTime - MilliSecs(), 150);
    orbiting.insert({carrier->tile->r, carrier->tile->c});
    EXPECT_EQ(carrier->tile->waitForEraseByRotate, 1);
  }
  EXPECT_EQ(orbiting, (std::set<std::pair<int, int>>{{2, 3}, {2, 1}, {3, 2}}));
  EXPECT_EQ(w.cell(1, 2)->chest, 0);
  EXPECT_TRUE(w.cell(1, 2)->chip);
  EXPECT_TRUE(w.soundPlayed("Water 1"));
}

TEST(BoardEffects, randomPairsCompleteWhatTheyBegin) {
  EffectWorld w;
  w.load(Checker(3, 3));
  const ChipPtr only = w.cell(1, 1)->chip;
  // One chip and a power of 1: it is drawn twice and paired with itself.
  auto pairs = w.board().createChipsRandomPaires({only}, 1);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0]->c1, only);
  EXPECT_EQ(pairs[0]->c2, only);
  // Three chips and a power of 3: one pair, then a held chip that is drawn again, then
  // draws from an empty list.
  auto chips = w.board().getAllChips();
  chips.resize(3);
  pairs = w.board().createChipsRandomPaires(chips, 3);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[1]->c1, pairs[1]->c2);
}

TEST(BoardEffects, shuffleExchangesPairsByFlight) {
  EffectWorld w;
  w.load(Checker(4, 4, {{{0, 0}, 122}, {{3, 3}, 3}}));
  std::map<TChip*, TTile*> before;
  for (const auto& chip : w.board().getAllChips()) before[chip.get()] = chip->tile;
  w.fire(0, 0);
  ASSERT_EQ(w.board().listaPar.size(), 2u);
  std::vector<M3ParaPtr> pairs = w.board().listaPar;
  for (int f = 0; f < 40; ++f) w.frame();  // 0.03 of the way per frame
  EXPECT_TRUE(w.board().listaPar.empty());
  for (const auto& pair : pairs) {
    EXPECT_EQ(pair->c1->tile, before[pair->c2.get()]);
    EXPECT_EQ(pair->c2->tile, before[pair->c1.get()]);
    EXPECT_EQ(pair->c1->tile->chip, pair->c1);
  }
}

TEST(BoardEffects, particlesOfTheBiggestBombAndCrossFireRunOut) {
  for (const int id : {106, 109}) {
    SCOPED_TRACE(id);
    EffectWorld w;
    InstallLevelEffects();
    w.load(Checker(9, 9, {{{4, 4}, id}}));
    w.fire(4, 4);
    size_t peak = 0;
    for (int f = 0; f < 600 && (f < 30 || !particleList.empty() || !tileParticleList.empty()); ++f) {
      w.frame();
      UpdateOdpady();
      UpdateFlyingChips();
      DrawParticles(&tileParticleList);
      DrawParticles();
      peak = std::max(peak, particleList.size());
    }
    EXPECT_GT(peak, 100u);
    EXPECT_TRUE(particleList.empty());
    EXPECT_TRUE(tileParticleList.empty());
  }
}

TEST(ChipActions, uncashedCoinExpiresAfterAboutFifteenSecondsOfBeingDrawn) {
  EffectWorld w;
  InstallLevelEffects();
  w.load(Checker(3, 3, {{{2, 1}, 56}}));
  TTile* t = w.cell(2, 1);
  const int64_t start = MilliSecs();
  int64_t gone = 0;
  for (int f = 0; f < 1200 && !gone; ++f) {
    AdvanceVirtualClock(BoardWorld::FRAME_MS);
    t->drawChip();
    if (!t->chip) gone = MilliSecs() - start;
  }
  // 100 speed-ups 150 ms apart; each waits for the next frame, which stretches it to
  // 10 frames at 60 a second; the first waits for the clock to pass 200 ms.
  EXPECT_GE(gone, 14900);
  EXPECT_LE(gone, 16900);
  EXPECT_EQ(particleList.size(), 17u);  // eleven yellow sparks and six white
}

TEST(ChipActions, extrasTiedToTheIdsOfEachKind) {
  struct Case {
    int id;
    const char* typ;  // a kind given to the id instead of its own, or ""
    std::vector<std::string> sounds;
    const char* line;  // a line the firing writes, or ""
    size_t particles;  // at once: glows, beams and rings
  };
  const std::vector<Case> cases = {
      {104, "", {"bomb1"}, "", 2},
      {105, "", {"bomb2"}, "", 4},
      {106, "", {"bomb3"}, "", 6},
      {107, "", {"crossfire1"}, "", 4 + 121},
      {108, "", {"crossfire2"}, "", 4 + 121 + 73},
      {109, "", {"crossfire3"}, "", 4 + 121 + 73 + 73},
      {101, "CROSSFIRE", {}, "", 0},  // the cross without the burst
      {101, "", {"Air 1"}, "Odtwarzam SUCK 1", 0},
      {107, "SUCK", {}, "", 0},
      {110, "", {"Water 1"}, "", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.id) + " " + k.typ);
    EffectWorld w;
    InstallLevelEffects();
    if (*k.typ) w.board().getBonusChipData(k.id)->typ = k.typ;
    w.load(Checker(7, 7, {{{3, 3}, k.id}}));
    BoardSound::clearPlayed();
    testing::internal::CaptureStdout();
    w.cell(3, 3)->chip->POWERUP();
    const std::string out = testing::internal::GetCapturedStdout();
    std::vector<std::string> extras;
    for (const auto& s : BoardSound::played())
      if (s.rfind("bomb", 0) == 0 || s.rfind("crossfire", 0) == 0 || s.rfind("Air", 0) == 0 || s.rfind("Water", 0) == 0)
        extras.push_back(s);
    EXPECT_EQ(extras, k.sounds);
    EXPECT_NE(out.find("POWER UP USED"), std::string::npos);
    EXPECT_EQ(out.find("Odtwarzam") != std::string::npos, *k.line != 0);
    if (*k.line) {
      EXPECT_NE(out.find(k.line), std::string::npos);
    }
    EXPECT_EQ(particleList.size(), k.particles);
    EXPECT_EQ(w.cell(3, 3)->chip ? w.cell(3, 3)->chip->cd->ileRazy : 1, 1);
  }
}

TEST(ChipActions, bigCrossFireBeamsAndRingsReachTheirDistances) {
  EffectWorld w;
  InstallLevelEffects();
  w.load(Checker(7, 7, {{{3, 3}, 109}}));
  const float x = w.cell(3, 3)->dim->x, y = w.cell(3, 3)->dim->y;
  w.cell(3, 3)->chip->POWERUP();
  int beams = 0, rings = 0;
  for (const auto& p : particleList) {
    const float d = std::hypot(p->x2 - x, p->y2 - y);
    if (p->n == 22 || p->n == 23) {
      ++beams;
      EXPECT_NEAR(d, 512, 0.5);
      EXPECT_EQ(p->lifeTime, 1500);
    } else if (p->n == 24 || p->n == 25) {
      ++rings;
      EXPECT_GE(d, 449.5);
      EXPECT_LE(d, 460.5);
    }
  }
  EXPECT_EQ(beams, 4);
  EXPECT_EQ(rings, 121 + 73 + 73);
}

TEST(ChipActions, flightArcsOverTheTopOrDipsTowardTheBottom) {
  for (const float control : {0.0f, 600.0f}) {
    EffectWorld w;
    w.load(Checker(3, 3));
    const ChipPtr chip = w.cell(1, 0)->chip;
    TTile* target = w.cell(1, 2);
    chip->flyToTile(target);
    chip->mDim->y = control;
    float extreme = 0;
    int frames = 0;
    while (chip->docelowyTile && frames < 60) {
      chip->update();
      extreme = control == 0 ? std::min(extreme, chip->adY) : std::max(extreme, chip->adY);
      ++frames;
    }
    EXPECT_NEAR(frames, 34, 1);  // 0.03 of the way a frame
    EXPECT_EQ(chip->tile, target);
    EXPECT_EQ(chip->tileP, 1);  // until the board completes the exchange
    const float cellY = target->dim->y;
    EXPECT_NEAR(extreme, (control - cellY) / 2, 10) << control;
  }
}

TEST(ChipActions, waitingBonusChipsSparkleAtTheirPace) {
  struct Case {
    int id;
    size_t perBurst;
    int bursts;  // in 30 frames: one at once, then one each time the gap has passed
  };
  // Gaps of 50 ms take 4 frames at 60 a second, gaps of 100 ms take 7.
  const Case cases[] = {{104, 11, 8}, {107, 9, 5}, {101, 8, 8}, {110, 4, 8}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    EffectWorld w;
    InstallLevelEffects();
    w.load(Checker(3, 3, {{{1, 1}, k.id}}));
    for (int f = 0; f < 30; ++f) {
      AdvanceVirtualClock(BoardWorld::FRAME_MS);
      w.cell(1, 1)->chip->update();
    }
    EXPECT_EQ(particleList.size(), k.perBurst * k.bursts);
  }
}

TEST(ChipActions, typeChangeRunsToTheEndUntouched) {
  EffectWorld w;
  w.load(Checker(3, 3));
  const ChipPtr chip = w.cell(1, 1)->chip;
  const ChipDataPtr coin = w.board().getChipData(56), other = w.board().getChipData(3);
  chip->changeTo(coin, true);
  chip->changeTo(other, true);  // ignored while the first runs
  int appear = 0;
  for (const auto& s : BoardSound::played()) appear += s == "coinAppear";
  EXPECT_EQ(appear, 1);
  chip->destroy(0);  // ignored too
  EXPECT_NE(chip->state, ChipState::DESTROY);
  int frames = 0;
  while (chip->docelowyChip && frames < 40) {
    chip->update();
    ++frames;
  }
  EXPECT_NEAR(frames, 21, 1);  // 0.05 a frame until past 1
  EXPECT_EQ(chip->cd, coin);
}

TEST(ChipActions, effectsFinishAChangeIntoABonusAtOnce) {
  EffectWorld w;
  w.load(Checker(7, 7, {{{3, 3}, 107}}));
  const ChipPtr changing = w.cell(3, 4)->chip;
  changing->changeTo(w.board().getBonusChipData(104), false);
  w.fire(3, 3);
  EXPECT_EQ(changing->cd->id, 104);
  EXPECT_EQ(changing->docelowyChip, nullptr);
  EXPECT_EQ(changing->state, ChipState::DESTROY);  // a bonus chip now, fired at once
}
