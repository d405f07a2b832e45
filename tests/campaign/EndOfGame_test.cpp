// The end roll: the credits rise a pixel a frame over the picture, start again from
// below once all have gone, and a click or Enter, space or Escape fades the roll out.
#include "campaign/TEndOfGame.h"

#include <gtest/gtest.h>

#include "tests/campaign/StoryWorld.h"

namespace {

class EndOfGameTest : public CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    endOfGame = std::make_unique<TEndOfGame>();
    endOfGame->setup();
  }
  void TearDown() override {
    endOfGame.reset();
    CampaignTest::TearDown();
  }
  void rollFrames(int n) {
    for (int i = 0; i < n; ++i) {
      Cls();
      endOfGame->update();
      endOfGame->draw();
      EndFrame(false, true);
      endOfGame->_updateKeys();
    }
  }
};

TEST_F(EndOfGameTest, theCreditsRiseAndStartAgainFromBelow) {
  ASSERT_FALSE(endOfGame->lista.empty());
  ASSERT_NE(endOfGame->img, nullptr);
  endOfGame->prepare();
  EXPECT_EQ(endOfGame->alpha, 0);
  rollFrames(30);
  EXPECT_NEAR(endOfGame->y, 768 - 30, 2);  // a pixel a frame at 60 frames a second
  EXPECT_EQ(endOfGame->alpha, 1);
  saveShot(*endOfGame, "end-roll");
  // Far above the top: the whole roll has gone, so it comes again from below.
  endOfGame->y = -100000;
  rollFrames(1);
  EXPECT_NEAR(endOfGame->y, 800 - 1, 1.01);
}

TEST_F(EndOfGameTest, signsPickTheRollsFontsAndTheSignsAreNotShown) {
  // The shipped table opens with the title ("$"), a plain line, a blank and a heading ("#").
  const std::vector<CreditDataPtr>& lines = endOfGame->lista;
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0]->txt, "Lumbrise");
  EXPECT_EQ(lines[0]->font, endOfGame->font3);
  EXPECT_EQ(lines[1]->font, endOfGame->font1);
  EXPECT_EQ(lines[3]->txt, "Made by");
  EXPECT_EQ(lines[3]->font, endOfGame->font2);
  for (const CreditDataPtr& line : lines) EXPECT_TRUE(line->txt.empty() || (line->txt[0] != '#' && line->txt[0] != '$'));
}

TEST_F(EndOfGameTest, aClickOrAKeyFadesTheRollOut) {
  for (int key : {0, Key::ENTER, Key::SPACE, Key::ESCAPE}) {
    SCOPED_TRACE(key);
    endOfGame->prepare();
    rollFrames(25);
    ASSERT_FALSE(endOfGame->over());
    if (key)
      InputKeyEvent(key, true);
    else
      click(512, 384);
    rollFrames(1);
    if (key)
      InputKeyEvent(key, false);
    else
      unclick();
    EXPECT_EQ(endOfGame->dAlpha, 0);
    rollFrames(25);
    EXPECT_TRUE(endOfGame->over());
  }
}

}  // namespace
