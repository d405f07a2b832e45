#pragma once
// Shared set-up of the GUI toolkit tests: headless host on the virtual clock, a mouse
// whose fields the test sets, a scratch data root for layout, image and text files,
// a counted click sound, and the toolkit's global lists emptied afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "framework/Paths.h"
#include "framework/TDeltaTime.h"
#include "framework/TGui.h"
#include "framework/TMouse.h"
#include "framework/TPxlFont.h"
#include "framework/TTheme.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/TestHost.h"

// A TrueType font every test machine has (the build's package list installs it).
inline const char* TEST_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class GuiTest : public testing::Test {
 protected:
  void SetUp() override {
    TestHost::enable(true, true);
    frameFactor = 1.0f;
    testMouse = std::make_unique<TMouse>();
    savedRoot = dataRoot;
    savedLanguage = languageCode;
    savedDeveloper = developerMode;
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    folder = (std::filesystem::path(testing::TempDir()) / "framework_gui" /
              (std::string(info->test_suite_name()) + "." + info->name()))
                 .string();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    dataRoot = folder + "/";
    languageCode = "en";
    clicks = 0;
    guiClickSound = [this] { ++clicks; };
    FlushKeys();
  }

  void TearDown() override {
    guiClickSound = nullptr;
    dataRoot = savedRoot;
    languageCode = savedLanguage;
    developerMode = savedDeveloper;
    themeList.clear();
    lastTheme.reset();
    fontList.clear();
    testMouse.reset();
    FlushKeys();
  }

  // A file below the scratch data root.
  void write(const std::string& rel, const std::string& text) {
    std::filesystem::path p = std::filesystem::path(folder) / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }

  // A PNG of cells side by side, each filled with its own grey level (cell i: 40 * (i + 1)).
  void writeStrip(const std::string& rel, int cellW, int cellH, int cells) {
    TPixmap p(cellW * cells, cellH);
    for (int x = 0; x < cellW * cells; ++x)
      for (int y = 0; y < cellH; ++y) {
        uint32_t g = static_cast<uint32_t>(40 * (x / cellW + 1)) & 0xff;
        p.setPixel(x, y, 0xff000000u | (g << 16) | (g << 8) | g);
      }
    std::filesystem::create_directories((std::filesystem::path(folder) / rel).parent_path());
    ASSERT_TRUE(SavePixmapPNG(p, folder + "/" + rel));
  }

  void pointer(int x, int y, int pressed = 0, int held = 0) {
    testMouse->x = x;
    testMouse->y = y;
    testMouse->leftPressed = pressed;
    testMouse->leftHolded = held;
  }

  // The GUI of a layout text, and everything reported while it loaded.
  GuiPtr layout(const std::string& text, std::string* reported = nullptr) {
    auto gui = NewGui();
    testing::internal::CaptureStderr();
    gui->loadFromText(text, folder + "/test.gui");
    std::string out = testing::internal::GetCapturedStderr();
    if (reported) *reported = out;
    return gui;
  }

  static std::string captureReports(const std::function<void()>& f) {
    testing::internal::CaptureStderr();
    f();
    return testing::internal::GetCapturedStderr();
  }

  std::unique_ptr<TMouse> testMouse;
  std::string folder;
  int clicks = 0;

 private:
  std::string savedRoot, savedLanguage;
  int savedDeveloper = 0;
};
