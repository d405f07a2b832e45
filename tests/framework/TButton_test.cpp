// Buttons: the animation schema, the eight types' per-frame state and their boxes.
#include <gtest/gtest.h>

#include "framework/TAnimData.h"
#include "framework/TButton.h"
#include "tests/framework/GuiTestSupport.h"

namespace {

// In mode 1 brackets inside quotes are ordinary text, so "(x)" stays outside the tags; in mode 0
// it is taken as a tag. The quote marks themselves are dropped from the outside text in both
// modes.
TEST(SchemaTags, extractAndStripHonourQuotesByMode) {
  const struct {
    const char* text;
    int mode;
    std::vector<std::string> tags;
    const char* outside;
  } cases[] = {
      {"OVER(80)", 1, {"80"}, "OVER"},
      {"a(1)b(2)", 1, {"1", "2"}, "ab"},
      {"a\"(x)\"b", 1, {}, "a(x)b"},
      {"a\"(x)\"b", 0, {"x"}, "ab"},
      {"plain", 1, {}, "plain"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractTags(c.text, '(', ')', c.mode), c.tags) << c.text;
    EXPECT_EQ(StripTags(c.text, '(', ')', c.mode), c.outside) << c.text;
  }
  // Empty text counts as all digits, so a caller that needs a number must test for emptiness
  // itself.
  EXPECT_TRUE(IsAllDigits(""));
  EXPECT_FALSE(IsAllDigits("1a"));
}

class Buttons : public GuiTest {};

// A word in the schema starts an animation and the numbers after it are its frames, so frames
// counts 3 + 2 = 5. The bracket holds the time of one frame, 80 for OVER, while NORMAL has none
// and gets the default of 500.
TEST_F(Buttons, schemaNamesFramesAndTimes) {
  TButton b;
  b.interpretujSchemat("NORMAL 1 2 3 OVER(80) 4 5", 0);
  const auto& a = b._animData;
  EXPECT_EQ(a.anims, 2);
  EXPECT_EQ(a.frameN[b._animNormal], (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(a.frameDelta[b._animNormal], 500);
  EXPECT_EQ(a.frameN[b._animOver], (std::vector<int>{4, 5}));
  EXPECT_EQ(a.frameDelta[b._animOver], 80);
  EXPECT_EQ(b.frames, 5);
  EXPECT_EQ(b._overFlag, 1);
  EXPECT_EQ(b._activeFlag, 0);
}

TEST_F(Buttons, schemaFaultsAreReportedAndFallBackToTheFirstAnimation) {
  TButton missingNormal;
  std::string reported = captureReports([&] { missingNormal.interpretujSchemat("OVER 1 2", 0); });
  EXPECT_NE(reported.find(" >> BLAD! << : Blad! Nie okreslono znacznika animacji [NORMAL] w schemacie:OVER 1 2"),
            std::string::npos);
  EXPECT_NE(reported.find("Podanej nazwy animacji nie ma na liscie animacji obiektu! Nazwa :NORMAL"),
            std::string::npos);
  // With no NORMAL to find, the current animation is index 0, which here is OVER.
  EXPECT_EQ(missingNormal.aktAnim, 0);

  TButton many;
  // Builds eleven animations of one frame each, NORMAL with frame 1 up to A11 with frame 11, one
  // more than the limit of ten.
  std::string schema = "NORMAL 1";
  for (int i = 2; i <= 11; ++i) schema += " A" + std::to_string(i) + " " + std::to_string(i);
  reported = captureReports([&] { many.interpretujSchemat(schema, 0); });
  EXPECT_NE(reported.find("Nie mozna dodac wiecej niz 10 animacji!"), std::string::npos);
  // The refused eleventh animation gets no index of its own, so its frame 11 is appended to
  // animation 0, after frame 1.
  EXPECT_EQ(many._animData.frameN[0], (std::vector<int>{1, 11}));

  // No fixed limit on the frames of one animation.
  TButton longAnim;
  std::string frames = "NORMAL";
  for (int i = 1; i <= 150; ++i) frames += " " + std::to_string(i);
  longAnim.interpretujSchemat(frames, 0);
  EXPECT_EQ(longAnim._animData.maxFrames[0], 150);
  EXPECT_EQ(longAnim.frames, 150);
}

TEST_F(Buttons, missingActiveTagSharesIndexZeroSoOverWaitsForThePass) {
  SetVirtualClock(true);
  TButton b;
  // No Create function built this button, so its class and type are set by hand before updateMe is
  // called.
  b._class = GuiKind::BUTTON;
  b._typ = ButtonType::ANIM;
  b.interpretujSchemat("NORMAL(100) 1 2 OVER(100) 3", 0);
  ASSERT_EQ(b._animActive, b._animNormal);
  b._over = 1;
  // NORMAL has two frames of 100 ms. The updates at 0 and 100 ms are still inside the pass, so the
  // hover set beforehand has no effect yet; after the loop the clock stands at 200 ms.
  for (int step = 0; step < 2; ++step) {
    b.updateMe(0, 0);
    EXPECT_EQ(b.aktAnim, b._animNormal) << step;
    AdvanceVirtualClock(100);
  }
  b.updateMe(0, 0);  // the pass through NORMAL ends here
  EXPECT_EQ(b._wykonano, 1);
  // The update that ends the pass only marks it as done. The change to OVER comes one update later
  // and starts at its first frame.
  b.updateMe(0, 0);
  EXPECT_EQ(b.aktAnim, b._animOver);
  EXPECT_EQ(b.aktFrame, 0);
}

TEST_F(Buttons, simpleButtonGlowEasesInTwoFramesAndDropsOnClick) {
  writeStrip("b.png", 40, 20, 1);
  auto b = CreateSimpleButton("b", std::string("b.png"), 100, 100, 1, 1);
  ASSERT_TRUE(b->_image);
  // The position is the centre of the button: a 40 by 20 image at 100, 100 reaches from 80 to 120
  // across and from 90 to 110 down.
  EXPECT_EQ(b->dim->x1, 80);
  EXPECT_EQ(b->dim->y2, 110);
  pointer(100, 100);
  b->update(0, 0);
  EXPECT_FLOAT_EQ(b->_buttonScale, 1.05f);
  b->update(0, 0);
  EXPECT_FLOAT_EQ(b->_buttonScale, 1.1f);
  b->update(0, 0);
  EXPECT_FLOAT_EQ(b->_buttonScale, 1.1f);
  pointer(100, 100, 1);
  b->update(0, 0);
  EXPECT_FLOAT_EQ(b->_buttonScale, 1.05f);  // reset to 1.0, then one step toward 1.1
  // One update now stands for two frames, and the scale returns from 1.05 to exactly 1.0 without
  // going below it.
  frameFactor = 2.0f;
  pointer(0, 0);
  b->update(0, 0);
  EXPECT_FLOAT_EQ(b->_buttonScale, 1.0f);
}

// The wave position grows by 0.08 an update and starts again after the last character. The
// 300-letter caption needs 300 / 0.08 = 3750 updates for one run, so 4000 take it past the
// restart.
TEST_F(Buttons, letterWaveRunsOverTheCaptionAndNeverPastIt) {
  const struct {
    std::string caption;
    int frames;  // hovered updates
  } cases[] = {{"ab", 30}, {"a ", 40}, {std::string(300, 'x'), 4000}};
  for (const auto& c : cases) {
    auto b = CreateTextSpecButton1("w", c.caption, nullptr, 100, 100, nullptr, nullptr, 1, 1);
    b->_over = 1;
    float longest = 0;
    int restartAt = -1;
    for (int i = 1; i <= c.frames; ++i) {
      float before = b->_chrN;
      b->updateMe(0, 0);
      longest = std::max(longest, b->_chrN);
      // The position only falls when the wave starts again, so the first fall marks the restart.
      // For "ab" that is 2 / 0.08 = 25 updates, give or take one for float rounding.
      if (restartAt < 0 && b->_chrN < before) restartAt = i;
      ASSERT_EQ(b->_textScale.size(), c.caption.size());
    }
    EXPECT_LE(longest, static_cast<float>(c.caption.size()) + 1.1f) << c.caption.size();
    if (c.caption == "ab") {
      EXPECT_NEAR(restartAt, 25, 1);  // 2 characters at 0.08 a frame
    }
  }
  // Half way into the first letter the wave peaks.
  auto b = CreateTextSpecButton1("w", "ab", nullptr, 0, 0, nullptr, nullptr, 1, 1);
  b->_over = 1;
  // Five updates bring the wave to 5 * 0.08 = 0.4 within the first letter, whose scale is then 1 +
  // 0.4 * 2 = 1.8. The second letter keeps its normal size until the wave gets there.
  for (int i = 0; i < 5; ++i) b->updateMe(0, 0);
  EXPECT_NEAR(b->_textScale[0], 1 + 0.4f * 2, 1e-4);
  EXPECT_FLOAT_EQ(b->_textScale[1], 1.0f);
}

TEST_F(Buttons, fourStepBlendFadesTheNewCellOverTheOld) {
  writeStrip("f.png", 30, 20, 4);
  auto b = CreateFStepBlendButton("f", "f.png", 100, 100, 0, 1, 1);
  pointer(100, 100);
  b->update(0, 0);
  EXPECT_EQ(b->_old4StepB, 0);
  EXPECT_EQ(b->_new4StepB, 1);
  EXPECT_FLOAT_EQ(b->_newAlpha, 0.05f);
  // The first update gave 0.05, so 19 more make 20 * 0.05 = 1.0 and complete the blend.
  for (int i = 0; i < 19; ++i) b->update(0, 0);
  EXPECT_FLOAT_EQ(b->_newAlpha, 1.0f);
  pointer(0, 0);
  // Leaving the button swaps the roles: cell 1, fully shown by now, becomes the old one at full
  // alpha and cell 0 is blended in over it.
  b->update(0, 0);
  EXPECT_EQ(b->_old4StepB, 1);
  EXPECT_EQ(b->_new4StepB, 0);
  EXPECT_FLOAT_EQ(b->_oldAlpha, 1.0f);
}

// A single hovered update lifts the alpha from 0 to 0.08. The comparison leaves room for float
// rounding.
TEST_F(Buttons, blendButtonAlphaMovesByBothSteps) {
  writeStrip("bl.png", 30, 20, 2);
  auto b = CreateBlendButton("bl", "bl.png", 100, 100, 0, 1, 1);
  EXPECT_EQ(b->_buttonAlpha, 0);
  pointer(100, 100);
  b->update(0, 0);
  EXPECT_NEAR(b->_buttonAlpha, 0.08f, 1e-5);
}

// The strips measure 120 by 20 and 30 by 40. Four-step types take a quarter of the width, 120 / 4
// = 30, and ANIM does the same for its four frames. A blend button has two cells: DIR = H halves
// the width to 60, while the other values used here, even a small h, halve the height, 20 / 2 =
// 10. A simple button uses the whole image and ignores DIR.
TEST_F(Buttons, layoutTypesDirectionsAndStripBoxes) {
  writeStrip("h4.png", 30, 20, 4);
  writeStrip("v2.png", 30, 40, 1);
  const struct {
    const char* entries;
    int typ, dir;
    float w, h;
  } cases[] = {
      {"TYP = FSTEP_BUTTON GFX = h4.png DIR = V", ButtonType::FSTEP, 0, 30, 20},
      {"TYP = FSTEP_BLEND_BUTTON GFX = h4.png", ButtonType::FSTEP_BLEND, 0, 30, 20},
      {"TYP = BLEND_BUTTON GFX = v2.png DIR = V", ButtonType::BLEND, 1, 30, 20},
      {"TYP = BLEND_BUTTON GFX = h4.png DIR = h", ButtonType::BLEND, 1, 120, 10},
      {"TYP = BLEND_BUTTON GFX = h4.png DIR = H", ButtonType::BLEND, 0, 60, 20},
      {"GFX = v2.png DIR = V", ButtonType::SIMPLE, 0, 30, 40},
      {"TYP = ANIM_BUTTON GFX = h4.png SCHEMAT = \"NORMAL 1 2 OVER 3 4\"", ButtonType::ANIM, 0, 30, 20},
  };
  for (const auto& c : cases) {
    auto gui = layout(std::string("BUTTON b { POSITION = \"200 100\" ") + c.entries + " }");
    auto b = std::dynamic_pointer_cast<TButton>(gui->getItem("b"));
    ASSERT_TRUE(b) << c.entries;
    EXPECT_EQ(b->_typ, c.typ) << c.entries;
    EXPECT_EQ(b->_dir, c.dir) << c.entries;
    EXPECT_EQ(b->dim->w, c.w) << c.entries;
    EXPECT_EQ(b->dim->h, c.h) << c.entries;
    // The left edge lies half a width from the centre, for example 200 - 120 / 2 = 140.
    EXPECT_EQ(b->dim->x1, 200 - static_cast<int>(c.w) / 2) << c.entries;
  }
}

}  // namespace
