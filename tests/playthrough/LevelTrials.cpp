#include "LevelTrials.h"

#include <climits>
#include <memory>

#include "ScriptedPlayer.h"
#include "board/TLevel.h"
#include "campaign/TCampaignLevelHost.h"
#include "campaign/TLevelManager.h"
#include "campaign/TProfileManager.h"
#include "framework/Paths.h"
#include "framework/TDeltaTime.h"
#include "framework/TKvdFile.h"
#include "framework/TMouse.h"
#include "levelplay/TMainGame.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/TestHost.h"
#include "shell/Control.h"
#include "tests/support/InGameWorld.h"

namespace {

constexpr int FPS = 60;
// Frames allowed beyond the level's clock for its opening and closing animations.
constexpr int SPARE_FRAMES = 90 * FPS;

// The campaign behind the level, kept out of the profile: nothing is paid, saved or
// counted, and the screens that end a level return at once.
struct TrialHost : TCampaignLevelHost {
  bool won = false;
  bool StarThresholds(TStarThresholds& out) const override {
    if (!TCampaignLevelHost::StarThresholds(out)) return false;
    out = TStarThresholds{INT_MAX - 2, INT_MAX - 1, INT_MAX};
    return true;
  }
  void LevelWon(const TLevel&) override { won = true; }
  void RunWinScreen() override {}
  std::string RunLoseScreen() override { return "MAIN-MENU"; }
  void SaveProfile() override {}
  void SaveProfiles() override {}
  void PowerUpUsed(int) override {}
} trialHost;

std::unique_ptr<TMainGame> game;

}  // namespace

void OpenTrialWorld() {
  game = OpenInGameWorld();
  TestHost::setDrawingOff(true);
  profileManager = std::make_unique<TProfileManager>();
  profileManager->createNewProfile();
  InstallCampaignSeams();
  SetLevelHost(&trialHost);
  levelManager = std::make_unique<TLevelManager>();
  levelManager->setup();
  // The player never opens the menu; should it open, it is left at once.
  runInGameMenu = [] { return std::string("MAIN-MENU"); };
}

void CloseTrialWorld() {
  SetLevelHost(nullptr);
  CloseInGameWorld(game);
  levelManager.reset();
  profileManager.reset();
}

TrialResult PlayTrial(int stage, int level, bool weak, uint32_t seed, bool& found, std::string& mode) {
  TrialResult result;
  const TLevelData* ld = levelManager->getQuestLevelData(stage, level);
  found = ld != nullptr;
  if (!ld) return result;
  const TKvdFilePtr file = LoadKvdFile(ld->url);
  mode = file ? file->getString("level::data::matchType") : std::string();
  TProfile& p = *profileManager->profile;
  p.gameMode = "TIMED";
  p.nrStageu = stage;
  p.nrLevelu = level;
  p.matchType = mode;
  RandomSeed(seed);
  frameFactor = 1;
  for (int b = 1; b <= 3; ++b) InputMouseButton(b, false);
  FlushMouse();
  trialHost.won = false;

  ScriptedPlayer player(*game);
  // The weak player's own draws differ from the game's, which share the seed.
  if (weak) player.playWeaker(WeakPlay::RANDOM_SHARE, WeakPlay::THINK_FRAMES, seed ^ 0x9e3779b9u);
  if (!Control::prepareQuestLevel() || !game->level) return result;
  const int cap = (game->level->czas + 1) * FPS + SPARE_FRAMES;
  TestHost::setFrameHook([&](long) {
    if (++result.frames > cap) game->setState("MAIN-MENU");
    player.onFlip();
  });
  const std::string reply = game->mainLoop();
  TestHost::setFrameHook(nullptr);
  for (int b = 1; b <= 3; ++b) InputMouseButton(b, false);
  TLevel& lv = *game->level;
  result.won = reply == "PARK" && trialHost.won && lv.allTilesAre(1) && lv.thereIsNoPuzzleChip();
  result.score = lv.score;
  result.timeLeft = lv.czas;
  result.moves = player.moves;
  return result;
}
