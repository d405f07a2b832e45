// Particles drawn in a headless window: tinted, additive or alpha-blended, faded by
// their alpha, and nothing of a particle that is still waiting. The frame is written
// out for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "levelplay/ParticleGenerators.h"
#include "levelplay/TParticle.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Image.h"
#include "platform/TestHost.h"

namespace {

uint32_t Rgb(const TPixmap& p, int x, int y) { return p.pixel(x, y) & 0xffffff; }

void ExpectNear(uint32_t got, int r, int g, int b, const char* what) {
  const int gr = (got >> 16) & 255, gg = (got >> 8) & 255, gb = got & 255;
  EXPECT_NEAR(gr, r, 3) << what;
  EXPECT_NEAR(gg, g, 3) << what;
  EXPECT_NEAR(gb, b, 3) << what;
}

}  // namespace

TEST(ParticleDrawing, tintedParticlesAddLightOrBlend) {
  TestHost::enable(true, true);
  ASSERT_TRUE(OpenGraphics(320, 240, false));
  TPixmap white(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) white.setPixel(x, y, 0xffffffff);
  ImagePtr img = LoadImageFromPixmap(white);
  MidHandleImage(*img);
  const auto saved = TParticle::images;
  TParticle::images = {img};
  ClearParticles();

  const TRGB tint(200, 100, 50);
  CreateParticle(0, 60, 60, 60, 60, 60, 60, tint, 1, 1, 1, 1, 0, 0, PARTICLE_LIGHT, 0, 1000);
  CreateParticle(0, 160, 60, 160, 60, 160, 60, tint, 1, 1, 1, 1, 0, 0, PARTICLE_ALPHA, 0, 1000);
  CreateParticle(0, 260, 60, 260, 60, 260, 60, tint, 0.5f, 0.5f, 1, 1, 0, 0, PARTICLE_LIGHT, 0, 1000);
  CreateParticle(0, 60, 160, 60, 160, 60, 160, tint, 1, 1, 2, 2, 0, 0, PARTICLE_LIGHT, 500, 1000);
  // Scaled up twice: covers 32 by 32 around its point.
  CreateParticle(0, 160, 160, 160, 160, 160, 160, std::nullopt, 1, 1, 2, 2, 0, 0, PARTICLE_LIGHT, 0, 1000);

  SetClsColor(40, 40, 40);
  Cls();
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

  const std::string out = std::string(LUMBRISE_GAME_DIR) + "/../test-output/particles-frames";
  std::filesystem::create_directories(out);
  EXPECT_TRUE(SavePixmapPNG(*frame, out + "/particles-additive.png"));

  ClearParticles();
  TParticle::images = saved;
  CloseGraphics();
}
