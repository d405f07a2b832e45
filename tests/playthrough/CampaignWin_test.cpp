// The game from its entry point on a fresh save folder, in a child process: PLAY in
// the menu, the timed mode and the girl start the campaign (a first profile is made),
// clicks through the first cut-scene and the map's "play" start stage 1 level 1, the
// scripted player wins it on the real in-game screen, OK on the win screen leads to the
// park, and the profile on disk then holds the level's score and stars.
// The player's input is written down as a test script as it goes, and the game
// executable itself, started on another fresh save folder under that script, must win
// the level the same way.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "campaign/TGiveAward.h"
#include "campaign/TWinScreen.h"
#include "framework/StringUtils.h"
#include "framework/TGui.h"
#include "framework/TGuiObject.h"
#include "framework/TKvdFile.h"
#include "framework/VirtualScreen.h"
#include "levelplay/TMainGame.h"
#include "platform/Display.h"
#include "platform/Input.h"
#include "platform/TestHost.h"
#include "shell/Control.h"
#include "shell/Main.h"
#include "tests/playthrough/GameChild.h"
#include "tests/playthrough/ScriptedPlayer.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

// PLAY once the menu's intro has ended (after frame 330 or so), the timed mode and the
// girl; twelve clicks through the first cut-scene's eleven pictures to its end; the
// map's "play" button.
const std::string& MenuInput() {
  static const std::string input = [] {
    std::string s =
        "@410 move 100 527\n@415 click 1\n@475 move 382 390\n@480 click 1\n"
        "@555 move 370 400\n@560 click 1\n@620 move 512 384\n";
    for (int k = 0; k < 12; ++k) s += "@" + std::to_string(640 + 15 * k) + " click 1\n";
    return s + "@880 move 895 722\n@890 click 1\n";
  }();
  return input;
}

// What the child does at each flip: the player on the level's frames, OK on the win
// screen; once the flow reaches the park after the level, the window is asked to close.
// Every input is written to the replay script at the frame it came.
struct ChildPlayer {
  std::string replayPath;
  FILE* replay = nullptr;
  long frame = 0;
  std::unique_ptr<ScriptedPlayer> player;
  bool quitting = false;
  int okSteps = 0;
  bool awardClick = false;
  void note(const std::string& command) {
    std::fprintf(replay, "@%ld %s\n", frame, command.c_str());
    std::fflush(replay);
  }
  void clickOk();
  void onFlip(long f);
};

// OK on the win screen once it waits for it: the pointer on the button, then a click.
void ChildPlayer::clickOk() {
  const GuiObjectPtr ok = winScreen->Gui ? winScreen->Gui->getItem("OK") : nullptr;
  if (!ok || !ok->dim) return;
  const int x = static_cast<int>((ok->dim->x1 + ok->dim->x2) / 2),
            y = static_cast<int>((ok->dim->y1 + ok->dim->y2) / 2);
  const TVirtualLayout& layout = CurrentVirtualLayout();
  if (okSteps == 0) {
    InputMouseMove(layout.windowX(static_cast<float>(x)), layout.windowY(static_cast<float>(y)));
    note("move " + std::to_string(x) + " " + std::to_string(y));
  } else if (okSteps == 3) {
    InputMouseButton(1, true);
    note("down 1");
  } else if (okSteps == 4) {
    InputMouseButton(1, false);
    note("up 1");
  }
  ++okSteps;
}

void ChildPlayer::onFlip(long f) {
  if (!replay) {
    replay = std::fopen(replayPath.c_str(), "w");
    if (!replay) ::_exit(125);
    std::fputs(MenuInput().c_str(), replay);
  }
  frame = f;
  const std::string state = UpperCase(flowState);
  if (state == "MAIN-GAME" && mainGame && mainGame->state == "WIN-END") {
    // After OK the award pop-up for the first level won, clicked away once shown.
    if (giveAward && giveAward->award && giveAward->alpha == 1 && giveAward->dAlpha == 1) {
      InputMouseButton(1, awardClick = !awardClick);
      note(awardClick ? "down 1" : "up 1");
    } else if (winScreen && winScreen->state == "WAIT" && winScreen->guiAlpha == 1) {
      clickOk();
    }
  } else if (state == "MAIN-GAME" && mainGame && mainGame->level) {
    if (!player) {
      player = std::make_unique<ScriptedPlayer>(*mainGame);
      player->onInput = [this](const std::string& command) { note(command); };
    }
    player->onFlip();
  } else if (state == "PARK" && !quitting) {
    quitting = true;
    note("quit");
    RequestAppTerminate();
  }
}

// The checks on a profile folder after the win; the won level's record.
std::string CheckWonRecord(const std::string& profiles, const std::string& out) {
  TKvdFile list;
  list.Load(profiles + "profiles.dat");
  const std::string id = list.getString("Profiles::ActProfile");
  EXPECT_EQ(id, "80-76-65-89-69-82-") << ReadWhole(profiles + "profiles.dat");
  TKvdFile f;
  f.Load(profiles + id + "/profile.dat");
  EXPECT_EQ(f.getString("profile::name"), "Player");
  // The park opened after the win screen, and saved as it did.
  EXPECT_EQ(f.getString("profile::gameType"), "PARK") << out;
  EXPECT_EQ(f.getFloat("profile::nrStage"), 1);
  EXPECT_EQ(f.getFloat("profile::nrLevelu"), 1);
  EXPECT_EQ(f.getFloat("profile::stages::stage1::id"), 1);
  const std::string text = f.getString("profile::stages::stage1::level1");
  const std::vector<std::string> record = SplitString(text, "|");
  EXPECT_EQ(record.size(), 4u) << ReadWhole(profiles + id + "/profile.dat") << out;
  if (record.size() != 4) return text;
  const int score = std::atoi(record[1].c_str()), stars = std::atoi(record[3].c_str());
  EXPECT_EQ(record[0], "1");
  EXPECT_GT(score, 0);
  // The stars of stage 1 level 1 by its thresholds in the shipped campaign.
  TKvdFile stages;
  stages.Load(std::string(LUMBRISE_GAME_DIR) + "/data/stages.dat");
  int earned = 0;
  for (const std::string& t : SplitString(stages.getString("stages::stage1::level1", 1), " "))
    earned += !t.empty() && t.find_first_not_of("0123456789") == std::string::npos && score > std::atoi(t.c_str());
  EXPECT_EQ(stars, earned) << score;
  return text;
}

TEST(CampaignWin, stageOneLevelOneWonByScriptIsOnDiskInTheNewProfile) {
  ScratchFolder scratch;
  GameChild c = GameChildIn(scratch.path());
  const std::string game = c.game;
  scratch.write("script.txt", MenuInput());
  c.script = scratch.at("script.txt");
  c.maxFrames = 20000;
  auto player = std::make_shared<ChildPlayer>();
  player->replayPath = scratch.at("replay.txt");
  const pid_t child = StartGameChild(c, [player](long f) { player->onFlip(f); });
  ASSERT_GT(child, 0);
  int status = 0, signal = 0;
  status = WaitGameChild(child, &signal);
  const std::string out = ReadWhole(c.out);
  ASSERT_EQ(signal, 0) << out;
  EXPECT_EQ(status, 0) << out;
  const std::string record = CheckWonRecord(scratch.at("home/Lumbrise/Profiles/"), out);

  // The executable under the recorded script, on a save folder of its own.
  const std::string exeOutPath = scratch.at("exe-out.txt");
  const pid_t exe = ::fork();
  ASSERT_GE(exe, 0);
  if (exe == 0) {
    std::freopen(exeOutPath.c_str(), "w", stdout);
    if (::chdir(game.c_str()) != 0) ::_exit(126);
    const std::string home = "XDG_DATA_HOME=" + scratch.at("home2"),
                      user = "HOME=" + scratch.path(),
                      script = "LUMBRISE_SCRIPT=" + scratch.at("replay.txt");
    const char* env[] = {"LUMBRISE_HEADLESS=1",
                         "LUMBRISE_VIRTUAL_CLOCK=1",
                         "SDL_VIDEODRIVER=offscreen",
                         "SDL_AUDIODRIVER=dummy",
                         "LUMBRISE_MAX_FRAMES=20000",
                         home.c_str(),
                         user.c_str(),
                         script.c_str(),
                         nullptr};
    char* argv[] = {const_cast<char*>(LUMBRISE_EXE), nullptr};
    ::execve(LUMBRISE_EXE, argv, const_cast<char* const*>(env));
    ::_exit(127);
  }
  ASSERT_EQ(::waitpid(exe, &status, 0), exe);
  const std::string exeOut = ReadWhole(exeOutPath);
  ASSERT_TRUE(WIFEXITED(status)) << exeOut;
  EXPECT_EQ(WEXITSTATUS(status), 0) << exeOut;
  EXPECT_EQ(CheckWonRecord(scratch.at("home2/Lumbrise/Profiles/"), exeOut), record);
}

}  // namespace
