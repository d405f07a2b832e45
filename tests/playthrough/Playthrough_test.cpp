// Every shipped level played to a win by the scripted player on the real in-game
// screen: a timed game in the match mode the level file names, headless on the virtual
// clock. One line per level tells how it went; a loss, a hang (the frame cap) or any
// report line on the screen's output fails the level.
//
// LUMBRISE_PLAYTHROUGH_LEVELS=1,5,9 limits the levels played (the others are skipped).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ScriptedPlayer.h"
#include "tests/playthrough/ReportLines.h"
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
#include "levelplay/TFireWork.h"
#include "levelplay/TFlyingCash.h"
#include "levelplay/TFlyingNapis.h"
#include "levelplay/TMainGame.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/TestHost.h"
#include "shell/Control.h"
#include "shell/Globals.h"
#include "campaign/TCampaignLevelHost.h"
#include "tests/support/InGameWorld.h"

using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

namespace {

// The campaign behind the levels, with the screens that end a level answered here.
struct PlaythroughHost : TCampaignLevelHost {
  std::function<void()> win;
  std::function<std::string()> lose;
  void RunWinScreen() override {
    if (win) win();
  }
  std::string RunLoseScreen() override { return lose ? lose() : std::string("MAIN-MENU"); }
} playthroughHost;

constexpr int FPS = 60;
// Frames allowed beyond the level's clock for its opening and closing animations.
constexpr int SPARE_FRAMES = 90 * FPS;

std::string LevelPath(int n) { return "data/levels/level-" + std::to_string(n) + ".lvl"; }

// The level numbers of the game folder's level files, in order.
std::vector<int> ShippedLevels() {
  std::vector<int> out;
  std::error_code ec;
  const std::string prefix = "level-", suffix = ".lvl";
  for (const auto& e : std::filesystem::directory_iterator(std::string(LUMBRISE_GAME_DIR) + "/data/levels", ec)) {
    const std::string file = e.path().filename().string();
    if (file.size() <= prefix.size() + suffix.size() || file.compare(0, prefix.size(), prefix) != 0 ||
        file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    const std::string number = file.substr(prefix.size(), file.size() - prefix.size() - suffix.size());
    if (number.find_first_not_of("0123456789") == std::string::npos && number.size() < 6)
      out.push_back(std::stoi(number));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The levels the environment asks for; every level when it names none.
bool Selected(int n) {
  const char* list = std::getenv("LUMBRISE_PLAYTHROUGH_LEVELS");
  if (!list || !*list) return true;
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ','))
    if (std::atoi(item.c_str()) == n) return true;
  return false;
}

int LayersLeft(const TLevel& lv) {
  int n = 0;
  for (const TilePtr& t : lv.tile)
    if (t && t->typeId() > 1) n += t->typeId() - 1;
  return n;
}

std::string Join(const std::vector<std::string>& v) {
  std::string out;
  for (const std::string& s : v) out += (out.empty() ? "" : " ") + s;
  return out;
}

class Playthrough : public testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    CaptureStdout();
    CaptureStderr();
    TestHost::enable(true, true);
    SetVirtualClock(true);
    if (!deltaTime) deltaTime = TDeltaTime::Create(FPS);
    // A quarter-size window: every draw call of the frame still runs, but the software
    // renderer fills a sixteenth of the pixels, and the pointer goes through a real
    // scaling from the virtual screen to the window.
    if (!GraphicsOpen()) OpenGraphics(256, 192, false);
    SetVirtualGraphics(1024, 768, 3);
    mouse = std::make_unique<TMouse>();
    mouse->_v = 0;
    CreateInGameManagers();
    // The shell's stand-in campaign behind the screen: the flow picks the level from it.
    profileManager = std::make_unique<TProfileManager>();
    profileManager->createNewProfile();
    InstallCampaignSeams();
    SetLevelHost(&playthroughHost);
    LoadInGameResources();
    game = std::make_unique<TMainGame>();
    game->setup();
    setUpOutput = GetCapturedStdout() + GetCapturedStderr();
  }
  static void TearDownTestSuite() {
    SetLevelHost(nullptr);
    game.reset();
    ResetInGameManagers();
    profileManager.reset();
    mouse.reset();
  }

  static inline std::unique_ptr<TMainGame> game;
  static inline std::string setUpOutput;
};

// How one level went.
struct LevelRun {
  std::string mode, result;
  int frames = 0, winScreens = 0, loseScreens = 0;
  bool capped = false;
};

}  // namespace

TEST(PlaythroughLevels, theGameFolderShipsLevels) { EXPECT_FALSE(ShippedLevels().empty()); }

// The output check must see every kind of report and nothing else: a level that wins
// while its pictures are missing is not a pass.
TEST(PlaythroughLevels, reportLinesAreFoundAmongOrdinaryOutput) {
  const struct {
    const char* line;
    bool report;
  } rows[] = {
      {"Napotkano problem : Nie znaleziono pliku : data/levels/level-99.lvl", true},
      {" >> BLAD! << : Nie znaleziono czcionki : big", true},
      {"NO CHIP FILE : gfx/chips/7.png", true},
      {"  NO SOUND FILE : sfx/win.ogg", true},
      {"board.cpp:12:3: runtime error: signed integer overflow", true},
      {"==1==ERROR: AddressSanitizer: heap-use-after-free", true},
      {" >> PROFILE LOADING <<", false},
      {"NORMAL", false},
      {"level  1  SWAP   moves   26  WON", false},
  };
  std::string all, expected;
  for (const auto& r : rows) {
    all += std::string(r.line) + "\n";
    if (r.report) expected += std::string(r.line) + "\n";
    EXPECT_EQ(ReportLines(r.line) != "", r.report) << r.line;
  }
  EXPECT_EQ(ReportLines(all), expected);
}

TEST_P(Playthrough, theScriptedPlayerWinsTheLevelInTime) {
  const int n = GetParam();
  if (!Selected(n)) GTEST_SKIP() << "level " << n << " is not in LUMBRISE_PLAYTHROUGH_LEVELS";
  ASSERT_EQ(ReportLines(setUpOutput), "") << "reported while the screens were set up";

  RandomReset();
  frameFactor = 1;
  for (int b = 1; b <= 3; ++b) InputMouseButton(b, false);
  FlushMouse();
  TProfile& p = *profileManager->profile;
  p.gameMode = "TIMED";
  LevelRun run;
  const TKvdFilePtr file = LoadKvdFile(dataRoot + LevelPath(n));
  ASSERT_TRUE(file) << LevelPath(n);
  run.mode = file->getString("level::data::matchType");
  // The level is the campaign's current one, played in the match type its file names.
  auto stage = std::make_shared<TStageData>();
  stage->id = 1;
  stage->ile = stage->ileAdd = n;
  for (int j = 1; j <= n; ++j) stage->levels.push_back(TLevelData{j, dataRoot + LevelPath(j), 0, 0, 0, 0});
  if (!levelManager) levelManager = std::make_unique<TLevelManager>();
  levelManager->stages = {stage};
  p.nrStageu = 1;
  p.nrLevelu = n;
  p.matchType = run.mode;

  ScriptedPlayer player(*game);
  // The screens that end a level answer for the player here, and are put back after.
  struct Restore {
    std::function<std::string()> menu = runInGameMenu;
    ~Restore() {
      playthroughHost.win = nullptr;
      playthroughHost.lose = nullptr;
      runInGameMenu = menu;
      TestHost::setFrameHook(nullptr);
    }
  } restore;
  playthroughHost.win = [&] { ++run.winScreens; };
  playthroughHost.lose = [&] {
    ++run.loseScreens;
    return std::string("MAIN-MENU");
  };
  // The player never opens the menu; should it open, it is left at once.
  runInGameMenu = [] { return std::string("MAIN-MENU"); };

  CaptureStdout();
  CaptureStderr();
  const bool prepared = Control::prepareQuestLevel() && game->level;
  std::string reply;
  int cap = 0;
  if (prepared) {
    cap = (game->level->czas + 1) * FPS + SPARE_FRAMES;
    TestHost::setFrameHook([&](long) {
      if (++run.frames > cap && !run.capped) {
        run.capped = true;
        game->setState("MAIN-MENU");
      }
      player.onFlip();
    });
    reply = game->mainLoop();
    TestHost::setFrameHook(nullptr);
  }
  const std::string output = GetCapturedStdout() + GetCapturedStderr();
  for (int b = 1; b <= 3; ++b) InputMouseButton(b, false);
  ASSERT_TRUE(prepared) << "the flow could not prepare " << LevelPath(n) << "\n" << output;

  TLevel& lv = *game->level;
  const bool won = reply == "PARK" && run.winScreens == 1 && lv.allTilesAre(1) && lv.thereIsNoPuzzleChip();
  run.result = won ? "WON" : run.capped ? "HUNG" : run.loseScreens ? "LOST" : "LEFT";
  std::printf("level %2d  %-5s  moves %4d  power-ups %2d  frames %6d  score %6d  stars %d  time left %3d s  %s\n", n,
              run.mode.c_str(), player.moves, player.powerUpsFired, run.frames, lv.score, lv.stars, lv.czas,
              run.result.c_str());
  std::fflush(stdout);

  std::ostringstream why;
  why << "level " << n << " (" << run.mode << ", " << lv.maxCzas << " s): " << run.result << " after "
      << run.frames << " frames, screen states " << Join(game->stateTrail) << "; board: " << LayersLeft(lv)
      << " tile layers left, " << (lv.thereIsNoPuzzleChip() ? "no" : "some") << " puzzle chips left, "
      << (player.quiet() ? "quiet" : "busy") << ", match type " << game->m3Game->matchType << "; player: "
      << player.moves << " moves (last " << player.lastMove << "), " << player.ignoredMoves
      << " not taken by the board (" << player.ignoredInARow << " in a row at the end)"
      << (player.problem.empty() ? "" : ", " + player.problem);
  EXPECT_TRUE(won) << why.str();
  EXPECT_FALSE(run.capped) << "the frame cap of " << cap << " frames ended the level: " << why.str();
  EXPECT_EQ(game->m3Game->matchType, run.mode == "CHAIN" ? TM3Game::CHAIN : run.mode == "GROUP" ? TM3Game::GROUP : 0)
      << "the level was not played in the mode it names";
  EXPECT_EQ(player.problem, "") << why.str();
  EXPECT_EQ(ReportLines(output), "") << "reported while level " << n << " was played";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, Playthrough, testing::ValuesIn(ShippedLevels()),
                         [](const testing::TestParamInfo<int>& p) { return "level" + std::to_string(p.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Playthrough);
