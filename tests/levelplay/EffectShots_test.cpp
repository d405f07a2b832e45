// Pictures of the effects in mid-flight, written into the build tree for people to
// look at (test-output/effects). Each must show more than the cleared screen.
#include "EffectsFixture.h"
#include "levelplay/TLCCaption.h"
#include "levelplay/ParticleGenerators.h"
#include "levelplay/ParticleImages.h"
#include "levelplay/TLightning.h"
#include "levelplay/TParticle.h"

namespace {
// The tests here stage effects on a real board, run them for a chosen number of frames and save a
// picture. A test starts its effects, frames() moves the clock and the listed effects, and shoot()
// draws the scene, counts pixels that differ from the background and writes the PNG. Lightning and
// the level-complete caption are held in members instead of lists, so frames() does not move them
// and the tests advance them separately.
class EffectShots : public EffectsTest {
 protected:
  void SetUp() override {
    // The base set-up opens the graphics window and creates the screen, so it has to run before
    // the pictures are loaded and before screen is used.
    EffectsTest::SetUp();
    LoadLightningImages("gfx/gui/mainGame/line0.png", "gfx/gui/mainGame/line1.png", "gfx/gui/mainGame/line2.png");
    LoadFireworkImages();
    LoadCashImage();
    LoadFlyingNapisFonts();
    LoadParticleImages();
    screen->_setupGUI();  // the coin pictures, as the game loads them
    socketWidth = 80;
    socketHeight = 40;
  }
  void TearDown() override {
    EffectsTest::TearDown();
  }

  void frames(int n) {
    for (int f = 0; f < n; ++f) {
      // The clock moves first, so that effects waiting for a start time see the new time in the
      // same frame.
      tick();
      UpdateFlyingTiles();
      UpdateOdpady();
      UpdateFlyingCash();
      UpdateFlyingRes();
      UpdateFlyingNapisy();
      UpdateFireworks();
      UpdateFlyingChips();
      UpdateChipFantoms();
      UpdateEmitters();
    }
  }

  // The board's cells where they are not carried by an effect, then every effect.
  void drawScene() {
    // This colour is 0x141830 in hex (20 = 0x14, 24 = 0x18, 48 = 0x30), the value shoot() takes as
    // background. Change both together, or the cleared screen itself counts as lit.
    SetClsColor(20, 24, 48);
    Cls();
    for (int r = 0; r < level->rows; ++r)
      for (int c = 0; c < level->cols; ++c) {
        TTile& t = cell(r, c);
        t.draw(false);
        t.drawChip();
        t.drawChain();
        t._drawChest();
      }
    // Later calls paint over earlier ones, so this order decides what covers what, with the
    // level-complete caption on top.
    DrawChipFantoms();
    DrawOdpady();
    DrawFlyingTiles();
    DrawFlyingChips();
    if (lightning) lightning->draw();
    DrawParticles();
    DrawFlyingRes();
    DrawFlyingCash();
    DrawFireworks();
    DrawFlyingNapisy();
    if (caption) caption->draw();
  }

  void shoot(const std::string& name) {
    drawScene();
    auto shot = GrabBackBuffer();
    // A failed ASSERT leaves only shoot(), not the test that called it, so the later steps of that
    // test still run.
    ASSERT_TRUE(shot);
    int lit = 0;
    // Every fourth pixel each way is enough: a 1024 by 768 picture gives 256 * 192 = 49152
    // samples, so the limit of 500 asks for about one percent of them to be lit.
    for (int y = 0; y < shot->height(); y += 4)
      for (int x = 0; x < shot->width(); x += 4)
        if ((shot->pixel(x, y) & 0xffffff) != 0x141830) ++lit;
    EXPECT_GT(lit, 500) << name;
    EXPECT_TRUE(SavePixmapPNG(*shot, shotDir() + "/" + name));
  }

  LightningPtr lightning;
  LCCaptionPtr caption;
};
}  // namespace

TEST_F(EffectShots, BoardFliesIn) {
  initBeginRoute(*level, 60, 0);
  frames(45);
  shoot("begin-circle.png");
  // Starting another route replaces the flights still under way, so the second picture shows route
  // 5 alone, 12 frames or 200 ms in.
  initBeginRoute(*level, 60, 5);
  frames(12);
  shoot("begin-squares.png");
}

TEST_F(EffectShots, LightningHops) {
  lightning = CreateLightning(300, 740, {cell(6, 0).chip, cell(4, 2).chip, cell(2, 5).chip, cell(0, 6).chip});
  // Lightning moves on when it is drawn, not through an update function, so each frame has to draw
  // the scene. The draw inside shoot() is the tenth.
  for (int f = 0; f < 9; ++f) {
    tick();
    drawScene();
  }
  shoot("lightning.png");
}

TEST_F(EffectShots, FlushWithCashAndCharges) {
  SendAllToOdpady(*level);
  for (int i = 0; i < 6; ++i) {
    auto cash = CreateFlyingCash(static_cast<int>(cell(i, i).dim->x), static_cast<int>(cell(i, i).dim->y));
    // A new piece of cash waits a random 1 to 500 ms. The picture is taken after 14 frames, about
    // 233 ms, so the wait is removed to have all six in flight.
    cash->startTime = 0;
    cash->isCoin = i % 2;
    // Charges start on the other diagonal, (0, 6) to (5, 1), which meets the cash diagonal only at
    // cell (3, 3).
    CreateFlyingRes(static_cast<int>(cell(i, 6 - i).dim->x), static_cast<int>(cell(i, 6 - i).dim->y),
                    board().getChipData(1 + i), i, 0);
  }
  frames(14);
  shoot("flush-cash-charges.png");
}

TEST_F(EffectShots, FireworksCaptionsAndTheLevelComplete) {
  EmitFireworkStars(750, 200);
  EmitFireworkBurst(300, 250);
  CreateFlyingNapis("SWAP", 1, -300, 560, 512, TRGB(255, 220, 60), 1, 0);
  CreateLCCaption(caption);
  frames(25);
  // frames() leaves this caption alone, so it gets its 40 updates here.
  for (int f = 0; f < 40; ++f) caption->update();
  shoot("fireworks-captions.png");
}

TEST_F(EffectShots, BoardFallsOut) {
  initEnd(*level);
  frames(30);
  shoot("end-fall.png");
}

TEST_F(EffectShots, GhostsCarriedChipsAndReplacements) {
  TTile& target = cell(3, 3);
  for (int c = 0; c < 5; ++c) {
    TChip& chip = *cell(6, c).chip;
    // No frame has been drawn yet, so the chips have no screen position. A ghost that starts from
    // (0, 0) is not kept in the list, hence the positions set by hand.
    chip.screenX = cell(6, c).dim->x;
    chip.screenY = cell(6, c).dim->y;
    if (auto ghost = CreateChipFantom(chip)) LevelEffects().SendFantomTo(*ghost, target, 5);
  }
  TTile& centre = cell(1, 4);
  for (int c = 2; c < 7; ++c) {
    TTile& t = cell(0, c);
    // The flight wants the chip's place as distance and angle around the centre, with 57.29578
    // turning radians into degrees. The cell straight above, c = 4, has dx = 0 and a negative dy,
    // which gives -90.
    const float dx = t.dim->x - centre.dim->x, dy = t.dim->y - centre.dim->y;
    auto fc = CreateFlyingChip(t, static_cast<int>(centre.dim->x), static_cast<int>(centre.dim->y),
                               std::hypot(dx, dy), std::atan2(dy, dx) * 57.29578f, 0);
    flyingChipList.add(fc);
  }
  CreateReplaceOdpad(cell(2, 0), board().getChipData(6));
  cell(4, 6).chip->sendMeDown();
  auto chain = std::make_shared<std::vector<ChipPtr>>(std::vector<ChipPtr>{cell(5, 1).chip});
  ChainBonusEmitter(cell(5, 5), 900, 700, 0, 300, chain, 15);
  frames(12);
  shoot("ghosts-chips-replacements.png");
}

// The chain's length after a CHAIN match, then "matched!" beside it, as the particle
// places them: the caption must leave the number in view.
TEST_F(EffectShots, TheChainLengthShowsBesideItsCaption) {
  auto render = [](int captionIndex) {
    SetClsColor(20, 24, 48);
    Cls();
    TParticleList list;
    CreateNumberAndTextParticle(12, captionIndex, 400, 384, &list);
    DrawParticles(&list);
    return GrabBackBuffer();
  };
  // Index 99 stands for the number alone: whatever is not background in that picture counts as a
  // digit pixel. Index 9 adds the caption to the same number.
  const std::shared_ptr<TPixmap> number = render(99), both = render(9);
  ASSERT_TRUE(number && both);
  EXPECT_TRUE(SavePixmapPNG(*both, shotDir() + "/chain-caption.png"));
  int digits = 0, kept = 0, captionPixels = 0;
  for (int y = 0; y < number->height(); ++y)
    for (int x = 0; x < number->width(); ++x) {
      const uint32_t n = number->pixel(x, y) & 0xffffff, b = both->pixel(x, y) & 0xffffff;
      // A digit pixel is kept if it has the same colour in both pictures. A pixel that is
      // background in the first and not in the second belongs to the caption.
      if (n != 0x141830) {
        ++digits;
        kept += n == b;
      } else {
        captionPixels += b != 0x141830;
      }
    }
  // Without this check an empty picture would pass the last test, since 0 kept of 0 digits
  // satisfies it.
  ASSERT_GT(digits, 200);
  EXPECT_GT(captionPixels, 200) << "the caption shows";
  EXPECT_GE(kept, digits * 95 / 100) << "the caption covers the number";
}
