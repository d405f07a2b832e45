#pragma once
// The headless host of the screen tests: a window of the virtual screen's size, the
// frame timer, the mouse, and scripted input that starts a few frames from now.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/TDeltaTime.h"
#include "framework/TMouse.h"
#include "platform/Input.h"
#include "platform/TestHost.h"
#include "tests/framework/ScreenTestWindow.h"

class DialogTestHost : public testing::Test {
 protected:
  void SetUp() override {
    OpenScreenTestWindow(1024, 768);
    if (!deltaTime) deltaTime = TDeltaTime::Create(60);
    mouse = std::make_unique<TMouse>();
    mouse->_v = 0;
    FlushKeys();
  }
  void TearDown() override {
    TestHost::loadScriptText("");
    mouse.reset();
    FlushKeys();
  }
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
};
