// The more-games screen run headless under scripted input: the row slides one game per
// step and stops at its ends, a click opens only the chosen game's page, Escape leaves,
// and broken data leaves a screen that still runs and leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/Paths.h"
#include "framework/TDeltaTime.h"
#include "framework/TGlobalSnd.h"
#include "framework/TMouse.h"
#include "platform/Display.h"
#include "platform/Input.h"
#include "platform/TestHost.h"
#include "shell/Globals.h"
#include "shell/dialogs/GraphicsMode.h"
#include "shell/TMoreGames.h"
#include "tests/shell/ShellTestSupport.h"

namespace fs = std::filesystem;

namespace {

// What one frame left behind.
struct FrameState {
  long frame;
  int chosen;  // the id of the game in the chosen slot, 0 for an empty slot
  float p;
  float fade;
};

class MoreGamesTest : public testing::Test {
 protected:
  void SetUp() override {
    TestHost::enable(true, true);
    if (!deltaTime) deltaTime = TDeltaTime::Create(60);
    mouse = std::make_unique<TMouse>();
    mouse->_v = 0;
    globalSnd = std::make_unique<TGlobalSnd>();
    ASSERT_NE(TryGraphicsMode(0, 0), GraphicsResult::FAILED);
    savedRoot = dataRoot;
    savedOpener = TMoreGames::urlOpener;
    TMoreGames::urlOpener = [this](const std::string& url) {
      opened.push_back(url);
      return true;
    };
  }
  void TearDown() override {
    TestHost::setFrameHook(nullptr);
    TestHost::loadScriptText("");
    TMoreGames::urlOpener = savedOpener;
    dataRoot = savedRoot;
    globalSnd.reset();
    mouse.reset();
    FlushKeys();
    FlushMouse();
  }
  static std::string at(long f) { return "@" + std::to_string(f) + " "; }

  // A data root of its own: the shipped pictures, layout and texts, and this data file.
  void ownData(const std::string& moreGames, bool withBackground = true) {
    const fs::path game = fs::current_path();
    fs::create_directories(scratch.at("gfx/gui"));
    fs::copy(game / "gfx/gui/more", scratch.at("gfx/gui/more"), fs::copy_options::recursive);
    if (!withBackground) fs::remove(scratch.at("gfx/gui/more/back.jpg"));
    fs::create_directory_symlink(game / "gfx/gui/common", scratch.at("gfx/gui/common"));
    fs::create_directory_symlink(game / "gfx/fonts", scratch.at("gfx/fonts"));
    fs::create_directory_symlink(game / "txt", scratch.at("txt"));
    scratch.write("data/MORE_GAMES.dat", moreGames);
    dataRoot = scratch.path() + "/";
  }
  static std::string shotDir() {
    const std::string dir = std::string(LUMBRISE_GAME_DIR) + "/../test-output/shell";
    fs::create_directories(dir);
    return dir;
  }
  int chosenId() const {
    if (screen.ind < 0 || screen.ind >= static_cast<int>(screen.games.size())) return 0;
    const TGameCom& g = screen.games[static_cast<size_t>(screen.ind)];
    return g.img ? g.id : 0;
  }
  // Runs the screen under the script, noting every frame.
  std::string run(const std::string& script) {
    trail.clear();
    TestHost::setFrameHook([this](long f) { trail.push_back({f, chosenId(), screen.p, screen.fade}); });
    EXPECT_TRUE(TestHost::loadScriptText(script));
    const std::string result = screen.mainLoop();
    TestHost::setFrameHook(nullptr);
    return result;
  }
  // The chosen games in the order they were chosen.
  std::vector<int> chosenSequence() const {
    std::vector<int> ids;
    for (const FrameState& s : trail)
      if (ids.empty() || ids.back() != s.chosen) ids.push_back(s.chosen);
    return ids;
  }

  ScratchFolder scratch;
  TMoreGames screen;
  std::vector<FrameState> trail;
  std::vector<std::string> opened;
  std::string savedRoot;
  std::function<bool(const std::string&)> savedOpener;
};

TEST_F(MoreGamesTest, tabsSlideLeftAndRightAndEscapeLeaves) {
  const long t = TestHost::frameCount();
  std::string script;
  script += at(t + 21) + "keydown 39\n" + at(t + 23) + "keyup 39\n";  // Right at the first game: nothing
  script += at(t + 30) + "keydown 37\n" + at(t + 32) + "keyup 37\n";  // Left: the second game comes
  script += at(t + 40) + "shot more-games-sliding\n";
  script += at(t + 60) + "keydown 37\n" + at(t + 110) + "keyup 37\n";  // held: on to the last, then no further
  script += at(t + 115) + "shot more-games-last\n";
  script += at(t + 120) + "keydown 39\n" + at(t + 122) + "keyup 39\n";  // Right: back one
  script += at(t + 150) + "key 27\n" + at(t + 400) + "key 27\n";
  TestHost::setScreenshotDir(shotDir());

  EXPECT_EQ(run(script), "MAIN-MENU");

  EXPECT_EQ(chosenSequence(), (std::vector<int>{1, 2, 3, 2}));
  ASSERT_FALSE(trail.empty());
  // Escape at 150, then the 20-frame fade out.
  EXPECT_LT(trail.back().frame, t + 200);
  EXPECT_FLOAT_EQ(trail.back().fade, 1);
  int firstLeft = -1, firstRight = -1, lastLeftStep = 0;
  for (const FrameState& s : trail) {
    if (s.p < 0 && firstLeft < 0) firstLeft = static_cast<int>(s.frame - t);
    if (s.p > 0 && firstRight < 0) firstRight = static_cast<int>(s.frame - t);
    if (s.p < 0) lastLeftStep = static_cast<int>(s.frame - t);
  }
  EXPECT_GE(firstLeft, 30);  // the Right before it moved nothing
  EXPECT_GE(firstRight, 120);
  // Held Left ends at the last game: no step runs after the one that brought it.
  EXPECT_LT(lastLeftStep, 110);
  EXPECT_TRUE(fs::exists(shotDir() + "/more-games-sliding.png"));
  EXPECT_TRUE(fs::exists(shotDir() + "/more-games-last.png"));
}

TEST_F(MoreGamesTest, aClickOpensOnlyTheChosenGamesPage) {
  ownData(R"(games {
	i = 3
	game1 {
		gfx = "gfx/gui/more/game1.png"
		id = 1
		url = "https://example.invalid/one"
	}
	game2 {
		gfx = "gfx/gui/more/game2.png"
		id = 2
		url = "https://example.invalid/two"
	}
	game3 {
		gfx = "gfx/gui/more/game3.png"
		id = 3
	}
}
)");
  const long t = TestHost::frameCount();
  std::string script;
  script += at(t + 22) + "move 500 340\n" + at(t + 23) + "click 1\n";  // the smaller next game
  script += at(t + 26) + "move 210 340\n" + at(t + 27) + "click 1\n";  // the chosen one
  script += at(t + 30) + "keydown 37\n" + at(t + 31) + "keyup 37\n";
  script += at(t + 60) + "move 215 330\n" + at(t + 61) + "click 1\n";  // now the second
  script += at(t + 64) + "keydown 37\n" + at(t + 65) + "keyup 37\n";
  script += at(t + 95) + "click 1\n";  // the third has no page: nothing, and no error
  script += at(t + 100) + "key 27\n" + at(t + 400) + "key 27\n";
  EXPECT_EQ(run(script), "MAIN-MENU");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.invalid/one", "https://example.invalid/two"}));
  EXPECT_EQ(chosenSequence(), (std::vector<int>{1, 2, 3}));
}

TEST_F(MoreGamesTest, brokenDataLeavesAScreenThatStillRunsAndLeaves) {
  const std::string oneMissing = R"(games {
	i = 3
	game1 {
		gfx = "gfx/gui/more/game1.png"
		id = 1
	}
	game2 {
		gfx = "gfx/gui/more/no-such-picture.png"
		id = 2
	}
	game3 {
		gfx = "gfx/gui/more/game3.png"
		id = 3
	}
}
)";
  const struct {
    const char* what;
    std::string data;
    bool background;
    size_t slots;
    std::vector<int> chosen;  // after holding Left a long time
  } rows[] = {
      {"no background: nothing else is loaded", oneMissing, false, 0, {0}},
      {"a negative count", "games {\n\ti = -3\n}\n", true, 4, {0}},
      {"no data file", "", true, 4, {0}},
      {"a missing picture stops the row there", oneMissing, true, 10, {1}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    fs::remove_all(scratch.path() + "/gfx");
    fs::remove_all(scratch.path() + "/txt");
    fs::remove_all(scratch.path() + "/data");
    ownData(r.data, r.background);
    if (r.data.empty()) fs::remove(scratch.at("data/MORE_GAMES.dat"));
    const long t = TestHost::frameCount();
    const std::string result =
        run(at(t + 21) + "keydown 37\n" + at(t + 80) + "keyup 37\n" + at(t + 90) + "key 27\n" + at(t + 400) + "key 27\n");
    EXPECT_EQ(result, "MAIN-MENU");
    EXPECT_LT(trail.back().frame, t + 150);
    EXPECT_EQ(screen.games.size(), r.slots);
    EXPECT_TRUE(screen.gui);
    EXPECT_EQ(chosenSequence(), r.chosen);
  }
}

TEST_F(MoreGamesTest, layoutShrinksToTheRightAndHidesTheLeft) {
  screen.prepare();
  ASSERT_EQ(screen.games.size(), 10u);  // three games, five empty slots before them, two after
  ASSERT_EQ(screen.ind, 5);
  const struct {
    int slot;
    float s, x, a;
  } rows[] = {{5, 1, 210, 1}, {6, 0.8f, 410, 1}, {7, 0.64f, 610, 1}, {4, 1.2f, -390, 0}, {3, 1.44f, -990, 0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.slot);
    const TGameCom& g = screen.games[static_cast<size_t>(r.slot)];
    EXPECT_FLOAT_EQ(g.s, r.s);
    EXPECT_FLOAT_EQ(g.x, r.x);
    EXPECT_FLOAT_EQ(g.a, r.a);
  }
  // At the end of a step to the left each slot stands where its left neighbour stood.
  screen.p = -1;
  EXPECT_FLOAT_EQ(screen.games[6].x + screen.getAX(6), screen.games[5].x);
  EXPECT_FLOAT_EQ(screen.games[6].s + screen.getS(6), screen.games[5].s);
  EXPECT_FLOAT_EQ(screen.games[4].a + screen.getA(4), 0);
  EXPECT_FLOAT_EQ(screen.getAX(0), 0);
  // And to the right, where it stood on the right; the last slot has nowhere to go.
  screen.p = 1;
  EXPECT_FLOAT_EQ(screen.games[5].x + screen.getAX(5), screen.games[6].x);
  EXPECT_FLOAT_EQ(screen.games[5].s + screen.getS(5), screen.games[6].s);
  EXPECT_FLOAT_EQ(screen.games[4].a + screen.getA(4), 1);
  EXPECT_FLOAT_EQ(screen.getAX(9), 0);
}

}  // namespace
