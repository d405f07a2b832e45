/*
 * Keeps a list of entries and draws the part of it between the indexes start and endInt. addText
 * appends to listaWpisow and rebuilds _listaWidocznych, the slice that draw walks from top to
 * bottom. CreateTextList works out endInt once from the box height and the font.
 */
#include "framework/TTextList.h"

#include "platform/Draw.h"

std::shared_ptr<TTextList> CreateTextList(const std::string& name, int x, int y, int w, int h, int r, int g, int b,
                                          const FontPtr& font, int visible, int active) {
  auto list = std::make_shared<TTextList>();
  list->dim = NewDimRect(x, y, w, h);
  list->_id = name;
  list->_v = visible;
  list->_a = active;
  list->rgb = NewRGB(r, g, b);
  list->setRGB(255, 255, 255);
  list->_font = font;
  // Needs the box and the font, so it follows both.
  list->_getEndInt();
  return list;
}

void TTextList::setRGB(int r, int g, int b) { sec_rgb = NewRGB(r, g, b); }

void TTextList::addText(const std::string& entryId, const std::string& entryTitle) {
  auto t = std::make_shared<TTextObject>();
  t->id = entryId;
  t->title = entryTitle;
  listaWpisow.push_back(t);
  stworzListeWidocznych();
}

void TTextList::stworzListeWidocznych() {
  _listaWidocznych.clear();
  for (int i = 0; i < static_cast<int>(listaWpisow.size()); ++i)
    if (start <= i && i <= endInt) _listaWidocznych.push_back(listaWpisow[i]);
  _shownStart = start;
}

// endInt is an inclusive index, not a count: lines of 16 in a box of 100 first overflow at the
// seventh (112), giving 6, so indexes 0 to 6 show seven lines.
void TTextList::_getEndInt() {
  FontPtr previous = GetImageFont();
  if (_font) SetImageFont(_font);
  const int lineH = TextHeight("A");
  SetImageFont(previous);
  if (lineH <= 0) return;
  int sum = 0;
  for (int count = 1; count <= 100; ++count) {
    sum += lineH;
    if (sum > dim->h) {
      endInt = count - 1;
      return;
    }
  }
}

void TTextList::updateMe(int ox, int oy) {
  if (suwak) suwak->update(static_cast<float>(ox), static_cast<float>(oy));
  // Only a changed start triggers a rebuild. After changing endInt or listaWpisow directly, call
  // stworzListeWidocznych yourself.
  if (start != _shownStart) stworzListeWidocznych();
}

void TTextList::draw(float ox, float oy) {
  SetAlpha(_alpha);
  SetScale(_scale, _scale);
  if (_font) SetImageFont(_font);
  float y = 0;
  for (const auto& t : _listaWidocznych) {
    const float th = static_cast<float>(TextHeight(t->title));
    auto highlight = [&](float alpha) {
      if (sec_rgb) SetColor(sec_rgb->r, sec_rgb->g, sec_rgb->b);
      SetAlpha(alpha);
      DrawRect(dim->x + ox, dim->y + oy + y, dim->w, th);
      SetAlpha(1);
    };
    // Entries are compared by pointer, so a null option matches none. An entry both hovered and
    // chosen gets both rectangles, drawn before its title so that the title stays on top.
    if (t == overedOption) highlight(0.3f);
    if (t == clickedOption) highlight(0.7f);
    SetWidgetColour(rgb);
    DrawText(t->title, ox + dim->x, oy + dim->y + y);
    y += th;
  }
  if (suwak) suwak->draw(ox, oy);
}
