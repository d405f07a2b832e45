#include "shell/dialogs/TOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/Paths.h"
#include "framework/TGlobalSnd.h"
#include "framework/UpdateCommon.h"
#include "platform/System.h"
#include "platform/TestHost.h"
#include "shell/dialogs/GraphicsMode.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

const char* const DEFAULT_SETTINGS =
    "settings {\n"
    "\tfullScreen = 1\n"
    "\twideScreen = 0\n"
    "\tcustomCursor = 0\n"
    "\tmusicVolume = 0.300000012\n"
    "\tsoundVolume = 0.500000000\n"
    "\tactCursorN = 0\n"
    "\trated = 0\n"
    "}\n\n";

// The settings of a save root in a scratch folder, with a sound manager to hear them.
class OptionsTest : public testing::Test {
 protected:
  void SetUp() override {
    TestHost::enable(true, true);
    savedRoot = saveRoot;
    saveRoot = scratch.at("save");
    std::filesystem::create_directories(saveRoot + "/Data");
    globalSnd = std::make_unique<TGlobalSnd>();
  }
  void TearDown() override {
    saveRoot = savedRoot;
    globalSnd.reset();
    graphicsModeOpener = nullptr;
  }
  std::string settingsFile() const { return saveRoot + "/Data/settings.dat"; }
  // A new holder reading the file, as the next start does.
  std::unique_ptr<TOptions> restart(std::string* out = nullptr) {
    auto o = std::make_unique<TOptions>();
    testing::internal::CaptureStdout();
    o->loadOptions();
    const std::string printed = testing::internal::GetCapturedStdout();
    if (out) *out = printed;
    return o;
  }

  ScratchFolder scratch;
  std::string savedRoot;
};

TEST_F(OptionsTest, firstRunWritesTheDefaultsByteForByte) {
  const auto o = restart();
  EXPECT_EQ(ReadWhole(settingsFile()), DEFAULT_SETTINGS);
  EXPECT_EQ(o->fullScreen, 1);
  EXPECT_FLOAT_EQ(o->musicVol, 0.3f);
  EXPECT_FLOAT_EQ(globalSnd->musicVol, 0.3f);  // handed to the sound manager
}

TEST_F(OptionsTest, changedSettingsSurviveARestart) {
  auto o = restart();
  o->fullScreen = 0;
  o->wideScreen = 1;
  o->customCursor = 1;
  o->actCursorN = 3;
  o->musicVol = 0.75f;
  o->soundVol = 0.05f;
  o->rated = 1;
  o->saveOptions();
  const auto again = restart();
  EXPECT_EQ(again->fullScreen, 0);
  EXPECT_EQ(again->wideScreen, 1);
  EXPECT_EQ(again->customCursor, 1);
  EXPECT_EQ(again->actCursorN, 3);
  EXPECT_FLOAT_EQ(again->musicVol, 0.75f);
  EXPECT_FLOAT_EQ(again->soundVol, 0.05f);
  EXPECT_EQ(again->rated, 1);
}

TEST_F(OptionsTest, aDamagedFileIsReportedAndReplacedByTheDefaults) {
  const char* const damaged[] = {
      "settings {\n\tfullScreen = 0\n\tmusicVolume = 0.9\n",  // cut off mid-write
      "\x89PNG\r\n\x1a\n\x00\x01garbage",
      "",
      "other {\n\tfullScreen = 0\n}\n",
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    scratch.write("save/Data/settings.dat", text);
    std::string out;
    const auto o = restart(&out);
    EXPECT_NE(out.find("Napotkano problem : "), std::string::npos) << out;
    EXPECT_EQ(o->fullScreen, 1);
    EXPECT_FLOAT_EQ(o->musicVol, 0.3f);
    EXPECT_EQ(ReadWhole(settingsFile()), DEFAULT_SETTINGS);
  }
}

TEST_F(OptionsTest, storedValuesAreReadAsTheGameCanUseThem) {
  const struct {
    const char* entry;
    float music;
    int cursorN;
    int full;
  } rows[] = {
      {"musicVolume = 0.04", 0, 0, 1},    // too quiet to hear: no music at all
      {"musicVolume = 0.05", 0.05f, 0, 1},
      {"musicVolume = 1.5", 1.5f, 0, 1},  // stays until the screen clamps it
      {"actCursorN = 2.9", 0.3f, 2, 1},   // truncated
      {"actCursorN = 7", 0.3f, 0, 1},     // no such cursor
      {"fullScreen = 0", 0.3f, 0, 0},     // the other keys keep their defaults
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.entry);
    scratch.write("save/Data/settings.dat", std::string("settings {\n\t") + r.entry + "\n}\n");
    const auto o = restart();
    EXPECT_FLOAT_EQ(o->musicVol, r.music);
    EXPECT_EQ(o->actCursorN, r.cursorN);
    EXPECT_EQ(o->fullScreen, r.full);
    EXPECT_FLOAT_EQ(o->soundVol, 0.5f);
  }
}

TEST_F(OptionsTest, volumesThatAreNoNumberKeepTheDefaultAndAreSavedAsIt) {
  // "loud" and nan once read as 0 and were saved back: the music was gone for good.
  for (const char* value : {"\"loud\"", "loud", "nan", "-nan", "inf", "1e999", "\"\""}) {
    SCOPED_TRACE(value);
    scratch.write("save/Data/settings.dat",
                  std::string("settings {\n\tmusicVolume = ") + value + "\n\tsoundVolume = " + value + "\n}\n");
    std::string out;
    const auto o = restart(&out);
    EXPECT_NE(out.find("not a number, the default kept : settings::musicVolume"), std::string::npos) << out;
    EXPECT_FLOAT_EQ(o->musicVol, 0.3f);
    EXPECT_FLOAT_EQ(o->soundVol, 0.5f);
    o->saveOptions();
    EXPECT_EQ(ReadWhole(settingsFile()), DEFAULT_SETTINGS);
  }
}

TEST_F(OptionsTest, volumeStepsClampAndNeverLeaveAnInaudibleRemainder) {
  TOptions o;
  for (int i = 0; i < 6; ++i) {
    o.musicVol += TOptions::VOLUME_STEP;
    o.checkSoundStuff();
  }
  EXPECT_NEAR(o.musicVol, 0.6f, 1e-5);
  o.musicVol = 0.3f;
  for (int i = 0; i < 8; ++i) {
    o.musicVol -= TOptions::VOLUME_STEP;
    o.checkSoundStuff();
    if (i == 4) {
      EXPECT_NEAR(o.musicVol, 0.05f, 1e-5);  // the last audible notch stays
    }
  }
  EXPECT_EQ(o.musicVol, 0);
  EXPECT_EQ(globalSnd->musicVol, 0);
  o.soundVol = 1.2f;
  o.checkSoundStuff();
  EXPECT_EQ(o.soundVol, 1);
  o.soundVol = 0.03f;  // a quiet volume that the next start would read as silence
  o.checkSoundStuff();
  EXPECT_EQ(o.soundVol, 0);
}

TEST_F(OptionsTest, aFullScreenThatFailsAtStartRunsInAWindowAndIsNotSaved) {
  graphicsModeOpener = [](int, int, bool full) { return !full; };
  auto o = restart();
  o->openScreen();
  EXPECT_EQ(o->fullScreen, 0);
  o->saveOptions();
  EXPECT_NE(ReadWhole(settingsFile()).find("fullScreen = 0"), std::string::npos);
}

TEST_F(OptionsTest, aModeSwitchThatFailsKeepsTheModeThatRan) {
  // Windowed, and full screen cannot open: the switch ends in a window again.
  graphicsModeOpener = [](int, int, bool full) { return !full; };
  TOptions o;
  o.fullScreen = 0;
  o.switchScreen();
  EXPECT_EQ(o.fullScreen, 0);
  // Full screen, and no window can open: back to full screen.
  graphicsModeOpener = [](int, int, bool full) { return full; };
  o.fullScreen = 1;
  o.switchScreen();
  EXPECT_EQ(o.fullScreen, 1);
}

using OptionsDeathTest = OptionsTest;

TEST_F(OptionsDeathTest, noDisplayAtAllEndsTheGameWithItsMessageAndSavesNothing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A first run: the defaults the start wrote go again with the failed start.
  EXPECT_EXIT(
      {
        graphicsModeOpener = [](int, int, bool) { return false; };
        auto o = std::make_unique<TOptions>();
        o->loadOptions();
        o->openScreen();
      },
      testing::ExitedWithCode(1), "could not initialize required graphics mode");
  EXPECT_FALSE(std::filesystem::exists(settingsFile()));
  // A file of an earlier run is kept as it was.
  const std::string earlier = "settings {\n\tfullScreen = 1\n\tmusicVolume = 0.7\n}\n\n";
  scratch.write("save/Data/settings.dat", earlier);
  EXPECT_EXIT(
      {
        graphicsModeOpener = [](int, int, bool) { return false; };
        // The end-time save, as the game registers it: the settings once they were read.
        SetAutoSaveHook([] {
          if (options && options->settingsLoaded) options->saveOptions();
        });
        OnEnd(AutoSave);
        options = std::make_unique<TOptions>();
        options->loadOptions();
        options->musicVol = 0.1f;
        options->openScreen();
      },
      testing::ExitedWithCode(1), "graphics mode");
  EXPECT_EQ(ReadWhole(settingsFile()), earlier);
}

}  // namespace
