// The ANIM widget: schema, cells and the frame clock.
#include <gtest/gtest.h>

#include "framework/TPxlAnim.h"
#include "tests/framework/GuiTestSupport.h"

namespace {

class Animation : public GuiTest {
 protected:
  // Builds the widget while its reports are captured, so complaints about a schema stay out of the
  // test output and can be handed back through `reported`.
  std::shared_ptr<TPxlAnimation> make(const std::string& schema, std::string* reported = nullptr) {
    std::shared_ptr<TPxlAnimation> a;
    std::string out = captureReports([&] { a = CreateAnimation("a", "strip.png", 0, 0, schema, 1, 1); });
    if (reported) *reported = out;
    return a;
  }
  // One update after the frame interval has passed.
  void step(TPxlAnimation& a, int ms) {
    // One millisecond more than the interval, so the step does not hang on whether exactly `ms`
    // counts as elapsed.
    AdvanceVirtualClock(ms + 1);
    a.update(0, 0);
  }
};

// `allFrames` counts different cell numbers: 0 1 and 1 0 make two, not four. The 60 pixel strip is
// divided by that count and not by the cells drawn in it, so the cases give cells 10, 30 and 60
// pixels wide. Ids are stored in capitals.
TEST_F(Animation, schemaDeclaresAnimationsAndDistinctCells) {
  writeStrip("strip.png", 10, 10, 6);
  const struct {
    const char* schema;
    size_t anims;
    int allFrames;
  } cases[] = {
      {"[NORMAL 100 LOOP] 0 1 2 3 [OVER 50] 4 5", 2, 6},
      {"[NORMAL 100] 0 1 [OVER 100] 1 0", 2, 2},
      {"[normal] 3", 1, 1},
  };
  for (const auto& c : cases) {
    auto a = make(c.schema);
    EXPECT_EQ(a->animsList.size(), c.anims) << c.schema;
    EXPECT_EQ(a->allFrames, c.allFrames) << c.schema;
    ASSERT_TRUE(a->aktAnim) << c.schema;
    EXPECT_EQ(a->aktAnim->id, "NORMAL") << c.schema;
    ASSERT_TRUE(a->gfx) << c.schema;
    EXPECT_EQ(a->gfx->frames(), c.allFrames) << c.schema;
    EXPECT_EQ(a->gfx->width(), 60 / c.allFrames) << c.schema;
  }
  auto first = make("[NORMAL 100 LOOP] 0 1 2 3 [OVER 50] 4 5");
  EXPECT_EQ(first->animsList[0]->interwal, 100);
  EXPECT_EQ(first->animsList[0]->loop, 1);
  EXPECT_EQ(first->animsList[1]->frame, (std::vector<int>{4, 5}));
}

TEST_F(Animation, schemaFaultsAreReported) {
  std::string reported;
  auto a = make("junk [OVER 10] 1", &reported);
  EXPECT_NE(reported.find(" >> BLAD! << : Nieprawidlowa definicja schematu : junk [OVER 10] 1"), std::string::npos);
  EXPECT_NE(reported.find("nie uwzglednil animacji NORMAL!"), std::string::npos);
  EXPECT_EQ(a->animsList.size(), 2u);  // the text before "[" is a declaration of its own
  // Without a NORMAL animation none is current, so `aktAnim` must be checked before use.
  EXPECT_FALSE(a->aktAnim);

  auto b = make("[NORMAL] 0 [OVER] 1");
  // An unknown name is reported and the current animation stays; a known one is found whatever its
  // case.
  reported = captureReports([&] { b->playAnim("missing"); });
  EXPECT_NE(reported.find("Animacja ktora chcesz wyswietlic, nie istnieje!"), std::string::npos);
  EXPECT_EQ(b->aktAnim->id, "NORMAL");
  b->playAnim("over");
  EXPECT_EQ(b->aktAnim->id, "OVER");
}

TEST_F(Animation, everyListedCellShowsAndAStoppedAnimationKeepsItsLast) {
  SetVirtualClock(true);
  auto once = make("[NORMAL 100] 5 6 7");
  // The first entry is read before any step. The first step still shows 5, so the cells move on
  // from the second step, and after 7 the animation stays there.
  std::vector<int> shown{once->currentCell()};
  for (int i = 0; i < 5; ++i) {
    step(*once, 100);
    shown.push_back(once->currentCell());
  }
  EXPECT_EQ(shown, (std::vector<int>{5, 5, 6, 7, 7, 7}));
  EXPECT_EQ(once->_wykonano, 1);

  auto loop = make("[NORMAL 100 LOOP] 5 6 7");
  std::vector<int> cells, done;
  for (int i = 0; i < 7; ++i) {
    step(*loop, 100);
    cells.push_back(loop->currentCell());
    done.push_back(loop->_wykonano);
  }
  EXPECT_EQ(cells, (std::vector<int>{5, 6, 7, 5, 6, 7, 5}));
  // `_wykonano` is 1 only on the update that wraps from 7 back to 5, and the next update sets it
  // to 0. Without LOOP it stays 1.
  EXPECT_EQ(done, (std::vector<int>{0, 0, 0, 1, 0, 0, 1}));
}

// Hovering is worked out anew in each update: the pointer at (0, 0) is over the widget, and one
// unit to the right it no longer is.
TEST_F(Animation, boxCornersStayAtTheOrigin) {
  auto a = make("[NORMAL] 0");
  pointer(0, 0);
  a->update(0, 0);
  EXPECT_EQ(a->_over, 1);
  pointer(1, 0);
  a->update(0, 0);
  EXPECT_EQ(a->_over, 0);
}

}  // namespace
