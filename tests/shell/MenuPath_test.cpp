// The way a player goes through the menus: the game started headless under a script,
// and the same path in a real X window under Xvfb, driven by real X11 input events.
// The screenshots of each screen are kept in the build tree ("screenshots/") for people
// to look at.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/shell/GameRunSupport.h"

namespace {

// Each screen of the path, and the part of the screen where it differs from the plain
// menu.
struct ScreenShot {
  const char* name;
  int x, y, w, h;
};
constexpr ScreenShot PATH_SCREENS[] = {
    {"splash", 250, 250, 520, 250},       {"loading", 200, 600, 620, 150},
    {"menu-intro", 0, 0, 420, 170},       {"mode-choice", 300, 250, 420, 260},
    {"hero-pick", 300, 250, 420, 260},    {"story", 250, 150, 600, 430},
    {"level", 250, 150, 600, 430},        {"in-game-menu", 250, 150, 600, 430},
    {"continue", 300, 250, 420, 260},     {"options", 300, 250, 420, 260},
    {"credits", 250, 150, 600, 430},      {"exit-question", 300, 250, 420, 260},
};

// The splash's two pictures are each skipped by a click; then the loading runs to its
// end and the menu plays its intro (it takes clicks from about frame 410). PLAY on the
// fresh save folder asks for the mode and the hero, twelve clicks take the story past
// its eleven pictures, "play" on the map, and level 1 begins. Leaving it through the in-game menu comes back to the
// menu, where PLAY now asks whether to continue: "Back". Then the options with their
// credits (Space closes the credits, Escape the options), and EXIT with "Yes".
constexpr const char* PATH_SCRIPT =
    "@3 shot splash\n@10 click 1\n@50 click 1\n@120 shot loading\n@300 shot menu-intro\n"
    "@470 shot menu\n@480 move 100 527\n@485 click 1\n@540 shot mode-choice\n"
    "@545 move 382 390\n@550 click 1\n@620 shot hero-pick\n@625 move 370 400\n@630 click 1\n"
    "@720 shot story\n@725 move 512 384\n@730 click 1\n@745 click 1\n@760 click 1\n"
    "@775 click 1\n@790 click 1\n@805 click 1\n@820 click 1\n@835 click 1\n@850 click 1\n"
    "@865 click 1\n@880 click 1\n@895 click 1\n@960 move 895 722\n@965 click 1\n@1310 shot level\n"
    "@1320 move 980 740\n@1330 click 1\n@1400 shot in-game-menu\n@1410 move 512 598\n"
    "@1420 click 1\n@1510 shot menu-again\n@1520 move 100 527\n@1525 click 1\n"
    "@1580 shot continue\n@1590 move 622 470\n@1595 click 1\n@1650 move 95 416\n"
    "@1655 click 1\n@1710 shot options\n@1715 move 300 598\n@1720 click 1\n"
    "@1810 shot credits\n@1820 key 32\n@1860 key 27\n@1920 move 975 190\n@1925 click 1\n"
    "@1980 shot exit-question\n@1985 move 412 478\n@1990 click 1\n@2160 shot still-running\n";

TEST(MenuPath, freshPlayerGoesFromTheSplashThroughEveryMenuScreenToTheEnd) {
  ScratchFolder scratch;
  const std::string game = LinkedGameFolder(scratch);
  const std::string shots = ShotsForPeople("menu-path");
  const GameRun run = RunScript(scratch, game, PATH_SCRIPT, shots);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_FALSE(std::filesystem::exists(shots + "/still-running.png")) << "the exit was not taken";
  const std::string list = ReadWhole(scratch.at("home/Lumbrise/Profiles/profiles.dat"));
  EXPECT_NE(list.find("Profile1 = \"Player\""), std::string::npos) << list;
  EXPECT_TRUE(std::filesystem::exists(scratch.at("home/Lumbrise/Data/settings.dat")));
  const std::string menu = shots + "/menu.png";
  for (const ScreenShot& s : PATH_SCREENS)
    EXPECT_GT(MeanDifference(menu, shots + "/" + s.name + ".png", s.x, s.y, s.w, s.h), 8) << s.name;
  // The second visit to the menu shows it at rest, as the first did after its intro.
  EXPECT_LT(MeanDifference(menu, shots + "/menu-again.png", 0, 0, 420, 170), 4);
  EXPECT_GT(LitShare(shots + "/level.png"), 0.5);
}

// ---- the real window

bool Have(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Capture(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
    ::pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

// The game counts its frames by the shots it writes: one every SHOT_EVERY frames, so
// the driver can wait for the game to have drawn a number of frames, whatever the
// machine's speed.
constexpr long SHOT_EVERY = 10;
constexpr long SHOT_FRAMES = 6000;

class RealWindow {
 public:
  RealWindow(const ScratchFolder& s, std::string display) : scratch(s), env(std::move(display)) {}

  long frame() const {
    long last = -1;
    for (const auto& e : std::filesystem::directory_iterator(scratch.at("ticks"))) {
      const std::string n = e.path().stem().string();
      if (n.rfind("f", 0) == 0) last = std::max(last, std::atol(n.c_str() + 1));
    }
    return last;
  }
  // Waits until the game has drawn `frames` more frames; false after the time limit.
  bool waitFrames(long frames, int limitSeconds = 60) {
    const long target = frame() + frames;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    while (frame() < target) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }
  void xdo(const std::string& args) const { std::system(("DISPLAY=" + env + " xdotool " + args).c_str()); }
  void click(const std::string& window, int x, int y) const {
    xdo("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y));
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    xdo("click 1");
  }
  void key(const std::string& name) const { xdo("key " + name); }
  // The latest frame kept under a name for people (the one before the newest, which
  // may still be being written).
  void keep(const std::string& name, const std::string& folder) const {
    const long f = frame() - SHOT_EVERY;
    std::error_code ignored;
    std::filesystem::copy_file(scratch.at("ticks/f" + std::to_string(f) + ".png"), folder + "/" + name + ".png",
                               std::filesystem::copy_options::overwrite_existing, ignored);
  }

  const ScratchFolder& scratch;
  std::string env;
};

TEST(MenuPath, realWindowUnderXvfbTakesTheSamePathFromRealInputEvents) {
  if (!Have("Xvfb") || !Have("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is missing (tools/deps.sh installs them)";
  ScratchFolder scratch;
  const std::string display = ":" + std::to_string(90 + ::getpid() % 400);
  const pid_t server = ::fork();
  if (server == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr);
    ::_exit(127);
  }
  struct Stop {
    pid_t pid;
    ~Stop() {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
  } stopServer{server};
  bool up = false;
  for (int i = 0; i < 100 && !up; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    up = std::system(("DISPLAY=" + display + " xdotool getmouselocation >/dev/null 2>&1").c_str()) == 0;
  }
  if (!up) GTEST_SKIP() << "Xvfb did not start on " << display;

  const std::string game = LinkedGameFolder(scratch);
  // A window the size of the virtual screen, so window and game coordinates agree.
  scratch.write("home/Lumbrise/Data/settings.dat",
                "settings {\n\tfullScreen = 0\n\twideScreen = 0\n\tcustomCursor = 0\n\tmusicVolume = 0.3"
                "\n\tsoundVolume = 0.5\n\tactCursorN = 0\n\trated = 0\n}\n\n");
  std::string ticks;
  for (long f = SHOT_EVERY; f <= SHOT_FRAMES; f += SHOT_EVERY)
    ticks += "@" + std::to_string(f) + " shot f" + std::to_string(f) + "\n";
  scratch.write("ticks.txt", ticks);
  std::filesystem::create_directories(scratch.at("ticks"));
  const std::vector<std::string> env = {
      "DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "LUMBRISE_VIRTUAL_CLOCK=1",
      "LUMBRISE_SCRIPT=" + scratch.at("ticks.txt"), "LUMBRISE_SHOTS=" + scratch.at("ticks"),
      "XDG_DATA_HOME=" + scratch.at("home"), "HOME=" + scratch.path()};
  pid_t pid = StartGame(env, game, scratch.at("stdout.txt"));
  // A test that stops half-way does not leave the game running.
  struct StopGame {
    pid_t& pid;
    ~StopGame() {
      if (pid <= 0) return;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  } stopGame{pid};
  RealWindow w(scratch, display);
  const std::string folder = ShotsForPeople("menu-path-xvfb");

  std::string window;
  for (int i = 0; i < 200 && window.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    window = Capture("DISPLAY=" + display + " xdotool search --name Lumbrise 2>/dev/null | head -1");
  }
  ASSERT_FALSE(window.empty()) << "no game window appeared";
  ASSERT_TRUE(w.waitFrames(2 * SHOT_EVERY));
  w.keep("splash", folder);
  w.click(window, 512, 384);  // each partner picture skipped by a click
  ASSERT_TRUE(w.waitFrames(40));
  w.click(window, 512, 384);
  ASSERT_TRUE(w.waitFrames(60));
  w.keep("loading", folder);
  ASSERT_TRUE(w.waitFrames(400));  // the loading and the menu's intro
  w.keep("menu", folder);
  w.click(window, 100, 527);
  ASSERT_TRUE(w.waitFrames(60));
  w.keep("mode-choice", folder);
  w.click(window, 382, 390);
  ASSERT_TRUE(w.waitFrames(70));
  w.keep("hero-pick", folder);
  w.click(window, 680, 400);  // the boy
  ASSERT_TRUE(w.waitFrames(90));
  w.keep("story", folder);
  for (int k = 0; k < 12; ++k) {
    w.click(window, 512, 384);
    ASSERT_TRUE(w.waitFrames(15));
  }
  ASSERT_TRUE(w.waitFrames(60));
  w.click(window, 895, 722);  // the map's "play"
  ASSERT_TRUE(w.waitFrames(330));
  w.keep("level", folder);
  w.click(window, 980, 740);
  ASSERT_TRUE(w.waitFrames(70));
  w.keep("in-game-menu", folder);
  w.click(window, 512, 598);
  ASSERT_TRUE(w.waitFrames(90));
  w.keep("menu-again", folder);
  w.click(window, 100, 527);
  ASSERT_TRUE(w.waitFrames(60));
  w.keep("continue", folder);
  w.click(window, 622, 470);
  ASSERT_TRUE(w.waitFrames(60));
  w.click(window, 95, 416);
  ASSERT_TRUE(w.waitFrames(60));
  w.keep("options", folder);
  w.click(window, 300, 598);
  ASSERT_TRUE(w.waitFrames(90));
  w.keep("credits", folder);
  w.key("space");
  ASSERT_TRUE(w.waitFrames(40));
  w.key("Escape");
  ASSERT_TRUE(w.waitFrames(60));
  w.click(window, 975, 190);
  ASSERT_TRUE(w.waitFrames(60));
  w.keep("exit-question", folder);
  w.click(window, 412, 478);

  const int code = WaitExitCode(pid);
  pid = 0;
  EXPECT_EQ(code, 0) << ReadWhole(scratch.at("stdout.txt"));
  const std::string list = ReadWhole(scratch.at("home/Lumbrise/Profiles/profiles.dat"));
  EXPECT_NE(list.find("Profile1 = \"Player\""), std::string::npos) << list;
  // Each step showed its own screen: the kept pictures differ from the menu's.
  for (const char* name : {"mode-choice", "hero-pick", "level", "continue", "options", "credits", "exit-question"})
    EXPECT_GT(MeanDifference(folder + "/menu.png", folder + "/" + name + ".png", 250, 150, 520, 400), 8) << name;
}

}  // namespace
