// The screens that end a level and the awards: the win panel with its stars and coin
// icons, the lose panel, and the awards screen's background (a calm evening park).
#include <cairo.h>

#include <cmath>
#include <string>

#include "tools/art/Canvas.h"
#include "tools/art/Palette.h"

namespace {

void SaveStar(const std::string& path, double size, bool earned) {
  const int side = static_cast<int>(size) + 16;
  Canvas c(side, side);
  const double m = side / 2.0;
  auto star = [m, size](cairo_t* k) { StarPath(k, m, m, size / 2, size / 4.4, 5, -90); };
  if (earned) {
    c.shadow(star);
    c.token(star, pal::GOLD, 2.5, 0.5);
  } else {
    // The empty look: a hollow socket, clearly not a star earned.
    c.token(star, Rgb(120, 100, 80), 2, 0.1);
    cairo_t* cr = c.cr();
    StarPath(cr, m, m, size / 2 - 7, size / 4.4 - 4, 5, -90);
    c.setColor(pal::INK, 0.45);
    cairo_fill(cr);
  }
  c.savePng(path);
}

void SaveCoin(const std::string& path, int n) {
  Canvas c(40 + 12 * (n - 1), 40 + 6 * (n - 1));
  for (int i = n - 1; i >= 0; --i) {
    const double x = 20 + 12 * i, y = 20 + 6 * (n - 1 - i);
    auto coin = [x, y](cairo_t* k) { Circle(k, x, y, 16); };
    c.shadow(coin, 1.5, 1.5, 2);
    c.token(coin, pal::GOLD, 2, 0.5);
    cairo_t* cr = c.cr();
    Circle(cr, x, y, 9);
    c.setColor(pal::GOLD.shade(0.7), 1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  c.savePng(path);
}

void SaveWinScreen() {
  const std::string W = "gfx/gui/winScreen/";
  {
    // Centred at (512, 350): the inset holds the summary rows (y 265 to 505 on the
    // screen), the stars stand above it and OK below.
    Canvas c(560, 470);
    DrawWoodPanel(c, 6, 6, 548, 458, 34);
    auto inset = [](cairo_t* k) { RoundRect(k, 44, 150, 472, 240, 20); };
    c.token(inset, Rgb(70, 46, 30), 1.5, 0.05);
    c.savePng(W + "panel.png");
  }
  for (int i = 0; i < 3; ++i) {
    const double size = i == 2 ? 120 : 96;  // the middle star stands taller
    SaveStar(W + "star" + std::to_string(i) + "_0.png", size, false);
    SaveStar(W + "star" + std::to_string(i) + "_1.png", size, true);
  }
  SaveCoin(W + "coin.png", 1);
  SaveCoin(W + "coins.png", 2);
  {
    Canvas c(120, 60);
    DrawPaperPanel(c, 2, 2, 116, 56, 14);
    c.savePng(W + "gold.png");
  }
  {
    Canvas c(120, 60);
    auto s = [](cairo_t* k) { RoundRect(k, 2, 2, 116, 56, 14); };
    c.token(s, pal::PURPLE, 2, 0.4);
    c.savePng(W + "magic.png");
  }
  {
    Canvas c(480, 260);
    auto s = [](cairo_t* k) { RoundRect(k, 2, 2, 476, 256, 20); };
    c.token(s, pal::WOOD_DARK, 1.5, 0.05);
    c.savePng("gfx/gui/winscreen/podkladka.png");
  }
}

void SaveLoseScreen() {
  Canvas c(400, 320);
  DrawWoodPanel(c, 6, 6, 388, 308, 30);
  auto inset = [](cairo_t* k) { RoundRect(k, 30, 26, 340, 196, 18); };
  c.token(inset, Rgb(70, 46, 30), 1.5, 0.05);
  c.savePng("gfx/gui/loseScreen/panel.png");
}

void SaveAwardsBack() {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr();
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 768);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.16, 0.20, 0.34);
  cairo_pattern_add_color_stop_rgb(sky, 0.7, 0.30, 0.28, 0.40);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.22, 0.30, 0.24);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  // Soft tree crowns along the bottom, low in contrast behind the two columns of text.
  ArtRandom rnd(20);
  for (int i = 0; i < 26; ++i) {
    const double x = rnd.range(-40, 1064), y = rnd.range(600, 760), r = rnd.range(50, 110);
    Circle(cr, x, y, r);
    c.setColor(Rgb(40, 70, 50).mix(Rgb(60, 90, 60), rnd.next()), 0.8);
    cairo_fill(cr);
  }
  c.blur(6);
  c.saveJpeg("gfx/gui/awards/back.jpg");
}

}  // namespace

void GenerateResultArt() {
  SaveWinScreen();
  SaveLoseScreen();
  SaveAwardsBack();
}
