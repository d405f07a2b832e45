#pragma once
// The menu bar of a BAR block with its drop-down menus and their entries. A clicked
// entry reports its id as the GUI's clicked id, closes every menu and takes the press.
#include <memory>
#include <string>
#include <vector>

#include "framework/TDim.h"
#include "framework/TGuiSelector.h"
#include "framework/TSimpleEntry.h"
#include "framework/TTheme.h"
#include "platform/Font.h"

class TBelka;
class TGui;
class TMenu;

// One entry of a menu; also the base of a menu (its title).
class TBarTitle {
 public:
  virtual ~TBarTitle() = default;
  virtual void _createRect();
  virtual void draw();
  virtual void update();
  virtual TMenu* asMenu() { return nullptr; }

  TMenu* _parent = nullptr;  // the menu that holds it; null for the bar's own menus
  TBelka* _belka = nullptr;
  int checked = 0;
  std::string title = "NO TITLE";
  std::string id;
  DimPtr dim;
  DimPtr rect = std::make_shared<TDim>();
  float _alpha = 0, _dAlpha = 0;
  int _over = 0;
  int _clicked = 0;
  FontPtr _font;
  int _active = 1;
};
using BarTitlePtr = std::shared_ptr<TBarTitle>;

// A drop-down menu: a title in the bar, or a submenu inside another menu.
class TMenu : public TBarTitle {
 public:
  TMenu* asMenu() override { return this; }
  void update() override;
  void draw() override;
  virtual int _getMaxWidth();
  virtual void _setRect(int x);
  virtual void _rozwin();
  virtual void _zwin();
  virtual void _zwinBezwzglednie();
  virtual void updateMe();
  virtual void _drawBox();
  virtual void drawMe();
  // The entry or submenu of an "id:rest" path; null when none matches.
  virtual TBarTitle* getBarTitle(const std::string& path);
  virtual void getReady(int x);

  DimPtr _comRect = std::make_shared<TDim>();
  float _boxA = 0, _dBoxA = 0;
  int _width = 0;
  int _first = 0;
  std::vector<BarTitlePtr> _barTitles;
  int _rozwiniety = 0;
};
using MenuPtr = std::shared_ptr<TMenu>;

class TBelka : public TGuiSelector {
 public:
  TBelka() { _class = GuiKind::MENU_BAR; }
  // "menu:entry" (submenus nest further with ":"); null and reported when the bar has
  // no such menu.
  virtual TBarTitle* getBarTitle(const std::string& path);
  void updateMe(int ox, int oy) override;
  void draw(float ox, float oy) override;
  void _clean() override;
  virtual void _zwinMenusy();
  virtual void __CLICK(const std::string& entryId);
  virtual void __OVER(const std::string& entryId);
  virtual void _drawMenus();
  virtual void _updateMenus();
  virtual void getReady();
  virtual void _poukladajMenu();

  static std::shared_ptr<TBelka> createFromList(const std::string& name, const GuiEntries& entries,
                                                const std::vector<SmallObjectPtr>& declarations, TGui* gui);
  std::vector<MenuPtr> createMenus(const std::vector<SmallObjectPtr>& declarations, TGui* gui);
  MenuPtr getMenu(const std::vector<GuiTokenPtr>& tokens, const std::string& menuId, int first, TGui* gui);

  int _width = 0;
  float _widthScale = 0;
  ThemePtr theme;
  std::vector<MenuPtr> _menusList;
  FontPtr _font;
  TMenu* _actualMenu = nullptr;
  int _activated = 0;
};
using BelkaPtr = std::shared_ptr<TBelka>;

std::shared_ptr<TBelka> CreateBelka(const std::string& name, int x, int y, int width, ThemePtr theme,
                                    const FontPtr& font, int visible, int active);
