#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <jpeglib.h>

#include "platform/Files.h"
#include "platform/Font.h"
#include "platform/Input.h"
#include "tests/platform/HeadlessDisplay.h"
#include "tests/platform/JpegBytes.h"

namespace {

constexpr uint32_t RED = 0xff0000, GREEN = 0x00ff00, BLUE = 0x0000ff, BLACK = 0, WHITE = 0xffffff;

// 8 by 8: blue top-left quadrant, the rest red, so turns and mirrors show.
TPixmap quadrants() {
  TPixmap p(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) p.setPixel(x, y, (x < 4 && y < 4) ? 0xff0000ff : 0xffff0000);
  return p;
}

// A flat JPEG written with libjpeg, so the decoder reads a real file: one pixel's
// components (3 for RGB, 4 for CMYK) repeated over the picture.
bool writeFlatJpeg(const std::string& path, int w, int h, J_COLOR_SPACE space, const std::vector<uint8_t>& pixel) {
  return SaveFileBytes(path, FlatJpegBytes(w, h, space, pixel));
}

bool writeJpeg(const std::string& path, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  return writeFlatJpeg(path, w, h, JCS_RGB, {r, g, b});
}

// A flat CMYK JPEG as Adobe's programs write it: inks stored inverted (255 = no ink),
// with the Adobe marker libjpeg writes for CMYK.
bool WriteAdobeCmykJpeg(const std::string& path, int w, int h, const uint8_t (&cmyk)[4]) {
  std::vector<uint8_t> stored;
  for (uint8_t ink : cmyk) stored.push_back(static_cast<uint8_t>(255 - ink));
  return writeFlatJpeg(path, w, h, JCS_CMYK, stored);
}

bool near(uint32_t actual, uint32_t expected, int tolerance = 8) {
  for (int shift = 0; shift <= 16; shift += 8) {
    int a = (actual >> shift) & 0xff, e = (expected >> shift) & 0xff;
    if (std::abs(a - e) > tolerance) return false;
  }
  return true;
}

// Bounding box of the pixels brighter than the background in a region.
struct Box {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, count = 0;
};
Box litPixels(const TPixmap& p, int x0, int y0, int x1, int y1) {
  Box b;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (rgb(p, x, y) != BLACK) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x);
        b.y1 = std::max(b.y1, y);
        ++b.count;
      }
  return b;
}

using Drawing = HeadlessDisplay;

TEST_F(Drawing, pngJpegAndTextAtScaleRotationAndAdditiveBlend) {
  std::filesystem::create_directories(outputDir());
  std::string png = outputDir() + "/quadrants.png", jpeg = outputDir() + "/green.jpg";
  ASSERT_TRUE(SavePixmapPNG(quadrants(), png));
  ASSERT_TRUE(writeJpeg(jpeg, 10, 10, 0, 255, 0));
  // Loading works before any display exists; the pixels wait for a renderer.
  ImagePtr square = LoadImage(png);
  ImagePtr green = LoadImage(jpeg, ImageFlags::FILTERED);
  ASSERT_TRUE(square && green);
  EXPECT_EQ(square->width(), 8);
  EXPECT_EQ(green->height(), 10);
  MidHandleImage(*square);
  FontPtr font = LoadImageFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 20);
  ASSERT_TRUE(font);
  open(240, 160);

  // Scaled 3x about the centre handle at (40, 40): covers 28..51.
  SetScale(3, 3);
  DrawImage(*square, 40, 40);
  // Turned 90 degrees clockwise about its centre at (100, 40): blue moves top-right.
  SetRotation(90);
  DrawImage(*square, 100, 40);
  SetRotation(0);
  SetScale(1, 1);
  // Additive: green light over a red rectangle makes yellow; over black stays green.
  SetColor(255, 0, 0);
  DrawRect(150, 20, 10, 10);
  SetColor(255, 255, 255);
  SetBlend(Blend::LIGHT);
  DrawImage(*green, 150, 25);
  SetBlend(Blend::ALPHA);
  // A line of text in red, and the same text turned 90 degrees.
  SetImageFont(font);
  SetColor(255, 0, 0);
  DrawText("Lumbrise", 10, 100);
  SetColor(255, 255, 255);
  SetRotation(90);
  DrawText("Lumbrise", 230, 10);
  SetRotation(0);

  auto frame = GrabBackBuffer();
  ASSERT_TRUE(frame);
  ASSERT_EQ(frame->width(), 240);
  EXPECT_EQ(rgb(*frame, 29, 29), BLUE);
  EXPECT_EQ(rgb(*frame, 50, 50), RED);
  EXPECT_EQ(rgb(*frame, 50, 29), RED);
  EXPECT_EQ(rgb(*frame, 27, 40), BLACK);
  EXPECT_EQ(rgb(*frame, 52, 40), BLACK);
  EXPECT_TRUE(near(rgb(*frame, 106, 33), BLUE));
  EXPECT_TRUE(near(rgb(*frame, 94, 33), RED));
  EXPECT_TRUE(near(rgb(*frame, 94, 46), RED));
  EXPECT_TRUE(near(rgb(*frame, 106, 46), RED));
  EXPECT_TRUE(near(rgb(*frame, 155, 27), 0xffff00)) << std::hex << rgb(*frame, 155, 27);
  EXPECT_TRUE(near(rgb(*frame, 155, 32), GREEN)) << std::hex << rgb(*frame, 155, 32);
  EXPECT_EQ(rgb(*frame, 155, 36), BLACK);

  int width = TextWidth("Lumbrise"), height = TextHeight("Lumbrise");
  EXPECT_GT(width, 60);
  EXPECT_LT(width, 110);
  EXPECT_EQ(height, TextHeight("."));
  Box text = litPixels(*frame, 0, 90, 140, 140);
  EXPECT_GT(text.count, 100);
  EXPECT_GE(text.x0, 10);
  EXPECT_LE(text.x1, 10 + width);
  EXPECT_GE(text.y0, 100);
  EXPECT_LE(text.y1, 100 + height);
  int reddest = 0;
  for (int y = text.y0; y <= text.y1; ++y)
    for (int x = text.x0; x <= text.x1; ++x) {
      uint32_t c = rgb(*frame, x, y);
      EXPECT_EQ(c & 0xffff, 0u) << "text drawn in red has only red";
      reddest = std::max<int>(reddest, c >> 16);
    }
  EXPECT_GT(reddest, 200);
  // Turned text runs downwards from (230, 10), its top towards the right.
  Box turned = litPixels(*frame, 170, 0, 240, 160);
  EXPECT_GT(turned.count, 100);
  EXPECT_GE(turned.x0, 230 - height);
  EXPECT_LE(turned.x1, 230);
  EXPECT_GE(turned.y0, 10);
  EXPECT_LE(turned.y1, 10 + width);
  EXPECT_GT(turned.y1 - turned.y0, turned.x1 - turned.x0);

  // The screenshot lands in the build tree and reads back as the same frame.
  std::string shot = outputDir() + "/drawing.png";
  ASSERT_TRUE(SavePixmapPNG(*frame, shot));
  auto back = LoadPixmap(shot);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 240);
  EXPECT_EQ(rgb(*back, 29, 29), BLUE);
}

TEST_F(Drawing, undecodableFilesGiveNoImage) {
  std::filesystem::create_directories(outputDir());
  std::string path = outputDir() + "/broken.png";
  ASSERT_TRUE(SaveFileBytes(path, std::string("\x89PNG\r\n\x1a\n garbage", 17)));
  EXPECT_FALSE(LoadImage(path));
  ASSERT_TRUE(SaveFileBytes(path, std::string("\xff\xd8\xff\xe0 broken jpeg", 16)));
  EXPECT_FALSE(LoadImage(path));
  EXPECT_FALSE(LoadImage(outputDir() + "/missing.png"));
  EXPECT_FALSE(LoadImageFont(outputDir() + "/missing.ttf", 12));
}

// CMYK pictures (print programs save them) come out in their colours, not black.
TEST_F(Drawing, cmykJpegsDecodeToTheirColours) {
  std::filesystem::create_directories(outputDir());
  const std::string path = outputDir() + "/cmyk.jpg";
  struct Case {
    uint8_t cmyk[4];
    uint32_t rgb;
  };
  const Case cases[] = {
      {{0, 255, 255, 0}, 0xff0000},   // magenta and yellow: red
      {{255, 0, 255, 0}, 0x00ff00},   // cyan and yellow: green
      {{0, 0, 0, 0}, 0xffffff},       // no ink: white
      {{0, 0, 0, 255}, 0x000000},     // black ink
      {{0, 0, 0, 128}, 0x7f7f7f},     // half black: grey
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteAdobeCmykJpeg(path, 16, 16, c.cmyk));
    auto pixmap = LoadPixmap(path);
    ASSERT_TRUE(pixmap);
    EXPECT_TRUE(near(rgb(*pixmap, 8, 8), c.rgb, 12)) << std::hex << rgb(*pixmap, 8, 8) << " for " << c.rgb;
  }
}

TEST_F(Drawing, linesIncludeBothEndPixels) {
  open(40, 40);
  struct Case {
    int x1, y1, x2, y2;
  } cases[] = {{2, 2, 6, 2}, {6, 5, 2, 5}, {10, 2, 10, 7}, {20, 20, 20, 20}};
  for (const Case& c : cases) DrawLine(c.x1, c.y1, c.x2, c.y2);
  auto f = GrabBackBuffer();
  for (int x = 2; x <= 6; ++x) {
    EXPECT_EQ(rgb(*f, x, 2), WHITE) << x;
    EXPECT_EQ(rgb(*f, x, 5), WHITE) << x;
  }
  EXPECT_EQ(rgb(*f, 1, 2), BLACK);
  EXPECT_EQ(rgb(*f, 7, 2), BLACK);
  EXPECT_EQ(rgb(*f, 7, 5), BLACK);
  EXPECT_EQ(rgb(*f, 4, 3), BLACK);
  for (int y = 2; y <= 7; ++y) EXPECT_EQ(rgb(*f, 10, y), WHITE) << y;
  EXPECT_EQ(rgb(*f, 10, 8), BLACK);
  EXPECT_EQ(rgb(*f, 11, 4), BLACK);
  EXPECT_EQ(rgb(*f, 20, 20), WHITE);
  EXPECT_EQ(litPixels(*f, 15, 15, 25, 25).count, 1);
}

TEST_F(Drawing, animationCellsAndSubRectangles) {
  // Three 4x4 cells side by side: red, green, blue.
  TPixmap strip(12, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 12; ++x) strip.setPixel(x, y, 0xff000000 | (0xff0000u >> (8 * (x / 4))));
  std::filesystem::create_directories(outputDir());
  std::string path = outputDir() + "/strip.png";
  ASSERT_TRUE(SavePixmapPNG(strip, path));
  ImagePtr cells = LoadAnimImage(path, 4, 4, 1, 2, 0);
  ASSERT_TRUE(cells);
  EXPECT_EQ(cells->frames(), 2);
  EXPECT_EQ(cells->width(), 4);
  EXPECT_FALSE(LoadAnimImage(path, 4, 4, 2, 2, 0)) << "more cells than the picture holds";
  open(40, 20);
  DrawImage(*cells, 0, 0, 0);
  DrawImage(*cells, 5, 0, 1);
  DrawImage(*cells, 10, 0, 2);  // no such cell: nothing drawn
  // Right half of the green cell stretched to 4 by 8.
  DrawSubImageRect(*cells, 20, 0, 4, 8, 2, 0, 2, 4, 0);
  auto f = GrabBackBuffer();
  EXPECT_EQ(rgb(*f, 1, 1), GREEN);
  EXPECT_EQ(rgb(*f, 6, 1), BLUE);
  EXPECT_EQ(rgb(*f, 11, 1), BLACK);
  EXPECT_EQ(rgb(*f, 20, 7), GREEN);
  EXPECT_EQ(rgb(*f, 23, 0), GREEN);
  EXPECT_EQ(rgb(*f, 24, 0), BLACK);
  EXPECT_EQ(rgb(*f, 20, 8), BLACK);
}

TEST_F(Drawing, maskedPicturesWithoutAlphaDropBlack) {
  TPixmap p(2, 1);
  p.setPixel(0, 0, 0xff000000);
  p.setPixel(1, 0, 0xff00ff00);
  ImagePtr masked = LoadImageFromPixmap(p, ImageFlags::MASKED);
  ImagePtr plain = LoadImageFromPixmap(p, 0);
  open(10, 10);
  SetClsColor(0, 0, 255);
  Cls();
  DrawImage(*masked, 0, 0);
  DrawImage(*plain, 0, 5);
  auto f = GrabBackBuffer();
  EXPECT_EQ(rgb(*f, 0, 0), BLUE);
  EXPECT_EQ(rgb(*f, 1, 0), GREEN);
  EXPECT_EQ(rgb(*f, 0, 5), BLACK);
}

// A 1280 by 1024 window shrunk to 320 by 256: the game's 1024 by 768 screen sits in a
// scaled space of 1024 by 819.2 with 25.6 units of border above and below.
TEST_F(Drawing, fractionalOriginAndViewportInTheScaledSpace) {
  open(320, 256);
  SetVirtualResolution(1024, 819.2f);
  SetViewport(0, 0, 1025, 820);
  SetClsColor(0, 0, 255);
  Cls();
  SetViewport(0, 25, 1024, 768);
  SetOrigin(0, 25.6f);
  SetClsColor(0, 0, 0);
  Cls();
  DrawRect(100, 100, 32, 32);  // real 31.25..41.25 by 39.25..49.25
  SetColor(255, 0, 0);
  DrawRect(-100, -100, 2000, 2000);  // clipped to the viewport
  SetColor(255, 255, 255);
  DrawRect(100, 100, 32, 32);
  auto f = GrabBackBuffer();
  struct Expect {
    int x, y;
    uint32_t colour;
  } expected[] = {
      {31, 39, WHITE}, {40, 48, WHITE}, {30, 39, RED}, {31, 38, RED}, {41, 48, RED}, {40, 49, RED},
      {0, 7, BLUE},    {0, 8, RED},     {319, 247, RED}, {0, 248, BLUE}, {160, 255, BLUE},
  };
  // The frame is drawn at one pixel a unit and scaled down to the window once, so a
  // pixel on an edge blends its neighbours: each must be nearest its own colour.
  auto nearest = [](uint32_t c) {
    uint32_t best = 0;
    int bestDistance = 1 << 30;
    for (uint32_t k : {WHITE, RED, BLUE, BLACK}) {
      int d = 0;
      for (int shift : {0, 8, 16}) d += std::abs(static_cast<int>((c >> shift) & 255) - static_cast<int>((k >> shift) & 255));
      if (d < bestDistance) {
        bestDistance = d;
        best = k;
      }
    }
    return best;
  };
  for (const Expect& e : expected)
    EXPECT_EQ(nearest(rgb(*f, e.x, e.y)), e.colour) << e.x << "," << e.y;

  float x = 0, y = 0;
  GetOrigin(x, y);
  EXPECT_FLOAT_EQ(y, 25.6f);
  InputMouseMove(160, 128);
  EXPECT_FLOAT_EQ(ScaledMouseX(), 512.0f);
  EXPECT_NEAR(ScaledMouseY(), 409.6f, 1e-3);
  MoveScaledMouse(1024, 819.2f);
  EXPECT_EQ(MouseX(), 320);
  EXPECT_EQ(MouseY(), 256);
}

// The suspend screen grabs the frame after it was flipped.
TEST_F(Drawing, backBufferKeepsTheFrameAfterAFlip) {
  open(20, 20);
  SetColor(0, 255, 0);
  DrawRect(5, 5, 5, 5);
  Flip();
  auto f = GrabBackBuffer();
  EXPECT_EQ(rgb(*f, 6, 6), GREEN);
  EXPECT_EQ(rgb(*f, 4, 4), BLACK);
}

TEST_F(Drawing, imagesAndFontsSurviveReopening) {
  ImagePtr square = LoadImageFromPixmap(quadrants(), 0);
  FontPtr font = LoadImageFont("", 16);
  ASSERT_TRUE(font);
  DrawImage(*square, 0, 0);  // no display yet: nothing happens
  DrawText("x", 0, 0);
  EXPECT_FALSE(GrabBackBuffer());
  for (int round = 0; round < 2; ++round) {
    open(60, 40);
    SetImageFont(font);
    DrawImage(*square, 0, 0);
    DrawText("Ag", 20, 5);
    auto f = GrabBackBuffer();
    EXPECT_EQ(rgb(*f, 1, 1), BLUE) << round;
    EXPECT_GT(litPixels(*f, 20, 0, 60, 40).count, 20) << round;
    CloseGraphics();
    EXPECT_FALSE(GraphicsOpen());
  }
  SetImageFont(nullptr);
}

}  // namespace

// The renderer names of OpenGL stacks that draw on the processor, and some that do not.
TEST(SoftwareGl, rendererNamesOfProcessorStacksAreKnown) {
  const std::pair<const char*, bool> cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 swrast", true},
      {"Software Rasterizer", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"", false},
  };
  for (const auto& [name, software] : cases) EXPECT_EQ(IsSoftwareGlRenderer(name), software) << name;
}
