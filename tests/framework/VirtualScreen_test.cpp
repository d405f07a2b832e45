#include "framework/VirtualScreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "framework/FrameEnd.h"
#include "platform/Draw.h"
#include "platform/Image.h"
#include "tests/framework/ScreenTestWindow.h"

namespace {

struct LayoutCase {
  int gw, gh, mode;
  float scale, scaledW, scaledH, offX, offY;
  int clipX, clipY, clipW, clipH;
};

TEST(VirtualLayout, scalesAndCentresTheVirtualScreenInTheWindow) {
  const LayoutCase cases[] = {
      {1920, 1080, 3, 1.40625f, 1365.333f, 768, 170.667f, 0, 170, 0, 1024, 768},
      {1024, 768, 3, 1, 1024, 768, 0, 0, 0, 0, 1024, 768},
      {800, 600, 3, 0.78125f, 1024, 768, 0, 0, 0, 0, 1024, 768},
      {1280, 1024, 3, 1.25f, 1024, 819.2f, 0, 25.6f, 0, 25, 1024, 768},
      // Unbordered: the clip is the whole scaled space.
      {1280, 1024, 2, 1.25f, 1024, 819.2f, 0, 25.6f, 0, 0, 1024, 820},
      // Integer scaling: whole scale of at least 1, floored offsets.
      {1920, 1080, 7, 1, 1920, 1080, 448, 156, 448, 156, 1024, 768},
      {800, 600, 7, 1, 800, 600, -112, -84, -112, -84, 1024, 768},
      {2560, 1600, 7, 2, 1280, 800, 128, 16, 128, 16, 1024, 768},
      // No mode: the window shows the virtual size, stretched.
      {1920, 1080, 0, 1.875f, 1024, 768, 0, 0, 0, 0, 1024, 768},
      // No window yet: one unit a pixel.
      {0, 0, 3, 1, 1024, 768, 0, 0, 0, 0, 1024, 768},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gw << "x" << c.gh << " mode " << c.mode);
    const TVirtualLayout l = ComputeVirtualLayout(c.gw, c.gh, 1024, 768, c.mode);
    EXPECT_NEAR(l.scale, c.scale, 1e-4);
    EXPECT_NEAR(l.scaledWidth, c.scaledW, 1e-2);
    EXPECT_NEAR(l.scaledHeight, c.scaledH, 1e-2);
    EXPECT_NEAR(l.offsetX, c.offX, 1e-2);
    EXPECT_NEAR(l.offsetY, c.offY, 1e-2);
    EXPECT_EQ(l.clipX, c.clipX);
    EXPECT_EQ(l.clipY, c.clipY);
    EXPECT_EQ(l.clipW, c.clipW);
    EXPECT_EQ(l.clipH, c.clipH);
  }
}

TEST(VirtualLayout, windowPixelsMapToVirtualUnitsBeyondTheScreenOverTheBorders) {
  struct Case {
    int gw, gh;
    float pixelX, pixelY, virtualX, virtualY;
  };
  const Case cases[] = {
      {1920, 1080, 0, 0, -170.667f, 0},
      {1920, 1080, 1920, 1080, 1194.667f, 768},
      {1920, 1080, 960, 540, 512, 384},
      {1280, 1024, 0, 0, 0, -25.6f},
      {1280, 1024, 1280, 1024, 1024, 793.6f},
      {800, 600, 400, 300, 512, 384},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gw << "x" << c.gh << " at " << c.pixelX << ","
                                    << c.pixelY);
    const TVirtualLayout l = ComputeVirtualLayout(c.gw, c.gh, 1024, 768, 3);
    EXPECT_NEAR(l.virtualX(c.pixelX), c.virtualX, 1e-2);
    EXPECT_NEAR(l.virtualY(c.pixelY), c.virtualY, 1e-2);
  }
}

TEST(VirtualLayout, movingThePointerToAUnitReadsBackAsThatUnit) {
  // Exact wherever a pixel is no wider than a unit; the mouse truncates toward zero.
  const int sizes[][2] = {{1920, 1080}, {1024, 768}, {1280, 1024}, {1366, 768}, {2560, 1440}};
  const float units[] = {0, 1, 383, 511, 767, 1023, -5, -1};
  for (const auto& size : sizes) {
    const TVirtualLayout l = ComputeVirtualLayout(size[0], size[1], 1024, 768, 3);
    for (float u : units) {
      SCOPED_TRACE(testing::Message() << size[0] << "x" << size[1] << " unit " << u);
      EXPECT_EQ(static_cast<int>(l.virtualX(static_cast<float>(l.windowX(u)))), u);
      EXPECT_EQ(static_cast<int>(l.virtualY(static_cast<float>(l.windowY(u)))), u);
    }
  }
}

TEST(VirtualScreen, setUpAppliesScaledSpaceClipAndOriginToTheWindow) {
  OpenScreenTestWindow(1280, 1024);
  EXPECT_FLOAT_EQ(VirtualResolutionWidth(), 1024);
  EXPECT_NEAR(VirtualResolutionHeight(), 819.2f, 1e-3);
  int x, y, w, h;
  GetViewport(x, y, w, h);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 25);
  EXPECT_EQ(w, 1024);
  EXPECT_EQ(h, 768);
  float ox, oy;
  GetOrigin(ox, oy);
  EXPECT_FLOAT_EQ(ox, 0);
  EXPECT_NEAR(oy, 25.6f, 1e-4);
  EXPECT_FLOAT_EQ(VirtualWidth(), 1024);
  EXPECT_FLOAT_EQ(VirtualHeight(), 768);
  // A mode of 1 keeps the stored one.
  SetVirtualGraphics(1024, 768, 1);
  EXPECT_EQ(VirtualGraphicsMode(), 3);
}

TEST(VirtualScreen, originAndViewportRoundTripInVirtualUnits) {
  OpenScreenTestWindow(1920, 1080);
  SetVirtualOrigin(10, 20);
  float ox, oy;
  GetVirtualOrigin(ox, oy);
  EXPECT_NEAR(ox, 10, 1e-3);
  EXPECT_NEAR(oy, 20, 1e-3);
  int x, y, w, h;
  // Cut to the virtual screen on the right; the corners are whole scaled units.
  SetVirtualViewport(1000, 100, 200, 50);
  GetVirtualViewport(x, y, w, h);
  EXPECT_NEAR(x, 1000, 1);
  EXPECT_EQ(y, 100);
  EXPECT_EQ(w, 24);
  EXPECT_EQ(h, 50);
  SetVirtualGraphics(1024, 768, 3);
}

TEST(FrameEnd, everyFrameEndLeavesTheDefaultDrawingState) {
  OpenScreenTestWindow(1024, 768);
  void (*const ends[])() = {[] { EndFrame(false, true); }, [] { EndFrame(false, false); },
                            EndFrameNoCursor, EndFrameWithCursor};
  for (auto end : ends) {
    SetRotation(45);
    SetScale(2, 3);
    SetAlpha(0.25f);
    SetBlend(Blend::LIGHT);
    SetColor(10, 20, 30);
    end();
    EXPECT_FLOAT_EQ(GetRotation(), 0);
    float sx, sy;
    GetScale(sx, sy);
    EXPECT_FLOAT_EQ(sx, 1);
    EXPECT_FLOAT_EQ(sy, 1);
    EXPECT_FLOAT_EQ(GetAlpha(), 1);
    EXPECT_EQ(GetBlend(), Blend::ALPHA);
    int r, g, b;
    GetColor(r, g, b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(b, 255);
  }
}

uint32_t Rgb(const TPixmap& p, int x, int y) { return p.pixel(x, y) & 0xFFFFFF; }

TEST(FrameEnd, bordersOfAWideWindowComeOutInTheBorderColour) {
  // 1280 by 720: 0.9375 pixels a unit, the virtual screen from pixel 160 to 1120.
  OpenScreenTestWindow(1280, 720);
  SetBorderColor(0, 0, 255);
  SetClsColor(255, 0, 0);
  SetVirtualGraphics(1024, 768, 3);

  // A rectangle far larger than the screen stays inside it.
  SetColor(0, 255, 0);
  DrawRect(-300, -300, 2000, 2000);
  std::shared_ptr<TPixmap> drawn = GrabBackBuffer();
  ASSERT_TRUE(drawn);
  EXPECT_EQ(Rgb(*drawn, 5, 360), 0x0000FFu);
  EXPECT_EQ(Rgb(*drawn, 150, 700), 0x0000FFu);
  EXPECT_EQ(Rgb(*drawn, 170, 10), 0x00FF00u);
  EXPECT_EQ(Rgb(*drawn, 1100, 710), 0x00FF00u);
  EXPECT_EQ(Rgb(*drawn, 1130, 360), 0x0000FFu);
  EXPECT_EQ(Rgb(*drawn, 1275, 5), 0x0000FFu);

  // Paint the whole window, borders too; the frame end clears the next frame: borders
  // in the border colour again, the screen in the clear colour.
  SetViewport(0, 0, 2000, 2000);
  SetOrigin(0, 0);
  DrawRect(0, 0, 2000, 2000);
  EndFrame(false, false);
  std::shared_ptr<TPixmap> next = GrabBackBuffer();
  ASSERT_TRUE(next);
  EXPECT_EQ(Rgb(*next, 5, 360), 0x0000FFu);
  EXPECT_EQ(Rgb(*next, 640, 360), 0xFF0000u);
  EXPECT_EQ(Rgb(*next, 1275, 715), 0x0000FFu);
  SetBorderColor(0, 0, 0);
  SetClsColor(0, 0, 0);
}

// A window resized while the game runs: the next frame end sets the virtual screen up
// for the new size (aspect kept, borders where the shapes differ) and the pointer maps
// to the unit under it, as for a window opened at that size.
TEST(VirtualScreen, aResizedWindowGetsItsOwnLetterboxAndPointerMapping) {
  struct Case {
    int w, h;
    int borderX, borderY;  // a window pixel in a border, or -1 for none
  };
  const Case cases[] = {{1920, 1080, 100, -1}, {800, 600, -1, -1}, {700, 900, -1, 30}, {1024, 768, -1, -1}};
  OpenScreenTestWindow(1024, 768);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    ResizeWindow(c.w, c.h);
    PollSystem();
    ASSERT_EQ(GraphicsWidth(), c.w);
    ASSERT_EQ(GraphicsHeight(), c.h);
    EndFrame(true, false);
    const TVirtualLayout expected = ComputeVirtualLayout(c.w, c.h, 1024, 768, 3);
    EXPECT_NEAR(CurrentVirtualLayout().offsetX, expected.offsetX, 1e-3);
    EXPECT_NEAR(CurrentVirtualLayout().offsetY, expected.offsetY, 1e-3);
    EXPECT_NEAR(VirtualResolutionWidth(), expected.scaledWidth, 1e-3);
    SetColor(255, 255, 255);
    DrawRect(0, 0, 1024, 768);
    std::shared_ptr<TPixmap> shot = GrabBackBuffer();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), c.w);
    EXPECT_EQ(Rgb(*shot, c.w / 2, c.h / 2), 0xFFFFFFu);
    if (c.borderX >= 0) {
      EXPECT_EQ(Rgb(*shot, c.borderX, c.h / 2), 0u);
    }
    if (c.borderY >= 0) {
      EXPECT_EQ(Rgb(*shot, c.w / 2, c.borderY), 0u);
    }
    // The pointer over the virtual screen's centre and its top-left unit.
    for (auto [vx, vy] : {std::pair{512.0f, 384.0f}, {0.0f, 0.0f}}) {
      MoveVirtualMouse(vx, vy);
      EXPECT_NEAR(VirtualMouseX(), vx, 1.5f);
      EXPECT_NEAR(VirtualMouseY(), vy, 1.5f);
      EXPECT_NEAR(static_cast<float>(MouseX()), expected.offsetX * expected.scale + vx * expected.scale, 1.5f);
    }
    EndFrame(true, false);
  }
}

}  // namespace
