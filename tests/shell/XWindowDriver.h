#pragma once
// The game in a real X window: an Xvfb server of the test's own and the game driven
// by real X11 input (xdotool). The game runs on the virtual clock and writes a picture
// every SHOT_EVERY frames, so the driver counts the frames the game has drawn and waits
// for them, not for the wall clock: a loaded machine only makes the run slower. Every
// input step is followed by a wait for drawn frames, so the game has read the step
// before the next one comes (a press and its release read in one frame would lose a
// drag, and a click read before the pointer's move would land where it was).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Image.h"
#include "tests/shell/GameRunSupport.h"

inline bool HaveProgram(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// An Xvfb server on a display number it picks itself (-displayfd): servers started by
// tests running side by side, or by other users of the machine, never share a display.
class XvfbServer {
 public:
  // Empty when the server is up; else why the real-window test skips.
  std::string start(int width, int height) {
    if (!HaveProgram("Xvfb") || !HaveProgram("xdotool"))
      return "Xvfb or xdotool is missing (tools/deps.sh installs them): real-window test skipped";
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe for Xvfb";
    pid = ::fork();
    if (pid == 0) {
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::close(fds[0]);
      const std::string fd = std::to_string(fds[1]), screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               "-noreset", nullptr);
      ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (::poll(&p, 1, 30000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) return "Xvfb did not start: real-window test skipped";
    display = ":" + number;
    return "";
  }
  ~XvfbServer() {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
  }

  std::string display;

 private:
  pid_t pid = -1;
};

// The game started in a game folder on the server, its window found and given the
// keyboard focus; stopped when the driver goes.
class XGameWindow {
 public:
  static constexpr long SHOT_EVERY = 10;
  static constexpr long SHOT_FRAMES = 20000;

  XGameWindow(const ScratchFolder& s, const XvfbServer& server) : scratch(s), display(server.display) {}
  ~XGameWindow() {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  XGameWindow(const XGameWindow&) = delete;
  XGameWindow& operator=(const XGameWindow&) = delete;

  // Starts the game on a fresh save folder (settings.dat written when given); true once
  // its window is on the screen.
  bool start(const std::string& gameFolder, const std::string& settings = "") {
    if (!settings.empty()) scratch.write("home/Lumbrise/Data/settings.dat", settings);
    std::string ticks;
    for (long f = SHOT_EVERY; f <= SHOT_FRAMES; f += SHOT_EVERY)
      ticks += "@" + std::to_string(f) + " shot f" + std::to_string(f) + "\n";
    scratch.write("ticks.txt", ticks);
    std::filesystem::create_directories(scratch.at("ticks"));
    const std::vector<std::string> env = {
        "DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "LUMBRISE_VIRTUAL_CLOCK=1",
        "LUMBRISE_SCRIPT=" + scratch.at("ticks.txt"), "LUMBRISE_SHOTS=" + scratch.at("ticks"),
        "XDG_DATA_HOME=" + scratch.at("home"), "HOME=" + scratch.path()};
    pid = StartGame(env, gameFolder, scratch.at("stdout.txt"), nullptr, scratch.at("stderr.txt"));
    // Mapped, not only made: input sent to a window not yet on the screen goes nowhere.
    for (int i = 0; i < 600 && window.empty() && running(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      window = capture("search --onlyvisible --name '^Lumbrise$' 2>/dev/null | head -1");
    }
    if (window.empty()) return false;
    // Without a window manager the keyboard focus follows the pointer, and a window
    // that loses it pauses the game: the window keeps the focus whatever the pointer does.
    xdo("windowfocus --sync " + window);
    return true;
  }

  // The newest frame of which a picture is written; -1 before the first.
  long frame() const {
    long newest = -1;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(scratch.at("ticks"), ec)) {
      const std::string n = e.path().stem().string();
      if (n.size() > 1 && n[0] == 'f') newest = std::max(newest, std::atol(n.c_str() + 1));
    }
    // Only the last few pictures are ever looked at: the rest go, to keep the disk free.
    for (long f = forgotten + SHOT_EVERY; f < newest - 4 * SHOT_EVERY; f += SHOT_EVERY)
      std::filesystem::remove(tick(f), ec);
    forgotten = std::max(forgotten, newest - 5 * SHOT_EVERY);
    return newest;
  }
  // Waits until the game has drawn `frames` more frames; false when the game ended or
  // the time limit passed first.
  bool waitFrames(long frames, int limitSeconds = 120) const {
    return waitUntil(frame() + std::max(frames, 1L), limitSeconds);
  }
  bool waitUntil(long target, int limitSeconds = 120) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    while (frame() < target) {
      if (std::chrono::steady_clock::now() > end || !running()) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }
  // The newest whole picture (the newest file may still be being written).
  std::shared_ptr<TPixmap> shot() const {
    const long f = frame() - SHOT_EVERY;
    return f > 0 ? LoadPixmap(tick(f)) : nullptr;
  }
  // Waits for a picture drawn after this call.
  std::shared_ptr<TPixmap> freshShot() const {
    if (!waitFrames(2 * SHOT_EVERY)) return nullptr;
    return shot();
  }
  // That picture kept under a name in a folder for people to look at.
  bool keep(const std::string& name, const std::string& folder) const {
    const std::shared_ptr<TPixmap> p = freshShot();
    return p && SavePixmapPNG(*p, folder + "/" + name + ".png");
  }

  // Input in window pixels, each step read by the game before the next: the step is
  // sent, then two more pictures are drawn (the first may have been under way already).
  void move(int x, int y) const {
    xdo("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y));
    settle();
  }
  void click(int x, int y) const {
    move(x, y);
    xdo("click 1");
    settle();
  }
  // A click, `frames` more frames drawn, and the picture then kept under a name.
  bool step(int x, int y, long frames, const std::string& name, const std::string& folder) const {
    click(x, y);
    return waitFrames(frames) && keep(name, folder);
  }
  // A press, the pointer along the way in steps, and the release.
  void drag(const std::vector<std::pair<int, int>>& path) const {
    if (path.empty()) return;
    move(path.front().first, path.front().second);
    xdo("mousedown 1");
    settle();
    for (size_t k = 1; k < path.size(); ++k) move(path[k].first, path[k].second);
    xdo("mouseup 1");
    settle();
  }
  void key(const std::string& name) const {
    xdo("key " + name);
    settle();
  }
  void resize(int w, int h) const {
    xdo("windowsize " + window + " " + std::to_string(w) + " " + std::to_string(h));
    xdo("windowfocus --sync " + window);
  }

  bool running() const {
    if (pid <= 0) return false;
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == 0) return true;
    if (r == pid) {
      exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      pid = 0;
    }
    return false;
  }
  // Waits for the game to end by itself; its exit status, -1 when killed or still
  // running after the limit.
  int waitExit(int limitSeconds = 60) const {
    for (int i = 0; i < limitSeconds * 50 && running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return running() ? -1 : exitStatus;
  }
  // What the game wrote, for failure messages.
  std::string output() const { return ReadWhole(scratch.at("stdout.txt")) + ReadWhole(scratch.at("stderr.txt")); }

  const ScratchFolder& scratch;
  std::string display, window;

 private:
  void settle() const { waitFrames(SHOT_EVERY + 1); }
  std::string tick(long f) const { return scratch.at("ticks/f" + std::to_string(f) + ".png"); }
  void xdo(const std::string& args) const { std::system(("DISPLAY=" + display + " xdotool " + args).c_str()); }
  std::string capture(const std::string& args) const {
    std::string out;
    if (FILE* p = ::popen(("DISPLAY=" + display + " xdotool " + args).c_str(), "r")) {
      char buffer[256];
      while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
      ::pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
  }

  mutable pid_t pid = -1;
  mutable int exitStatus = -1;
  mutable long forgotten = 0;
};

// A window the size of the virtual screen, so window and game units agree at first.
inline constexpr const char* WINDOW_SETTINGS =
    "settings {\n\tfullScreen = 0\n\twideScreen = 0\n\tcustomCursor = 0\n\tmusicVolume = 0.3"
    "\n\tsoundVolume = 0.5\n\tactCursorN = 0\n\trated = 0\n}\n\n";

// From the main menu at rest on a fresh save folder to stage 1 level 1, in a window of
// 1024 by 768: PLAY, the timed mode, the boy, twelve clicks through the first
// cut-scene's eleven pictures, and the map's "play". Each screen's picture is kept in
// the folder given.
inline bool FromMenuToFirstLevel(const XGameWindow& w, const std::string& folder) {
  if (!w.step(100, 527, 40, "mode-choice", folder) || !w.step(382, 390, 50, "hero-pick", folder) ||
      !w.step(680, 400, 70, "story", folder))
    return false;
  for (int k = 0; k < 12; ++k) w.click(512, 384);
  if (!w.waitFrames(60)) return false;
  w.keep("map", folder);
  w.click(895, 722);
  return w.waitFrames(300);
}
