// The game's own pixel pipeline against SDL's software renderer: one scene of every kind
// of draw, recorded, then drawn again straight through SDL. The two frames must agree
// but for rounding and the odd pixel along turned edges.
#include <cstdlib>

#include "platform/DrawRecord.h"
#include "platform/Font.h"
#include "tests/platform/HeadlessDisplay.h"

namespace {

// 24 by 24: a colour ramp whose alpha falls off towards the edges, as sprites do.
TPixmap sprite() {
  TPixmap p(24, 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      int edge = std::min(std::min(x, 23 - x), std::min(y, 23 - y));
      uint32_t a = static_cast<uint32_t>(std::min(255, edge * 40));
      p.setPixel(x, y,
                 a << 24 | static_cast<uint32_t>(x * 10) << 16 |
                     static_cast<uint32_t>(y * 10) << 8 | 0x80);
    }
  return p;
}

void scene(TImage& image, TImage& opaque) {
  SetClsColor(30, 40, 50);
  Cls();
  DrawImage(opaque, 0, 0);
  DrawImage(image, 10, 10);
  SetAlpha(0.5f);
  DrawImage(image, 40, 10);
  SetColor(255, 120, 0);
  DrawImage(image, 70, 10);
  SetBlend(Blend::LIGHT);
  DrawImage(image, 100, 10);
  SetBlend(Blend::ALPHA);
  SetAlpha(1);
  SetColor(255, 255, 255);
  SetScale(2.5f, 2.5f);
  DrawImage(image, 10, 50);
  SetScale(0.5f, 0.5f);
  DrawImage(image, 80, 50);
  SetScale(-1, 1);
  DrawImage(image, 130, 50);
  SetScale(1.5f, 1.5f);
  SetRotation(30);
  DrawImage(image, 120, 100);
  SetRotation(0);
  SetScale(1, 1);
  SetColor(0, 200, 255);
  SetAlpha(0.6f);
  DrawRect(60, 110, 30, 20);
  SetAlpha(1);
  DrawLine(5, 150, 150, 130);
  SetColor(255, 255, 255);
  DrawSubImageRect(image, 160, 10, 20, 30, 4, 4, 10, 10);
  SetBlend(Blend::SOLID);
  DrawImage(image, 160, 60);
  SetBlend(Blend::ALPHA);
  DrawText("Lumbrise", 20, 125);
}

}  // namespace

using SoftVsSdl = HeadlessDisplay;

TEST_F(SoftVsSdl, everyKindOfDrawLooksAsSdlDrawsIt) {
  ImagePtr image = LoadImageFromPixmap(sprite());
  TPixmap flat(200, 160);
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 200; ++x)
      flat.setPixel(x, y, 0xff000000u | static_cast<uint32_t>(x) << 8 | static_cast<uint32_t>(y));
  ImagePtr background = LoadImageFromPixmap(flat);
  MidHandleImage(*image);
  FontPtr font = LoadImageFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 18);
  ASSERT_TRUE(image && background && font);
  SetImageFont(font);
  open(200, 160);
  DrawRecord::Start();
  scene(*image, *background);
  DrawRecord::Stop();
  auto ours = GrabBackBuffer();
  EXPECT_GT(DrawRecord::Count(), 15);
  SetClsColor(255, 0, 255);
  Cls();
  DrawRecord::ReplayThroughSdl();
  auto sdl = GrabBackBuffer();
  DrawRecord::Clear();
  ASSERT_TRUE(ours && sdl);
  int far = 0, total = 0;
  long difference = 0;
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 200; ++x) {
      uint32_t a = rgb(*ours, x, y), b = rgb(*sdl, x, y);
      int worst = 0;
      for (int shift = 0; shift <= 16; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 255) -
                                         static_cast<int>((b >> shift) & 255)));
      difference += worst;
      far += worst > 24;
      ++total;
    }
  EXPECT_LT(far, total / 100) << "pixels far from SDL's";
  EXPECT_LT(static_cast<double>(difference) / total, 2.0) << "mean difference";
  SavePixmapPNG(*ours, outputDir() + "/ours.png");
  SavePixmapPNG(*sdl, outputDir() + "/sdl.png");
}

// A clear is held back until something could show it; whatever follows, every pixel
// not covered by an opaque picture shows the clear colour.
TEST_F(SoftVsSdl, aClearShowsWhereverNothingOpaqueCoversIt) {
  TPixmap whole(60, 40), half(30, 40), glass(60, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) {
      whole.setPixel(x, y, 0xff00ff00u);
      if (x < 30) half.setPixel(x, y, 0xff0000ffu);
      glass.setPixel(x, y, 0x00ffffffu);
    }
  ImagePtr cover = LoadImageFromPixmap(whole), left = LoadImageFromPixmap(half),
           clear = LoadImageFromPixmap(glass);
  open(60, 40);
  struct Case {
    const char* name;
    TImage* image;
    float x;
    uint32_t atLeft, atRight;
  };
  const Case cases[] = {
      {"covered", cover.get(), 0, 0x00ff00, 0x00ff00},
      {"half covered", left.get(), 0, 0x0000ff, 0xff0000},
      {"covered off by a pixel", cover.get(), 1, 0xff0000, 0x00ff00},
      {"see-through", clear.get(), 0, 0xff0000, 0xff0000},
  };
  for (const Case& k : cases) {
    SetClsColor(0, 0, 0);
    Cls();
    Flip();
    SetClsColor(255, 0, 0);
    Cls();
    DrawImage(*k.image, k.x, 0);
    auto frame = GrabBackBuffer();
    ASSERT_TRUE(frame);
    EXPECT_EQ(rgb(*frame, 0, 20), k.atLeft) << k.name;
    EXPECT_EQ(rgb(*frame, 59, 20), k.atRight) << k.name;
  }
}

// A solid box covered at once by the next solid box (the frame end's clears, then the
// screen's own) is never drawn; one that still shows somewhere is.
TEST_F(SoftVsSdl, aSolidBoxCoveredByTheNextIsNotDrawn) {
  open(60, 40);
  Flip();
  const long before = DrawsExecuted();
  for (int i = 0; i < 3; ++i) {
    SetClsColor(10 * i, 0, 0);
    Cls();
  }
  Flip();
  EXPECT_EQ(DrawsExecuted() - before, 1);
  auto frame = GrabBackBuffer();
  ASSERT_TRUE(frame);
  EXPECT_EQ(rgb(*frame, 30, 20), 0x140000u);
  // A smaller box over a clear: both show.
  SetClsColor(0, 0, 255);
  Cls();
  SetViewport(0, 0, 30, 40);
  SetClsColor(0, 255, 0);
  Cls();
  SetViewport(0, 0, 60, 40);
  auto both = GrabBackBuffer();
  ASSERT_TRUE(both);
  EXPECT_EQ(rgb(*both, 10, 20), 0x00ff00u);
  EXPECT_EQ(rgb(*both, 50, 20), 0x0000ffu);
}

// A frame whose draws in a band of rows are those of the last frame leaves that band as
// it is: an idle screen draws nothing, and what does change comes out as if the whole
// frame had been drawn afresh.
TEST_F(SoftVsSdl, bandsDrawnAsInTheLastFrameAreLeftAsTheyAre) {
  const TPixmap pixels = sprite();
  ImagePtr image = LoadImageFromPixmap(pixels);
  auto frame = [&](float spriteY) {
    SetClsColor(30, 40, 50);
    Cls();
    DrawImage(*image, 10, 5);
    DrawImage(*image, 50, spriteY);
  };
  open(100, 100);
  frame(5);
  Flip();
  const long before = DrawsExecuted();
  frame(5);
  Flip();
  EXPECT_EQ(DrawsExecuted(), before) << "an unchanged frame draws nothing";
  frame(70);  // the second sprite leaves the top band for the bottom ones
  Flip();
  auto kept = GrabBackBuffer();
  ASSERT_TRUE(kept);
  CloseGraphics();
  open(100, 100);
  frame(70);
  auto fresh = GrabBackBuffer();
  ASSERT_TRUE(fresh);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(rgb(*kept, x, y), rgb(*fresh, x, y)) << x << "," << y;
}

// With drawing off (tools that read only the game's state) no draw reaches the pixels;
// the first frame after it is drawn whole, as if nothing had been skipped.
TEST_F(SoftVsSdl, nothingIsDrawnWhileDrawingIsOff) {
  ImagePtr image = LoadImageFromPixmap(sprite());
  auto frame = [&](float spriteY) {
    SetClsColor(30, 40, 50);
    Cls();
    DrawImage(*image, 50, spriteY);
  };
  open(100, 100);
  frame(5);
  Flip();
  auto before = GrabBackBuffer();
  ASSERT_TRUE(before);
  TestHost::setDrawingOff(true);
  const long draws = DrawsExecuted();
  SetClsColor(200, 0, 0);
  Cls();
  frame(70);
  Flip();
  EXPECT_EQ(DrawsExecuted(), draws);
  auto during = GrabBackBuffer();
  TestHost::setDrawingOff(false);
  ASSERT_TRUE(during);
  for (int y = 0; y < 100; y += 3)
    for (int x = 0; x < 100; x += 3) ASSERT_EQ(rgb(*during, x, y), rgb(*before, x, y)) << x << "," << y;
  frame(70);  // the sprite 65 rows lower, the rest as before
  Flip();
  auto after = GrabBackBuffer();
  ASSERT_TRUE(after);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 100; x += 3) ASSERT_EQ(rgb(*after, x, y + 65), rgb(*before, x, y)) << x << "," << y;
}
