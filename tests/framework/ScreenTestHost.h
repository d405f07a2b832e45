#pragma once
// The headless host of a screen test: the window, the frame timer, a fresh mouse and an
// empty key queue; closing it drops the script, the frame hook, the mouse and the keys,
// so the next test starts from nothing.
#include <memory>

#include "framework/TDeltaTime.h"
#include "framework/TMouse.h"
#include "platform/Input.h"
#include "platform/TestHost.h"
#include "tests/framework/ScreenTestWindow.h"

inline void OpenScreenTestHost(int width, int height) {
  OpenScreenTestWindow(width, height);
  if (!deltaTime) deltaTime = TDeltaTime::Create(60);
  mouse = std::make_unique<TMouse>();
  mouse->_v = 0;
  FlushKeys();
}

inline void CloseScreenTestHost() {
  TestHost::loadScriptText("");
  TestHost::setFrameHook(nullptr);
  mouse.reset();
  FlushKeys();
}
