#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/Paths.h"
#include "framework/TDeltaTime.h"
#include "framework/UpdateCommon.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Input.h"
#include "shell/Globals.h"
#include "shell/Main.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

void PressKey(int code) {
  InputKeyEvent(code, true);
  InputKeyEvent(code, false);
}

// A started game with a loaded player, in a scratch save folder.
class QuitTest : public testing::Test {
 protected:
  void SetUp() override {
    // The game runs an audio thread; the child starts afresh rather than from a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* old = std::getenv("XDG_DATA_HOME");
    oldDataHome = old ? old : "";
    // The child of a death test runs this again: it must save where the parent looks.
    const char* parentHome = std::getenv(CHILD_HOME);
    const std::string home = parentHome ? parentHome : scratch.at("home");
    setenv(CHILD_HOME, home.c_str(), 1);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    {
      WorkingFolder here(scratch.path());
      InitGlobals();
    }
    profileManager->profilesLoaded = 1;
    profileManager->createNewProfile();
    std::filesystem::remove(profilesListPath);
    FlushKeys();
  }
  void TearDown() override {
    setenv("XDG_DATA_HOME", oldDataHome.c_str(), 1);
    unsetenv(CHILD_HOME);
    developerMode = 0;
    FlushKeys();
    ClearAppTerminate();
  }
  static constexpr const char* CHILD_HOME = "LUMBRISE_QUIT_TEST_HOME";
  ScratchFolder scratch;
  std::string oldDataHome;
};

TEST_F(QuitTest, quitRequestsEndTheProgramAtOnceAndTheEndTimeSaveRuns) {
  struct Row {
    const char* what;
    void (*request)();
    int developer;
  };
  const Row rows[] = {
      {"window closed", [] { RequestAppTerminate(); }, 0},
      {"Alt+F4", [] { InputKeyEvent(Key::LALT, true); PressKey(Key::F4); }, 0},
      {"Escape for a developer", [] { PressKey(Key::ESCAPE); }, 1},
  };
  for (const Row& r : rows) {
    developerMode = r.developer;
    EXPECT_EXIT((r.request(), UpdateCommon(0), std::exit(3)), testing::ExitedWithCode(0), "")
        << r.what;
    // The end function of the ended run wrote the profile list.
    EXPECT_TRUE(std::filesystem::exists(profilesListPath)) << r.what;
    std::filesystem::remove(profilesListPath);
  }
}

TEST_F(QuitTest, otherKeysLeaveTheGameRunning) {
  developerMode = 0;
  PressKey(Key::ESCAPE);
  UpdateCommon(0);
  PressKey(Key::F4);  // without Alt
  UpdateCommon(0);
  InputKeyEvent(Key::RALT, true);
  PressKey(Key::F4);  // only the left Alt counts
  UpdateCommon(0);
  InputKeyEvent(Key::RALT, false);
  EXPECT_FALSE(std::filesystem::exists(profilesListPath));
  // F4 alone was not asked for, so its hit is still there for the screen.
  EXPECT_GT(KeyHit(Key::F4), 0);
}

TEST(SuspendLoop, resumesWithNormalTimeAndForgetsKeysPressedMeanwhile) {
  SetVirtualClock(true);
  ASSERT_TRUE(OpenGraphics(1024, 768, false));
  InputKeyEvent(Key::SPACE, true);
  InputKeyEvent(Key::SPACE, false);
  AdvanceVirtualClock(60000);  // a minute away
  testing::internal::CaptureStdout();
  SuspendLoop();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "exit suspend loop\n");
  EXPECT_EQ(KeyHit(Key::SPACE), 0);
  AdvanceVirtualClock(1000.0 / 60);
  UpdateDelta();
  EXPECT_NEAR(frameFactor, 1.0, 0.05);
}

}  // namespace
