#pragma once
// The game from its entry point in a child process, headless on the virtual clock, on
// a save folder of its own, with a function called at every page flip (a player). The
// child's output goes to a file.
#include <sys/types.h>

#include <functional>
#include <string>

struct GameChild {
  std::string game;    // the game folder it runs in
  std::string home;    // its XDG_DATA_HOME
  std::string user;    // its HOME
  std::string out;     // standard output and error
  std::string script;  // an input script (LUMBRISE_SCRIPT), or none
  long maxFrames = 0;
};

// A child in a scratch folder: its game folder (links to the built one, and
// "noLogo.txt") in "game", its save folder in "home", its output in "out.txt".
GameChild GameChildIn(const std::string& scratch);
// Forks; the child runs the game and ends with its exit code. The hook runs in the child.
pid_t StartGameChild(const GameChild& child, std::function<void(long frame)> hook);
// The exit code, or -1 when the child did not exit by itself (a signal).
int WaitGameChild(pid_t pid, int* signal = nullptr);
