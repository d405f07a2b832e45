// The software pixel pipeline on plain buffers: SDL's blend rules, the four-at-a-time
// path against the one-at-a-time path, exact turns, mirrors and scales, and never a
// write outside the clip, whatever the draw.
#include "platform/SoftRaster.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace {

using soft::Mode;

// A target with a guard band round its clip: pixels outside the clip must keep GUARD.
struct Canvas {
  static constexpr uint32_t GUARD = 0x5a5a5a5a;
  int w, h;
  std::vector<uint32_t> pixels;
  soft::Target target;
  Canvas(int width, int height, uint32_t fill = 0xff000000u, int margin = 4)
      : w(width), h(height), pixels(static_cast<size_t>(width) * height, GUARD) {
    target = {pixels.data(), w, margin, margin, w - margin, h - margin};
    for (int y = margin; y < h - margin; ++y)
      for (int x = margin; x < w - margin; ++x) at(x, y) = fill;
  }
  uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * w + x]; }
  bool guardIntact() {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        bool inside =
            x >= target.clipX0 && x < target.clipX1 && y >= target.clipY0 && y < target.clipY1;
        if (!inside && at(x, y) != GUARD) return false;
      }
    return true;
  }
};

// Straight RGBA bytes of a picture filled with one 0xAARRGGBB colour.
std::vector<uint8_t> flat(int w, int h, uint32_t argb) {
  std::vector<uint8_t> bytes(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < bytes.size(); i += 4) {
    bytes[i] = (argb >> 16) & 255;
    bytes[i + 1] = (argb >> 8) & 255;
    bytes[i + 2] = argb & 255;
    bytes[i + 3] = argb >> 24;
  }
  return bytes;
}

// SDL's software blend of one straight source pixel, colour and alpha modulated.
uint32_t sdlReference(uint32_t dst, uint32_t src, const soft::Paint& p) {
  auto ch = [](uint32_t v, int shift) { return static_cast<int>((v >> shift) & 255); };
  int sa = ch(src, 24);
  int mod[3] = {p.r, p.g, p.b};
  uint32_t out = 0;
  for (int c = 0; c < 3; ++c) {
    int shift = 16 - c * 8;
    int s = ch(src, shift) * mod[c] / 255;
    int d = ch(dst, shift);
    int r;
    if (p.mode == Mode::COPY) {
      r = s;
    } else {
      int a = sa * p.a / 255;
      s = s * a / 255;
      r = p.mode == Mode::ADD ? std::min(255, s + d) : s + (255 - a) * d / 255;
    }
    out |= static_cast<uint32_t>(r) << shift;
  }
  return out;
}

bool within(uint32_t a, uint32_t b, int tolerance) {
  for (int shift = 0; shift <= 16; shift += 8)
    if (std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)) >
        tolerance)
      return false;
  return true;
}

void draw(Canvas& c, const soft::Picture& pic, float x, float y, float w, float h, double degrees,
          const soft::Paint& paint, bool flipX = false, bool flipY = false) {
  soft::Region r{&pic, 0, 0, pic.width(), pic.height()};
  soft::DrawPicture(c.target, r, x, y, w, h, degrees, w / 2, h / 2, flipX, flipY, paint);
}

}  // namespace

TEST(SoftRaster, blendsAsSdlDoesOneFourAndEightAtATime) {
  struct Case {
    uint32_t dst, src;
    soft::Paint paint;
  };
  const Case cases[] = {
      {0xff204060, 0xffc08040, {255, 255, 255, 255, Mode::BLEND}},  // opaque: replaced
      {0xff204060, 0x00c08040, {255, 255, 255, 255, Mode::BLEND}},  // clear: kept
      {0xff204060, 0x80c08040, {255, 255, 255, 255, Mode::BLEND}},
      {0xff204060, 0xffc08040, {255, 255, 255, 100, Mode::BLEND}},  // faded
      {0xff204060, 0xc0ffffff, {255, 128, 0, 200, Mode::BLEND}},    // tinted and faded
      {0xff808080, 0xffc0c0c0, {255, 255, 255, 255, Mode::ADD}},    // saturates
      {0xff102030, 0x80ffffff, {60, 120, 250, 90, Mode::ADD}},
      {0xff102030, 0x00ff8040, {255, 255, 255, 255, Mode::COPY}},  // solid copies colour
      {0xff102030, 0xffff8040, {128, 255, 64, 10, Mode::COPY}},    // and ignores alpha
  };
  for (const Case& k : cases) {
    auto bytes = flat(13, 1, k.src);
    soft::Picture pic(bytes.data(), 13, 1);
    Canvas c(21, 12, k.dst);
    // Thirteen wide takes the eight-at-a-time path (where the processor has it), the
    // four-at-a-time one and the one-at-a-time tail; one wide only the tail.
    draw(c, pic, 4, 4, 13, 1, 0, k.paint);
    soft::Region one{&pic, 0, 0, 1, 1};
    soft::DrawPicture(c.target, one, 4, 5, 1, 1, 0, 0, 0, false, false, k.paint);
    uint32_t expected = sdlReference(k.dst, k.src, k.paint);
    for (int x = 4; x < 17; ++x) {
      EXPECT_TRUE(within(c.at(x, 4), expected, 1))
          << std::hex << "dst " << k.dst << " src " << k.src << " got " << c.at(x, 4) << " want "
          << expected;
      EXPECT_EQ(c.at(x, 4), c.at(4, 4)) << "every path gives the same pixel, at " << x;
    }
    EXPECT_EQ(c.at(4, 5) & 0xffffff, c.at(4, 4) & 0xffffff) << std::hex << k.src;
    EXPECT_EQ(c.at(4, 6), k.dst);
    EXPECT_TRUE(c.guardIntact());
  }
}

TEST(SoftRaster, turnsMirrorsAndScalesLandOnTheRightPixels) {
  // 4 by 4: a distinct colour for each pixel, fully opaque.
  std::vector<uint8_t> bytes(64);
  for (int i = 0; i < 16; ++i) {
    bytes[i * 4] = static_cast<uint8_t>(i * 16);
    bytes[i * 4 + 1] = static_cast<uint8_t>(255 - i * 16);
    bytes[i * 4 + 2] = static_cast<uint8_t>(i);
    bytes[i * 4 + 3] = 255;
  }
  soft::Picture pic(bytes.data(), 4, 4);
  auto texel = [&](int x, int y) { return pic.premultiplied()[y * 4 + x]; };
  soft::Paint nearest{255, 255, 255, 255, Mode::BLEND, false};
  for (bool filtered : {false, true}) {
    soft::Paint paint = nearest;
    paint.filtered = filtered;
    Canvas c(44, 20);
    draw(c, pic, 6, 6, 4, 4, 90, paint);          // a quarter turn clockwise
    draw(c, pic, 12, 6, 4, 4, 0, paint, true);    // mirrored left to right
    draw(c, pic, 18, 6, 8, 8, 0, nearest);        // twice the size
    draw(c, pic, 28, 6, 4, 4, 180, paint, true);  // half a turn of a mirror: upside down
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(c.at(6 + 3 - y, 6 + x), texel(x, y))
            << "turned " << x << "," << y << " " << filtered;
        EXPECT_EQ(c.at(12 + 3 - x, 6 + y), texel(x, y)) << "mirrored " << x << "," << y;
        EXPECT_EQ(c.at(18 + 2 * x + 1, 6 + 2 * y + 1), texel(x, y)) << "scaled " << x << "," << y;
        EXPECT_EQ(c.at(28 + x, 6 + 3 - y), texel(x, y)) << "flipped " << x << "," << y;
      }
    EXPECT_EQ(c.at(5, 6), 0xff000000u);
    EXPECT_EQ(c.at(10, 6), 0xff000000u);
    EXPECT_EQ(c.at(6, 10), 0xff000000u);
    EXPECT_TRUE(c.guardIntact());
  }
  // Filtered scaling blends neighbours: half way between black and white is grey.
  std::vector<uint8_t> pair = {0, 0, 0, 255, 255, 255, 255, 255};
  soft::Picture two(pair.data(), 2, 1);
  Canvas c(20, 9);
  draw(c, two, 4, 4, 8, 1, 0, {255, 255, 255, 255, Mode::BLEND, true});
  EXPECT_EQ(c.at(4, 4) & 0xff, 0u);
  EXPECT_EQ(c.at(11, 4) & 0xff, 255u);
  EXPECT_NEAR(static_cast<int>((c.at(7, 4) & 0xff) + (c.at(8, 4) & 0xff)) / 2, 128, 8);
}

TEST(SoftRaster, fillsCoverPixelCentres) {
  Canvas c(24, 24);
  soft::Paint white{255, 255, 255, 255, Mode::COPY};
  soft::FillRect(c.target, 2, 2, 6, 3, white);  // starts outside the clip
  EXPECT_EQ(c.at(4, 4), 0xffffffffu);
  EXPECT_EQ(c.at(7, 4), 0xffffffffu);
  EXPECT_EQ(c.at(8, 4), 0xff000000u);
  EXPECT_EQ(c.at(4, 5), 0xff000000u);
  // A diamond round (14, 14): its corners' pixels lie outside, its centre inside.
  const float diamond[8] = {14, 8, 20, 14, 14, 20, 8, 14};
  soft::FillQuad(c.target, diamond, {255, 0, 0, 128, Mode::BLEND});
  EXPECT_TRUE(within(c.at(13, 13), 0xff800000u, 1)) << std::hex << c.at(13, 13);
  EXPECT_EQ(c.at(9, 9), 0xff000000u);
  EXPECT_EQ(c.at(19, 19), 0xff000000u);
  EXPECT_TRUE(c.guardIntact());
}

TEST(SoftRaster, noDrawWritesOutsideTheClipOrReadsOutsideThePicture) {
  // Under the address sanitizer a read outside the picture fails here too.
  std::mt19937 random(7);
  auto uniform = [&](float a, float b) {
    return std::uniform_real_distribution<float>(a, b)(random);
  };
  auto bytes = flat(13, 7, 0x80ffffff);
  soft::Picture pic(bytes.data(), 13, 7);
  Canvas c(64, 48);
  for (int i = 0; i < 3000; ++i) {
    soft::Paint paint{255,
                      200,
                      100,
                      static_cast<uint8_t>(random() % 256),
                      static_cast<Mode>(random() % 3),
                      random() % 2 == 0};
    int rx = static_cast<int>(random() % 13), ry = static_cast<int>(random() % 7);
    soft::Region r{&pic, rx, ry, 1 + static_cast<int>(random() % (13 - rx)),
                   1 + static_cast<int>(random() % (7 - ry))};
    float w = uniform(0.2f, 90), h = uniform(0.2f, 90);
    double turn = random() % 3 == 0 ? 0 : uniform(-720, 720);
    soft::DrawPicture(c.target, r, uniform(-80, 120), uniform(-80, 100), w, h, turn,
                      uniform(-w, 2 * w), uniform(-h, 2 * h), random() % 2 == 0, random() % 2 == 0,
                      paint);
    const float quad[8] = {uniform(-20, 80), uniform(-20, 60), uniform(-20, 80), uniform(-20, 60),
                           uniform(-20, 80), uniform(-20, 60), uniform(-20, 80), uniform(-20, 60)};
    soft::FillQuad(c.target, quad, paint);
  }
  EXPECT_TRUE(c.guardIntact());
  // A region reaching past the picture draws nothing rather than reading outside it.
  Canvas d(16, 16);
  soft::Region past{&pic, 10, 0, 8, 7};
  soft::DrawPicture(d.target, past, 4, 4, 8, 7, 0, 0, 0, false, false, {});
  EXPECT_EQ(d.at(6, 6), 0xff000000u);
}

// Exact quarter and half turns step almost nothing across a row, so a row can run
// along the picture's last texel row or column; the filtered sampler must not take the
// neighbour past it. A flat opaque picture then gives only its own colour wherever it
// lands (under the address sanitizer the read itself fails as well).
TEST(SoftRaster, exactTurnsNeverSamplePastTheLastTexel) {
  auto bytes = flat(60, 60, 0xffffffff);
  soft::Picture pic(bytes.data(), 60, 60);
  const soft::Paint filtered{255, 255, 255, 255, Mode::BLEND, true};
  for (double turn : {90.0, 180.0, 270.0, -90.0, -180.0, 540.0}) {
    for (float scale : {1.0f, 0.7f, 1.3f}) {
      for (int k = 0; k < 40; ++k) {
        SCOPED_TRACE(testing::Message() << "turn " << turn << " scale " << scale << " offset " << k);
        Canvas c(96, 96);
        const float off = static_cast<float>(k) / 40.0f;
        draw(c, pic, 10 + off, 12 + off * 0.37f, 60 * scale, 60 * (2 - scale), turn, filtered);
        for (uint32_t px : c.pixels)
          ASSERT_TRUE(px == 0xffffffffu || px == 0xff000000u || px == Canvas::GUARD) << std::hex << px;
      }
    }
  }
}

TEST(SoftRaster, turnedPicturesNeverSampleBeyondTheirRegionWhateverTheAngle) {
  // A white region framed by red texels of the same picture: a sample from outside the
  // region would tint the drawing red. Angles next to the right angles make steps of a
  // small fraction of a texel, where fixed-point drift along a long row is largest.
  const int pw = 15, ph = 9;
  std::vector<uint8_t> bytes = flat(pw, ph, 0xffff0000);
  for (int y = 1; y < ph - 1; ++y)
    for (int x = 1; x < pw - 1; ++x)
      for (int k = 0; k < 4; ++k) bytes[(static_cast<size_t>(y) * pw + x) * 4 + k] = 255;
  soft::Picture pic(bytes.data(), pw, ph);
  const soft::Region r{&pic, 1, 1, pw - 2, ph - 2};
  soft::Paint paint;
  paint.filtered = true;
  for (double base : {0.0, 90.0, 180.0, 270.0})
    for (double off : {-0.2, -0.01, -0.0005, 0.0005, 0.01, 0.2, 1.0, 7.0}) {
      Canvas c(720, 720);
      soft::DrawPicture(c.target, r, 20, 20, 680, 680, base + off, 340, 340, false, false, paint);
      int tinted = 0;
      for (int y = 4; y < 716; ++y)
        for (int x = 4; x < 716; ++x) {
          const uint32_t v = c.at(x, y);
          if (((v >> 16) & 255) != (v & 255)) ++tinted;
        }
      EXPECT_EQ(tinted, 0) << base + off << " degrees";
    }
}

TEST(SoftRaster, drawingInBandsOfRowsGivesTheSamePixels) {
  // A frame is drawn band by band on several threads: each band must come out as the
  // same rows of the frame drawn whole.
  std::mt19937 random(11);
  auto uniform = [&](float a, float b) {
    return std::uniform_real_distribution<float>(a, b)(random);
  };
  std::vector<uint8_t> bytes(20 * 16 * 4);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(random());
  soft::Picture pic(bytes.data(), 20, 16);
  Canvas whole(96, 80), banded(96, 80);
  for (int i = 0; i < 400; ++i) {
    soft::Paint paint{static_cast<uint8_t>(random()),  255,
                      static_cast<uint8_t>(random()),  static_cast<uint8_t>(random()),
                      static_cast<Mode>(random() % 3), random() % 2 == 0};
    soft::Region r{&pic, 0, 0, 20, 16};
    const float x = uniform(-20, 90), y = uniform(-20, 75), w = uniform(3, 50), h = uniform(3, 50);
    const double turn = random() % 2 ? 0 : uniform(0, 360);
    const bool flipX = random() % 2 == 0;
    const float quad[8] = {x, y, x + w, y + 3, x + w - 2, y + h, x + 1, y + h - 4};
    for (Canvas* c : {&whole, &banded}) {
      const int step = c == &whole ? 80 : 7;
      for (int top = 0; top < 80; top += step) {
        soft::Target t = c->target;
        t.clipY0 = std::max(t.clipY0, top);
        t.clipY1 = std::min(t.clipY1, top + step);
        if (t.clipY0 >= t.clipY1) continue;
        soft::DrawPicture(t, r, x, y, w, h, turn, w / 3, h / 2, flipX, false, paint);
        soft::FillQuad(t, quad, paint);
      }
    }
  }
  EXPECT_EQ(whole.pixels, banded.pixels);
}

// The finished frame scaled to the window: flat areas keep their colour, an edge lands
// where the scale puts it, and bands of rows give the rows of the whole.
TEST(SoftRaster, aFrameScaledToTheWindowKeepsColoursAndEdges) {
  // 8 by 4: the left half red, the right half blue.
  std::vector<uint32_t> src(8 * 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) src[static_cast<size_t>(y * 8 + x)] = x < 4 ? 0xffff0000u : 0xff0000ffu;
  struct Case {
    int w, h;
  };
  for (const Case c : {Case{8, 4}, Case{20, 10}, Case{5, 3}, Case{16, 3}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const float kx = 8.0f / static_cast<float>(c.w), ky = 4.0f / static_cast<float>(c.h);
    std::vector<uint32_t> whole(static_cast<size_t>(c.w * c.h)), banded(whole.size());
    soft::ScaleFrame(src.data(), 8, 4, 8, kx, ky, whole.data(), c.w, c.w, 0, c.h);
    for (int top = 0; top < c.h; top += 2)
      soft::ScaleFrame(src.data(), 8, 4, 8, kx, ky, banded.data(), c.w, c.w, top, std::min(top + 2, c.h));
    EXPECT_EQ(whole, banded);
    // And in pieces of columns: a changed part of the frame is scaled on its own.
    std::vector<uint32_t> pieces(whole.size());
    for (int left = 0; left < c.w; left += 3)
      soft::ScaleFrame(src.data(), 8, 4, 8, kx, ky, pieces.data(), c.w, c.w, 0, c.h, left, left + 3);
    EXPECT_EQ(whole, pieces);
    for (int y = 0; y < c.h; ++y) {
      EXPECT_EQ(whole[static_cast<size_t>(y * c.w)] & 0xffffff, 0xff0000u);
      EXPECT_EQ(whole[static_cast<size_t>(y * c.w + c.w - 1)] & 0xffffff, 0x0000ffu);
      // Left of the edge mostly red, right of it mostly blue.
      for (int x = 0; x < c.w; ++x) {
        const uint32_t p = whole[static_cast<size_t>(y * c.w + x)];
        const float centre = (static_cast<float>(x) + 0.5f) * kx;
        if (centre < 3.5f) {
          EXPECT_GT((p >> 16) & 255, p & 255) << x;
        }
        if (centre > 4.5f) {
          EXPECT_GT(p & 255, (p >> 16) & 255) << x;
        }
      }
    }
  }
}
