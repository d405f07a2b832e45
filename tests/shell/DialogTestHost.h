#pragma once
// The headless host of the screen tests: a window (of the virtual screen's size unless
// a test asks for a smaller one), the frame timer, the mouse, and scripted input that
// starts a few frames from now.
#include <gtest/gtest.h>

#include <string>

#include "platform/TestHost.h"
#include "tests/framework/ScreenTestHost.h"

class DialogTestHost : public testing::Test {
 protected:
  explicit DialogTestHost(int width = 1024, int height = 768) : windowWidth(width), windowHeight(height) {}
  void SetUp() override { OpenScreenTestHost(windowWidth, windowHeight); }
  void TearDown() override { CloseScreenTestHost(); }
  // Script lines at frames counted from now.
  void script(const std::string& lines) {
    start = TestHost::frameCount();
    std::string text;
    size_t from = 0;
    while (from < lines.size()) {
      size_t end = lines.find('\n', from);
      if (end == std::string::npos) end = lines.size();
      const std::string line = lines.substr(from, end - from);
      from = end + 1;
      if (line.empty() || line[0] != '@') continue;
      const size_t space = line.find(' ');
      text += "@" + std::to_string(start + std::stol(line.substr(1, space - 1))) + line.substr(space) + "\n";
    }
    ASSERT_TRUE(TestHost::loadScriptText(text));
  }
  long framesSinceScript() const { return TestHost::frameCount() - start; }

  long start = 0;

 private:
  int windowWidth, windowHeight;
};
