// Layout files: tokens, blocks, entries, text references, fonts, faults, and the GUI's
// per-frame answers (clicked and hovered ids, reload key).
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/FontCache.h"
#include "framework/TButton.h"
#include "framework/TPxlFont.h"
#include "framework/TText.h"
#include "tests/framework/GuiTestSupport.h"

namespace {

using Tokens = std::vector<std::string>;

// A blank ends a token only outside quotes, and the quote marks themselves are dropped. Thus ab"c
// d"e stays one token, abc de, and a quoted line break is kept as text.
TEST(GuiTokens, splitAtBlanksWithQuotesTogglingInsideTokens) {
  const struct {
    const char* text;
    Tokens tokens;
  } cases[] = {
      {"TXT = \"Start game\"", {"TXT", "=", "Start game"}},
      {"ab\"c d\"e", {"abc de"}},
      {"TXT = \"\" X", {"TXT", "=", "X"}},  // an empty quoted value leaves no token
      {"A\r\nB\tC  D", {"A", "B", "C", "D"}},
      {"\"two\nlines\"", {"two\nlines"}},
      {"KEY=VALUE {A", {"KEY=VALUE", "{A"}},  // "=" and "{" count only on their own
      {"  \"  padded \" ", {"padded"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    // Text without braces comes back as a single block. Empty input may give no block at all, so
    // that is read as an empty token list.
    auto blocks = TGui::stworzListyTokenow(c.text);
    Tokens got = blocks.empty() ? Tokens{} : blocks[0];
    EXPECT_EQ(got, c.tokens) << c.text;
  }
}

// The brace that closes the block is dropped, while inner closing braces stay as tokens. In the
// BAR case the depth reaches 2 at the menu; the first closing brace takes it to 1 and is kept, the
// second takes it to 0 and ends the block. The end of the text ends an open block too.
TEST(GuiTokens, blocksEndAtTheBraceClosingTheirFirstBrace) {
  const struct {
    const char* text;
    std::vector<Tokens> blocks;
  } cases[] = {
      {"BUTTON a { X = 1 } TEXT b { Y = 2 }", {{"BUTTON", "a", "{", "X", "=", "1"}, {"TEXT", "b", "{", "Y", "=", "2"}}},
      {"BAR b { menu m { TITLE = File } } BUTTON c { }",
       {{"BAR", "b", "{", "menu", "m", "{", "TITLE", "=", "File", "}"}, {"BUTTON", "c", "{"}}},
      {"BUTTON a { X = 1", {{"BUTTON", "a", "{", "X", "=", "1"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(TGui::stworzListyTokenow(c.text), c.blocks) << c.text;
}

class GuiLayout : public GuiTest {
 protected:
  // Gives null both for an unknown id and for a widget that is not a text, so tests check the
  // result before using it.
  std::shared_ptr<TText> text(const GuiPtr& gui, const std::string& id) {
    return std::dynamic_pointer_cast<TText>(gui->getItem(id));
  }
};

// Entries are taken as key, equals sign, value. With TXT = Start game the first three tokens read
// well, but the next three are game, POSITION and the equals sign. The middle one is not an equals
// sign, so it is reported, and the position is never set. An unspaced TXT=Hello shifts the tokens
// in the same way, from the first entry on.
TEST_F(GuiLayout, entriesAreReadInThreesAndFaultsShiftTheRest) {
  const struct {
    const char* block;
    const char* caption;
    float x, y;
    const char* report;  // "" for none
  } cases[] = {
      {"TEXT t { TXT = \"Start game\" POSITION = \"10 20\" }", "Start game", 10, 20, ""},
      {"TEXT t { TXT = Start game POSITION = \"10 20\" }", "Start", 0, 0, "Nieprawidlowy wpis :POSITION"},
      {"TEXT t { TXT=Hello POSITION = \"10 20\" }", "", 0, 0, "Nieprawidlowy wpis :POSITION"},
      {"TEXT t { POSITION = \"10  20\" }", "", 10, 0, ""},
      {"TEXT t { POSITION = \"10\" }", "", 10, 0, ""},
      {"TEXT t { POSITION = \"a 7\" }", "", 0, 7, ""},
      {"text t { txt = first TXT = last }", "last", 0, 0, ""},
  };
  for (const auto& c : cases) {
    std::string reported;
    auto gui = layout(c.block, &reported);
    auto t = text(gui, "t");
    ASSERT_TRUE(t) << c.block;
    EXPECT_EQ(t->_txt, c.caption) << c.block;
    // A part of the position that is missing or not a number counts as 0. The double blank in the
    // fourth case leaves an empty second part, so y is 0 although 20 follows.
    EXPECT_EQ(t->dim->x, c.x) << c.block;
    EXPECT_EQ(t->dim->y, c.y) << c.block;
    // An empty expected report is the stricter case: nothing at all may have been reported.
    if (*c.report)
      EXPECT_NE(reported.find(std::string(" >> BLAD! << : ") + c.report), std::string::npos) << c.block;
    else
      EXPECT_EQ(reported, "") << c.block;
  }
}

TEST_F(GuiLayout, flagsAreSetOnlyByTrue) {
  const struct {
    const char* value;
    int set;
  } cases[] = {{"TRUE", 1}, {"true", 1}, {"1", 0}, {"FALSE", 0}, {"yes", 0}};
  // Of the values tried only true, in either case of letters, sets a flag; even 1 clears it.
  // Entries that are left out keep both flags set, as the plain text below shows.
  for (const auto& c : cases) {
    auto gui = layout(std::string("TEXT t { VISIBLE = ") + c.value + " ACTIVE = " + c.value + " }");
    EXPECT_EQ(text(gui, "t")->_v, c.set) << c.value;
    EXPECT_EQ(text(gui, "t")->_a, c.set) << c.value;
  }
  auto plain = layout("TEXT t { }");
  EXPECT_EQ(text(plain, "t")->_v, 1);
  EXPECT_EQ(text(plain, "t")->_a, 1);
}

TEST_F(GuiLayout, textReferencesReadTheLanguageTable) {
  // The file lies in the language's folder, though the references name it without that folder.
  // Lines count from 1. A line past the end, or no line number, gives the marker text, and a
  // bracket that is never closed is kept as plain caption.
  write("txt/en/menu.txt", "First line\nSecond line\n");
  const struct {
    const char* value;
    const char* caption;
  } cases[] = {
      {"[txt/menu.txt|2]", "Second line"},
      {"[txt/menu.txt|1]", "First line"},
      {"[txt/menu.txt|9]", "(BEYOND TEXT ARRAY LENGTH!)"},
      {"[txt/menu.txt]", "(BEYOND TEXT ARRAY LENGTH!)"},
      {"[", "["},
      {"[not closed", "[not closed"},
  };
  for (const auto& c : cases) {
    auto gui = layout(std::string("TEXT t { TXT = \"") + c.value + "\" }");
    EXPECT_EQ(text(gui, "t")->_txt, c.caption) << c.value;
  }
}

TEST_F(GuiLayout, blockTypesIgnoreCaseButButtonTypesDoNot) {
  std::string reported;
  auto gui = layout("bUtToN a { TYP = TEXT_BUTTON }  BUTTON b { TYP = text_button }", &reported);
  EXPECT_TRUE(std::dynamic_pointer_cast<TButton>(gui->getItem("a")));
  // An unknown button type costs the whole widget, not only its type entry.
  EXPECT_FALSE(gui->getItem("b"));
  EXPECT_NE(reported.find(" >> BLAD! << : Unknown button type : 'text_button' !"), std::string::npos);
}

TEST_F(GuiLayout, brokenFileIsReportedAndTheRestStillLoads) {
  std::filesystem::copy_file(TEST_FONT, folder + "/font.ttf");
  std::string reported;
  auto gui = layout(R"(
FONT main { URL = font.ttf SIZE = 20 }
WIDGET odd { X = 1 }
TEXT early { FONT = later TXT = a }
FONT later { SIZE = 10 URL = font.ttf }
TEXT good { FONT = MAIN TXT = b }
TEXT after { TXT = d }
TEXT broken { TXT = c
BUTTON lost { TYP = TEXT_BUTTON }
)",
                    &reported);
  // Font names are looked up when the text block is read, so a font declared further down is not
  // found yet. The text itself is kept, without a font.
  EXPECT_NE(reported.find(" >> BLAD! << : Nie znaleziono czcionki : later"), std::string::npos);
  // The unclosed block swallows what follows it, which is reported as faulty entries.
  EXPECT_NE(reported.find(" >> BLAD! << : Nieprawidlowy wpis :lost"), std::string::npos);
  EXPECT_FALSE(gui->getItem("odd"));
  ASSERT_TRUE(text(gui, "early") && text(gui, "good") && text(gui, "broken"));
  EXPECT_FALSE(text(gui, "early")->_font);
  // Declared as main and asked for as MAIN: font ids ignore case.
  ASSERT_TRUE(text(gui, "good")->_font);
  EXPECT_EQ(text(gui, "good")->_font->size(), 20);
  EXPECT_EQ(TPxlFont::getByID("LATER", gui.get())->_font->size(), 10);
  EXPECT_FALSE(gui->getItem("lost"));
  ASSERT_TRUE(text(gui, "after"));
  EXPECT_EQ(text(gui, "after")->_txt, "d");
  // What was read before the fault stays. The tokens after it group as BUTTON lost { and TYP =
  // TEXT_BUTTON, so the button becomes entries of this text and never a widget.
  EXPECT_EQ(text(gui, "broken")->_txt, "c");
}

TEST_F(GuiLayout, fontWithoutPathIsReportedAndDeclaresNothing) {
  std::string reported;
  // Two different faults: the first font names no file, the second names one that does not exist.
  // Neither may end up in the font list.
  auto gui = layout("FONT f { SIZE = 20 } FONT g { URL = missing.ttf }", &reported);
  EXPECT_NE(reported.find(" >> BLAD! << : Nie podano scierzki do czcionki."), std::string::npos);
  EXPECT_NE(reported.find(" >> BLAD! << : Nie moge znalezc czcionki : missing.ttf  fileType = 0"), std::string::npos);
  EXPECT_TRUE(gui->_fonts.empty());
}

TEST_F(GuiLayout, emptyFileGivesEmptyGuiWithoutReport) {
  std::string reported;
  auto gui = layout(" \n\t\r\n", &reported);
  EXPECT_TRUE(gui->_listaObiektow.empty());
  EXPECT_EQ(reported, "");
}

TEST_F(GuiLayout, loadGuiReadsTheLanguageFolder) {
  const struct {
    const char* language;
    const char* path;
    const char* file;
  } cases[] = {
      {"en", "gfx/gui/mainMenu/mainMenu.gui", "gfx/gui/mainMenu/en/mainMenu.gui"},
      {"de", "gfx/gui/popUp/popUp.txt", "gfx/gui/popUp/de/popUp.gui"},
      {"en", "single.gui", "en/single.gui"},
  };
  for (const auto& c : cases) {
    languageCode = c.language;
    // The language folder goes in just before the file name, and the ending becomes .gui whatever
    // it was: popUp.txt turns into de/popUp.gui.
    EXPECT_EQ(LocalisedGuiPath(c.path), c.file) << c.path;
  }
  languageCode = "en";
  write("gfx/gui/menu/en/menu.gui", "TEXT hello { TXT = Hi }");
  auto gui = LoadGui(dataRoot + "gfx/gui/menu/menu.gui");
  EXPECT_TRUE(gui->getItem("HELLO"));
  // A missing file still gives a GUI object, only an empty one, so callers can go on asking it for
  // clicks.
  std::string reported = captureReports([&] { gui = LoadGui(dataRoot + "gfx/gui/none/none.gui"); });
  EXPECT_NE(reported.find(" >> BLAD! << : Plik : "), std::string::npos);
  EXPECT_NE(reported.find("gfx/gui/none/en/none.gui nie istenieje!"), std::string::npos);
  EXPECT_TRUE(gui->_listaObiektow.empty());
  EXPECT_EQ(gui->clickedItem("anything"), 0);
}

// Two text buttons over each other; the pointer is over both.
class GuiClicks : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    std::filesystem::copy_file(TEST_FONT, folder + "/font.ttf");
    // The button called far stands apart from the stacked pair, so one position gives an answer
    // that no other widget can take.
    gui = layout(R"(
FONT f { URL = font.ttf SIZE = 20 }
BUTTON OK { TYP = TEXT_BUTTON TXT = Okay FONT = f POSITION = "200 100" }
BUTTON Cover { TYP = TEXT_BUTTON TXT = Okay FONT = f POSITION = "200 100" }
BUTTON far { TYP = TEXT_BUTTON TXT = Far FONT = f POSITION = "600 500" }
)");
  }
  GuiPtr gui;
};

TEST_F(GuiClicks, laterWidgetWinsAndEveryTrueAnswerPlaysTheClick) {
  pointer(200, 100, 1);
  gui->update();
  EXPECT_EQ(gui->_clicked, "Cover");
  EXPECT_EQ(gui->clickedItem("cover"), 1);
  EXPECT_EQ(gui->clickedItem("COVER"), 1);  // not consumed
  EXPECT_EQ(gui->clickedItem("ok"), 0);
  // The two questions about the cover were answered with yes and played one sound each. The no for
  // the lower button and the hover questions below play none.
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(gui->overItem("cover"), 1);
  EXPECT_EQ(gui->overObject("far"), 0);
  EXPECT_EQ(clicks, 2);

  // An answer lasts until the next update, which clears the clicked id once the button is up.
  pointer(600, 500, 0);
  gui->update();
  EXPECT_EQ(gui->_clicked, "");
  EXPECT_EQ(gui->overItem("FAR"), 1);
}

TEST_F(GuiClicks, lockedGuiReportsNothingButWidgetsStillUpdate) {
  gui->_locked = 1;
  pointer(600, 500, 1);
  gui->update();
  EXPECT_EQ(gui->clickedItem("far"), 0);
  EXPECT_EQ(gui->overItem("far"), 0);
  // The lock holds back the GUI's answers and the click sound, but the widget has still noted the
  // press for itself.
  EXPECT_EQ(gui->getItem("far")->_clicked, 1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(GuiClicks, reloadKeyWorksOnlyInDeveloperMode) {
  write("live.gui", "TEXT fresh { TXT = new }");
  // The reload reads the file at this path. Its content differs from the layout already loaded, so
  // the ids present afterwards show whether a reload took place.
  gui->_myPath = folder + "/live.gui";
  // L is already released when the GUI updates, so the reload must go by the recorded key hit;
  // Control is still held at that moment.
  auto pressReload = [&] {
    InputKeyEvent(Key::LCONTROL, true);
    InputKeyEvent(76, true);
    InputKeyEvent(76, false);
    gui->update();
    InputKeyEvent(Key::LCONTROL, false);
  };
  developerMode = 0;
  pressReload();
  EXPECT_TRUE(gui->getItem("ok"));
  EXPECT_FALSE(gui->getItem("fresh"));
  EXPECT_GT(KeyHit(76), 0);  // the player's L stays for the screen's own code

  developerMode = 1;
  pressReload();
  EXPECT_FALSE(gui->getItem("ok"));
  EXPECT_TRUE(gui->getItem("fresh"));
  // The reload uses up the key hit, so a screen that reads L afterwards does not act on it as
  // well.
  EXPECT_EQ(KeyHit(76), 0);
}

}  // namespace

namespace {

// Every layout the game ships loads without a report, and every widget finds the
// images and fonts it names.
TEST_F(GuiLayout, everyShippedLayoutLoadsCleanly) {
  // With an empty root the paths are relative to the working directory, so this test runs only
  // when started from the game folder.
  dataRoot = "";
  if (!std::filesystem::exists("gfx/gui")) GTEST_SKIP() << "no game folder";
  int files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator("gfx/gui")) {
    if (e.path().extension() != ".gui") continue;
    ++files;
    const std::string path = e.path().string();
    auto gui = NewGui();
    std::string reported = captureReports([&] { gui->Load(path); });
    EXPECT_EQ(reported, "") << path;
    for (const auto& w : gui->_listaObiektow) {
      if (auto b = std::dynamic_pointer_cast<TButton>(w)) {
        // Two button types draw only words and need no picture. TEXT_SPEC2 needs both a picture
        // and a font, and the remaining types need only the picture.
        bool caption = b->_typ == ButtonType::TEXT || b->_typ == ButtonType::TEXT_SPEC1;
        EXPECT_TRUE(caption || b->_image) << path << ": " << b->_id;
        EXPECT_TRUE(b->_font || !(caption || b->_typ == ButtonType::TEXT_SPEC2)) << path << ": " << b->_id;
      }
      auto t = std::dynamic_pointer_cast<TText>(w);
      EXPECT_TRUE(!t || t->_font) << path << ": " << w->_id;
    }
  }
  // Without this check a folder holding no layouts would pass.
  EXPECT_GT(files, 0);
}

}  // namespace

namespace {

TEST_F(GuiLayout, menuDeclarationsNestedBeyondTheLimitAreRefused) {
  // About 30,000 levels in 240 KB once overflowed the stack.
  std::string text = "BAR bar { ";
  for (int k = 0; k < 30000; ++k) text += "menu m { ";
  for (int k = 0; k < 30000; ++k) text += "} ";
  // The braces balance, so the button is a block of its own after the bar. Refusing the deep menus
  // must not stop it from loading.
  text += "} BUTTON after { TYP = TEXT_BUTTON }";
  std::string reported;
  auto gui = layout(text, &reported);
  EXPECT_NE(reported.find("Zbyt gleboko zagniezdzone deklaracje"), std::string::npos);
  EXPECT_TRUE(gui->getItem("after"));

  // Nesting a menu bar really uses still reads.
  gui = layout("BAR ok { menu a { TITLE = A menu b { TITLE = B menu c { TITLE = C } } } }", &reported);
  // The same string was filled by the refused layout, so this check relies on each load replacing
  // the report.
  EXPECT_EQ(reported.find("Zbyt gleboko"), std::string::npos);
  EXPECT_TRUE(gui->getItem("ok"));
}

TEST_F(GuiLayout, fontDeclarationsAreBoundedInSizeCountAndCache) {
  std::filesystem::copy_file(TEST_FONT, folder + "/font.ttf");
  // 51 blocks of sizes 400 to 450 in under 3 KB once took 7 GB.
  std::string text;
  for (int k = 0; k < 51; ++k)
    text += "FONT f" + std::to_string(k) + " { URL = font.ttf SIZE = " + std::to_string(400 + k) + " }\n";
  std::string reported;
  auto gui = layout(text, &reported);
  // Both limits are hit at once: the sizes run from 400 to 450 and there are 51 fonts. The checks
  // below leave open whether a bad size is refused or cut down, as long as no kept font exceeds 72
  // and at most 16 are kept.
  EXPECT_NE(reported.find("Zly rozmiar czcionki 400"), std::string::npos);
  EXPECT_NE(reported.find("Zbyt wiele czcionek"), std::string::npos);
  EXPECT_LE(gui->_fonts.size(), 16u);
  for (const auto& f : gui->_fonts) EXPECT_LE(f->_font->size(), 72);

  // Every size from 40 to 72 over three screens: the cache keeps what its budget holds.
  std::vector<GuiPtr> screens;
  // Three rounds, 40 to 50, 51 to 61 and 62 to 72, with 11 fonts each, so no screen reaches the
  // limit of 16. The screens stay in the list, and with them their fonts, while the cache is
  // checked after each round.
  for (int from = 40; from <= 72; from += 11) {
    std::string sizes;
    for (int s = from; s < from + 11 && s <= 72; ++s)
      sizes += "FONT s" + std::to_string(s) + " { URL = font.ttf SIZE = " + std::to_string(s) + " }\n";
    screens.push_back(layout(sizes));
    EXPECT_LE(FontCacheBytes(), FONT_CACHE_BYTES);
    EXPECT_LE(FontCacheEntries().size(), FONT_CACHE_ENTRIES);
  }
  // Size 40 was loaded first, which makes it a likely one for the cache to have dropped by now;
  // the screen must be able to use it regardless.
  ASSERT_TRUE(TPxlFont::getByID("s40", screens[0].get()));
  EXPECT_EQ(TPxlFont::getByID("s40", screens[0].get())->_font->size(), 40);  // held by its screen
}

}  // namespace
