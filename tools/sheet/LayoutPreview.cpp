/*
 * Renders the loading screen and then a table of GUI screens, each to its own PNG. For a table
 * entry a fresh Screen is made, the entry's callback paints the backdrop, Layout adds the widgets
 * from the layout file, and a few screens get extra pictures or captions before saving. Layout
 * works on the blocks that ReadBlocks parses and draws them in file order, so later widgets cover
 * earlier ones and a FONT block has to come before the text that uses it. Screen carries the
 * canvas through all these steps and also resolves picture and text references.
 */
#include "tools/sheet/LayoutPreview.h"
#include "tools/sheet/CampaignPreview.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

// Declared outside the unnamed namespace because the definition, in main.cpp, has external
// linkage.
cairo_surface_t* LoadJpegSurface(const std::string& path);

namespace {

struct Block {
  std::string type, name;
  std::map<std::string, std::string> keys;  // upper-cased key -> value
};

// Splits the file into tokens at white space, then reads them in threes: type, name and opening
// brace, followed by key, separator and value until "}". The brace and the separator are skipped
// unread, so each must stand as a token of its own. For example, FONT f { SIZE = 12 } gives type
// FONT, name f and SIZE -> 12.
std::vector<Block> ReadBlocks(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  std::vector<std::string> tokens;
  std::string cur;
  bool quoted = false;
  for (char ch : text) {
    if (ch == '"') {
      // Quotes are dropped but keep white space inside them, so "10 20 300" stays one value that
      // Ints can split later.
      quoted = !quoted;
    } else if (!quoted && (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r')) {
      if (!cur.empty()) tokens.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  // The last token may end at the end of the file with no white space after it.
  if (!cur.empty()) tokens.push_back(cur);
  std::vector<Block> out;
  for (size_t i = 0; i + 2 < tokens.size();) {
    Block b;
    b.type = tokens[i];
    std::transform(b.type.begin(), b.type.end(), b.type.begin(), ::toupper);
    b.name = tokens[i + 1];
    i += 3;
    while (i + 2 < tokens.size() && tokens[i] != "}") {
      std::string k = tokens[i];
      // Keys are upper-cased here, so lookups in Layout must use upper-case names; values keep
      // their case.
      std::transform(k.begin(), k.end(), k.begin(), ::toupper);
      b.keys[k] = tokens[i + 2];
      i += 3;
    }
    ++i;
    out.push_back(b);
  }
  return out;
}

// Reads integers until the first thing that is not one: "10 20 300" gives three values and an
// empty string gives none.
std::vector<int> Ints(const std::string& s) {
  std::vector<int> v;
  std::istringstream in(s);
  int x;
  while (in >> x) v.push_back(x);
  return v;
}

// Owns one 1024 by 768 canvas and its cairo context. The destructor releases both, so a Screen is
// handed around by reference.
class Screen {
 public:
  Screen(const std::string& root) : _root(root) {
    _s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768);
    _cr = cairo_create(_s);
  }
  ~Screen() {
    cairo_destroy(_cr);
    cairo_surface_destroy(_s);
  }
  cairo_t* cr() const { return _cr; }
  // Loads from disk on every call and keeps nothing; the caller must destroy the surface. A PNG
  // that cairo cannot read gives null, after its error surface is released.
  cairo_surface_t* load(const std::string& rel) {
    const std::string full = _root + "/" + rel;
    if (rel.size() > 4 && rel.substr(rel.size() - 4) == ".jpg") return LoadJpegSurface(full);
    cairo_surface_t* s = cairo_image_surface_create_from_png(full.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(s);
      return nullptr;
    }
    return s;
  }
  // Draws cell `cell` of a strip of `cells` side by side, centred or at its top-left corner.
  void image(const std::string& rel, double x, double y, bool centred, int cells = 1, double alpha = 1) {
    cairo_surface_t* s = load(rel);
    if (!s) return;
    // The width is that of one cell, while the whole strip is placed with its left edge at x. The
    // clip below therefore shows the first cell: a strip 400 wide with 4 cells shows columns 0 to
    // 99.
    const int w = cairo_image_surface_get_width(s) / cells, h = cairo_image_surface_get_height(s);
    if (centred) {
      x -= w / 2;
      y -= h / 2;
    }
    cairo_save(_cr);
    cairo_rectangle(_cr, x, y, w, h);
    cairo_clip(_cr);
    cairo_set_source_surface(_cr, s, x, y);
    cairo_paint_with_alpha(_cr, alpha);
    cairo_restore(_cr);
    cairo_surface_destroy(s);
  }
  // Resolves a reference of the form [file|line], and returns any other value unchanged. The
  // folder en is put before the file name and lines count from 1, so [txt/loading.txt|1] gives the
  // first line of txt/en/loading.txt. A file that cannot be opened or a line past its end gives
  // the fixed message at the bottom.
  std::string text(const std::string& value) {
    if (value.size() < 2 || value.front() != '[' || value.back() != ']') return value;
    const std::string ref = value.substr(1, value.size() - 2);
    const size_t bar = ref.find('|');
    std::string file = ref.substr(0, bar);
    const size_t slash = file.rfind('/');
    file = file.substr(0, slash) + "/en" + file.substr(slash);
    const int n = std::atoi(ref.substr(bar + 1).c_str());
    std::ifstream in(_root + "/" + file);
    std::string line;
    for (int i = 1; std::getline(in, line); ++i)
      if (i == n) return line;
    return "(BEYOND TEXT ARRAY LENGTH!)";
  }
  void save(const std::string& path) { cairo_surface_write_to_png(_s, path.c_str()); }

 private:
  std::string _root;
  cairo_surface_t* _s;
  cairo_t* _cr;
};

// The map holds size and boldness by font name; a name not yet declared falls back to size 12, not
// bold.
void Font(cairo_t* cr, const std::map<std::string, std::pair<int, bool>>& fonts, const std::string& name) {
  auto it = fonts.find(name);
  const int size = it == fonts.end() ? 12 : it->second.first;
  const bool bold = it == fonts.end() ? false : it->second.second;
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

// An empty colour means white. A list that does not hold exactly three numbers leaves the current
// source colour as it was.
void SetRgb(cairo_t* cr, const std::string& rgb, double alpha = 1) {
  const auto v = Ints(rgb.empty() ? "255 255 255" : rgb);
  if (v.size() == 3) cairo_set_source_rgba(cr, v[0] / 255.0, v[1] / 255.0, v[2] / 255.0, alpha);
}

void Layout(Screen& sc, const std::string& guiPath) {
  cairo_t* cr = sc.cr();
  std::map<std::string, std::pair<int, bool>> fonts;
  for (const Block& b : ReadBlocks(guiPath)) {
    const auto pos = Ints(b.keys.count("POSITION") ? b.keys.at("POSITION") : "0 0");
    auto key = [&b](const char* k) { return b.keys.count(k) ? b.keys.at(k) : std::string(); };
    if (b.type == "FONT") {
      fonts[b.name] = {std::atoi(key("SIZE").c_str()), key("URL").find("Orvel") != std::string::npos};
    } else if (b.type == "TEXT") {
      Font(cr, fonts, key("FONT"));
      const std::string t = sc.text(key("TXT"));
      cairo_font_extents_t fe;
      cairo_font_extents(cr, &fe);
      cairo_text_extents_t te;
      cairo_text_extents(cr, t.c_str(), &te);
      double x = pos[0];
      // The third number of the position is the width of the text box. With position "100 50 200"
      // and a text advance of 80, x becomes 100 + 100 - 40 = 160; with only two numbers the text
      // stays at the left.
      if (pos.size() > 2 && key("ALIGN") == "CENTER") x = pos[0] + pos[2] / 2.0 - te.x_advance / 2;
      if (!key("SHADOW").empty()) {
        SetRgb(cr, key("SHADOW"));
        // The position gives the top of the text but cairo draws from the baseline, so the ascent
        // is added. The shadow goes first, one pixel right and down, so that the text covers it.
        cairo_move_to(cr, x + 1, pos[1] + fe.ascent + 1);
        cairo_show_text(cr, t.c_str());
      }
      SetRgb(cr, key("RGB"));
      cairo_move_to(cr, x, pos[1] + fe.ascent);
      cairo_show_text(cr, t.c_str());
    } else if (b.type == "BUTTON") {
      const std::string typ = key("TYP").empty() ? "SIMPLE_BUTTON" : key("TYP");
      // The type decides how many cells the button's picture holds side by side; a wrong count
      // would cut the picture or show several states at once.
      const int cells = typ.find("FSTEP") != std::string::npos ? 4 : typ == "BLEND_BUTTON" ? 2 : 1;
      if (!key("GFX").empty()) sc.image(key("GFX"), pos[0], pos[1], true, cells);
      if (typ == "TEXT_SPEC_BUTTON2" || typ == "TEXT_BUTTON") {
        Font(cr, fonts, key("FONT"));
        const std::string t = sc.text(key("TXT"));
        cairo_text_extents_t te;
        cairo_text_extents(cr, t.c_str(), &te);
        const auto add = Ints(key("ADDDIM").empty() ? "0 0" : key("ADDDIM"));
        // Centres the text on the button's point. The bearing is negative for text above the
        // baseline, so a bearing of -20 puts the baseline 10 below the point; ADDDIM then shifts
        // the result.
        const double x = pos[0] - te.x_advance / 2 + add[0], y = pos[1] - te.y_bearing / 2 + add[1];
        if (!key("OUTLINE").empty() && key("OUTLINE") != "NONE") {
          SetRgb(cr, key("OUTLINE"));
          // Four copies, each one pixel off diagonally, form the outline; the fill must come after
          // them or they would cover it.
          for (int dx : {-1, 1})
            for (int dy : {-1, 1}) {
              cairo_move_to(cr, x + dx, y + dy);
              cairo_show_text(cr, t.c_str());
            }
        }
        SetRgb(cr, key("RGB"));
        cairo_move_to(cr, x, y);
        cairo_show_text(cr, t.c_str());
      }
    }
  }
}

// Darkens only what is already painted, so it has to come after the backdrop and before anything
// meant to stay bright.
void Dim(cairo_t* cr, double a) {
  cairo_set_source_rgba(cr, 0, 0, 0, a);
  cairo_paint(cr);
}

}  // namespace

void RenderLayoutPreviews(const std::string& root, const std::string& out) {
  const std::string G = root + "/gfx/gui/";
  // The name becomes part of the output file name and also selects the extra drawing after Layout,
  // so renaming an entry affects both.
  struct Item {
    const char* name;
    const char* gui;
    std::function<void(Screen&)> under;
  };
  // Three of the callbacks capture root by reference, so this table must not outlive the call.
  const Item items[] = {
      {"options", "options/en/options.gui", [](Screen& s) { s.image("gfx/gui/mainMenu/back.jpg", 0, 0, false); Dim(s.cr(), 0.5); }},
      {"popUp", "popUp/en/popUp.gui",
       [](Screen& s) {
         s.image("gfx/gui/mainMenu/back.jpg", 0, 0, false);
         Dim(s.cr(), 0.5);
         s.image("gfx/gui/popUp/panel.png", 512, 384, true);
       }},
      {"enterText", "enterText/en/enterText.gui", [](Screen& s) { s.image("gfx/gui/mainMenu/back.jpg", 0, 0, false); }},
      {"modeSelection", "modeSelection/en/modeSelection.gui",
       [](Screen& s) {
         s.image("gfx/gui/mainMenu/back.jpg", 0, 0, false);
         Dim(s.cr(), 0.5);
         s.image("gfx/gui/modeSelection/panel.png", 512, 384, true);
       }},
      {"heroPick", "heroPick/en/heroPick.gui",
       [](Screen& s) {
         s.image("gfx/gui/mainMenu/back.jpg", 0, 0, false);
         s.image("gfx/gui/heroPick/back.png", 512, 384, true);
       }},
      {"resume", "resume/en/resume_quest.gui", [](Screen& s) { s.image("gfx/gui/mainMenu/back.jpg", 0, 0, false); Dim(s.cr(), 0.5); }},
      {"park-first", "park/en/park.gui", [&root](Screen& s) { DrawParkScene(s.cr(), root, false); }},
      {"park-complete", "park/en/park.gui", [&root](Screen& s) { DrawParkScene(s.cr(), root, true); }},
      {"mapa", "mapa/en/mapa.gui", [&root](Screen& s) { DrawMapScene(s.cr(), root); }},
      {"awards", "awards/en/awards.gui", [](Screen& s) { s.image("gfx/gui/awards/back.jpg", 0, 0, false); }},
      {"profileManager", "profileManager/en/profileManager.gui",
       [](Screen& s) {
         s.image("gfx/gui/mainMenu/back.jpg", 0, 0, false);
         Dim(s.cr(), 0.5);
         s.image("gfx/gui/profileManager/panel.png", 290, 140, false);
         s.image("gfx/gui/profileManager/title.png", 310, 85, false);
       }},
      {"winScreen", "winScreen/en/winScreen.gui",
       [](Screen& s) {
         s.image("gfx/backgrounds/bg01.jpg", 0, 0, false);
         Dim(s.cr(), 0.3);
         s.image("gfx/gui/winScreen/panel.png", 512, 350, true);
         s.image("gfx/gui/winScreen/star0_1.png", 408, 150, true);
         s.image("gfx/gui/winScreen/star1_1.png", 616, 150, true);
         s.image("gfx/gui/winScreen/star2_0.png", 512, 135, true);
       }},
      {"loseScreen", "loseScreen/en/loseScreen.gui",
       [](Screen& s) {
         s.image("gfx/backgrounds/bg01.jpg", 0, 0, false);
         Dim(s.cr(), 0.3);
         s.image("gfx/gui/loseScreen/panel.png", 512, 370, true);
       }},
      {"more", "more/en/more.gui",
       [](Screen& s) {
         s.image("gfx/gui/more/back.jpg", 512, 384, true);
         s.image("gfx/gui/more/game1.png", 210, 340, true);
         s.image("gfx/gui/more/read.png", 210, 500, true);
       }},
  };
  {
    // the loading screen, drawn wholly by its code: background, caption, progress dog, title
    Screen sc(root);
    cairo_t* cr = sc.cr();
    sc.image("gfx/gui/loading/back.jpg", 0, 0, false);
    // The picture is drawn faintly in full, then again at full strength through a clip on the left
    // half of the canvas, which shows progress at 50 percent. The clip set inside image() only
    // narrows this one.
    sc.image("gfx/gui/loading/dog.png", 512, 675, true, 1, 0.3);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 512, 768);
    cairo_clip(cr);
    sc.image("gfx/gui/loading/dog.png", 512, 675, true);
    cairo_restore(cr);
    sc.image("gfx/gui/mainMenu/en/title.png", 512, 384, true);
    sc.image("gfx/gui/mainMenu/en/ribon.png", 512, 458, true);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 48);
    const std::string caption = sc.text("[txt/loading.txt|1]");
    cairo_text_extents_t te;
    cairo_text_extents(cr, caption.c_str(), &te);
    cairo_set_source_rgb(cr, 60 / 255.0, 60 / 255.0, 60 / 255.0);
    // The dark copy lies two pixels right of and below the coloured one, and is drawn first to act
    // as its shadow.
    cairo_move_to(cr, 514 - te.x_advance / 2, 702 + 44);
    cairo_show_text(cr, caption.c_str());
    cairo_set_source_rgb(cr, 247 / 255.0, 222 / 255.0, 113 / 255.0);
    cairo_move_to(cr, 512 - te.x_advance / 2, 700 + 44);
    cairo_show_text(cr, caption.c_str());
    sc.save(out + "/preview-loading.png");
  }
  for (const Item& it : items) {
    Screen sc(root);
    it.under(sc);
    Layout(sc, G + it.gui);
    if (std::string(it.name) == "options") {  // what the options screen draws itself
      const double ax = -80;
      for (int k = 0; k < 2; ++k) {
        sc.image("gfx/gui/options/soundPanel.png", 390 + ax, 276 + 64 * k, false);
        sc.image("gfx/gui/options/pasek.png", 432 + ax, 285 + 64 * k, false);
        // The knob sits at a share of a 323 pixel track: 0.3 in the first row gives x = 433 + 96.9
        // - 80 = 449.9, and 0.5 in the second gives 514.5.
        sc.image("gfx/gui/options/suwak.png", 433 + 323 * (k ? 0.5 : 0.3) + ax, 297 + 64 * k, true);
      }
      // The first cursor is drawn at full strength and the other three at half, which marks the
      // first as chosen.
      for (int i = 0; i < 4; ++i) sc.image("gfx/gui/options/cursor" + std::to_string(i) + ".png", 545 + 45 * i, 445, false, 1, i ? 0.5 : 1);
    }
    if (std::string(it.name) == "heroPick") {
      cairo_t* cr = sc.cr();
      cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
      cairo_set_font_size(cr, 32);
      cairo_set_source_rgb(cr, 246 / 255.0, 225 / 255.0, 141 / 255.0);
      const struct { const char* t; double x, y; } caps[] = {{"Who will rebuild the park?", 512, 150}, {"Lily", 370, 570}, {"Leo", 680, 570}};
      for (const auto& c : caps) {
        cairo_text_extents_t te;
        cairo_text_extents(cr, c.t, &te);
        // Each caption is centred on its x, and 30 is added to turn its top into a baseline.
        cairo_move_to(cr, c.x - te.x_advance / 2, c.y + 30);
        cairo_show_text(cr, c.t);
      }
    }
    if (std::string(it.name) == "enterText") {
      cairo_t* cr = sc.cr();
      cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
      cairo_set_font_size(cr, 32);
      cairo_set_source_rgb(cr, 247 / 255.0, 222 / 255.0, 113 / 255.0);
      cairo_text_extents_t te;
      cairo_text_extents(cr, "Alex", &te);
      cairo_move_to(cr, 512 - te.x_advance / 2, 300 + 30);
      cairo_show_text(cr, "Alex");
    }
    // cairo does not create folders, so the output folder must exist before this function is
    // called.
    sc.save(out + "/preview-" + it.name + ".png");
  }
}
