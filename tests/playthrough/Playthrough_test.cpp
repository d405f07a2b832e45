// Every campaign level of "data/stages.dat" played to a win by the scripted player on
// the real in-game screen, as the campaign prepares it (its power-ups and thresholds),
// in the match mode the level file names, headless on the virtual clock: a timed game
// that must end with a quarter of the clock to spare, and a relaxed one. One line per
// level tells how it went; a loss, a hang (the frame cap) or any report line on the
// screen's output fails the level.
//
// Without LUMBRISE_PLAYTHROUGH_LEVELS a sample is played (the first level of each match
// mode, and the last normal and the last additional level of every stage, timed; three
// of them relaxed). LUMBRISE_PLAYTHROUGH_LEVELS=all plays every level in both game
// modes; a list of stage-level pairs and stages ("1-1,1-4,3") plays those levels, every
// level of those stages, in both.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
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
#include "campaign/TLevelManager.h"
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

// The spare clock a timed win must leave, as a share of the level's time.
constexpr int SPARE_SHARE = 4;

// One campaign level as the test plays it.
struct CampaignLevel {
  int stage = 0, level = 0;
  std::string url, mode;
  bool firstOfMode = false, sample = false;
  bool timed = true;
};

std::string FileName(const std::string& url) { return url.substr(url.find_last_of('/') + 1); }

// How the test list names a level.
void PrintTo(const CampaignLevel& c, std::ostream* os) {
  *os << "stage " << c.stage << " level " << c.level << " (" << FileName(c.url) << ", " << c.mode << ", "
      << (c.timed ? "timed" : "relaxed") << ")";
}

// Every level of the campaign, timed and relaxed; the sample is marked.
std::vector<CampaignLevel> CampaignLevels() {
  TLevelManager stages;
  stages.setup();
  std::vector<CampaignLevel> out;
  std::string modesSeen;
  for (const StageDataPtr& s : stages.stages) {
    for (const TLevelData& ld : s->levels) {
      CampaignLevel c;
      c.stage = s->id;
      c.level = ld.id;
      c.url = ld.url;
      const TKvdFilePtr file = LoadKvdFile(ld.url);
      c.mode = file ? file->getString("level::data::matchType") : "";
      c.firstOfMode = modesSeen.find(c.mode + ";") == std::string::npos;
      if (c.firstOfMode) modesSeen += c.mode + ";";
      c.sample = c.firstOfMode || ld.id == s->ile || ld.id == s->ileAdd;
      out.push_back(c);
    }
  }
  std::vector<CampaignLevel> relaxed;
  for (CampaignLevel c : out) {
    c.timed = false;
    // Relaxed play moves the board aside and has no clock.
    c.sample = c.firstOfMode;
    relaxed.push_back(c);
  }
  out.insert(out.end(), relaxed.begin(), relaxed.end());
  return out;
}

// The levels the environment asks for; the sample when it names none.
bool Selected(const CampaignLevel& c) {
  const char* list = std::getenv("LUMBRISE_PLAYTHROUGH_LEVELS");
  if (!list || !*list) return c.sample;
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) {
    if (item == "all") return true;
    const size_t dash = item.find('-');
    if (std::atoi(item.c_str()) != c.stage) continue;
    if (dash == std::string::npos || std::atoi(item.c_str() + dash + 1) == c.level) return true;
  }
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

class Playthrough : public testing::TestWithParam<CampaignLevel> {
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

TEST(PlaythroughLevels, theCampaignHasLevelsOfEveryMode) {
  std::string modes;
  for (const CampaignLevel& c : CampaignLevels())
    if (c.firstOfMode && c.timed) modes += c.mode + " ";
  EXPECT_EQ(modes, "SWAP CHAIN GROUP ");
}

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

TEST_P(Playthrough, theScriptedPlayerWinsTheLevel) {
  const CampaignLevel& c = GetParam();
  const std::string name = "stage " + std::to_string(c.stage) + " level " + std::to_string(c.level);
  if (!Selected(c)) GTEST_SKIP() << name << " is not in LUMBRISE_PLAYTHROUGH_LEVELS";
  ASSERT_EQ(ReportLines(setUpOutput), "") << "reported while the screens were set up";

  RandomReset();
  frameFactor = 1;
  for (int b = 1; b <= 3; ++b) InputMouseButton(b, false);
  FlushMouse();
  TProfile& p = *profileManager->profile;
  p.gameMode = c.timed ? "TIMED" : "RELAXED";
  LevelRun run;
  run.mode = c.mode;
  // The level is the campaign's current one, played in the match type its file names.
  if (!levelManager) levelManager = std::make_unique<TLevelManager>();
  levelManager->setup();
  p.nrStageu = c.stage;
  p.nrLevelu = c.level;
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
  ASSERT_TRUE(prepared) << "the flow could not prepare " << c.url << "\n" << output;

  TLevel& lv = *game->level;
  const bool won = reply == "PARK" && run.winScreens == 1 && lv.allTilesAre(1) && lv.thereIsNoPuzzleChip();
  run.result = won ? "WON" : run.capped ? "HUNG" : run.loseScreens ? "LOST" : "LEFT";
  std::printf("stage %d level %2d  %-12s %-5s %-7s  moves %4d  power-ups %2d  frames %6d  score %6d  stars %d  "
              "time left %3d of %3d s  %s\n",
              c.stage, c.level, FileName(c.url).c_str(), run.mode.c_str(), p.gameMode.c_str(), player.moves,
              player.powerUpsFired, run.frames, lv.score, lv.stars, lv.czas, lv.maxCzas, run.result.c_str());
  std::fflush(stdout);

  std::ostringstream why;
  why << name << " (" << c.url << ", " << p.gameMode << ", " << run.mode << ", " << lv.maxCzas << " s): " << run.result << " after "
      << run.frames << " frames, screen states " << Join(game->stateTrail) << "; board: " << LayersLeft(lv)
      << " tile layers left, " << (lv.thereIsNoPuzzleChip() ? "no" : "some") << " puzzle chips left, "
      << (player.quiet() ? "quiet" : "busy") << ", match type " << game->m3Game->matchType << "; player: "
      << player.moves << " moves (last " << player.lastMove << "), " << player.ignoredMoves
      << " not taken by the board (" << player.ignoredInARow << " in a row at the end)"
      << (player.problem.empty() ? "" : ", " + player.problem);
  EXPECT_TRUE(won) << why.str();
  if (c.timed) {
    EXPECT_GE(lv.czas * SPARE_SHARE, lv.maxCzas) << "won with too little of the clock left: " << why.str();
  }
  EXPECT_FALSE(run.capped) << "the frame cap of " << cap << " frames ended the level: " << why.str();
  EXPECT_EQ(game->m3Game->matchType, run.mode == "CHAIN" ? TM3Game::CHAIN : run.mode == "GROUP" ? TM3Game::GROUP : 0)
      << "the level was not played in the mode it names";
  EXPECT_EQ(player.problem, "") << why.str();
  EXPECT_EQ(ReportLines(output), "") << "reported while " << name << " was played";
}

INSTANTIATE_TEST_SUITE_P(Campaign, Playthrough, testing::ValuesIn(CampaignLevels()),
                         [](const testing::TestParamInfo<CampaignLevel>& p) {
                           return "stage" + std::to_string(p.param.stage) + "_level" + std::to_string(p.param.level) +
                                  (p.param.timed ? "_timed" : "_relaxed");
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Playthrough);
