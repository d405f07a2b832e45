// Widget base: boxes, hit test, hotkeys, easing; themes and their lookup.
#include <gtest/gtest.h>

#include "framework/TGuiObject.h"
#include "framework/TTheme.h"
#include "tests/framework/GuiTestSupport.h"

namespace {

// NewDimRect stores position and size only; the far corner stays 0 until update adds them up, 10 +
// 30 = 40 and 20 + 40 = 60.
TEST(TDim, newValuesAndCornersOnlyAfterUpdate) {
  TRGB white;
  EXPECT_EQ(white.r + white.g + white.b, 3 * 255);
  auto d = NewDimRect(10, 20, 30, 40);
  EXPECT_EQ(d->w, 30);
  EXPECT_EQ(d->h, 40);
  EXPECT_EQ(d->x2, 0);
  EXPECT_FALSE(d->ch);
  d->update();
  EXPECT_EQ(d->x2, 40);
  EXPECT_EQ(d->y2, 60);
}

class Widget : public GuiTest {
 protected:
  // Sets the corners directly, so the box can be hit without a call to update on its TDim first.
  std::shared_ptr<TGuiObject> box(float x1, float y1, float x2, float y2) {
    auto w = std::make_shared<TGuiObject>();
    w->dim = std::make_shared<TDim>();
    w->dim->x = w->dim->x1 = x1;
    w->dim->y = w->dim->y1 = y1;
    w->dim->x2 = x2;
    w->dim->y2 = y2;
    return w;
  }
};

// With a margin of 5 the box from 100 to 200 reacts from 95 to 205, both ends included; 94 and 206
// miss.
TEST_F(Widget, hitTestIncludesBothEdgesAndTheMargin) {
  const struct {
    int x, margin, over;
  } cases[] = {{100, 0, 1}, {200, 0, 1}, {99, 0, 0}, {201, 0, 0}, {95, 5, 1}, {205, 5, 1}, {94, 5, 0}, {206, 5, 0}};
  for (const auto& c : cases) {
    auto w = box(100, 50, 200, 80);
    w->_overAdX = static_cast<float>(c.margin);
    pointer(c.x, 50, 1, 1);
    w->update(0, 0);
    EXPECT_EQ(w->_over, c.over) << c.x << " margin " << c.margin;
    EXPECT_EQ(w->_clicked, c.over) << c.x;
  }
  // The parent's offset moves the box.
  auto w = box(100, 50, 200, 80);
  pointer(250, 60);
  // The offset of 50 shifts the box to 150 to 250, so the pointer sits on its right edge;
  // unshifted, it would miss.
  w->update(50, 0);
  EXPECT_EQ(w->_over, 1);
}

TEST_F(Widget, hiddenOrInactiveWidgetsAreNeitherHoveredNorClicked) {
  auto hidden = box(0, 0, 50, 50);
  hidden->_v = 0;
  auto inactive = box(0, 0, 50, 50);
  inactive->_a = 0;
  pointer(10, 10, 1, 1);
  hidden->update(0, 0);
  inactive->update(0, 0);
  EXPECT_EQ(hidden->_over + hidden->_clicked + inactive->_over + inactive->_clicked, 0);
}

TEST_F(Widget, hotkeyClicksHiddenWidgetsAndTakesTheKeyHit) {
  auto hidden = box(0, 0, 10, 10);
  hidden->_v = 0;
  hidden->setKey(Key::ENTER);
  auto second = box(0, 0, 10, 10);
  second->setKey(Key::ENTER);
  auto inactive = box(0, 0, 10, 10);
  inactive->_a = 0;
  inactive->setKey(Key::ESCAPE);
  // Keeps the pointer off the boxes, so a click can only come from a key.
  pointer(500, 500);

  InputKeyEvent(Key::ENTER, true);
  InputKeyEvent(Key::ENTER, false);
  InputKeyEvent(Key::ESCAPE, true);
  InputKeyEvent(Key::ESCAPE, false);
  // The order of the updates decides who gets the key: the first active widget with that hotkey
  // uses up the hit, even while hidden.
  hidden->update(0, 0);
  second->update(0, 0);
  inactive->update(0, 0);
  EXPECT_EQ(hidden->_clicked, 1);
  EXPECT_EQ(hidden->_over, 1);
  EXPECT_EQ(second->_clicked, 0);  // the first widget took the hit
  EXPECT_EQ(KeyHit(Key::ENTER), 0);
  EXPECT_EQ(inactive->_clicked, 0);
  EXPECT_GT(KeyHit(Key::ESCAPE), 0);  // an inactive widget leaves the key alone
}

// The shift is cut to a whole number: 100 - 10.5 = 89.5 becomes 89, which gives 99.5 on the left
// and 30.5 + 89 = 119.5 on the right.
TEST_F(Widget, setPositionMovesByWholeUnitsKeepingTheFraction) {
  auto w = box(10.5f, 20, 30.5f, 40);
  w->setPosition(100, 50);
  EXPECT_FLOAT_EQ(w->dim->x, 99.5f);
  EXPECT_FLOAT_EQ(w->dim->x2, 119.5f);
  EXPECT_FLOAT_EQ(w->dim->y1, 50);
}

// At 0.03 a frame, 33 frames leave 0.01 and the 34th ends at 0; with factor 2, 16 frames leave
// 0.04 and the 17th ends it. The further update shows that alpha does not drop below 0.
TEST_F(Widget, fadeOutStepsByItsRateTimesTheFrameFactor) {
  const struct {
    float factor;
    int frames;
  } cases[] = {{1.0f, 34}, {2.0f, 17}};
  for (const auto& c : cases) {
    frameFactor = c.factor;
    auto w = box(0, 0, 1, 1);
    w->wygasAlpha();
    pointer(500, 500);
    for (int i = 0; i < c.frames - 1; ++i) w->update(0, 0);
    EXPECT_GT(w->_alpha, 0) << c.factor;
    EXPECT_NEAR(w->_alpha, 1 - 0.03f * c.factor * (c.frames - 1), 1e-4) << c.factor;
    w->update(0, 0);
    w->update(0, 0);
    EXPECT_EQ(w->_alpha, 0) << c.factor;
  }
}

// Creating a theme under a name already taken adds a second entry. FindTheme returns the earlier
// one, while lastTheme points to the newer.
TEST_F(Widget, themesAreFoundByNameWithoutCaseFirstCreatedFirst) {
  std::string reported = captureReports([] {
    CreateTheme("none.dat", "Main", nullptr);
    CreateTheme("none.dat", "MAIN", nullptr);
  });
  EXPECT_NE(reported.find("NO img: "), std::string::npos);
  ASSERT_EQ(themeList.size(), 2u);
  EXPECT_EQ(FindTheme("main", nullptr), themeList[0]);
  EXPECT_EQ(lastTheme, themeList[1]);
  // A theme without its file is empty: no images, black menu colours.
  EXPECT_FALSE(themeList[0]->oknoImg[0]);
  EXPECT_EQ(themeList[0]->barHeight, 0);
  EXPECT_EQ(themeList[0]->textRGB->r + themeList[0]->textRGB->g + themeList[0]->textRGB->b, 0);
}

}  // namespace
