// The in-game screen played headless through the real input layer: levels won in each
// match mode, a timed level lost, the in-game menu, the score rule and the hints.
#include <algorithm>
#include <map>
#include <set>

#include "InGameFixture.h"
#include "framework/TGui.h"
#include "framework/TGuiObject.h"

namespace {

using Trail = std::vector<std::string>;

// Two cells with a layer to break in the middle of the board.
const std::vector<std::string> THREE_LAYERS = {"1 1 1 1 1", "1 1 1 1 1", "1 2 2 1 1", "1 1 1 1 1", "1 1 1 1 1"};

}  // namespace

TEST_F(InGameTest, aLevelIsWonInEachMatchMode) {
  for (const char* mode : {"SWAP", "CHAIN", "GROUP"}) {
    SCOPED_TRACE(mode);
    load(THREE_LAYERS, mode);
    autoPlay = true;
    moves = 0;
    int winScreens = 0;
    player().winScreen = [&] {
      ++winScreens;
      game->fade = game->dFade = 1;
    };
    int64_t playStart = 0;
    std::map<std::string, int> shotWait;
    std::set<std::string> shown;
    TestHost::setFrameHook([&](long) {
      // One picture of each moment of the first level, a little after it begins.
      const std::string moment = game->state;
      const bool wanted = moment == "BEGIN1" || moment == "NORMAL" || moment == "WIN-END";
      if (std::string(mode) == "SWAP" && wanted && !shown.count(moment)) {
        if (++shotWait[moment] == (moment == "BEGIN1" ? 20 : 40)) {
          shown.insert(moment);
          shot("swap-" + moment);
        }
      }
      if (game->state == "NORMAL" && !playStart) playStart = MilliSecs();
      // Long enough to lose: the test would catch a game that never ends.
      if (MilliSecs() - playStart > 600000 && playStart) game->setState("MAIN-MENU");
      onFlip();
    });
    const int winsBefore = player().wins;
    EXPECT_EQ(game->mainLoop(), "PARK");
    EXPECT_EQ(game->stateTrail, (Trail{"BEGIN", "BEGIN1", "NORMAL", "WIN", "WIN-END", "NEXT-LEVEL"}));
    EXPECT_EQ(winScreens, 1);
    EXPECT_EQ(player().wins, winsBefore + 1) << "the campaign is told of the win once";
    EXPECT_TRUE(level().allTilesAre(1));
    EXPECT_GT(moves, 0);
    EXPECT_GE(level().log_iloscMatchy, moves);
    // The stars are the thresholds the score passed; the bar agrees with them.
    const int s = level().score;
    EXPECT_GE(s, 100 * moves);
    EXPECT_EQ(level().stars, (s > 200) + (s > 600) + (s > 1200));
    EXPECT_EQ(game->resultRecorded, 1);
    EXPECT_EQ(game->m3Game->matchType, std::string(mode) == "SWAP" ? 0 : std::string(mode) == "CHAIN" ? 1 : 2);
  }
}

TEST_F(InGameTest, aTimedLevelRunsOutToALoss) {
  player().gameMode = "TIMED";
  load(THREE_LAYERS, "SWAP", 3);
  int loseScreens = 0;
  player().loseScreen = [&] {
    ++loseScreens;
    return std::string("MAIN-MENU");
  };
  EXPECT_EQ(game->mainLoop(), "MAIN-MENU");
  EXPECT_EQ(game->stateTrail, (Trail{"BEGIN", "BEGIN1", "NORMAL", "MAIN-MENU"}));
  EXPECT_EQ(loseScreens, 1);
  EXPECT_EQ(level().czas, 0);
  EXPECT_EQ(game->levelTime, 3);
  EXPECT_EQ(game->resultRecorded, 0);
}

TEST_F(InGameTest, aRelaxedGameNeverLosesByTime) {
  load(THREE_LAYERS, "SWAP", 2);
  game->prepare();
  ASSERT_TRUE(untilNormal());
  level().nextChangeTime = 3;
  frames(60 * 4);
  EXPECT_EQ(game->state, "NORMAL");
  EXPECT_EQ(level().czas, 2);
  EXPECT_GE(game->levelTime, 3);
  EXPECT_EQ(level().nextChangeTime, 0);
}

// Stars: strictly above a threshold, one per call, three at most; the bar and the
// clock keep within their pictures whatever the thresholds and times.
TEST_F(InGameTest, starsAndBarsFollowTheScore) {
  load(THREE_LAYERS, "SWAP");
  struct Row {
    int add;
    int stars;
  };
  const Row rows[] = {{200, 0}, {1, 1}, {5000, 2}, {1, 3}, {1, 3}};
  for (const Row& r : rows) {
    game->addScore(0, 0, r.add);
    EXPECT_EQ(level().stars, r.stars) << level().score;
  }
  EXPECT_EQ(level().score, 5203);
  EXPECT_EQ(game->scoreBarFraction(), 1.0f);

  const struct {
    TStarThresholds ld;
    int score, stars, czas, maxCzas;
  } edges[] = {{{0, 0, 0}, 0, 0, 0, 0}, {{100, 100, 100}, 150, 1, 5, 0}, {{100, 100, 100}, 150, 2, -3, 10}};
  for (const auto& e : edges) {
    game->actLd = e.ld;
    level().score = e.score;
    level().stars = e.stars;
    level().czas = e.czas;
    level().maxCzas = e.maxCzas;
    const float f = game->scoreBarFraction(), t = game->timeFraction();
    EXPECT_TRUE(f >= 0 && f <= 1) << f;
    EXPECT_TRUE(t >= 0 && t <= 1) << t;
  }
}

TEST_F(InGameTest, textFormats) {
  EXPECT_EQ(TMainGame::getCutString(12345, 6), "12345");
  EXPECT_EQ(TMainGame::getCutString(1234, 6), "001234");
  EXPECT_EQ(TMainGame::getTimeString(65), "01:05");
  EXPECT_EQ(TMainGame::getTimeString(600), "10:00");
}

// The in-game menu over the level: Escape resumes, "restart" and "main menu" end it.
TEST_F(InGameTest, theInGameMenuResumesRestartsAndLeaves) {
  auto clickWidget = [&](const char* id) {
    const GuiObjectPtr w = options->Gui->getItem(id);
    const float x = w->dim->x + w->dim->w / 2, y = w->dim->y + w->dim->h / 2;
    steps.push_back([=] { pointAt(x, y); });
    steps.push_back([] {});
    steps.push_back([] { press(); });
    steps.push_back([] { release(); });
  };
  auto openMenu = [&] {
    for (int i = 0; i < 40; ++i) steps.push_back([] {});
    steps.push_back([] { pointAt(958, 724); });
    steps.push_back([] { press(); });
    steps.push_back([] { release(); });
    for (int i = 0; i < 60; ++i) steps.push_back([] {});
  };
  const struct {
    const char* click;
    const char* result;
  } rows[] = {{"restart", "RESTART-LEVEL"}, {"mainMenu", "MAIN-MENU"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.click);
    load(THREE_LAYERS, "SWAP");
    game->prepare();
    ASSERT_TRUE(untilNormal());
    frames(60);  // the menu button fades in once the level is under way
    settle();
    int menus = 0;
    std::vector<std::string> underneath;
    runInGameMenu = [&] {
      ++menus;
      underneath.push_back(game->state);
      // A picture of the menu over the level, taken by the host as the frame is shown.
      if (menus == 1) {
        TestHost::setScreenshotDir(shotDir());
        TestHost::loadScriptText("@" + std::to_string(TestHost::frameCount() + 40) + " shot menu-" + r.click + "\n");
      }
      return savedMenu();
    };
    openMenu();
    steps.push_back([] { InputKeyEvent(27, true); });
    steps.push_back([] { InputKeyEvent(27, false); });
    openMenu();
    clickWidget(r.click);
    for (int i = 0; i < 600 && !game->toExit; ++i) game->frame();
    EXPECT_EQ(menus, 2);
    EXPECT_EQ(underneath, (Trail{"NORMAL", "NORMAL"}));
    EXPECT_EQ(game->wynik, r.result);
    game->finish();
  }
}

// A quiet board without a move: no hint points at nothing, the board is flushed with
// the no-move caption, and every cell is filled again.
TEST_F(InGameTest, noMoveFlushesTheBoardAndHintsNeedAMove) {
  load({"1 1 1", "1 1 1"}, "SWAP", 300, {"1 2 1", "3 4 3"});
  game->prepare();
  ASSERT_TRUE(untilNormal());
  ASSERT_FALSE(board()._MatchLeft_short());
  game->showHint();
  EXPECT_EQ(game->hintInfo, nullptr);
  EXPECT_TRUE(game->arrows.empty());
  frames(1);
  EXPECT_FALSE(odpadList.empty()) << "the board is flushed";
  EXPECT_EQ(game->checked, 0) << "and examined again once quiet";
  frames(400);
  int chips = 0;
  for (const TilePtr& t : level().tile) chips += t->chip != nullptr;
  EXPECT_EQ(chips, 6);
  game->finish();
}

// A type button chosen with the pointer: the board is flushed, the new type is
// announced, play waits 1.5 s and goes on in the new type with a full board.
TEST_F(InGameTest, aTypeButtonChangesTheMatchTypeThroughTheFlush) {
  load(THREE_LAYERS, "SWAP");
  game->prepare();
  ASSERT_TRUE(untilNormal());
  frames(5);
  const TTypeButton& chain = game->typeButton[1];
  ASSERT_EQ(chain.x, TYPE_BUTTON_PLACE[0].x);
  pointAt(static_cast<float>(chain.x), static_cast<float>(chain.y));
  frames(1);
  press();
  frames(1);
  release();
  EXPECT_EQ(game->changingMatchType, 2);
  EXPECT_EQ(player().matchType, "CHAIN") << "the campaign keeps the player's choice";
  EXPECT_EQ(level().nextChangeTime, 60);
  EXPECT_EQ(board().matchType, TM3Game::SWAP) << "not before the flush ends";
  bool waited = false;
  for (int i = 0; i < 600 && !(waited && game->state == "NORMAL"); ++i) {
    game->frame();
    if (game->state == "WAIT-TRYB" && !waited) {
      waited = true;
      frames(30);
      shot("type-change");
    }
  }
  EXPECT_TRUE(waited);
  EXPECT_EQ(board().matchType, TM3Game::CHAIN);
  EXPECT_EQ(game->changingMatchType, 0);
  frames(120);
  EXPECT_EQ(game->typeButton[1].x, TYPE_BUTTON_PLACE[1].x);
  EXPECT_EQ(game->typeButton[1].y, TYPE_BUTTON_PLACE[1].y);
  int chips = 0;
  for (const TilePtr& t : level().tile) chips += t->chip != nullptr;
  EXPECT_EQ(chips, 25) << "no chip is lost in the flush";
  shot("chain-mode");
  game->finish();
}

TEST_F(InGameTest, aSwapHintShowsArrowsThenFadesThem) {
  load({"3 1 1 1 1 1", "1 1 1 1 1 1", "1 1 1 1 1 1", "1 1 1 1 1 1", "1 1 1 1 1 1", "1 1 1 1 1 3"}, "SWAP");
  game->prepare();
  ASSERT_TRUE(untilNormal());
  settle();
  game->showHint();
  ASSERT_NE(game->hintInfo, nullptr);
  EXPECT_EQ(game->arrows.size(), 2u);
  game->showHint();  // arrows still shown: they fade instead of doubling
  EXPECT_EQ(game->hintInfo, nullptr);
  EXPECT_EQ(game->arrows.size(), 2u);
  for (const TArrow& a : game->arrows) EXPECT_EQ(a.dA, 0);
  game->finish();
}

// Every end of a level reaches the play log once, with its result code: a win (with the
// score the player keeps), a time-out, and a restart or a leave from the in-game menu;
// resuming from the menu is no end.
TEST_F(InGameTest, thePlayLogHearsEachEndOfALevelOnce) {
  std::vector<int> heard;
  int recordedScore = -1;
  SetPlayLogRecorder([&](int result, const TLevel& lv) {
    heard.push_back(result);
    recordedScore = lv.score;
  });

  load(THREE_LAYERS, "SWAP");
  autoPlay = true;
  player().winScreen = [&] { game->fade = game->dFade = 1; };
  EXPECT_EQ(game->mainLoop(), "PARK");
  EXPECT_EQ(heard, (std::vector<int>{1}));
  EXPECT_EQ(recordedScore, level().score);
  autoPlay = false;

  heard.clear();
  player().gameMode = "TIMED";
  load(THREE_LAYERS, "SWAP", 2);
  player().loseScreen = [] { return std::string("RESTART"); };
  EXPECT_EQ(game->mainLoop(), "RESTART-LEVEL");
  EXPECT_EQ(heard, (std::vector<int>{0}));
  player().gameMode = "RELAXED";

  const struct {
    const char* answer;
    std::vector<int> heard;
  } rows[] = {{"RESUME", {}}, {"RESTART", {-2}}, {"MAIN-MENU", {-1}}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.answer);
    heard.clear();
    load(THREE_LAYERS, "SWAP");
    game->prepare();
    ASSERT_TRUE(untilNormal());
    runInGameMenu = [&] { return std::string(r.answer); };
    game->goMENU();
    frames(30);
    EXPECT_EQ(heard, r.heard);
    game->finish();
  }
  SetPlayLogRecorder(nullptr);
}

// A coin among the chips, with the pictures the game's own set-up loads: it shows in
// its cell, and a click on it sends it to the counter.
TEST_F(InGameTest, aCoinOnTheBoardShowsAndAClickCollectsIt) {
  // A layer left in a corner keeps the level from being won at once.
  load({"2 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1"}, "SWAP", 300,
       {"1 1 3 1 4", "2 3 4 5 6", "3 4 56 6 1", "4 5 6 1 2", "5 6 1 2 3"});  // one move: no flush
  game->prepare();
  ASSERT_TRUE(untilNormal());
  TTile* cell = level().getTile(2, 2);
  ASSERT_TRUE(cell->chip && cell->chip->isCoin());
  frames(150);  // the match-type sign has faded
  Cls();
  game->draw();
  const std::shared_ptr<TPixmap> picture = GrabBackBuffer();
  ASSERT_TRUE(picture);
  EXPECT_TRUE(SavePixmapPNG(*picture, shotDir() + "/coin.png"));
  const TVirtualLayout& l = CurrentVirtualLayout();
  int gold = 0;
  for (int dy = -12; dy <= 12; ++dy)
    for (int dx = -12; dx <= 12; ++dx) {
      const uint32_t p = picture->pixel(l.windowX(cell->dim->x + dx), l.windowY(cell->dim->y + dy));
      const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      gold += r > 150 && g > 100 && r > b + 80;
    }
  EXPECT_GT(gold, 100) << "the coin's gold shows in its cell";
  const int before = level().coinsCollected;
  pointAt(cell);
  frames(1);
  press();
  frames(1);
  release();
  frames(1);
  EXPECT_FALSE(cell->chip && cell->chip->isCoin());
  EXPECT_FALSE(flyingCashList.empty()) << "the coin flies to the counter";
  for (int i = 0; i < 1000 && !flyingCashList.empty(); ++i) frames(1);
  EXPECT_EQ(level().coinsCollected, before + 1);
  game->finish();
}

// A star effect appears, flies to the bar and vanishes, giving the level its stars at
// the end; a star on its way counts for the next threshold; a won level takes every
// star still in flight at once.
TEST_F(InGameTest, starEffectsBringTheirStarsAndAWinTakesThemAtOnce) {
  load(THREE_LAYERS, "SWAP");
  game->prepare();
  ASSERT_TRUE(untilNormal());
  StarEffectPtr star = CreateStarEffect(400, 400, 0, 1);
  ASSERT_EQ(game->starEffectsList.size(), 1u);
  game->addScore(0, 0, 300);  // past the first threshold, but that star is on its way
  EXPECT_EQ(level().stars, 0);
  game->addScore(0, 0, 400);  // 700: past the second
  EXPECT_EQ(level().stars, 2);
  level().stars = 0;
  std::set<int> states;
  for (int i = 0; i < 400 && !game->starEffectsList.empty(); ++i) {
    Cls();
    game->_drawStarEffects();
    states.insert(star->state);
  }
  EXPECT_EQ(states, (std::set<int>{0, 1, 2}));
  EXPECT_TRUE(game->starEffectsList.empty());
  EXPECT_EQ(level().stars, 1);
  EXPECT_NEAR(star->x, 700, 1e-3);
  EXPECT_NEAR(star->y, 30, 1e-3);

  level().stars = 0;
  CreateStarEffect(400, 400, 100000, 3);  // not even started
  game->WIN();
  EXPECT_EQ(level().stars, 3);
  game->finish();
}

// The developer keys T, Y, U, I, O give every cell type its look 1 to 5 (the pictures
// of the looks beside the cell pictures), and only in developer mode.
TEST_F(InGameTest, lookKeysSwapTheCellPicturesForADeveloper) {
  load(THREE_LAYERS, "SWAP");
  game->prepare();
  ASSERT_TRUE(untilNormal());
  const TileDataPtr cell = board().getTileData(1);
  ASSERT_TRUE(cell && cell->gfx);
  auto press = [&](int key) {
    InputKeyEvent(key, true);
    frames(1);
    InputKeyEvent(key, false);
    frames(1);
  };
  // The colour a look shows in the cell's middle.
  auto tone = [&] {
    SetClsColor(0, 0, 0);
    Cls();
    SetColor(255, 255, 255);
    SetAlpha(1);
    DrawImage(*cell->gfx, 100, 100);
    return GrabBackBuffer()->pixel(CurrentVirtualLayout().windowX(100), CurrentVirtualLayout().windowY(100));
  };
  const ImagePtr look1 = cell->gfx;
  std::set<uint32_t> tones{tone()};
  const int saved = developerMode;
  developerMode = 0;
  press('Y');
  EXPECT_EQ(cell->gfx, look1) << "not without developer mode";
  developerMode = 1;
  std::vector<ImagePtr> kept{look1};  // alive, so no two share an address
  std::set<TImage*> looks{look1.get()};
  for (int key : {'Y', 'U', 'I', 'O'}) {
    press(key);
    ASSERT_TRUE(cell->gfx) << static_cast<char>(key);
    kept.push_back(cell->gfx);
    looks.insert(cell->gfx.get());
    tones.insert(tone());
  }
  EXPECT_EQ(looks.size(), 5u);
  EXPECT_EQ(tones.size(), 5u) << "each look is a picture of its own";
  press('T');
  ASSERT_TRUE(cell->gfx);
  EXPECT_EQ(cell->gfx->width(), look1->width());
  developerMode = saved;
  game->finish();
}
