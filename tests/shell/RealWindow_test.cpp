// The game in a real window on an X server (Xvfb), driven by real X11 input (xdotool):
// the window resized wider and narrower than 4:3 keeps the picture's aspect with black
// borders, and a drag at each size swaps the chips under the pointer; a coin shows on
// the board and a click on it collects it. Skips with a message where Xvfb or
// xdotool cannot be had.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/VirtualScreen.h"
#include "platform/Image.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

namespace fs = std::filesystem;

std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    const size_t end = dirs.find(':', start);
    const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!dir.empty() && ::access((dir + "/" + name).c_str(), X_OK) == 0) return dir + "/" + name;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return "";
}

// A child process with its own arguments and environment; stopped when it goes.
struct Child {
  pid_t pid = -1;
  ~Child() { stop(); }
  void stop() {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 100 && ::waitpid(pid, &status, WNOHANG) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (::waitpid(pid, &status, WNOHANG) == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    }
    pid = -1;
  }
  bool running() {
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, WNOHANG) == 0;
  }
};

void Start(Child& child, const std::vector<std::string>& args, const std::vector<std::string>& env,
           const std::string& folder, const std::string& output, int keepFd = -1) {
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  child.pid = ::fork();
  if (child.pid == 0) {
    const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || ::chdir(folder.c_str()) != 0) ::_exit(126);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    for (int k = 3; k < 256; ++k)
      if (k != keepFd) ::close(k);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
}

// Runs xdotool with these arguments on the display; its standard output.
std::string Xdotool(const std::string& display, const std::vector<std::string>& args) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "";
  const std::string exe = FindProgram("xdotool");
  std::vector<std::string> all = {exe};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (const std::string& a : all) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const std::string env = "DISPLAY=" + display;
  char* envp[] = {const_cast<char*>(env.c_str()), nullptr};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeFds[1], 1);
    ::close(pipeFds[0]);
    ::execve(argv[0], argv.data(), envp);
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  std::string out;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return out;
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Level 1 of this test (played in the profile's match type, SWAP): leaves, drops and
// hearts only (nothing gold but the coin), no two like chips side by side but for two
// pairs that one swap each makes a line of three: [1,2] with [2,2], and [5,2] with
// [6,2]. A coin in the top-left cell; every cell has a layer to break.
std::string FixtureLevel() {
  int chips[7][7];
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 7; ++c) chips[r][c] = 4 + (r + c) % 3;
  chips[0][0] = 56;
  chips[1][1] = 5;  // row 1: 5 5 4, and [2,2] is 5
  chips[5][1] = 6;  // row 5: 6 6 5, and [6,2] is 6
  std::string t = "level {\n\tdata {\n\t\tdims = 7, 7\n\t\tbackGround = 1\n\t\ttime = 300, 300\n"
                  "\t\tmatchType = \"SWAP\"\n\t\tavailableChips = \"4 5 6\"\n\t\tavailableBonus = \"\"\n\t}\n\ttiles {\n";
  for (int r = 0; r < 7; ++r) t += "\t\trow" + std::to_string(r) + " = \"2 2 2 2 2 2 2\"\n";
  t += "\t}\n\tchips {\n";
  for (int r = 0; r < 7; ++r) {
    t += "\t\trow" + std::to_string(r) + " = \"";
    for (int c = 0; c < 7; ++c) t += (c ? " " : "") + std::to_string(chips[r][c]);
    t += "\"\n";
  }
  t += "\t}\n\tchipCreators {\n\t\ti = 7\n";
  for (int c = 0; c < 7; ++c) t += "\t\tcc" + std::to_string(c + 1) + " = 0, " + std::to_string(c) + "\n";
  t += "\t}\n}\n";
  return t;
}

// A game folder of links to the built one, with the test's own first level.
std::string FixtureGameFolder(const ScratchFolder& scratch) {
  const std::string game = scratch.at("game");
  fs::create_directories(game + "/data/levels");
  for (const auto& e : fs::directory_iterator(LUMBRISE_GAME_DIR))
    if (e.path().filename() != "data") fs::create_symlink(e.path(), game + "/" + e.path().filename().string());
  for (const auto& e : fs::directory_iterator(std::string(LUMBRISE_GAME_DIR) + "/data"))
    if (e.path().filename() != "levels")
      fs::create_symlink(e.path(), game + "/data/" + e.path().filename().string());
  for (const auto& e : fs::directory_iterator(std::string(LUMBRISE_GAME_DIR) + "/data/levels"))
    if (e.path().filename() != "level-1.lvl")
      fs::create_symlink(e.path(), game + "/data/levels/" + e.path().filename().string());
  scratch.write("game/data/levels/level-1.lvl", FixtureLevel());
  scratch.write("game/noLogo.txt", "");
  return game;
}

uint32_t Rgb(const TPixmap& p, int x, int y) { return p.pixel(x, y) & 0xffffff; }

bool Gold(uint32_t p) {
  const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
  return r > 170 && g > 110 && r > b + 90 && g > b + 40;
}

// The centre of the gold pixels in the board's area, or false when there are few.
bool GoldCentre(const TPixmap& p, int& x, int& y) {
  long sx = 0, sy = 0, n = 0;
  for (int py = p.height() / 5; py < p.height() * 4 / 5; ++py)
    for (int px = p.width() / 5; px < p.width() * 4 / 5; ++px)
      if (Gold(p.pixel(px, py))) {
        sx += px;
        sy += py;
        ++n;
      }
  if (n < 60) return false;
  x = static_cast<int>(sx / n);
  y = static_cast<int>(sy / n);
  return true;
}

// Share of the pixels in a rectangle (window pixels) that differ between two frames.
double Changed(const TPixmap& a, const TPixmap& b, int x0, int y0, int x1, int y1) {
  long n = 0, d = 0;
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2) {
      ++n;
      d += Rgb(a, x, y) != Rgb(b, x, y);
    }
  return n ? static_cast<double>(d) / static_cast<double>(n) : 0;
}

class RealWindow : public testing::Test {
 protected:
  void SetUp() override {
    if (FindProgram("Xvfb").empty() || FindProgram("xdotool").empty())
      GTEST_SKIP() << "Xvfb or xdotool is not installed (tools/deps.sh installs them): real-window test skipped";
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    Start(xserver, {FindProgram("Xvfb"), "-displayfd", std::to_string(fds[1]), "-screen", "0", "1600x1200x24",
                    "-nolisten", "tcp"},
          {}, "/", scratch.at("xvfb.txt"), fds[1]);
    ::close(fds[1]);
    std::string number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) GTEST_SKIP() << "Xvfb did not start: real-window test skipped";
    display = ":" + number;
  }

  // The newest screenshot the game has written, after the given one.
  std::shared_ptr<TPixmap> shotAfter(int& seen, int waitMs = 4000) {
    for (int t = 0; t < waitMs; t += 50) {
      for (int k = last; k < SHOTS; ++k)
        if (fs::exists(scratch.at("shots/s" + std::to_string(k) + ".png"))) last = k + 1;
      if (last - 1 > seen + 1) {  // one whole shot written after the one seen
        seen = last - 2;
        if (auto p = LoadPixmap(scratch.at("shots/s" + std::to_string(seen) + ".png"))) return p;
      }
      Sleep(50);
    }
    return nullptr;
  }
  std::shared_ptr<TPixmap> freshShot() {
    int seen = last;
    return shotAfter(seen);
  }

  // Pictures for people to look at, in the build tree.
  static std::string outputAt(const std::string& name) {
    const std::string dir = std::string(LUMBRISE_GAME_DIR) + "/../test-output/realwindow";
    fs::create_directories(dir);
    return dir + "/" + name;
  }

  void dragFromTo(int x0, int y0, int x1, int y1) {
    Xdotool(display, {"mousemove", "--window", window, std::to_string(x0), std::to_string(y0)});
    Sleep(200);
    Xdotool(display, {"mousedown", "1"});
    Sleep(150);
    for (int k = 1; k <= 4; ++k) {
      Xdotool(display, {"mousemove", "--window", window, std::to_string(x0 + (x1 - x0) * k / 4),
                        std::to_string(y0 + (y1 - y0) * k / 4)});
      Sleep(60);
    }
    Sleep(150);
    Xdotool(display, {"mouseup", "1"});
  }

  void clickAt(int x, int y) {
    Xdotool(display, {"mousemove", "--window", window, std::to_string(x), std::to_string(y)});
    Sleep(150);
    Xdotool(display, {"click", "1"});
  }

  static constexpr int SHOTS = 3000;
  ScratchFolder scratch;
  Child xserver, game;
  std::string display, window;
  int last = 0;
};

}  // namespace

TEST_F(RealWindow, resizedWindowsKeepTheirLetterboxAndThePointerSwapsTheChipsUnderIt) {
  const std::string folder = FixtureGameFolder(scratch);
  scratch.write("home/Lumbrise/Data/settings.dat", "settings {\n\tfullScreen = 0\n}\n");
  fs::create_directories(scratch.at("shots"));
  // A screenshot every 10 frames, for the test to look at what the window shows.
  std::string script;
  for (int k = 0; k < SHOTS; ++k) script += "@" + std::to_string(30 + 10 * k) + " shot s" + std::to_string(k) + "\n";
  scratch.write("script.txt", script);
  Start(game, {LUMBRISE_EXE},
        {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy", "XDG_DATA_HOME=" + scratch.at("home"),
         "HOME=" + scratch.path(), "LUMBRISE_SCRIPT=" + scratch.at("script.txt"),
         "LUMBRISE_SHOTS=" + scratch.at("shots")},
        folder, scratch.at("game.txt"));
  for (int t = 0; t < 100 && window.empty(); ++t) {
    const std::string found = Xdotool(display, {"search", "--name", "^Lumbrise$"});
    window = found.substr(0, found.find('\n'));
    if (window.empty()) Sleep(100);
  }
  ASSERT_FALSE(window.empty()) << ReadWhole(scratch.at("game.txt"));
  // With no window manager the keyboard follows the pointer, and a window that loses
  // the focus pauses the game: give it the focus to keep.
  Xdotool(display, {"windowfocus", "--sync", window});
  // The menu (dark), then Enter until the level shows (the pointer over the window gives
  // it the keyboard; a loaded machine may still be loading when the first one comes).
  ASSERT_TRUE(freshShot()) << ReadWhole(scratch.at("game.txt"));
  Xdotool(display, {"mousemove", "--window", window, "5", "5"});
  bool playing = false;
  for (int attempt = 0; attempt < 15 && !playing; ++attempt) {
    Xdotool(display, {"key", "Return"});
    for (int t = 0; t < 6 && !playing; ++t) {
      const std::shared_ptr<TPixmap> p = freshShot();
      ASSERT_TRUE(p) << ReadWhole(scratch.at("game.txt"));
      playing = Rgb(*p, p->width() / 2, p->height() - 10) != 0;  // the bottom panel
    }
  }
  ASSERT_TRUE(playing) << "the level never started";
  // The level flies in; the coin shows in its cell and a click on it collects it.
  std::shared_ptr<TPixmap> shot;
  int gx = 0, gy = 0;
  for (int t = 0; t < 60; ++t) {
    shot = freshShot();
    ASSERT_TRUE(shot) << ReadWhole(scratch.at("game.txt"));
    if (GoldCentre(*shot, gx, gy)) break;
    Sleep(200);
  }
  ASSERT_TRUE(GoldCentre(*shot, gx, gy)) << "no coin on the board";
  ASSERT_TRUE(SavePixmapPNG(*shot, outputAt("coin.png")));
  Sleep(2500);  // the level start is over and play has begun
  // A click on the coin; again while the level start may still hold input back. The
  // counter beside the level number then counts it (a coin that timed out would not).
  const std::shared_ptr<TPixmap> counterBefore = freshShot();
  ASSERT_TRUE(counterBefore);
  const TVirtualLayout first = ComputeVirtualLayout(counterBefore->width(), counterBefore->height(), 1024, 768, 3);
  const int cx0 = first.windowX(340), cx1 = first.windowX(440), cy0 = first.windowY(2), cy1 = first.windowY(40);
  bool collected = false;
  for (int attempt = 0; attempt < 4 && !collected; ++attempt) {
    clickAt(gx, gy);
    for (int t = 0; t < 10 && !collected; ++t) {
      shot = freshShot();
      ASSERT_TRUE(shot);
      int x, y;
      collected = !GoldCentre(*shot, x, y) || std::abs(x - gx) + std::abs(y - gy) > 40;
    }
  }
  EXPECT_TRUE(collected) << "the coin is still in its cell";
  bool counted = false;
  for (int t = 0; t < 20 && !counted; ++t) {
    shot = freshShot();
    ASSERT_TRUE(shot);
    counted = Changed(*counterBefore, *shot, cx0, cy0, cx1, cy1) > 0.02;
  }
  EXPECT_TRUE(counted) << "the coin counter did not count it";

  // The coin's cell is the top-left one; cells are 60 units apart. The first window is
  // 1024 by 768, one unit a pixel.
  const TVirtualLayout opened = ComputeVirtualLayout(shot->width(), shot->height(), 1024, 768, 3);
  const float columnX = opened.virtualX(static_cast<float>(gx)), topY = opened.virtualY(static_cast<float>(gy));
  struct Size {
    int w, h;
    bool sideBorders;
    int row;  // the chip of column 2 in this row is swapped with the one below it
  };
  for (const Size s : {Size{1400, 700, true, 1}, Size{700, 900, false, 5}}) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    Xdotool(display, {"windowsize", window, std::to_string(s.w), std::to_string(s.h)});
    Xdotool(display, {"windowfocus", "--sync", window});
    std::shared_ptr<TPixmap> before;
    for (int t = 0; t < 40; ++t) {
      before = freshShot();
      ASSERT_TRUE(before);
      if (before->width() == s.w && before->height() == s.h) break;
    }
    ASSERT_EQ(before->width(), s.w);
    ASSERT_EQ(before->height(), s.h);
    // The pointer off the board: in GROUP mode the group under it shakes.
    Xdotool(display, {"mousemove", "--window", window, "2", "2"});
    Sleep(1500);  // the chips of the last click have settled
    before = freshShot();
    ASSERT_TRUE(before);
    EXPECT_TRUE(SavePixmapPNG(*before, outputAt("size-" + std::to_string(s.w) + ".png")));
    const TVirtualLayout l = ComputeVirtualLayout(s.w, s.h, 1024, 768, 3);
    // Black borders outside the virtual screen, the picture inside it.
    if (s.sideBorders) {
      EXPECT_EQ(Rgb(*before, 5, s.h / 2), 0u);
      EXPECT_EQ(Rgb(*before, s.w - 5, s.h / 2), 0u);
    } else {
      EXPECT_EQ(Rgb(*before, s.w / 2, 5), 0u);
      EXPECT_EQ(Rgb(*before, s.w / 2, s.h - 5), 0u);
    }
    EXPECT_NE(Rgb(*before, l.windowX(300), l.windowY(200)), 0u);
    // A chip dragged onto the one below it (a pointer mapped for another window size
    // takes other cells, which make no line): the two swap, a line of three goes, the
    // score rises and its cells lose their layer, which shows once new chips fall in.
    const int bx0 = l.windowX(330), bx1 = l.windowX(720), by0 = l.windowY(200), by1 = l.windowY(580);
    // The score's digits, short of the stars (a star earned sparkles beside them).
    const int sx0 = l.windowX(640), sx1 = l.windowX(735), sy0 = l.windowY(4), sy1 = l.windowY(44);
    // The board at rest: the score has stopped rising (a large group leaves bonus chips
    // that go off for a while).
    bool resting = false;
    for (int t = 0; t < 60 && !resting; ++t) {
      const std::shared_ptr<TPixmap> next = freshShot();
      ASSERT_TRUE(next);
      resting = Changed(*before, *next, sx0, sy0, sx1, sy1) == 0;
      before = next;
    }
    EXPECT_TRUE(resting) << "the score never stopped rising";
    const float cellX = columnX + 120, cellY = topY + 60.0f * static_cast<float>(s.row);
    dragFromTo(l.windowX(cellX), l.windowY(cellY), l.windowX(cellX), l.windowY(cellY + 60));
    Sleep(300);
    Xdotool(display, {"mousemove", "--window", window, "2", "2"});
    Sleep(2500);
    const std::shared_ptr<TPixmap> after = freshShot();
    ASSERT_TRUE(after);
    EXPECT_TRUE(SavePixmapPNG(*after, outputAt("clicked-" + std::to_string(s.w) + ".png")));
    EXPECT_GT(Changed(*before, *after, sx0, sy0, sx1, sy1), 0.02) << "the score did not rise";
    EXPECT_GT(Changed(*before, *after, bx0, by0, bx1, by1), 0.005) << "no cell lost a layer";
  }
  EXPECT_TRUE(game.running()) << ReadWhole(scratch.at("game.txt"));
}
