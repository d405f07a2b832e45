#pragma once
// A headless window for the drawing and input tests: software rendering on SDL's
// offscreen driver, virtual clock on, opened fresh for each test.
#include <gtest/gtest.h>

#include <string>

#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Image.h"
#include "platform/TestHost.h"

class HeadlessDisplay : public testing::Test {
 protected:
  void open(int w, int h) {
    TestHost::enable(true, true);
    ASSERT_TRUE(OpenGraphics(w, h, false));
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetBlend(Blend::ALPHA);
    SetScale(1, 1);
    SetRotation(0);
    SetClsColor(0, 0, 0);
    Cls();
  }
  void TearDown() override { CloseGraphics(); }

  // Where tests leave files a person may want to look at.
  static std::string outputDir() { return std::string(LUMBRISE_GAME_DIR) + "/../test-output/platform-gfx"; }
};

// 0xAARRGGBB without the alpha, for comparing frame pixels.
inline uint32_t rgb(const TPixmap& p, int x, int y) { return p.pixel(x, y) & 0xffffff; }
