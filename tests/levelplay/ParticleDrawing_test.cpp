// Particles drawn in a headless window: tinted, additive or alpha-blended, faded by
// their alpha, and nothing of a particle that is still waiting. The frame is written
// out for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "levelplay/ParticleGenerators.h"
#include "levelplay/TParticle.h"
#include "levelplay/TTextParticle.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Image.h"
#include "platform/TestHost.h"

namespace {

uint32_t Rgb(const TPixmap& p, int x, int y) { return p.pixel(x, y) & 0xffffff; }

ImagePtr Square(int side, uint32_t argb) {
  TPixmap px(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) px.setPixel(x, y, argb);
  ImagePtr img = LoadImageFromPixmap(px);
  MidHandleImage(*img);
  return img;
}

class ParticleWindow : public testing::Test {
 protected:
  void SetUp() override {
    TestHost::enable(true, true);
    ASSERT_TRUE(OpenGraphics(320, 240, false));
    ClearParticles();
    SetClsColor(40, 40, 40);
    Cls();
  }
  void TearDown() override {
    ClearParticles();
    CloseGraphics();
  }
  static void save(const TPixmap& frame, const std::string& name) {
    const std::string out = std::string(LUMBRISE_GAME_DIR) + "/../test-output/particles-frames";
    std::filesystem::create_directories(out);
    EXPECT_TRUE(SavePixmapPNG(frame, out + "/" + name));
  }
};

void ExpectNear(uint32_t got, int r, int g, int b, const char* what) {
  const int gr = (got >> 16) & 255, gg = (got >> 8) & 255, gb = got & 255;
  EXPECT_NEAR(gr, r, 3) << what;
  EXPECT_NEAR(gg, g, 3) << what;
  EXPECT_NEAR(gb, b, 3) << what;
}

}  // namespace

TEST_F(ParticleWindow, tintedParticlesAddLightOrBlend) {
  const auto saved = TParticle::images;
  TParticle::images = {Square(16, 0xffffffff)};

  const TRGB tint(200, 100, 50);
  CreateParticle(0, 60, 60, 60, 60, 60, 60, tint, 1, 1, 1, 1, 0, 0, PARTICLE_LIGHT, 0, 1000);
  CreateParticle(0, 160, 60, 160, 60, 160, 60, tint, 1, 1, 1, 1, 0, 0, PARTICLE_ALPHA, 0, 1000);
  CreateParticle(0, 260, 60, 260, 60, 260, 60, tint, 0.5f, 0.5f, 1, 1, 0, 0, PARTICLE_LIGHT, 0, 1000);
  CreateParticle(0, 60, 160, 60, 160, 60, 160, tint, 1, 1, 2, 2, 0, 0, PARTICLE_LIGHT, 500, 1000);
  // Scaled up twice: covers 32 by 32 around its point.
  CreateParticle(0, 160, 160, 160, 160, 160, 160, std::nullopt, 1, 1, 2, 2, 0, 0, PARTICLE_LIGHT, 0, 1000);

  DrawParticles();
  auto frame = GrabBackBuffer();
  ASSERT_TRUE(frame);
  ExpectNear(Rgb(*frame, 60, 60), 240, 140, 90, "additive tint");
  ExpectNear(Rgb(*frame, 160, 60), 200, 100, 50, "alpha-blended tint");
  ExpectNear(Rgb(*frame, 260, 60), 140, 90, 65, "additive at half alpha");
  ExpectNear(Rgb(*frame, 60, 160), 40, 40, 40, "still waiting");
  ExpectNear(Rgb(*frame, 160 + 14, 160 + 14), 255, 255, 255, "scaled, white");
  ExpectNear(Rgb(*frame, 160 + 20, 160), 40, 40, 40, "outside the scaled image");
  ExpectNear(Rgb(*frame, 60 + 10, 60), 40, 40, 40, "outside the image");

  save(*frame, "particles-additive.png");
  TParticle::images = saved;
}

// "+50": plus, 5 and 0 centred on the point, each advanced 0.65 of its drawn width so
// they overlap; a chain of 7: the digit and caption 9 at scale 1.3, the caption 100 px
// past the digit's advance.
TEST_F(ParticleWindow, digitsOverlapAndTheChainCaptionFollows) {
  const auto savedDigits = TScoreParticle::images;
  const auto savedCaptions = TTextParticle::images;
  TScoreParticle::images.assign(11, nullptr);
  TScoreParticle::images[TScoreParticle::PLUS] = Square(20, 0xffff0000);
  TScoreParticle::images[5] = Square(20, 0xff00ff00);
  TScoreParticle::images[0] = Square(20, 0xff0000ff);
  TScoreParticle::images[7] = Square(20, 0xffffffff);
  TTextParticle::images.assign(10, nullptr);
  TTextParticle::images[9] = Square(20, 0xffff00ff);

  CreateScoreParticle(50, 100, 60);
  CreateNumberAndTextParticle(7, 9, 100, 160);
  DrawParticles();
  auto frame = GrabBackBuffer();
  ASSERT_TRUE(frame);
  save(*frame, "particles-digits.png");

  // Score: plus centred at x - 12.7, the 5 at x - 4.2, the 0 at x + 4.2, each 13 px wide.
  const struct {
    int x;
    uint32_t rgb;
  } score[] = {{100 - 18, 0xff0000}, {100 - 4, 0x00ff00}, {100 + 9, 0x0000ff}, {100 - 21, 0x282828},
               {100 + 12, 0x282828}};
  for (const auto& p : score) EXPECT_EQ(Rgb(*frame, p.x, 60), p.rgb) << "score at " << p.x;

  // Chain: the 7 centred at 95.8 and 26 px wide; its advance ends at 112.7, the caption
  // is centred 100 px further, at 212.7, also 26 px wide.
  const struct {
    int x;
    uint32_t rgb;
  } chain[] = {{84, 0xffffff}, {107, 0xffffff}, {111, 0x282828}, {201, 0xff00ff}, {224, 0xff00ff},
               {197, 0x282828}, {228, 0x282828}};
  for (const auto& p : chain) EXPECT_EQ(Rgb(*frame, p.x, 160), p.rgb) << "chain at " << p.x;

  TScoreParticle::images = savedDigits;
  TTextParticle::images = savedCaptions;
}
