/*
 * Loads the pictures and colours that windows, bars and scroll bars are drawn with, and keeps the
 * registry of loaded themes. CreateTheme fills a theme from its file, stores its name upper-cased
 * as the id, then adds it to the GUI's own list, to the global list and to lastTheme. FindTheme
 * compares upper-cased names with the ids, so an id set elsewhere must be upper case too. An image
 * whose path is empty is left as a null slot, and code that uses the image arrays has to test for
 * that.
 */
#include "framework/TTheme.h"

#include "framework/Paths.h"
#include "framework/ReportError.h"
#include "framework/StringUtils.h"
#include "framework/TGui.h"
#include "framework/TKvdFile.h"
#include "platform/System.h"

std::vector<ThemePtr> themeList;
ThemePtr lastTheme;

namespace {

ImagePtr LoadThemeImage(const TKvdFile& file, const std::string& key) {
  std::string path = file.getString(key);
  return path.empty() ? nullptr : LoadImage(dataRoot + path);
}

// One key holds the whole colour: the last argument of getInt runs 0, 1, 2 and picks the channel.
RGBPtr ReadColour(const TKvdFile& file, const std::string& key) {
  // Channels are bytes: anything else is a broken theme and reads as 0.
  return NewRGB(file.getInt(key, 0, 255, 0, 0), file.getInt(key, 0, 255, 0, 1), file.getInt(key, 0, 255, 0, 2));
}

}  // namespace

void TTheme::loadTheme(const std::string& path) {
  TKvdFile file;
  file.Load(path);
  loadWindowGFX(file);
  loadBelkaGFX(file);
  // Scroll bars are optional. The path of their top piece stands for the whole group, and when it
  // is empty none of the group's other keys is read.
  if (!file.getString("TEMAT::SUWAK::pasekGora").empty()) loadSuwakGFX(file);
}

void TTheme::loadWindowGFX(const TKvdFile& file) {
  // The position in this list is also the slot in oknoImg, so the order must match the index
  // constants: entry 4, "rightdown", lands in RIGHT_DOWN.
  static const char* KEYS[9] = {"leftUp", "Up", "rightUp", "right", "rightdown", "down", "leftdown", "left", "srodek"};
  for (int i = 0; i < 9; ++i) oknoImg[i] = LoadThemeImage(file, std::string("TEMAT::OKNO::") + KEYS[i]);
  // Moves an image's handle to its outer edge, so that TWindow::draw can place right pieces at x +
  // w and bottom pieces at y + h without knowing their sizes. A RIGHT_DOWN image of 16 by 12 gets
  // the handle (16, 12) and ends exactly at the window's corner.
  auto handle = [this](int i, bool atRight, bool atBottom) {
    if (auto& img = oknoImg[i])
      SetImageHandle(*img, atRight ? static_cast<float>(img->width()) : 0.0f,
                     atBottom ? static_cast<float>(img->height()) : 0.0f);
  };
  handle(RIGHT_UP, true, false);
  handle(RIGHT, true, false);
  handle(RIGHT_DOWN, true, true);
  handle(DOWN, false, true);
  handle(LEFT_DOWN, false, true);
  // Of the nine pieces only this one is reported; the others stay null silently and TWindow::draw
  // skips them.
  if (!oknoImg[RIGHT_UP]) Notify("NO img: " + file.getString("TEMAT::OKNO::rightUp"));
}

void TTheme::loadBelkaGFX(const TKvdFile& file) {
  static const char* BAR[3] = {"lewo", "srodek", "prawo"};
  for (int i = 0; i < 3; ++i) bar[i] = LoadThemeImage(file, std::string("TEMAT::BELKA::") + BAR[i]);
  // The middle piece sets the height of the whole bar, which is 0 without it.
  barHeight = bar[1] ? bar[1]->height() : 0;
  textRGB = ReadColour(file, "TEMAT::BELKA::textRGB");
  outLineRGB = ReadColour(file, "TEMAT::BELKA::outLineRGB");
  backRGB = ReadColour(file, "TEMAT::BELKA::backRGB");
  static const char* BOX[9] = {"LU", "U", "RU", "R", "RD", "D", "LD", "L", "Middle"};
  for (int i = 0; i < 9; ++i) rect[i] = LoadThemeImage(file, std::string("TEMAT::BELKA::") + BOX[i]);
}

void TTheme::loadSuwakGFX(const TKvdFile& file) {
  suwakUrl[0] = file.getString("TEMAT::SUWAK::przyciskGora");
  suwakUrl[1] = file.getString("TEMAT::SUWAK::przyciskDol");
  for (int i = 0; i < 2; ++i) {
    _suwakImg[i] = nullptr;
    if (suwakUrl[i].empty()) continue;
    // The picture is loaded once whole just to learn its size, then again as a strip of four equal
    // frames side by side: 64 by 16 becomes four frames of 16 by 16.
    auto whole = LoadImage(dataRoot + suwakUrl[i]);
    if (!whole) continue;
    _suwakImg[i] = LoadAnimImage(dataRoot + suwakUrl[i], whole->width() / 4, whole->height(), 0, 4);
    if (_suwakImg[i]) MidHandleImage(*_suwakImg[i]);
  }
  static const char* KEYS[6] = {"pasekGora", "pasekSrodek", "pasekDol", "suwakGora", "suwakSrodek", "suwakDol"};
  for (int i = 0; i < 6; ++i) {
    suwak[i] = LoadThemeImage(file, std::string("TEMAT::SUWAK::") + KEYS[i]);
    if (!suwak[i]) continue;
    // Slots 2 and 5 are the lower ends and are placed by their bottom edge; the other pieces hang
    // from their top edge. All are centred on x, with the half width rounded down, so 15 gives 7.
    bool bottom = i == 2 || i == 5;
    SetImageHandle(*suwak[i], static_cast<float>(suwak[i]->width() / 2),
                   bottom ? static_cast<float>(suwak[i]->height()) : 0.0f);
  }
}

// The first URL entry wins and later ones are ignored. Unlike CreateTheme this can return null,
// when no entry is a URL.
ThemePtr TTheme::createFromList(const std::string& name, const std::vector<SimpleEntryPtr>& entries, TGui* gui) {
  for (const auto& e : entries)
    if (UpperCase(e->_typ) == "URL") return CreateTheme(dataRoot + e->_value, name, gui);
  ReportError("No path for theme file!");
  return nullptr;
}

ThemePtr CreateTheme(const std::string& path, const std::string& name, TGui* gui) {
  auto theme = std::make_shared<TTheme>();
  theme->loadTheme(path);
  theme->id = UpperCase(name);
  if (gui) gui->_themes.push_back(theme);
  // Names are not checked for duplicates. Both themes stay in the list, and FindTheme, which
  // searches from the front, returns the older one.
  themeList.push_back(theme);
  lastTheme = theme;
  return theme;
}

ThemePtr FindTheme(const std::string& name, TGui* gui) {
  std::string wanted = UpperCase(name);
  if (gui)
    for (const auto& t : gui->_themes)
      if (t->id == wanted) return t;
  for (const auto& t : themeList)
    if (t->id == wanted) return t;
  return nullptr;
}
