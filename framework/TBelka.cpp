/*
 * Runs a menu bar: builds it from GUI declarations, lays out its drop-down menus and turns mouse
 * state into fades and a clicked or hovered id. TBelka owns the top menus; a menu is itself a
 * title that holds entries and further menus, so update, draw and layout recurse. Positions are
 * kept relative to the bar, whose own position is added for mouse tests and drawing. Opening and
 * closing only set the targets _dAlpha and _dBoxA, and the visible values move toward them in
 * later updates. Layout needs titles, fonts and the bar's height, so createFromList places the
 * menus last.
 */
#include "framework/TBelka.h"

#include "framework/ReportError.h"
#include "framework/StringUtils.h"
#include "framework/TDeltaTime.h"
#include "framework/TMouse.h"
#include "framework/TPxlFont.h"
#include "platform/Draw.h"

namespace {

constexpr float MENU_FADE = 0.06f;

void UseFont(const FontPtr& f) {
  if (f) SetImageFont(f);
}

int Width(const ImagePtr& i) { return i ? i->width() : 0; }
int Height(const ImagePtr& i) { return i ? i->height() : 0; }

void SetRect(TDim& d, float x, float y, float w, float h) {
  d.x = x;
  d.y = y;
  d.w = w;
  d.h = h;
  d.update();
}

}  // namespace

void TBarTitle::_createRect() {
  UseFont(_font);
  SetRect(*rect, dim->x - 1, dim->y, static_cast<float>(TextWidth(title) + 2), static_cast<float>(TextHeight(title)));
}

// Refreshes the hit box and mouse state first, then lets a menu act on them through updateMe, and
// only afterwards moves the alpha. With alpha 0 the mouse is ignored, so the entries of a fully
// closed menu cannot take a press. Plain entries report to the bar; menu titles do not.
void TBarTitle::update() {
  _clicked = 0;
  if (!dim) dim = NewDim(0, 0);
  UseFont(_font);
  // A size of 0 means not yet laid out. TMenu::getReady gives entries the full column width, which
  // must not shrink back to the text here.
  if (dim->w == 0) dim->w = static_cast<float>(TextWidth(title));
  if (dim->h == 0) dim->h = static_cast<float>(TextHeight(title));
  const float bx = _belka && _belka->dim ? _belka->dim->x : 0, by = _belka && _belka->dim ? _belka->dim->y : 0;
  // The hit box reaches 5 pixels past the text on both sides, so a width of 60 gives 70.
  SetRect(*rect, dim->x + bx - 5, dim->y + by, dim->w + 10, dim->h);
  TMouse* m = GetMouse();
  if (_alpha != 0 && m) {
    if (m->inRect(static_cast<int>(rect->x), static_cast<int>(rect->y), static_cast<int>(rect->w),
                  static_cast<int>(rect->h))) {
      _over = 1;
      if (m->leftPressed != 0) {
        _clicked = 1;
        m->leftPressed = 0;  // nothing below the menu sees this press
      }
    } else {
      _over = 0;
    }
  } else {
    _over = 0;
    _clicked = 0;
  }
  if (auto* menu = asMenu()) menu->updateMe();
  _alpha = StepToward(_alpha, _dAlpha, MENU_FADE * frameFactor);
  if (!asMenu() && _belka) {
    if (_clicked) _belka->__CLICK(id);
    if (_over) _belka->__OVER(id);
  }
}

void TBarTitle::draw() {
  if (_alpha == 0) return;
  const ThemePtr theme = _belka ? _belka->theme : nullptr;
  SetAlpha(_alpha);
  UseFont(_font);
  if (_over && _active) {
    if (theme && theme->backRGB) SetColor(theme->backRGB->r, theme->backRGB->g, theme->backRGB->b);
    SetAlpha(_alpha * 0.3f);
    DrawRect(rect->x, rect->y, rect->w, rect->h);
    SetAlpha(_alpha);
  } else if (!_active) {
    SetAlpha(_alpha * 0.5f);
  }
  if (theme && theme->textRGB)
    SetColor(theme->textRGB->r, theme->textRGB->g, theme->textRGB->b);
  else
    SetColor(255, 255, 255);
  // The mark takes the place of the two blanks that getMenu puts before a command title.
  std::string shown = checked ? "* " + (title.size() > 2 ? title.substr(2) : std::string()) : title;
  const float bx = _belka && _belka->dim ? _belka->dim->x : 0, by = _belka && _belka->dim ? _belka->dim->y : 0;
  DrawText(shown, dim->x + bx, dim->y + by);
  SetColor(255, 255, 255);
  if (auto* menu = asMenu()) menu->drawMe();
}

void TMenu::update() { TBarTitle::update(); }
void TMenu::draw() { TBarTitle::draw(); }

int TMenu::_getMaxWidth() {
  int most = 0;
  for (const auto& e : _barTitles) {
    UseFont(e->_font);
    most = std::max(most, TextWidth(e->title));
  }
  // The extra room is for the check mark, measured in the menu's own font, which also stays
  // selected on return.
  UseFont(_font);
  return most + TextWidth("* ");
}

// A top menu drops below its title, while a submenu opens level with its title and x to the right.
// With a title 12 high and three entries 12 high the box height is 6 + 3 * 13 = 45.
void TMenu::_setRect(int x) {
  UseFont(_font);
  const int th = TextHeight(title);
  _comRect->x = dim->x + static_cast<float>(x);
  _comRect->y = _first ? dim->y + static_cast<float>(th) * 1.5f : dim->y;
  _comRect->w = static_cast<float>(_getMaxWidth() + 40);
  float h = static_cast<float>(th / 2);
  for (const auto& e : _barTitles) {
    UseFont(e->_font);
    h += static_cast<float>(TextHeight("A") + 1);
  }
  _comRect->h = h;
  _comRect->update();
}

void TMenu::getReady(int x) {
  // A top menu was already placed by _poukladajMenu. A submenu can be placed only now, from the
  // entry position its parent has just given it.
  if (!_first) _setRect(x);
  float px = _comRect->x + 10, py = _comRect->y;
  for (const auto& e : _barTitles) {
    e->dim = NewDim(static_cast<int>(px), static_cast<int>(py));
    e->_createRect();
    if (auto* sub = e->asMenu()) {
      sub->_comRect = std::make_shared<TDim>();
      // The submenu starts beside this menu's widest entry. Its layout changes the selected font,
      // which is why the font is chosen again below.
      sub->getReady(_getMaxWidth());
    }
    UseFont(e->_font);
    py += static_cast<float>(TextHeight(e->title) + 1);
  }
  const float most = static_cast<float>(_getMaxWidth());
  for (const auto& e : _barTitles) {
    // Rows become as wide as the widest one, so the mouse is noticed beside a short title too.
    e->dim->w = most;
    e->rect->w = most;
  }
}

void TMenu::_rozwin() {
  for (const auto& e : _barTitles) e->_dAlpha = 1;
  _dBoxA = 1;
}

// Closes the whole tree below this menu. In contrast, _zwinBezwzglednie handles one level but also
// makes the bar forget its open menu.
void TMenu::_zwin() {
  for (const auto& e : _barTitles) {
    e->_dAlpha = 0;
    if (auto* sub = e->asMenu()) sub->_zwin();
  }
  _dBoxA = 0;
}

void TMenu::_zwinBezwzglednie() {
  if (_belka) {
    _belka->_activated = 0;
    _belka->_actualMenu = nullptr;
  }
  // The title of a top menu stays visible in the bar; a submenu's title fades with its parent's
  // entries.
  if (!_first) _dAlpha = 0;
  _dBoxA = 0;
  for (const auto& e : _barTitles) e->_dAlpha = 0;
}

// Decides opening and closing from the state TBarTitle::update has just found, then updates the
// entries. A top menu opens by a click, or by hovering once another one is open; a submenu opens
// by hovering or by a click.
void TMenu::updateMe() {
  TMouse* m = GetMouse();
  const float bx = _belka && _belka->dim ? _belka->dim->x : 0, by = _belka && _belka->dim ? _belka->dim->y : 0;
  const bool inBox = m && m->inRect(static_cast<int>(_comRect->x + bx), static_cast<int>(_comRect->y + by),
                                    static_cast<int>(_comRect->w), static_cast<int>(_comRect->h));
  if (_first && _clicked && _belka) _belka->_actualMenu = this;
  if (_first) {
    // Only fade targets change here, so a press on a submenu entry outside this box still reaches
    // it in the loop below, where its alpha is not yet 0.
    if (m && m->leftPressed != 0 && !inBox && !_clicked) _zwinBezwzglednie();
  } else if (!inBox && !_clicked && !_rozwiniety) {
    // The pointer on the submenu's own title is usually outside the box, so the targets drop to 0
    // here; _rozwin below sets them back before any fade moves.
    _dBoxA = 0;
    for (const auto& e : _barTitles) e->_dAlpha = 0;
  }
  if ((!_first && _over) || _clicked) _rozwin();
  if (_first && _over && _belka && _belka->_actualMenu && _belka->_actualMenu != this) {
    _belka->_actualMenu->_zwin();
    _rozwin();
    _belka->_actualMenu = this;
  }
  _boxA = StepToward(_boxA, _dBoxA, MENU_FADE * frameFactor);
  // Records for the next update whether a child menu is open, which keeps this submenu from
  // closing while the pointer is in the child's box.
  _rozwiniety = 0;
  for (const auto& e : _barTitles) {
    e->update();
    if (auto* sub = e->asMenu())
      if (sub->_dBoxA == 1) _rozwiniety = 1;
  }
}

void TMenu::_drawBox() {
  const ThemePtr theme = _belka ? _belka->theme : nullptr;
  if (!theme) return;
  const auto& r = theme->rect;
  const float bx = _belka->dim ? _belka->dim->x : 0, by = _belka->dim ? _belka->dim->y : 0;
  const float left = _comRect->x + bx, right = left + _comRect->w + 5;
  const float top = _comRect->y + by - 5, bottom = _comRect->y + _comRect->h + by;
  // Stretches one edge image across the gap between the corners: a span of 200 with corners of 10
  // and an edge of 20 gives 180 / 20 = 9. Without an edge image the scale is 1, which avoids
  // dividing by zero.
  const float sx = Width(r[TTheme::UP]) > 0
                       ? (right - left - Width(r[TTheme::LEFT_UP]) - Width(r[TTheme::RIGHT_UP])) / Width(r[TTheme::UP])
                       : 1;
  const float sy = Height(r[TTheme::LEFT]) > 0 ? (bottom - top - Height(r[TTheme::LEFT_UP]) -
                                                  Height(r[TTheme::LEFT_DOWN])) / Height(r[TTheme::LEFT])
                                               : 1;
  auto piece = [&](int i, float x, float y, float scaleX, float scaleY) {
    if (!r[i]) return;
    SetScale(scaleX, scaleY);
    DrawImage(*r[i], x, y, 0);
  };
  piece(TTheme::LEFT_UP, left, top, 1, 1);
  piece(TTheme::RIGHT_UP, right - Width(r[TTheme::RIGHT_UP]), top, 1, 1);
  piece(TTheme::RIGHT_DOWN, right - Width(r[TTheme::RIGHT_DOWN]), bottom - Height(r[TTheme::RIGHT_DOWN]), 1, 1);
  piece(TTheme::LEFT_DOWN, left, bottom - Height(r[TTheme::LEFT_DOWN]), 1, 1);
  piece(TTheme::UP, left + Width(r[TTheme::LEFT_UP]), top, sx, 1);
  // The lower and right edges reuse the scales taken from the upper and left ones, so opposite
  // pieces of a theme need matching sizes.
  piece(TTheme::DOWN, left + Width(r[TTheme::LEFT_DOWN]), bottom - Height(r[TTheme::DOWN]), sx, 1);
  piece(TTheme::LEFT, left, top + Height(r[TTheme::LEFT_UP]), 1, sy);
  piece(TTheme::RIGHT, right - Width(r[TTheme::RIGHT]), top + Height(r[TTheme::RIGHT_UP]), 1, sy);
  if (r[TTheme::MIDDLE] && Width(r[TTheme::MIDDLE]) > 0 && Height(r[TTheme::MIDDLE]) > 0) {
    const float mx = (right - left - Width(r[TTheme::LEFT_UP]) - Width(r[TTheme::RIGHT_UP])) / Width(r[TTheme::MIDDLE]);
    const float my = (bottom - top - Height(r[TTheme::LEFT_UP]) - Height(r[TTheme::LEFT_DOWN])) /
                     Height(r[TTheme::MIDDLE]);
    piece(TTheme::MIDDLE, left + Width(r[TTheme::LEFT_UP]), top + Height(r[TTheme::LEFT_UP]), mx, my);
  }
  SetScale(1, 1);
  SetColor(255, 255, 255);
}

void TMenu::drawMe() {
  if (_boxA > 0) {
    SetAlpha(_boxA);
    _drawBox();
  }
  // Plain entries go first so that the open box of a submenu lies over them.
  for (const auto& e : _barTitles)
    if (!e->asMenu()) e->draw();
  for (const auto& e : _barTitles)
    if (e->asMenu()) e->draw();
}

// Walks one id per level, comparing case exactly, and takes the first match. A path ending in a
// colon yields the submenu itself, and text after the id of a plain entry is ignored. The menu
// keeps ownership of the result.
TBarTitle* TMenu::getBarTitle(const std::string& path) {
  size_t colon = path.find(':');
  std::string head = path.substr(0, colon);
  for (const auto& e : _barTitles) {
    if (e->id != head) continue;
    if (auto* sub = e->asMenu(); sub && colon != std::string::npos && colon + 1 < path.size())
      return sub->getBarTitle(path.substr(colon + 1));
    return e.get();
  }
  return nullptr;
}

std::shared_ptr<TBelka> CreateBelka(const std::string& name, int x, int y, int width, ThemePtr theme,
                                    const FontPtr& font, int visible, int active) {
  auto b = std::make_shared<TBelka>();
  b->dim = NewDim(x, y);
  b->dim->w = static_cast<float>(width);
  b->dim->h = theme ? static_cast<float>(theme->barHeight) : 0;
  b->_width = width;
  b->theme = theme;
  b->_id = name;
  b->_v = visible;
  b->_a = active;
  b->_font = font;
  b->getReady();
  return b;
}

std::shared_ptr<TBelka> TBelka::createFromList(const std::string& name, const GuiEntries& entries,
                                               const std::vector<SmallObjectPtr>& declarations, TGui* gui) {
  auto pos = GuiNumbers(entries, "POSITION", 2);
  ThemePtr theme;
  if (GuiHasKey(entries, "TEMAT")) theme = FindTheme(GuiValue(entries, "TEMAT"), gui);
  // The named theme is preferred, then lastTheme. Without either the bar is still built, with
  // height 0 and no images drawn.
  if (!theme) theme = lastTheme;
  if (!theme) ReportError("No theme asigned for bar object!");
  int width = GuiHasKey(entries, "WIDTH") ? std::atoi(GuiValue(entries, "WIDTH").c_str()) : 0;
  auto bar = CreateBelka(name, pos[0], pos[1], width, theme, GuiFont(entries, gui), GuiFlag(entries, "VISIBLE"),
                         GuiFlag(entries, "ACTIVE"));
  // Menus and entries keep a raw pointer to the bar, so it must exist before them and outlive
  // them.
  bar->_menusList = bar->createMenus(declarations, gui);
  bar->_poukladajMenu();
  return bar;
}

std::vector<MenuPtr> TBelka::createMenus(const std::vector<SmallObjectPtr>& declarations, TGui* gui) {
  std::vector<MenuPtr> menus;
  for (const auto& d : declarations) menus.push_back(getMenu(d->_tokeny, d->_name, 1, gui));
  return menus;
}

// Builds one menu and, by recursion, its submenus in declaration order. FONT sets only the menu's
// own font; commands that name no font take the bar's, wherever FONT stands.
MenuPtr TBelka::getMenu(const std::vector<GuiTokenPtr>& tokens, const std::string& menuId, int first, TGui* gui) {
  auto menu = std::make_shared<TMenu>();
  menu->_belka = this;
  menu->id = menuId;
  menu->_first = first;
  menu->_font = _font;
  for (const auto& t : tokens) {
    if (auto decl = std::dynamic_pointer_cast<TSmallObject>(t)) {
      auto sub = getMenu(decl->_tokeny, decl->_name, 0, gui);
      sub->_parent = menu.get();
      menu->_barTitles.push_back(sub);
      continue;
    }
    auto entry = std::dynamic_pointer_cast<TSimpleEntry>(t);
    if (!entry) continue;
    std::string key = UpperCase(entry->_typ);
    if (key == "TITLE") {
      menu->title = StripQuotes(entry->_value);
    } else if (key == "COMMAND") {
      // SAVE|Save game gives the id SAVE and the title Save game behind two blanks; a third part
      // would name a font.
      auto parts = SplitString(entry->_value, "|");
      auto item = std::make_shared<TBarTitle>();
      item->id = parts.empty() ? "" : parts[0];
      item->title = "  " + (parts.size() > 1 ? parts[1] : std::string());
      item->_font = parts.size() > 2 ? FindGuiFont(parts[2], gui, entry->_value) : _font;
      item->_belka = this;
      item->_parent = menu.get();
      menu->_barTitles.push_back(item);
    } else if (key == "FONT") {
      menu->_font = FindGuiFont(entry->_value, gui, entry->_value);
    }
  }
  return menu;
}

// FILE:RECENT:CLEAR looks for the menu FILE, ignoring case, and passes RECENT:CLEAR on to it. Only
// a missing menu is reported; a missing entry just gives null.
TBarTitle* TBelka::getBarTitle(const std::string& path) {
  size_t colon = path.find(':');
  std::string menuId = colon == std::string::npos ? "" : path.substr(0, colon);
  std::string rest = colon == std::string::npos ? path : path.substr(colon + 1);
  for (const auto& m : _menusList)
    if (UpperCase(m->id) == UpperCase(menuId)) return m->getBarTitle(rest);
  ReportError("Nie znaleziono " + menuId + " w belce :" + _id);
  return nullptr;
}

void TBelka::updateMe(int, int) {
  // Clearing first makes a clicked or hovered id last for one update.
  _clean();
  _updateMenus();
}

void TBelka::_updateMenus() {
  for (const auto& m : _menusList) m->update();
}

void TBelka::_clean() {
  _clickedOp.clear();
  _overOp.clear();
}

void TBelka::_zwinMenusy() {
  for (const auto& m : _menusList) {
    // The first call also closes nested menus, the second makes the bar forget which menu was
    // open.
    m->_zwin();
    m->_zwinBezwzglednie();
  }
}

void TBelka::__CLICK(const std::string& entryId) {
  _zwinMenusy();
  _clickedOp = entryId;
  _overOp = entryId;
}

void TBelka::__OVER(const std::string& entryId) { _overOp = entryId; }

void TBelka::getReady() {
  if (!theme) return;
  // Width left between the two end images: 800 with ends of 10 gives 780. It serves as the middle
  // image's scale, so that image fills the gap when it is one pixel wide.
  _widthScale = dim->w - static_cast<float>(Width(theme->bar[0]) + Width(theme->bar[2]));
}

void TBelka::_poukladajMenu() {
  UseFont(_font);
  const int ah = TextHeight("A");
  // Centres the titles: a bar 30 high and letters 12 high give 15 - 6 = 9.
  const int y = static_cast<int>(dim->h / 2 - static_cast<float>(ah / 2));
  int x = 10;
  for (const auto& m : _menusList) {
    m->dim = NewDim(x, y);
    m->_comRect = NewDim(x, y + ah / 2);
    m->_createRect();
    m->_alpha = m->_dAlpha = 1;
    m->_active = 1;
    // Must come before getReady, which takes a top menu's box as it finds it.
    m->_setRect(0);
    m->_parent = nullptr;
    m->getReady(0);
    UseFont(m->_font);
    x += TextWidth(m->title) + 30;
  }
}

void TBelka::_drawMenus() {
  for (const auto& m : _menusList) m->draw();
}

void TBelka::draw(float, float) {
  if (theme) {
    const float s = _scale;
    SetAlpha(_alpha);
    SetScale(s, s);
    const float lw = static_cast<float>(Width(theme->bar[0]));
    if (theme->bar[0]) DrawImage(*theme->bar[0], dim->x, dim->y);
    if (theme->bar[1]) {
      SetScale(_widthScale * s, s);
      DrawImage(*theme->bar[1], dim->x + lw * s, dim->y);
      SetScale(s, s);
    }
    if (theme->bar[2]) DrawImage(*theme->bar[2], dim->x + lw * s + _widthScale, dim->y);
    SetScale(1, 1);
  }
  // Menus follow the bar images so that their titles appear on top.
  _drawMenus();
}
