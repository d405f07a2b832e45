// Text entry, text, window, scroll bar and list box.
#include <gtest/gtest.h>

#include "framework/TSuwak.h"
#include "framework/TText.h"
#include "framework/TTextEntry.h"
#include "framework/TTextList.h"
#include "framework/TWindow.h"
#include "tests/framework/GuiTestSupport.h"

namespace {

class Widgets : public GuiTest {
 protected:
  // Only queues the characters; no entry sees them until the next update. Going through unsigned
  // char keeps byte values above 127 from turning into negative codes.
  void type(const std::string& chars) {
    for (unsigned char c : chars) InputCharEvent(c);
  }
  // The result is null when the id is unknown or names another kind of object, and the tests
  // dereference it directly, so ask only for entries the layout declares.
  std::shared_ptr<TTextEntry> entry(const GuiPtr& gui, const std::string& id) {
    return std::dynamic_pointer_cast<TTextEntry>(gui->getItem(id));
  }
};

TEST_F(Widgets, textEntryTakesOneCharacterAFrame) {
  auto gui = layout("TEXTENTRY a { WIDTH = 3 } TEXTENTRY b { }");
  ASSERT_EQ(entry(gui, "a")->_maxZnakow, 3);
  EXPECT_EQ(entry(gui, "b")->_maxZnakow, 25);
  EXPECT_EQ(entry(gui, "b")->dim->w, 300);
  pointer(900, 700);
  type("x");
  gui->update();
  EXPECT_EQ(entry(gui, "a")->getTxt(), "x");  // the first entry in the list gets it
  EXPECT_EQ(entry(gui, "b")->getTxt(), "");
  // Two characters are waiting and both leave the queue in one update: a is earlier in the list
  // and takes y, then b takes z. The limit is therefore one character per entry and update, not
  // one per update of the whole GUI.
  type("yz");
  gui->update();
  EXPECT_EQ(entry(gui, "a")->getTxt(), "xy");
  EXPECT_EQ(entry(gui, "b")->getTxt(), "z");
}

// The steps build on one another: each starts from the text the previous one left, so rows cannot
// be reordered or removed alone. The last step starts from two characters, and é is accepted
// although it brings the text to four bytes under a limit of 3.
TEST_F(Widgets, textEntryKeysBackspaceEnterAndTheLimit) {
  auto gui = layout("TEXTENTRY name { WIDTH = 3 }");
  auto e = entry(gui, "name");
  pointer(900, 700);
  const struct {
    int code;
    const char* text;
    bool clicked;
  } steps[] = {
      {Key::BACKSPACE, "", false},  // nothing to delete
      {'a', "a", false},  {'b', "ab", false}, {'c', "abc", false},
      {'d', "abc", false},  // full
      {Key::ESCAPE, "abc", false}, {Key::TAB, "abc", false},
      {Key::BACKSPACE, "ab", false}, {Key::ENTER, "ab", true},
      {0xE9, "ab\xC3\xA9", false},  // typed as a code point, held as UTF-8
  };
  // One event and one update per step keep the queue from carrying over, so the click belongs to
  // that step alone. ENTER reports the entry as clicked and leaves its text as it was.
  for (const auto& s : steps) {
    InputCharEvent(s.code);
    gui->update();
    EXPECT_EQ(e->getTxt(), s.text) << s.code;
    EXPECT_EQ(gui->clickedItem("NAME"), s.clicked ? 1 : 0) << s.code;
  }
}

// The blink time runs from the last change of the caret, not from the last update. After the
// change at 301 ms, an update 150 ms later does nothing, and the next one at 150 + 151 = 301 ms
// switches it back.
TEST_F(Widgets, caretBlinksOnTheVirtualClock) {
  SetVirtualClock(true);
  auto e = CreateTextEntry("e", nullptr, 0, 0, 100, 10, nullptr, 1, 1);
  EXPECT_EQ(e->_trigger, 1);
  pointer(900, 700);
  e->update(0, 0);
  EXPECT_EQ(e->_trigger, 1);
  AdvanceVirtualClock(301);
  e->update(0, 0);
  EXPECT_EQ(e->_trigger, 0);
  AdvanceVirtualClock(150);
  e->update(0, 0);
  EXPECT_EQ(e->_trigger, 0);
  AdvanceVirtualClock(151);
  e->update(0, 0);
  EXPECT_EQ(e->_trigger, 1);
}

// Alignment words match in any letter case, and an unknown word such as middle falls back to LEFT.
// The third number of POSITION is the wrap width; without it the width is 10000000, so large that
// ordinary text stays on one line.
TEST_F(Widgets, textAlignmentAndWrapWidth) {
  const struct {
    const char* entries;
    int align;
    float w;
  } cases[] = {
      {"ALIGN = center", TText::CENTER, 10000000},
      {"ALIGN = Right POSITION = \"1 2 300\"", TText::RIGHT, 300},
      {"ALIGN = JUSTIFY", TText::JUSTIFY, 10000000},
      {"ALIGN = middle", TText::LEFT, 10000000},
      {"", TText::LEFT, 10000000},
  };
  for (const auto& c : cases) {
    auto gui = layout(std::string("TEXT t { ") + c.entries + " }");
    auto t = std::dynamic_pointer_cast<TText>(gui->getItem("t"));
    EXPECT_EQ(t->_align, c.align) << c.entries;
    EXPECT_EQ(t->dim->w, c.w) << c.entries;
  }
  // A negative red value leaves the text without a colour of its own, so rgb is null here and must
  // be tested before use. Giving SHADOW a colour also switches the shadow on.
  auto gui = layout("TEXT t { RGB = \"-1 0 0\" SHADOW = \"10 20 30\" }");
  auto t = std::dynamic_pointer_cast<TText>(gui->getItem("t"));
  EXPECT_FALSE(t->rgb);
  EXPECT_EQ(t->_shadow, 1);
  EXPECT_EQ(t->shRGB->g, 20);
}

TEST_F(Widgets, windowTakesTheLatestThemeWithoutAThemeKey) {
  std::string reported;
  // This layout comes first, while no theme has been loaded in the test, so the window has nothing
  // to fall back on and the error is reported.
  auto bare = layout("WINDOW w { POSITION = \"10 20 300 200\" }", &reported);
  EXPECT_NE(reported.find(" >> BLAD! << : No theme for window object!"), std::string::npos);
  write("theme.dat", "TEMAT {\n\tBELKA {\n\t\ttextRGB = 1, 2, 3\n\t}\n}\n");
  auto gui = layout(R"(THEME first { URL = theme.dat } THEME second { URL = theme.dat }
WINDOW w { POSITION = "10 20 300 200" } WINDOW n { THEME = FIRST })");
  auto w = std::dynamic_pointer_cast<TWindow>(gui->getItem("w"));
  ASSERT_TRUE(w);
  // Window w names no theme and gets second, the later of the two declared before it. Window n
  // asks for FIRST and gets first, as theme ids match in any letter case.
  EXPECT_EQ(w->theme, FindTheme("second", gui.get()));
  EXPECT_EQ(std::dynamic_pointer_cast<TWindow>(gui->getItem("n"))->theme, FindTheme("first", gui.get()));
  EXPECT_EQ(w->theme->textRGB->b, 3);
  EXPECT_EQ(w->dim->x2, 310);
  EXPECT_EQ(w->dim->y2, 220);
}

// The child's own box covers 0 to 10, so a press at 105, 105 hits it only because the container
// hands down its corner at 100, 100 as the offset.
TEST_F(Widgets, containerChildrenUpdateAtTheContainerCorner) {
  auto box = std::make_shared<TControl>();
  box->dim = NewDim(100, 100);
  auto child = std::make_shared<TGuiObject>();
  child->dim = NewDimRect(0, 0, 10, 10);
  child->dim->update();
  box->dodajObiekt(child);
  pointer(105, 105, 1);
  box->update(0, 0);
  EXPECT_EQ(child->_clicked, 1);
}

// The handle length is the track divided by the number of positions, 200 / 10 = 20. A drag of 500
// either way is cut to the range 0 to 171, and a negative vy moves the handle down.
TEST_F(Widgets, scrollBarTravelAndDragStaysOnTheTrack) {
  auto theme = std::make_shared<TTheme>();
  auto bar = CreateSuwak("s", 50, 0, 200, 10, theme);
  EXPECT_FLOAT_EQ(bar->dlugosc, 20);
  // The position method is called directly, without an update that would notice a press, so the
  // hold and the mouse movement are set by hand.
  bar->_suwakHolded = 1;
  testMouse->vy = -500;  // pointer moved far down
  bar->wyznaczPozycjeY(0);
  EXPECT_EQ(bar->ySuwaka, 171);  // (20 - 1) * 9
  testMouse->vy = 500;
  bar->wyznaczPozycjeY(0);
  EXPECT_EQ(bar->ySuwaka, 0);
  auto empty = CreateSuwak("e", 0, 0, 100, 0, theme);  // no positions: nothing divides by zero
  EXPECT_FLOAT_EQ(empty->dlugosc, 100);
}

TEST_F(Widgets, listBoxShowsThePartlyVisibleLastLine) {
  auto font = LoadImageFont(TEST_FONT, 20);
  // TextHeight measures with the current font, so the font must be selected before the line height
  // is taken.
  SetImageFont(font);
  const int lineH = TextHeight("A");
  auto list = CreateTextList("l", 0, 0, 200, 2 * lineH, 0, 0, 0, font, 1, 1);
  for (const char* t : {"one", "two", "three", "four"}) list->addText(t, t);
  // The box is exactly two lines high, yet three of the four lines are listed, because one more is
  // kept for a line that shows only in part.
  ASSERT_EQ(list->_listaWidocznych.size(), 3u);
  EXPECT_EQ(list->_listaWidocznych[2]->title, "three");
  EXPECT_EQ(list->sec_rgb->r, 255);
  // start is the zero-based index of the first line shown, so 1 puts "two" at the front after the
  // update.
  list->start = 1;
  list->update(0, 0);
  EXPECT_EQ(list->_listaWidocznych.front()->title, "two");
}

}  // namespace
