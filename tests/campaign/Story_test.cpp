// The story cut-scenes: the four picture animations, the veil between parts, clicks
// that complete a picture and start the next, captions and broken cut-scene files.
#include "campaign/TStory.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/campaign/StoryWorld.h"

namespace {

// One part of three pictures of 1000 ms: a zoom, a slide from the left that comes
// along with the one before it, and a drop; two captions, the second released by the
// third picture. A second part without pictures; a third that is never described.
const char* const FIXTURE_STORY = R"(story {
	atEnd = "mapa"
	music = 5
	i = 3
	part1 {
		i = 3
		texts = 3
		image1 {
			img = "gfx/story/park-old.jpg"
			position = 512, 384
			handle = 512, 384
			time = 1000
			typ = 1
			scale = 1, 2
		}
		image2 {
			img = "gfx/story/hero-#HERO#.png"
			position = 300, 700
			handle = 130, 419
			moveAlong = 1
			time = 1000
			typ = 2
			vector = -1, 0.5
		}
		image3 {
			img = "gfx/story/witch.png"
			position = 700, 700
			handle = 150, 439
			release = 2
			time = 1000
			typ = 4
		}
		text1 {
			font = "gfx/fonts/Orvel.ttf|28"
			txt = 1
			startTime = 100
			lifeTime = 5000
		}
		text2 {
			font = "gfx/fonts/Orvel.ttf|28"
			txt = 2
			startTime = 9000
			lifeTime = 1000
		}
		text3 {
			font = "gfx/fonts/Orvel.ttf|9999"
			txt = 999
		}
	}
	part2 {
		i = 0
	}
}
)";

class StoryTest : public CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    story = std::make_unique<TStory>();
    profile().hero = 1;
  }
  void TearDown() override {
    story.reset();
    unclick();
    CampaignTest::TearDown();
  }
  void loadFixture() {
    TKvdFile f;
    f.loadFromText(FIXTURE_STORY, "fixture");
    story->loadStoryFrom(f, 7);
  }
  // Frames of the story screen outside its loop; a click on the first when asked.
  void storyFrames(int n, bool clickFirst = false) {
    for (int i = 0; i < n; ++i) {
      if (clickFirst && i == 0) click(512, 384);
      Cls();
      story->update();
      story->draw();
      EndFrame(false, true);
      story->_updateClick();
      if (clickFirst && i == 0) unclick();
    }
  }
  static void wait(int ms) {
    const int64_t until = MilliSecs() + ms;
    while (MilliSecs() < until) Flip();
  }
};

TEST_F(StoryTest, aCutSceneLoadsItsPartsPicturesAndCaptions) {
  loadFixture();
  EXPECT_EQ(story->wynik, "mapa");
  ASSERT_EQ(story->storyParts.size(), 3u);
  const TStoryPart& p = *story->storyParts[0];
  EXPECT_EQ(p.storyNumber, 7);
  ASSERT_EQ(p.images.size(), 3u);
  EXPECT_NE(p.images[0]->img, nullptr);
  EXPECT_NE(p.images[1]->img, nullptr);  // "#HERO#" became "Boy"
  EXPECT_EQ(p.images[1]->img->handleX, 130);
  EXPECT_EQ(p.images[0]->scale2, 2);
  EXPECT_EQ(p.images[1]->vx, -1);
  ASSERT_EQ(p.texts.size(), 3u);
  EXPECT_EQ(p.texts[0]->txt.size(), 1u);
  EXPECT_NE(p.texts[0]->font, nullptr);
  // A caption font's size from the file is kept within reason.
  EXPECT_LE(p.texts[2]->font->size(), 120);
  EXPECT_TRUE(story->storyParts[1]->images.empty());
  EXPECT_TRUE(story->storyParts[2]->images.empty());
}

TEST_F(StoryTest, theFourAnimationsFollowTheirCurves) {
  TStoryImage img;
  img.img = LoadImage("gfx/story/witch.png");
  img.x = 500;
  img.y = 400;
  img.timeFrame = 1000;
  img.scale1 = 0.5f;
  img.scale2 = 1.5f;
  img.vx = -1;
  img.vy = 0.5f;
  struct Row {
    int typ;
    float per;
    float drawX, drawY, alpha, scale, scaleX;
  };
  const float W = 300, H = 440;
  const Row rows[] = {
      {1, 0, 500, 400, 1, 0.5f, 1},
      {1, 0.5f, 500, 400, 1, 1.0f, 1},
      {2, 0, 500 + W, 400 - H * 0.5f, 0, 1, 1},
      {2, 1, 500, 400, 1, 1, 1},
      {4, 0, 900, 300, 0, 1, 1},
      {4, 0.65f, 500, 400, 1, 1, 1},
      {4, 0.825f, 500, 400, 1, 1, 0.75f},
      {4, 1, 500, 400, 1, 1, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "type " << r.typ << " at " << r.per);
    img.typ = r.typ;
    img.time = 0;
    img.Reset();
    img.started = MilliSecs() - static_cast<int64_t>(r.per * 1000);
    img.scaleX = img.scaleY = 1;
    img.update();
    EXPECT_NEAR(img.drawX, r.drawX, 2);
    EXPECT_NEAR(img.drawY, r.drawY, 2);
    EXPECT_NEAR(img.alpha, r.alpha, 0.01);
    EXPECT_NEAR(img.scale, r.scale, 0.01);
    EXPECT_NEAR(img.scaleX, r.scaleX, 0.01);
  }
  // A hidden pause changes nothing and ends with its time.
  img.typ = 3;
  img.Reset();
  img.started = MilliSecs() - 1000;
  EXPECT_EQ(img.update(), 1);
}

TEST_F(StoryTest, aPictureWithoutALengthEndsAtOnceAndIsNotWaitedFor) {
  TStoryImage img;
  img.typ = 1;
  img.scale1 = 1;
  img.scale2 = 3;
  img.timeFrame = 0;
  EXPECT_EQ(img.update(), 1);
  EXPECT_EQ(img.per, 1);
  EXPECT_EQ(img.scale, 3);
  EXPECT_EQ(img.isAtEnd(), 1);
}

TEST_F(StoryTest, theVeilOpensOverTheFirstPictureAndClosesOverTheLast) {
  TStoryPart part;
  auto one = std::make_unique<TStoryImage>();
  one->typ = 3;
  one->timeFrame = 1000;
  part.images.push_back(std::move(one));
  part.Reset();
  part.update(*story);
  EXPECT_NEAR(story->storyFade, 1, 0.01);  // the first 300 ms fade in from black
  wait(150);
  part.update(*story);
  EXPECT_NEAR(story->storyFade, 0.5f, 0.06);
  wait(400);
  EXPECT_EQ(part.update(*story), 0);
  EXPECT_EQ(story->storyFade, 0);
  wait(300);
  part.update(*story);
  EXPECT_NEAR(story->storyFade, 0.5f, 0.12);  // the last 300 ms close it
  EXPECT_EQ(story->dStoryFade, story->storyFade);
  wait(200);
  EXPECT_EQ(part.update(*story), 1);
  EXPECT_EQ(story->storyFade, 1);
}

TEST_F(StoryTest, clicksCompleteThePictureStartTheNextAndReleaseItsCaption) {
  loadFixture();
  story->prepare();
  TStoryPart* part = story->actPart.get();
  ASSERT_NE(part, nullptr);
  storyFrames(5);
  EXPECT_TRUE(part->images[0]->_begun);
  EXPECT_FALSE(part->images[1]->_begun);
  // The click finishes the zoom; the slide comes along with it, so the drop starts too,
  // and the slide stands finished in its place.
  storyFrames(2, true);
  EXPECT_EQ(part->images[0]->per, 1);
  EXPECT_EQ(part->images[1]->per, 1);
  EXPECT_EQ(part->images[1]->drawX, 300);
  EXPECT_TRUE(part->images[2]->_begun);
  EXPECT_LT(part->images[2]->per, 1);
  // The drop released caption 2: caption 1 is over, caption 2 shows now.
  EXPECT_LT(part->texts[0]->endTime, MilliSecs());
  EXPECT_LE(part->texts[1]->startTime, MilliSecs());
  // Past the last picture the next part comes at once; it has no pictures, counts as
  // played and the veil takes the third; past that the cut-scene is over.
  storyFrames(1, true);
  EXPECT_EQ(story->actPart->numer, 2);
  for (int i = 0; i < 10 && !story->over(); ++i) storyFrames(1);
  EXPECT_TRUE(story->over());
}

TEST_F(StoryTest, aMissingOrEmptyCutSceneEndsAtOnceInAValidState) {
  testing::internal::CaptureStdout();
  story->loadStory(99);
  testing::internal::GetCapturedStdout();
  const long before = TestHost::frameCount();
  EXPECT_EQ(story->mainLoop(), "MAPA");
  EXPECT_LE(TestHost::frameCount() - before, 1);
  TKvdFile f;
  f.loadFromText("story {\n\tatEnd = \"PARK\"\n\ti = 2\n}\n", "fixture");
  story->loadStoryFrom(f, 2);
  EXPECT_EQ(story->mainLoop(), "PARK");
}

TEST_F(StoryTest, theHeroNamesThePictures) {
  for (int hero : {0, 1, -1}) {
    SCOPED_TRACE(hero);
    profile().hero = hero;
    story->loadStory(1);
    const TStoryPart& p = *story->storyParts[1];
    ASSERT_GE(p.images.size(), 2u);
    ASSERT_NE(p.images[1]->img, nullptr);
    const ImagePtr expected = LoadImage(hero == 0 ? "gfx/story/hero-Girl.png" : "gfx/story/hero-Boy.png");
    EXPECT_EQ(p.images[1]->img->width(), expected->width());
  }
}

TEST_F(StoryTest, everyShippedCutScenePlaysItsPicturesAndCaptions) {
  for (int n = 1; n <= 4; ++n) {
    for (int hero : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "cut-scene " << n << " hero " << hero);
      profile().hero = hero;
      story->loadStory(n);
      EXPECT_EQ(story->wynik, "CHECK_WHERE_TO_GO_FROM_PARK");
      ASSERT_FALSE(story->storyParts.empty());
      for (const auto& part : story->storyParts) {
        ASSERT_FALSE(part->images.empty());
        for (const auto& img : part->images) {
          EXPECT_GT(img->timeFrame, 0);
          if (img->typ != 3) {
            EXPECT_NE(img->img, nullptr) << img->n;
          }
        }
        for (const auto& t : part->texts) {
          ASSERT_GE(t->txt.size(), 1u);
          EXPECT_LE(t->txt.size(), 2u);
          EXPECT_EQ(t->txt[0].find("BEYOND"), std::string::npos);
          for (const std::string& line : t->txt) {
            SetImageFont(t->font);
            EXPECT_LT(TextWidth(line), 1000) << line;
          }
        }
      }
    }
  }
}

}  // namespace
