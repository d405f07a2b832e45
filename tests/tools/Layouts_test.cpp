// The shipped layout files, checked against the format's token rules. (Loading them
// through the GUI toolkit itself, with fonts and images, belongs to the screen tests
// once every screen is built.)
#include <gtest/gtest.h>

#include <set>

#include "tests/tools/ContentSupport.h"

namespace {

std::vector<std::string> Layouts() { return ContentFiles("gfx/gui", ".gui"); }

// "txt/options.txt" is read from the language folder: "txt/en/options.txt".
std::string Localised(const std::string& path) {
  // The folder goes in before the last slash, so a deeper path keeps its leading folders. The path
  // must contain a slash, or the second substr would throw.
  const size_t slash = path.rfind('/');
  return path.substr(0, slash) + "/en" + path.substr(slash);
}

// Counts values by the single blanks between them: "10 20 30" has two blanks and gives 3. Empty
// text, a blank at either end or a double blank gives -1, so a caller needs only to test for more
// than 0.
int Numbers(const std::string& v) {
  if (v.empty() || v.front() == ' ' || v.back() == ' ' || v.find("  ") != std::string::npos) return -1;
  int n = 1;
  for (char c : v) n += c == ' ';
  return n;
}

}  // namespace

TEST(Layouts, everyScreenHasItsLayoutInTheLanguageFolder) {
  const char* screens[] = {"mainMenu/en/mainMenu.gui", "options/en/options.gui", "popUp/en/popUp.gui",
                           "enterText/en/enterText.gui", "modeSelection/en/modeSelection.gui",
                           "heroPick/en/heroPick.gui", "resume/en/resume_quest.gui", "more/en/more.gui",
                           "mainGame/en/game.gui", "editor/en/editor.gui"};
  for (const char* s : screens) {
    EXPECT_TRUE(ContentExists(std::string("gfx/gui/") + s)) << s;
  }
}

TEST(Layouts, tokensKeysAndReferencesAreWellFormed) {
  // Block types arrive upper-cased from ReadLayout, so one spelling here covers any case in the
  // file.
  const std::set<std::string> types = {"BUTTON", "FONT", "THEME", "TEXT", "ANIM", "WINDOW", "TEXTENTRY", "BAR"};
  const std::set<std::string> buttons = {"SIMPLE_BUTTON", "ANIM_BUTTON", "BLEND_BUTTON", "FSTEP_BUTTON",
                                         "FSTEP_BLEND_BUTTON", "TEXT_BUTTON", "TEXT_SPEC_BUTTON1",
                                         "TEXT_SPEC_BUTTON2"};
  ASSERT_FALSE(Layouts().empty());
  for (const std::string& f : Layouts()) {
    const std::string text = ReadText(f);
    // an empty quoted value yields no token and shifts every later entry
    EXPECT_EQ(text.find("\"\""), std::string::npos) << f;
    EXPECT_EQ(text.find('\r'), std::string::npos) << f;
    // Declared inside the file loop, so names never carry over from one layout to the next. They
    // fill in block order, which is why a block can refer only to a font or theme that stands
    // above it.
    std::set<std::string> fonts, themes;
    for (const LayoutBlock& b : ReadLayout(text)) {
      const std::string where = f + ": " + b.type + " " + b.name;
      EXPECT_TRUE(types.count(b.type)) << where;
      EXPECT_TRUE(b.get("!BADENTRY").empty()) << where << ": an entry without its blank-separated =";
      for (const auto& [key, value] : b.entries) {
        if (key == "VISIBLE" || key == "ACTIVE") {
          EXPECT_TRUE(value == "TRUE" || value == "FALSE") << where;
        }
        if (key == "POSITION" || key == "RGB" || key == "OUTLINE" || key == "SHADOW" || key == "ADDDIM" ||
            key == "OVERAD") {
          // NONE is a legal value in place of numbers and is left out of the count.
          if (value != "NONE") {
            EXPECT_GT(Numbers(value), 0) << where << " " << key << " '" << value << "'";
          }
        }
        if (key == "TXT" && value.size() > 1 && value.front() == '[' && value.back() == ']') {
          const std::string ref = value.substr(1, value.size() - 2);
          const size_t bar = ref.find('|');
          // Must stop the test: without a bar, bar + 1 would wrap to 0 and stoi would be given the
          // path and throw.
          ASSERT_NE(bar, std::string::npos) << where;
          const std::string table = Localised(ref.substr(0, bar));
          const int line = std::stoi(ref.substr(bar + 1));
          EXPECT_TRUE(ContentExists(table)) << where << ": " << table;
          EXPECT_TRUE(line >= 1 && line <= TextLines(table)) << where << ": line " << line;
        }
      }
      if (b.type == "FONT") {
        EXPECT_TRUE(ContentExists(b.get("URL"))) << where;
        fonts.insert(b.name);
      }
      if (b.type == "THEME") {
        EXPECT_TRUE(ContentExists(b.get("URL"))) << where;
        themes.insert(b.name);
      }
      const std::string font = b.get("FONT");
      if (!font.empty() && b.type != "FONT") {
        bool declared = false;
        // Scans the whole set because names match without regard to case, which a set lookup
        // cannot do.
        for (const auto& n : fonts) declared |= SameId(n, font);
        EXPECT_TRUE(declared) << where << ": font " << font << " is not declared before it";
      }
      // A BAR names its theme under TEMAT, the other blocks under THEME.
      const std::string theme = b.type == "BAR" ? b.get("TEMAT") : b.get("THEME");
      if (!theme.empty()) {
        bool declared = false;
        for (const auto& n : themes) declared |= SameId(n, theme);
        EXPECT_TRUE(declared) << where;
      }
      if (b.type == "BUTTON") {
        // A button without TYP is checked as a SIMPLE_BUTTON, so it needs a picture.
        const std::string typ = b.get("TYP").empty() ? "SIMPLE_BUTTON" : b.get("TYP");
        EXPECT_TRUE(buttons.count(typ)) << where << ": " << typ;
        // The two types named here do without a picture. TEXT_SPEC_BUTTON2 needs both a picture
        // and a text, so it appears again in the text check below.
        const bool needsImage = typ != "TEXT_BUTTON" && typ != "TEXT_SPEC_BUTTON1";
        if (needsImage) {
          // Stops the test because an unreadable picture has size 0, which divides by 4 and by 2
          // and would slip through the shape checks that follow.
          ASSERT_TRUE(ContentExists(b.get("GFX"))) << where << ": " << b.get("GFX");
        }
        if (typ == "FSTEP_BUTTON" || typ == "FSTEP_BLEND_BUTTON") {
          EXPECT_EQ(ImageSize(b.get("GFX")).first % 4, 0) << where << ": four cells side by side";
        }
        if (typ == "BLEND_BUTTON") {
          const auto size = ImageSize(b.get("GFX"));
          // The two cells lie side by side when DIR is H or not given, so the width must be even;
          // with another DIR they are stacked and the height counts.
          const bool horizontal = b.get("DIR").empty() || b.get("DIR") == "H";
          EXPECT_EQ((horizontal ? size.first : size.second) % 2, 0) << where;
        }
        if (!needsImage || typ == "TEXT_SPEC_BUTTON2") {
          EXPECT_FALSE(b.get("TXT").empty()) << where;
        }
      }
      if (b.type == "ANIM") {
        EXPECT_TRUE(ContentExists(b.get("GFX"))) << where;
      }
    }
  }
}

TEST(Layouts, everyWidgetTheScreensAskForIsThere) {
  const struct { const char* file; std::vector<std::string> ids; } screens[] = {
      {"gfx/gui/mainMenu/en/mainMenu.gui", {"PLAY", "OPTIONS", "AWARDS", "EXIT", "manager", "more"}},
      {"gfx/gui/options/en/options.gui",
       {"ok", "on", "off", "onW", "offW", "onC", "offC", "plus1", "minus1", "plus2", "minus2", "credits", "restart",
        "mainMenu", "wideScreen1", "wideScreen2"}},
      {"gfx/gui/popUp/en/popUp.gui", {"t1", "yes", "no"}},
      {"gfx/gui/resume/en/resume_quest.gui", {"resume", "new", "exit"}},
      {"gfx/gui/enterText/en/enterText.gui", {"text", "ok", "okPanel", "cancel"}},
      {"gfx/gui/modeSelection/en/modeSelection.gui", {"timed", "relaxed"}},
      {"gfx/gui/heroPick/en/heroPick.gui", {"her", "his"}},
      {"gfx/gui/more/en/more.gui", {"EXIT", "NEXT", "PREV"}},
      {"gfx/gui/mainGame/en/game.gui", {"MENU"}},
      {"gfx/gui/editor/en/editor.gui",
       {"EXIT", "LOAD", "SAVE", "NEW", "ADDLEFT", "ADDRIGHT", "ADDUP", "ADDDOWN", "REMOVELEFT", "REMOVERIGHT",
        "REMOVEUP", "REMOVEDOWN", "SWAP", "CHAIN", "GROUP", "RANDOM", "prevback", "nextback", "plus", "minus"}},
  };
  for (const auto& s : screens) {
    const auto blocks = ReadLayout(ReadText(s.file));
    for (const std::string& id : s.ids) {
      bool found = false;
      // Fonts and themes have names too, but they are not widgets, so one called "ok" must not
      // stand in for a missing button. The comparison ignores case, so "ok" also finds a block
      // named "OK".
      for (const LayoutBlock& b : blocks) found |= b.type != "FONT" && b.type != "THEME" && SameId(b.name, id);
      EXPECT_TRUE(found) << s.file << " lacks " << id;
    }
  }
}
