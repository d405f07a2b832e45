#pragma once
// A headless window for the virtual-screen, font and mouse tests: opened at the size a
// test needs, with the virtual screen set up as the game does, clock virtual and the
// mouse state of earlier tests forgotten.
#include <gtest/gtest.h>

#include "framework/VirtualScreen.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Input.h"
#include "platform/TestHost.h"

inline void OpenScreenTestWindow(int width, int height) {
  TestHost::enable(true, true);
  if (GraphicsOpen() && (GraphicsWidth() != width || GraphicsHeight() != height))
    CloseGraphics();
  if (!GraphicsOpen()) {
    ASSERT_TRUE(OpenGraphics(width, height, false));
  }
  SetBorderColor(0, 0, 0);
  SetClsColor(0, 0, 0);
  SetVirtualGraphics(1024, 768, 3);
  for (int button = 1; button <= 3; ++button) InputMouseButton(button, false);
  FlushMouse();
}
