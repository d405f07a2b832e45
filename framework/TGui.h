#pragma once
// A screen's GUI, read from a ".gui" layout file: the widgets in file order, the fonts
// and themes the file declares, and after each update the ids of the widget clicked
// and the widget under the pointer. Screens ask `clickedItem` with widget ids.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ReportError.h"
#include "framework/TGuiObject.h"
#include "framework/TSimpleEntry.h"
#include "framework/TTheme.h"

class TPxlFont;

class TGui {
 public:
  virtual ~TGui() = default;

  virtual void clearClicked();
  virtual void clear();
  virtual void setGuiAlpha(float alpha);
  // The first widget whose id matches without regard to case, or null.
  virtual GuiObjectPtr getItem(const std::string& id) const;
  virtual void addItem(const GuiObjectPtr& object);
  // True when the widget was clicked in the last update; plays the click sound each
  // time it answers true and never consumes the click.
  virtual int clickedItem(const std::string& id) const;
  virtual int overObject(const std::string& id) const;
  virtual int overItem(const std::string& id) const { return overObject(id); }
  virtual void update();
  virtual void draw();
  virtual void reload();
  // Reads the layout file at exactly that path (no language folder inserted).
  virtual void Load(const std::string& path);
  // The parsing half of Load, for text in memory; `path` is what a reload reads.
  void loadFromText(const std::string& text, const std::string& path);

  // The layout text as blocks of tokens.
  static std::vector<std::vector<std::string>> stworzListyTokenow(const std::string& text);

  std::vector<std::shared_ptr<TPxlFont>> _fonts;
  std::vector<ThemePtr> _themes;
  std::vector<GuiObjectPtr> _listaObiektow;
  std::string _clicked;
  std::string _over;
  ThemePtr _theme;
  std::string _url;
  std::string _myPath;
  int _locked = 0;
  std::string remPath;

 private:
  void _readBlock(std::vector<std::string> block);
  // A nested declaration starting at tokens[i] (its type word); i ends past its "}".
  // Null when the "}" is missing: the declaration then took the rest of the block.
  SmallObjectPtr _odbierzDeklaracje(const std::vector<std::string>& tokens, size_t& i, int depth = 0);
  void dodajObiektZlozony(const std::string& name, const GuiEntries& entries,
                          const std::vector<SmallObjectPtr>& declarations);
  void dodajObiekt(const std::string& type, const std::string& name, const GuiEntries& entries);
};
using GuiPtr = std::shared_ptr<TGui>;

// Reads folder + "/" + language + "/" + file name without extension + ".gui"; reports
// a missing file and returns an empty GUI then.
GuiPtr LoadGui(const std::string& path);
GuiPtr NewGui();
// The localised file name LoadGui reads.
std::string LocalisedGuiPath(const std::string& path);

// Left Ctrl + L reloads the GUI being updated; only in developer mode, since a reload
// undoes what a screen set up and orphans the widgets it holds.
extern int guiReloadEnabled;
// Plays the click sound; set by the sound manager.
extern std::function<void()> guiClickSound;
