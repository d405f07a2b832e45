// The game executable itself, started headless in the game folder as a player's
// machine would start it, with its own user data folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/shell/ShellTestSupport.h"

namespace {

struct GameRun {
  int exitCode = -1;
  std::string out;
};

// A game folder of its own: links to everything in the built one, so marker files can
// be added without touching the folder other tests run in.
std::string LinkedGameFolder(const ScratchFolder& scratch) {
  const std::string folder = scratch.at("game");
  std::filesystem::create_directory(folder);
  for (const auto& entry : std::filesystem::directory_iterator(LUMBRISE_GAME_DIR))
    std::filesystem::create_symlink(entry.path(), folder + "/" + entry.path().filename().string());
  return folder;
}

// Runs the game in a game folder with exactly these environment entries.
GameRun RunGame(const std::vector<std::string>& env, const ScratchFolder& scratch,
                const std::string& gameFolder = LUMBRISE_GAME_DIR) {
  const std::string outPath = scratch.at("stdout.txt");
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || ::chdir(gameFolder.c_str()) != 0) ::_exit(126);
    ::dup2(fd, 1);
    char* argv[] = {const_cast<char*>(LUMBRISE_EXE), nullptr};
    ::execve(LUMBRISE_EXE, argv, envp.data());
    ::_exit(127);
  }
  GameRun run;
  int status = 0;
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    run.exitCode = WEXITSTATUS(status);
  run.out = ReadWhole(outPath);
  return run;
}

std::vector<std::string> HeadlessEnv(const ScratchFolder& scratch, long maxFrames) {
  return {"LUMBRISE_HEADLESS=1", "LUMBRISE_VIRTUAL_CLOCK=1",
          "LUMBRISE_MAX_FRAMES=" + std::to_string(maxFrames), "SDL_VIDEODRIVER=offscreen",
          "SDL_AUDIODRIVER=dummy", "XDG_DATA_HOME=" + scratch.at("home"),
          "HOME=" + scratch.path()};
}

// Runs the game under an input script, with a screenshot folder.
GameRun RunScript(const ScratchFolder& scratch, const std::string& game, const std::string& script) {
  scratch.write("script.txt", script);
  std::filesystem::create_directory(scratch.at("shots"));
  std::vector<std::string> env = HeadlessEnv(scratch, 5000);
  env.push_back("LUMBRISE_SCRIPT=" + scratch.at("script.txt"));
  env.push_back("LUMBRISE_SHOTS=" + scratch.at("shots"));
  return RunGame(env, scratch, game);
}

TEST(Executable, startsOnAFreshSaveFolderRunsItsScreensAndEndsCleanly) {
  ScratchFolder scratch;
  const GameRun run = RunGame(HeadlessEnv(scratch, 300), scratch);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  for (const char* folder : {"home/Lumbrise/Data", "home/Lumbrise/Profiles"})
    EXPECT_TRUE(std::filesystem::is_directory(scratch.at(folder))) << folder;
  // The end-time save wrote the profile list the menu made for the first player.
  EXPECT_NE(ReadWhole(scratch.at("home/Lumbrise/Profiles/profiles.dat")).find("Profiles"),
            std::string::npos);
}

TEST(Executable, scriptedPlayGoesThroughTheFlowToTheEnd) {
  ScratchFolder scratch;
  const std::string game = LinkedGameFolder(scratch);
  scratch.write("game/noLogo.txt", "");
  // Well after the loading: the menu, the story, the map, a level and the park go on,
  // then the map and the menu are left with Escape. A screen takes about 40 frames
  // from its first frame to its last.
  std::string script;
  for (int i = 0; i < 7; ++i)
    script += "@" + std::to_string(300 + 60 * i) + " key " + (i < 5 ? "13" : "27") + "\n";
  // A frame the game never draws when the flow has ended by then.
  script += "@1000 shot still-running\n";
  const GameRun run = RunScript(scratch, game, script);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("MAPA"), std::string::npos) << run.out;
  EXPECT_FALSE(std::filesystem::exists(scratch.at("shots/still-running.png")));
}

TEST(Executable, escapeEndsTheGameFromAnyScreenForADeveloper) {
  ScratchFolder scratch;
  const std::string game = LinkedGameFolder(scratch);
  scratch.write("game/noLogo.txt", "");
  scratch.write("game/cheats.txt", "");
  // Enter opens the story; Escape there ends the program, not only the story.
  const GameRun run =
      RunScript(scratch, game, "@300 key 13\n@360 key 27\n@460 shot still-running\n");
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_FALSE(std::filesystem::exists(scratch.at("shots/still-running.png")));
  EXPECT_TRUE(std::filesystem::exists(scratch.at("home/Lumbrise/Profiles/profiles.dat")));
}

TEST(Executable, failedGraphicsModeEndsWithoutTouchingTheSaves) {
  ScratchFolder scratch;
  const std::string list = "Profiles {\n\ti = 1\n\tActProfile = \"Ann\"\n}\n\n";
  scratch.write("home/Lumbrise/Profiles/profiles.dat", list);
  const GameRun run = RunGame({"SDL_VIDEODRIVER=no-such-driver", "SDL_AUDIODRIVER=dummy",
                           "XDG_DATA_HOME=" + scratch.at("home"), "HOME=" + scratch.path()},
                          scratch);
  EXPECT_NE(run.exitCode, 0);
  EXPECT_EQ(ReadWhole(scratch.at("home/Lumbrise/Profiles/profiles.dat")), list);
  EXPECT_FALSE(std::filesystem::exists(scratch.at("home/Lumbrise/Data/settings.dat")));
}

}  // namespace
