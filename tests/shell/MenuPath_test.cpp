// The way a player goes through the menus: the game started headless under a script,
// and the same path in a real X window under Xvfb, driven by real X11 input events.
// The screenshots of each screen are kept in the build tree ("screenshots/") for people
// to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/shell/GameRunSupport.h"
#include "tests/shell/XWindowDriver.h"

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

TEST(MenuPath, realWindowUnderXvfbTakesTheSamePathFromRealInputEvents) {
  XvfbServer server;
  if (const std::string why = server.start(1280, 1024); !why.empty()) GTEST_SKIP() << why;
  ScratchFolder scratch;
  XGameWindow w(scratch, server);
  ASSERT_TRUE(w.start(LinkedGameFolder(scratch), WINDOW_SETTINGS)) << "no game window appeared\n" << w.output();
  const std::string folder = ShotsForPeople("menu-path-xvfb");
  ASSERT_TRUE(w.waitUntil(2 * XGameWindow::SHOT_EVERY)) << w.output();
  w.keep("splash", folder);
  w.click(512, 384);  // each partner picture skipped by a click
  ASSERT_TRUE(w.waitFrames(30));
  ASSERT_TRUE(w.step(512, 384, 40, "loading", folder));
  ASSERT_TRUE(w.waitFrames(400));  // the loading and the menu's intro
  w.keep("menu", folder);
  ASSERT_TRUE(FromMenuToFirstLevel(w, folder)) << w.output();
  w.keep("level", folder);
  ASSERT_TRUE(w.step(980, 740, 50, "in-game-menu", folder));
  ASSERT_TRUE(w.step(512, 598, 70, "menu-again", folder));
  ASSERT_TRUE(w.step(100, 527, 40, "continue", folder));
  w.click(622, 470);
  ASSERT_TRUE(w.waitFrames(40));
  ASSERT_TRUE(w.step(95, 416, 40, "options", folder));
  ASSERT_TRUE(w.step(300, 598, 70, "credits", folder));
  w.key("space");
  ASSERT_TRUE(w.waitFrames(30));
  w.key("Escape");
  ASSERT_TRUE(w.waitFrames(40));
  ASSERT_TRUE(w.step(975, 190, 40, "exit-question", folder));
  w.click(412, 478);

  EXPECT_EQ(w.waitExit(), 0) << w.output();
  const std::string list = ReadWhole(scratch.at("home/Lumbrise/Profiles/profiles.dat"));
  EXPECT_NE(list.find("Profile1 = \"Player\""), std::string::npos) << list;
  // Each step showed its own screen: the kept pictures differ from the menu's.
  for (const char* name : {"mode-choice", "hero-pick", "level", "continue", "options", "credits", "exit-question"})
    EXPECT_GT(MeanDifference(folder + "/menu.png", folder + "/" + name + ".png", 250, 150, 520, 400), 8) << name;
}

}  // namespace
