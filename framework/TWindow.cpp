/*
 * Passes drawing and updating on to child widgets and draws a window as nine images, with corners
 * at their own size and the edges and middle stretched between them. CreateWindow sets the box and
 * the theme, then obliczSkale derives the scales and insets that draw uses. Drawing does not
 * recompute them, so obliczSkale must run again after the size or the theme changes.
 */
#include "framework/TWindow.h"

#include "framework/ReportError.h"
#include "platform/Draw.h"

int guiScreenWidth = 0, guiScreenHeight = 0;

void TControl::rysujObiekty(float ox, float oy) {
  for (auto& c : listaObiektow) c->draw(dim->x + ox, dim->y + oy);
}

void TControl::updateObiekty(float ox, float oy) {
  for (auto& c : listaObiektow) c->update(dim->x + ox, dim->y + oy);
}

void TControl::dodajObiekt(const GuiObjectPtr& child) {
  // Null children are dropped here because the draw and update loops use each pointer without a
  // test.
  if (child) listaObiektow.push_back(child);
}

std::shared_ptr<TWindow> TWindow::CreateFromList(const std::string& name, const GuiEntries& entries, TGui* gui) {
  auto pos = GuiNumbers(entries, "POSITION", 4);
  ThemePtr theme;
  if (GuiHasKey(entries, "THEME")) theme = FindTheme(GuiValue(entries, "THEME"), gui);
  // A THEME name that is not found falls back to the latest theme, just as a missing THEME key
  // does.
  if (!theme) theme = lastTheme;
  if (!theme) ReportError("No theme for window object!");
  return CreateWindow(name, pos[0], pos[1], pos[2], pos[3], theme, 0, 0, GuiFlag(entries, "VISIBLE"),
                      GuiFlag(entries, "ACTIVE"));
}

std::shared_ptr<TWindow> CreateWindow(const std::string& name, int x, int y, int w, int h, ThemePtr theme,
                                      int centreX, int centreY, int visible, int active) {
  // A centring flag overrides the coordinate passed in: a window 400 wide on a screen of 1024 gets
  // x 312. The screen size starts at 0 and must be set before this is used, or x would be -200.
  if (centreX) x = (guiScreenWidth - w) / 2;
  if (centreY) y = (guiScreenHeight - h) / 2;
  auto win = std::make_shared<TWindow>();
  win->dim = NewDim(x, y);
  win->dim->h = static_cast<float>(h);
  win->dim->w = static_cast<float>(w);
  win->dim->update();
  win->theme = theme ? theme : lastTheme;
  win->_id = name;
  win->_v = visible;
  win->_a = active;
  // Has to follow the size and the theme, as it reads both.
  win->obliczSkale();
  return win;
}

void TWindow::obliczSkale() {
  if (!theme) return;
  const auto& img = theme->oknoImg;
  auto width = [&](int i) { return img[i] ? static_cast<float>(img[i]->width()) : 0.0f; };
  auto height = [&](int i) { return img[i] ? static_cast<float>(img[i]->height()) : 0.0f; };
  float e = width(TTheme::LEFT_UP) + width(TTheme::RIGHT_UP);
  float v = height(TTheme::LEFT_UP) + height(TTheme::RIGHT_DOWN);
  // The stretch fills what the corners leave: a box 200 wide with two corners of 16 and an edge
  // image of 8 gives (200 - 32) / 8 = 21. A missing or zero-width image keeps the old scale, which
  // avoids a division by zero.
  if (img[TTheme::UP] && width(TTheme::UP) > 0) skala[0] = (dim->w - e) / width(TTheme::UP);
  if (img[TTheme::RIGHT] && height(TTheme::RIGHT) > 0) skala[1] = (dim->h - v) / height(TTheme::RIGHT);
  if (img[TTheme::MIDDLE] && width(TTheme::MIDDLE) > 0 && height(TTheme::MIDDLE) > 0) {
    skala[2] = (dim->w - e) / width(TTheme::MIDDLE);
    skala[3] = (dim->h - v) / height(TTheme::MIDDLE);
  }
  incX = width(TTheme::LEFT_UP);
  incY = height(TTheme::LEFT_UP);
  decX = width(TTheme::RIGHT_UP);
  decY = height(TTheme::RIGHT_UP);
}

void TWindow::draw(float ox, float oy) {
  if (!theme) return;
  SetWidgetColour(rgb);
  SetAlpha(_alpha);
  SetScale(1, 1);
  const auto& img = theme->oknoImg;
  const float px = ox + dim->x, py = oy + dim->y, w = dim->w, h = dim->h;
  auto piece = [&](int i, float x, float y, float sx, float sy) {
    if (!img[i]) return;
    SetScale(sx, sy);
    DrawImage(*img[i], x, y, 0);
  };
  piece(TTheme::LEFT_UP, px, py, 1, 1);
  piece(TTheme::RIGHT_UP, px + w, py, 1, 1);
  piece(TTheme::RIGHT_DOWN, px + w, py + h, 1, 1);
  piece(TTheme::LEFT_DOWN, px, py + h, 1, 1);
  // UP and DOWN share one scale measured on UP, and RIGHT and LEFT share one measured on RIGHT, so
  // opposite edge images need the same length to meet their corners.
  piece(TTheme::UP, px + incX, py, skala[0], 1);
  piece(TTheme::RIGHT, px + w, py + incY, 1, skala[1]);
  piece(TTheme::DOWN, px + incX, py + h, skala[0], 1);
  piece(TTheme::LEFT, px, py + incY, 1, skala[1]);
  piece(TTheme::MIDDLE, px + incX, py + incY, skala[2], skala[3]);
  // Without this reset the children would start with the stretch of the middle piece.
  SetScale(1, 1);
  rysujObiekty(0, 0);
}
