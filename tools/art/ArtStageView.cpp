// The stage view: the nine pieces of its wooden window (corners and edges sit outside
// the window's rectangle, the cream centre is stretched over it), the button panel,
// the close button, and the level cells: unknown, lock, 0 to 3 stars, cell plates.
#include <cairo.h>

#include <cmath>
#include <string>

#include "tools/art/Canvas.h"
#include "tools/art/Palette.h"

namespace {

const std::string W = "gfx/gui/window/";
const std::string S = "gfx/gui/stageView/";
constexpr int B = 28;  // frame thickness

// The frame is cut from one drawn window: corners B by B, edges B thick.
void SaveWindow() {
  const int size = 3 * B + 64;
  Canvas c(size, size);
  cairo_t* cr = c.cr();
  auto frame = [size](cairo_t* k) { RoundRect(k, 2, 2, size - 4, size - 4, 22); };
  c.token(frame, pal::WOOD, 2.5, 0.3);
  cairo_set_source_rgb(cr, pal::WOOD_DARK.r, pal::WOOD_DARK.g, pal::WOOD_DARK.b);
  cairo_set_line_width(cr, 2);
  RoundRect(cr, B - 4, B - 4, size - 2 * B + 8, size - 2 * B + 8, 6);
  cairo_stroke(cr);
  // A dark inset, so the white captions and the cream title read on it.
  const Rgb inset(84, 56, 36);
  cairo_set_source_rgb(cr, inset.r, inset.g, inset.b);
  cairo_rectangle(cr, B, B, size - 2 * B, size - 2 * B);
  cairo_fill(cr);
  const int mid = size - 2 * B;
  struct Cut {
    const char* name;
    int x, y, w, h;
  };
  const Cut cuts[] = {{"ul.png", 0, 0, B, B},         {"up.png", B, 0, mid, B},        {"ur.png", B + mid, 0, B, B},
                      {"left.png", 0, B, B, mid},     {"center.png", B, B, mid, mid},  {"right.png", B + mid, B, B, mid},
                      {"ld.png", 0, B + mid, B, B},   {"down.png", B, B + mid, mid, B}, {"rd.png", B + mid, B + mid, B, B}};
  for (const Cut& k : cuts) {
    Canvas piece(k.w, k.h);
    cairo_set_source_surface(piece.cr(), c.surface(), -k.x, -k.y);
    cairo_paint(piece.cr());
    piece.savePng(W + k.name);
  }
}

void SaveButtonPanel() {
  Canvas c(230, 110);
  auto s = [](cairo_t* k) { RoundRect(k, 4, 4, 222, 100, 20); };
  c.shadow(s);
  c.token(s, pal::WOOD_DARK, 2, 0.25);
  c.savePng(W + "buttonpanel.png");
}

void SaveCloseButton() {
  Canvas c(150, 56);
  auto s = [](cairo_t* k) { RoundRect(k, 4, 4, 140, 46, 20); };
  c.shadow(s);
  c.token(s, pal::VERMILLION.mix(pal::WOOD, 0.3), 2, 0.45);
  cairo_t* cr = c.cr();
  // A back arrow: the window closes to the map.
  cairo_set_source_rgb(cr, pal::CREAM.r, pal::CREAM.g, pal::CREAM.b);
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 95, 27);
  cairo_line_to(cr, 55, 27);
  cairo_stroke(cr);
  cairo_move_to(cr, 52, 27);
  cairo_line_to(cr, 68, 15);
  cairo_line_to(cr, 68, 39);
  cairo_close_path(cr);
  cairo_fill(cr);
  c.savePng(S + "button.png");
}

// The round plate every cell shows, in the plate's colour.
void Plate(Canvas& c, const Rgb& base) {
  auto s = [](cairo_t* k) { Circle(k, 50, 46, 40); };
  c.shadow(s);
  c.token(s, base, 2.5, 0.4);
}

void SaveStars(int n) {
  Canvas c(100, 92);
  Plate(c, pal::CREAM);
  cairo_t* cr = c.cr();
  const double xs[3] = {28, 50, 72}, ys[3] = {54, 40, 54};
  for (int i = 0; i < 3; ++i) {
    StarPath(cr, xs[i], ys[i], 15, 6.5, 5, -90);
    const Rgb fill = i < n ? pal::GOLD : Rgb(200, 190, 170);
    cairo_set_source_rgb(cr, fill.r, fill.g, fill.b);
    cairo_fill_preserve(cr);
    const Rgb edge = fill.shade(0.6);
    cairo_set_source_rgb(cr, edge.r, edge.g, edge.b);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  c.savePng(S + "star" + std::to_string(n) + ".png");
}

void SaveUnknown() {
  Canvas c(100, 92);
  Plate(c, Rgb(170, 160, 150));
  SetFont(c.cr(), 46);
  OutlinedText(c.cr(), "?", 50, 62, pal::CREAM, pal::PAPER, pal::INK, 3);
  c.savePng(S + "unknown.png");
}

void SaveLock() {
  Canvas c(48, 56);
  cairo_t* cr = c.cr();
  cairo_set_line_width(cr, 6);
  cairo_set_source_rgb(cr, 0.55, 0.55, 0.6);
  cairo_arc(cr, 24, 22, 12, 3.14159, 0);
  cairo_stroke(cr);
  auto body = [](cairo_t* k) { RoundRect(k, 6, 22, 36, 28, 6); };
  c.shadow(body);
  c.token(body, pal::GOLD, 2, 0.45);
  cairo_set_source_rgb(cr, pal::INK.r, pal::INK.g, pal::INK.b);
  Circle(cr, 24, 33, 4);
  cairo_fill(cr);
  cairo_rectangle(cr, 22, 34, 4, 9);
  cairo_fill(cr);
  c.savePng(S + "lock.png");
}

// The cell plates (the size of level0 is the cell's hover rectangle).
void SaveCell(int n) {
  Canvas c(120, 110);
  cairo_t* cr = c.cr();
  cairo_set_source_rgba(cr, 1, 1, 1, 0.06 + 0.03 * n);
  RoundRect(cr, 4, 4, 112, 102, 14);
  cairo_fill(cr);
  c.savePng(S + "level" + std::to_string(n) + ".png");
}

}  // namespace

void GenerateStageViewArt() {
  SaveWindow();
  SaveButtonPanel();
  SaveCloseButton();
  for (int n = 0; n < 4; ++n) SaveStars(n);
  SaveUnknown();
  SaveLock();
  for (int n = 0; n < 5; ++n) SaveCell(n);
}
