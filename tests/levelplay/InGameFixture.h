#pragma once
// The in-game screen's test world: a headless 1024 by 768 window on the virtual clock,
// the mouse, a silent sound manager, a player profile, the options screen (the in-game
// menu) and the in-game screen set up from the game folder, once for the suite. A
// fixture level is written as level-file text. A scripted player plays the hinted
// move through the real input layer whenever the board is quiet.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/TBackGround.h"
#include "board/TLevel.h"
#include "board/TM3Game.h"
#include "framework/Paths.h"
#include "framework/TDeltaTime.h"
#include "framework/TGlobalSnd.h"
#include "framework/TKvdFile.h"
#include "framework/TMouse.h"
#include "framework/VirtualScreen.h"
#include "levelplay/ParticleImages.h"
#include "levelplay/TEmitter.h"
#include "levelplay/TFireWork.h"
#include "levelplay/TFlyingCash.h"
#include "levelplay/TFlyingNapis.h"
#include "levelplay/TFlyingRes.h"
#include "levelplay/TLCCaption.h"
#include "levelplay/TMainGame.h"
#include "levelplay/TOdpad.h"
#include "levelplay/TParticle.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/TestHost.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/InGameWorld.h"

// A level of rows by cols cells: "2" cells carry one layer to break, the rest are bare;
// every column has a creator on top. The chips are laid so that no line stands at the
// start.
inline std::string FixtureLevel(const std::vector<std::string>& tiles, const std::string& matchType, int time,
                                const std::vector<std::string>& chips = {}) {
  const int rows = static_cast<int>(tiles.size());
  const int cols = rows ? static_cast<int>((tiles[0].size() + 1) / 2) : 0;
  std::string t = "level {\n\tdata {\n";
  t += "\t\tdims = " + std::to_string(rows) + ", " + std::to_string(cols) + "\n";
  t += "\t\tbackGround = 1\n";
  t += "\t\ttime = " + std::to_string(time) + ", " + std::to_string(time) + "\n";
  t += "\t\tmatchType = \"" + matchType + "\"\n";
  t += "\t\tavailableChips = \"1 2 3 4 5 6\"\n\t\tavailableBonus = \"101 104\"\n\t}\n";
  t += "\ttiles {\n";
  for (int r = 0; r < rows; ++r) t += "\t\trow" + std::to_string(r) + " = \"" + tiles[r] + "\"\n";
  t += "\t}\n\tchips {\n";
  for (int r = 0; r < rows; ++r) {
    std::string row = r < static_cast<int>(chips.size()) ? chips[r] : "";
    for (int c = 0; row.empty() && c < cols; ++c) row += (c ? " " : "") + std::to_string(1 + (r * 3 + c * 2 + (r * c) % 3) % 6);
    t += "\t\trow" + std::to_string(r) + " = \"" + row + "\"\n";
  }
  t += "\t}\n\tchipCreators {\n\t\ti = " + std::to_string(cols) + "\n";
  for (int c = 0; c < cols; ++c) t += "\t\tcc" + std::to_string(c + 1) + " = 0, " + std::to_string(c) + "\n";
  t += "\t}\n}\n";
  return t;
}

class InGameTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { game = OpenInGameWorld(); }
  static void TearDownTestSuite() { CloseInGameWorld(game); }

  void SetUp() override {
    RandomReset();
    frameFactor = 1;
    player().winScreen = nullptr;
    player().loseScreen = nullptr;
    savedMenu = runInGameMenu;
    player().gameMode = "RELAXED";
    savedRoot = saveRoot;
    saveRoot = saves.path();
    std::filesystem::create_directories(saveRoot + "/Data");
    player().nrLevelu = 1;
    for (int b = 1; b <= 3; ++b) InputMouseButton(b, false);
    FlushMouse();
    TestHost::setFrameHook([this](long) { onFlip(); });
  }
  void TearDown() override {
    TestHost::setFrameHook(nullptr);
    TestHost::loadScriptText("");
    saveRoot = savedRoot;
    runInGameMenu = savedMenu;
    for (int b = 1; b <= 3; ++b) InputMouseButton(b, false);
    FlushMouse();
    FlushKeys();
  }

  static TestLevelHost& player() { return TestPlayer(); }
  TM3Game& board() { return *game->m3Game; }
  TLevel& level() { return *game->level; }

  LevelPtr load(const std::vector<std::string>& tiles, const std::string& mode, int time = 300,
                const std::vector<std::string>& chips = {}) {
    TKvdFile file;
    file.loadFromText(FixtureLevel(tiles, mode, time, chips), "fixture");
    LevelPtr lv = LoadLevel(file, &board(), mode);
    game->setLevel(lv);
    game->setStartData();
    game->actLd = TStarThresholds{200, 600, 1200};
    board().nextCoin = MilliSecs() + 100000000;  // no coins unless a test asks for them
    return lv;
  }

  // The input layer, as the player moves and presses.
  static void pointAt(float x, float y) { MoveVirtualMouse(x, y); }
  void pointAt(const TTile* cell) { pointAt(cell->dim->x, cell->dim->y); }
  static void press() { InputMouseButton(1, true); }
  static void release() { InputMouseButton(1, false); }

  // Runs the in-game screen's frames outside its loop (prepare first).
  void frames(int n) {
    for (int i = 0; i < n && !game->toExit; ++i) game->frame();
  }
  // Frames until the level is played (NORMAL) or the limit.
  bool untilNormal(int limit = 1500) {
    for (int i = 0; i < limit && !game->toExit; ++i) {
      if (game->state == "NORMAL") return true;
      game->frame();
    }
    return game->state == "NORMAL";
  }
  bool full() {
    for (const TilePtr& t : level().tile)
      if (t && !t->chip) return false;
    return true;
  }
  // Frames until the board is quiet and full again (a board without a move is flushed
  // at its first quiet frame, so a few frames run first).
  void settle() {
    frames(3);
    for (int i = 0; i < 900 && !(quiet() && flyingResList.empty() && full()); ++i) game->frame();
  }
  bool quiet() { return board()._nothingIsHappening() && odpadList.empty() && emitterList.empty(); }

  // The scripted player: one queued step per page flip; with nothing queued and the
  // board quiet in play, it queues the hinted move.
  void onFlip() {
    if (!steps.empty()) {
      std::function<void()> step = steps.front();
      steps.pop_front();
      step();
      return;
    }
    if (!autoPlay || !game->level || game->state != "NORMAL" || !quiet()) {
      idle = 0;
      return;
    }
    if (++idle < 3) return;
    idle = 0;
    MatchInfoPtr hint = board()._noMatchLeft();
    if (!hint || hint->maxMatch == 0) return;
    ++moves;
    if (board().matchType == TM3Game::SWAP) {
      TTile* a = hint->tile1;
      TTile* b = hint->tile2;
      steps = {[=, this] { pointAt(a); }, [] { press(); }, [=, this] { pointAt(b); }, [] {}, [] { release(); }};
    } else if (board().matchType == TM3Game::CHAIN) {
      std::vector<TTile*> cells;
      for (const ChipPtr& chip : hint->zaznaczone) cells.push_back(chip->tile);
      steps.push_back([=, this] { pointAt(cells.front()); });
      steps.push_back([] { press(); });
      for (size_t i = 1; i < cells.size(); ++i) {
        TTile* c = cells[i];
        steps.push_back([=, this] { pointAt(c); });
        steps.push_back([] {});
      }
      steps.push_back([] { release(); });
    } else {
      TTile* a = hint->tile1 ? hint->tile1 : hint->zaznaczone.front()->tile;
      steps = {[=, this] { pointAt(a); }, [] { press(); }, [] { release(); }};
    }
  }

  // Where pictures for people to look at go, inside the build tree.
  static std::string shotDir() {
    const std::string dir = std::string(LUMBRISE_GAME_DIR) + "/../test-output/ingame";
    std::filesystem::create_directories(dir);
    return dir;
  }
  // The screen as the frame shows it, drawn once more and saved.
  static void shot(const std::string& name) {
    Cls();
    game->draw();
    if (game->lcCaption) game->lcCaption->draw();
    game->_drawFade();
    std::shared_ptr<TPixmap> px = GrabBackBuffer();
    ASSERT_TRUE(px);
    EXPECT_TRUE(SavePixmapPNG(*px, shotDir() + "/" + name + ".png"));
  }

  static inline std::unique_ptr<TMainGame> game;
  TempFolder saves;
  std::string savedRoot;
  std::deque<std::function<void()>> steps;
  bool autoPlay = false;
  int idle = 0;
  int moves = 0;
  std::function<std::string()> savedMenu;
};
