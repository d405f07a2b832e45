/*
 * Prepares a scratch game folder, runs the game's entry point there in a forked process, and
 * collects its exit status. The child inherits the test's memory, so the hook can use objects made
 * before the fork, but changes to them stay in the child.
 */
#include "tests/playthrough/GameChild.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/TestHost.h"
#include "shell/Main.h"

pid_t StartGameChild(const GameChild& c, std::function<void(long frame)> hook) {
  // Text still buffered here would be copied by the fork and written a second time by the child.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  const int fd = ::open(c.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0 || ::chdir(c.game.c_str()) != 0) ::_exit(126);
  ::dup2(fd, 1);
  ::dup2(fd, 2);
  ::setenv("XDG_DATA_HOME", c.home.c_str(), 1);
  ::setenv("HOME", c.user.c_str(), 1);
  ::setenv("LUMBRISE_HEADLESS", "1", 1);
  ::setenv("LUMBRISE_VIRTUAL_CLOCK", "1", 1);
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (c.script.empty())
    ::unsetenv("LUMBRISE_SCRIPT");
  else
    ::setenv("LUMBRISE_SCRIPT", c.script.c_str(), 1);
  ::unsetenv("LUMBRISE_SHOTS");
  if (c.maxFrames > 0) ::setenv("LUMBRISE_MAX_FRAMES", std::to_string(c.maxFrames).c_str(), 1);
  TestHost::setFrameHook(std::move(hook));
  char name[] = "lumbrise";
  char* argv[] = {name, nullptr};
  const int code = Main(1, argv);
  // _exit skips the stdio flush, and also the exit handlers inherited from the test process.
  std::fflush(stdout);
  std::fflush(stderr);
  ::_exit(code);
}

GameChild GameChildIn(const std::string& scratch) {
  GameChild c;
  c.game = scratch + "/game";
  std::filesystem::create_directories(c.game);
  // Entries are linked one by one into a real folder, so noLogo.txt lands in the scratch copy
  // only.
  for (const auto& entry : std::filesystem::directory_iterator(LUMBRISE_GAME_DIR))
    std::filesystem::create_symlink(entry.path(), c.game + "/" + entry.path().filename().string());
  std::ofstream(c.game + "/noLogo.txt").flush();
  c.home = scratch + "/home";
  c.user = scratch;
  c.out = scratch + "/out.txt";
  return c;
}

int WaitGameChild(pid_t pid, int* signal) {
  int status = 0;
  if (signal) *signal = 0;
  // A failed fork's -1 must not reach waitpid, which would take it as any child.
  if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  if (WIFSIGNALED(status) && signal) *signal = WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
