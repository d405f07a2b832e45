#pragma once
// A theme: the images and colours of window frames, menu bars and scroll bars, read
// from a theme file (configuration format, top group "TEMAT") named by a THEME block.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/TDim.h"
#include "platform/Image.h"

class TGui;
class TKvdFile;
class TSimpleEntry;
using SimpleEntryPtr = std::shared_ptr<TSimpleEntry>;

class TTheme {
 public:
  virtual ~TTheme() = default;

  // Reads the file, then the window and bar images; the scroll-bar images too when the
  // file has them.
  virtual void loadTheme(const std::string& path);
  virtual void loadBelkaGFX(const TKvdFile& file);
  virtual void loadSuwakGFX(const TKvdFile& file);
  virtual void loadWindowGFX(const TKvdFile& file);

  // A THEME block: the theme of its URL, registered under the block's name.
  static std::shared_ptr<TTheme> createFromList(const std::string& name, const std::vector<SimpleEntryPtr>& entries,
                                                TGui* gui);

  // Image indices of the window frame and the menu box: corners and edges clockwise
  // from the top-left, then the middle.
  static constexpr int LEFT_UP = 0, UP = 1, RIGHT_UP = 2, RIGHT = 3, RIGHT_DOWN = 4, DOWN = 5, LEFT_DOWN = 6,
                       LEFT = 7, MIDDLE = 8;

  std::string id;
  std::array<ImagePtr, 9> oknoImg;
  std::array<ImagePtr, 6> suwak;
  std::array<std::string, 2> suwakUrl;
  std::array<ImagePtr, 2> _suwakImg;
  std::array<ImagePtr, 3> bar;
  std::array<ImagePtr, 9> rect;
  int barHeight = 0;
  RGBPtr backRGB, textRGB, outLineRGB;
  std::string remPath;
};
using ThemePtr = std::shared_ptr<TTheme>;

// Every theme created, in creation order, and the latest one.
extern std::vector<ThemePtr> themeList;
extern ThemePtr lastTheme;

// Never null: a theme whose file is missing is created empty and registered.
ThemePtr CreateTheme(const std::string& path, const std::string& name, TGui* gui);
// By name without regard to case: the GUI's own themes first, then all themes.
ThemePtr FindTheme(const std::string& name, TGui* gui);
