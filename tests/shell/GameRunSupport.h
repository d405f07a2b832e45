#pragma once
// Starting the game executable itself, as a player's machine would start it: in a game
// folder, with its own user data folder, an input script and a screenshot folder.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Image.h"
#include "tests/shell/ShellTestSupport.h"

struct GameRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// A game folder of its own: links to everything in the built one, so marker files can
// be added without touching the folder other tests run in.
inline std::string LinkedGameFolder(const ScratchFolder& scratch) {
  const std::string folder = scratch.at("game");
  std::filesystem::create_directory(folder);
  for (const auto& entry : std::filesystem::directory_iterator(LUMBRISE_GAME_DIR))
    std::filesystem::create_symlink(entry.path(), folder + "/" + entry.path().filename().string());
  return folder;
}

// Starts the game in a game folder with exactly these environment entries; its
// standard output goes to the file.
inline pid_t StartGame(const std::vector<std::string>& env, const std::string& gameFolder,
                       const std::string& outPath, const char* option = nullptr,
                       const std::string& errPath = "", const std::string& exe = LUMBRISE_EXE) {
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || ::chdir(gameFolder.c_str()) != 0) ::_exit(126);
    ::dup2(fd, 1);
    if (!errPath.empty()) {
      const int errFd = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (errFd >= 0) ::dup2(errFd, 2);
    }
    char* argv[] = {const_cast<char*>(exe.c_str()), const_cast<char*>(option), nullptr};
    ::execve(exe.c_str(), argv, envp.data());
    ::_exit(127);
  }
  return pid;
}

inline int WaitExitCode(pid_t pid) {
  int status = 0;
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) return WEXITSTATUS(status);
  return -1;
}

inline GameRun RunGame(const std::vector<std::string>& env, const ScratchFolder& scratch,
                       const std::string& gameFolder = LUMBRISE_GAME_DIR, const char* option = nullptr,
                       const std::string& exe = LUMBRISE_EXE) {
  const std::string outPath = scratch.at("stdout.txt"), errPath = scratch.at("stderr.txt");
  GameRun run;
  run.exitCode = WaitExitCode(StartGame(env, gameFolder, outPath, option, errPath, exe));
  run.out = ReadWhole(outPath);
  run.err = ReadWhole(errPath);
  return run;
}

inline std::vector<std::string> HeadlessEnv(const ScratchFolder& scratch, long maxFrames) {
  return {"LUMBRISE_HEADLESS=1", "LUMBRISE_VIRTUAL_CLOCK=1",
          "LUMBRISE_MAX_FRAMES=" + std::to_string(maxFrames), "SDL_VIDEODRIVER=offscreen",
          "SDL_AUDIODRIVER=dummy", "XDG_DATA_HOME=" + scratch.at("home"),
          "HOME=" + scratch.path()};
}

// Runs the game under an input script; screenshots go to the folder given, or to the
// scratch folder's "shots".
inline GameRun RunScript(const ScratchFolder& scratch, const std::string& game, const std::string& script,
                         std::string shots = "", long maxFrames = 5000, const char* option = nullptr,
                         const std::string& exe = LUMBRISE_EXE) {
  scratch.write("script.txt", script);
  if (shots.empty()) shots = scratch.at("shots");
  std::filesystem::create_directories(shots);
  std::vector<std::string> env = HeadlessEnv(scratch, maxFrames);
  env.push_back("LUMBRISE_SCRIPT=" + scratch.at("script.txt"));
  env.push_back("LUMBRISE_SHOTS=" + shots);
  return RunGame(env, scratch, game, option, exe);
}

// Screenshots meant for people to look at: kept in the build tree after the test.
inline std::string ShotsForPeople(const std::string& name) {
  const std::string folder = std::string(LUMBRISE_SHOTS_DIR) + "/" + name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// The mean difference of the colour channels of two pictures over a rectangle, 0 to
// 255; -1 when either cannot be read or the rectangle leaves them.
inline double MeanDifference(const std::string& a, const std::string& b, int x, int y, int w, int h) {
  const std::shared_ptr<TPixmap> p = LoadPixmap(a), q = LoadPixmap(b);
  if (!p || !q || x + w > p->width() || y + h > p->height() || x + w > q->width() || y + h > q->height()) return -1;
  double sum = 0;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      const uint32_t u = p->pixel(i, j), v = q->pixel(i, j);
      for (int shift = 0; shift < 24; shift += 8)
        sum += std::abs(static_cast<int>((u >> shift) & 0xFF) - static_cast<int>((v >> shift) & 0xFF));
    }
  return sum / (3.0 * w * h);
}

// The share of a screenshot's pixels that are not black.
inline double LitShare(const std::string& png) {
  const std::shared_ptr<TPixmap> shot = LoadPixmap(png);
  if (!shot || shot->width() == 0 || shot->height() == 0) return -1;
  long lit = 0;
  for (int y = 0; y < shot->height(); ++y)
    for (int x = 0; x < shot->width(); ++x)
      if ((shot->pixel(x, y) & 0xFFFFFF) != 0) ++lit;
  return static_cast<double>(lit) / (static_cast<double>(shot->width()) * shot->height());
}
