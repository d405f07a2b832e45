// The menu bar: nested declarations, entry lookup, and a click through a menu.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/TBelka.h"
#include "tests/framework/GuiTestSupport.h"

namespace {

class MenuBar : public GuiTest {
 protected:
  // The base set-up must run first because it creates the scratch folder. The font and theme files
  // have to be in place before the layout that loads them is read.
  void SetUp() override {
    GuiTest::SetUp();
    std::filesystem::copy_file(TEST_FONT, folder + "/font.ttf");
    write("bar.dat", "TEMAT {\n\tBELKA {\n\t\ttextRGB = 0, 0, 0\n\t}\n}\n");
    gui = layout(R"(
FONT f { URL = font.ttf SIZE = 14 }
FONT big { URL = font.ttf SIZE = 24 }
THEME t { URL = bar.dat }
BAR menu { POSITION = "0 0" WIDTH = 1024 FONT = f
  menu file { TITLE = File COMMAND = "new|New level" COMMAND = "save|Save|big"
    sub recent { TITLE = Recent COMMAND = r1|First }
  }
  menu edit { TITLE = Edit COMMAND = undo|Undo COMMAND = "x|Gone|nofont" }
}
BUTTON below { TYP = TEXT_BUTTON TXT = Below FONT = f POSITION = "40 60" }
)",
                 &reported);
    bar = std::dynamic_pointer_cast<TBelka>(gui->getItem("menu"));
  }
  GuiPtr gui;
  BelkaPtr bar;
  std::string reported;
};

// Lookup paths join ids with colons, one per level, as in file:recent:r1. A command reads
// id|title|font: without a font the entry uses that of the bar, and an unknown font is reported.
// Titles gain two leading blanks. Menu ids match in any letter case, unlike entry ids.
TEST_F(MenuBar, declarationsBecomeMenusEntriesAndSubmenus) {
  ASSERT_TRUE(bar);
  EXPECT_NE(reported.find(" >> BLAD! << : Nie znaleziono czcionki : x|Gone|nofont"), std::string::npos);
  ASSERT_EQ(bar->_menusList.size(), 2u);
  EXPECT_EQ(bar->_menusList[0]->title, "File");
  auto* save = bar->getBarTitle("file:save");
  ASSERT_TRUE(save);
  EXPECT_EQ(save->title, "  Save");
  EXPECT_EQ(save->_font, TPxlFont::getByID("big", gui.get())->_font);
  EXPECT_EQ(bar->getBarTitle("FILE:new")->_font, bar->_font);
  ASSERT_TRUE(bar->getBarTitle("file:recent:r1"));
  EXPECT_EQ(bar->getBarTitle("file:recent:r1")->title, "  First");
  EXPECT_FALSE(bar->getBarTitle("file:NEW"));  // entry ids keep their case
  // An unknown menu gives null as well as a report, so callers must check the pointer.
  std::string missing = captureReports([&] { EXPECT_FALSE(bar->getBarTitle("view:zoom")); });
  EXPECT_NE(missing.find("Nie znaleziono view w belce :menu"), std::string::npos);
}

TEST_F(MenuBar, clickingAnEntryReportsItsIdAndTakesThePress) {
  ASSERT_TRUE(bar);
  auto* file = bar->_menusList[0].get();
  // Open the menu by clicking its title.
  pointer(static_cast<int>(file->rect->x + 5), static_cast<int>(file->dim->y + 2), 1);
  gui->update();
  EXPECT_EQ(bar->_actualMenu, file);
  // The menu fades in over several updates, so time has to pass before the entry is visible enough
  // to click. It stays open although the pointer is away, because nothing is pressed.
  for (int i = 0; i < 30; ++i) {
    pointer(0, 700);
    gui->update();
  }
  auto* entry = bar->getBarTitle("file:new");
  ASSERT_GT(entry->_alpha, 0.9f);
  pointer(static_cast<int>(entry->rect->x + 5), static_cast<int>(entry->rect->y + 2), 1);
  gui->update();
  EXPECT_EQ(gui->clickedItem("NEW"), 1);
  // The bar clears the press it used, so objects updated later in the same frame do not react to
  // it too.
  EXPECT_EQ(testMouse->leftPressed, 0);
  EXPECT_EQ(bar->_actualMenu, nullptr);
  EXPECT_EQ(entry->_dAlpha, 0);
  // A click is reported for one update only; the next one clears it.
  gui->update();
  EXPECT_EQ(gui->clickedItem("new"), 0);
}

}  // namespace
