// The board's pictures: chips, bonus chips, coin, puzzle parcel, cells,
// chests, chain locks, border pieces, the hover strip and the chip glows.
#include <cmath>
#include <string>

#include "tools/art/Palette.h"

namespace {

constexpr double C = pal::CELL / 2.0;  // centre of a cell picture

Shape Flower() {
  return [](cairo_t* cr) {
    for (int i = 0; i < 5; ++i) {
      const double a = (-90 + i * 72) * M_PI / 180;
      Circle(cr, C + std::cos(a) * 13, C + 1 + std::sin(a) * 13, 11);
    }
    Circle(cr, C, C + 1, 10);
  };
}

Shape Sun() {
  return [](cairo_t* cr) {
    StarPath(cr, C, C, 26, 17, 10, 0);
    Circle(cr, C, C, 18);
  };
}

Shape Star() {
  return [](cairo_t* k) { StarPath(k, C, C + 2, 26, 11.5, 5, 0); };
}

Shape Leaf() {
  return [](cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 9, 51);
    cairo_curve_to(cr, 4, 24, 24, 6, 52, 8);
    cairo_curve_to(cr, 54, 36, 36, 56, 9, 51);
    cairo_close_path(cr);
  };
}

Shape Drop() {
  return [](cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, C, 5);
    cairo_curve_to(cr, C + 6, 16, C + 19, 26, C + 19, 37);
    cairo_arc(cr, C, 37, 19, 0, M_PI);
    cairo_curve_to(cr, C - 19, 26, C - 6, 16, C, 5);
    cairo_close_path(cr);
  };
}

Shape Heart() {
  return [](cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, C, 53);
    cairo_curve_to(cr, 6, 36, 2, 22, 10, 14);
    cairo_curve_to(cr, 17, 7, 27, 9, C, 19);
    cairo_curve_to(cr, 33, 9, 43, 7, 50, 14);
    cairo_curve_to(cr, 58, 22, 54, 36, C, 53);
    cairo_close_path(cr);
  };
}

Shape Diamond() {
  return [](cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 16, 12);
    cairo_line_to(cr, 44, 12);
    cairo_line_to(cr, 55, 25);
    cairo_line_to(cr, C, 54);
    cairo_line_to(cr, 5, 25);
    cairo_close_path(cr);
  };
}

// Inner details drawn over a chip body, in a darker or lighter shade of it.
void ChipDetail(cairo_t* cr, int kind, const Rgb& base) {
  const Rgb d = base.shade(0.55), l = base.shade(1.5);
  cairo_set_line_width(cr, 1.6);
  switch (kind) {
    case 1:  // flower: a bright heart
      Circle(cr, C, C + 1, 7);
      cairo_set_source_rgb(cr, l.r, l.g, l.b);
      cairo_fill_preserve(cr);
      cairo_set_source_rgb(cr, d.r, d.g, d.b);
      cairo_stroke(cr);
      break;
    case 2:  // sun: a friendly face-less inner ring
      Circle(cr, C, C, 11);
      cairo_set_source_rgba(cr, l.r, l.g, l.b, 0.8);
      cairo_stroke(cr);
      break;
    case 4:  // leaf: the vein
      cairo_move_to(cr, 12, 48);
      cairo_curve_to(cr, 24, 34, 34, 22, 48, 12);
      cairo_set_source_rgb(cr, d.r, d.g, d.b);
      cairo_stroke(cr);
      for (int i = 0; i < 3; ++i) {
        const double t = 20 + i * 8;
        cairo_move_to(cr, t, 58 - t - 2);
        cairo_line_to(cr, t - 6, 58 - t - 10);
        cairo_move_to(cr, t + 2, 58 - t);
        cairo_line_to(cr, t + 10, 58 - t + 4);
      }
      cairo_stroke(cr);
      break;
    case 7:  // diamond: the facets
      cairo_move_to(cr, 5, 25);
      cairo_line_to(cr, 55, 25);
      cairo_move_to(cr, 22, 12);
      cairo_line_to(cr, 18, 25);
      cairo_line_to(cr, C, 54);
      cairo_line_to(cr, 42, 25);
      cairo_line_to(cr, 38, 12);
      cairo_set_source_rgba(cr, d.r, d.g, d.b, 0.8);
      cairo_stroke(cr);
      break;
    default:
      break;
  }
}

void SaveChip(int kind, const Shape& s, const Rgb& base) {
  Canvas c(pal::CELL, pal::CELL);
  c.shadow(s);
  c.token(s, base);
  ChipDetail(c.cr(), kind, base);
  c.savePng("gfx/chips/chip" + std::to_string(kind) + ".png");
}

void SaveParcel() {
  Canvas c(pal::CELL, pal::CELL);
  auto box = [](cairo_t* k) { RoundRect(k, 9, 14, 42, 38, 5); };
  c.shadow(box);
  c.token(box, Rgb(196, 146, 92), 2, 0.3);
  cairo_t* cr = c.cr();
  // ribbon cross and bow: the parcel must read as "not a chip"
  cairo_set_source_rgb(cr, 0.82, 0.12, 0.16);
  cairo_rectangle(cr, 26, 14, 8, 38);
  cairo_rectangle(cr, 9, 29, 42, 8);
  cairo_fill(cr);
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    cairo_translate(cr, C + side * 8, 11);
    cairo_scale(cr, 1.0, 0.6);
    Circle(cr, 0, 0, 8);
    cairo_restore(cr);
  }
  cairo_set_source_rgb(cr, 0.9, 0.2, 0.22);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.5, 0.05, 0.08);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  Circle(cr, C, 12, 4);
  cairo_set_source_rgb(cr, 0.7, 0.08, 0.12);
  cairo_fill(cr);
  c.savePng("gfx/chips/puzzle.png");
}

// One frame of the spinning coin: the disc narrows with the cosine of the turn.
void SaveCoinFrame(int n) {
  Canvas c(pal::CELL, pal::CELL);
  const double phase = (n - 1) / 21.0 * 2 * M_PI;
  const double sx = std::max(0.08, std::fabs(std::cos(phase)));
  auto disc = [sx](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, C, C);
    cairo_scale(cr, sx, 1);
    Circle(cr, 0, 0, 23);
    cairo_restore(cr);
  };
  c.shadow(disc);
  // rim thickness shows while the coin is edge-on
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_translate(cr, C + (std::sin(phase) > 0 ? 2 : -2) * (1 - sx), C);
  cairo_scale(cr, sx, 1);
  Circle(cr, 0, 0, 23);
  cairo_restore(cr);
  cairo_set_source_rgb(cr, 0.62, 0.42, 0.05);
  cairo_fill(cr);
  c.token(disc, pal::GOLD, 2, 0.55);
  // embossed mark: a leaf, seen on either face
  cairo_save(cr);
  cairo_translate(cr, C, C);
  cairo_scale(cr, sx, 1);
  Circle(cr, 0, 0, 17);
  cairo_set_source_rgba(cr, 0.6, 0.4, 0.02, 0.7);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_move_to(cr, -8, 9);
  cairo_curve_to(cr, -10, -2, -2, -10, 9, -10);
  cairo_curve_to(cr, 10, 0, 2, 9, -8, 9);
  cairo_set_source_rgba(cr, 0.65, 0.44, 0.03, 0.9);
  cairo_fill(cr);
  cairo_restore(cr);
  c.savePng("gfx/chips/coin/coin-" + std::to_string(n) + ".png");
}

// Bonus chips: a bright marble with the sign of its kind and 1 to 3 pips of power.
void BonusSign(cairo_t* cr, const std::string& kind) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 4);
  auto arrowHead = [cr](double x, double y, double ang) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, ang);
    cairo_move_to(cr, 6, 0);
    cairo_line_to(cr, -4, -6);
    cairo_line_to(cr, -4, 6);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
  };
  if (kind == "SUCK") {
    for (double a = 0; a < 3 * M_PI; a += 0.12) {
      const double r = 2 + a * 1.9;
      const double x = C + std::cos(a) * r, y = C - 2 + std::sin(a) * r;
      if (a == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
  } else if (kind == "BOMB") {
    Circle(cr, C - 2, C + 1, 12);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.2);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
    cairo_rectangle(cr, C + 3, C - 14, 7, 6);
    cairo_fill(cr);
    cairo_move_to(cr, C + 7, C - 14);
    cairo_curve_to(cr, C + 9, C - 20, C + 14, C - 20, C + 15, C - 16);
    cairo_set_source_rgb(cr, 0.45, 0.3, 0.1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    StarPath(cr, C + 15, C - 17, 6, 2.5, 6, 0);
    cairo_set_source_rgb(cr, 1, 0.85, 0.2);
    cairo_fill(cr);
    Circle(cr, C - 6, C - 3, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
  } else if (kind == "CROSSFIRE") {
    for (int i = 0; i < 4; ++i) {
      const double a = i * M_PI / 2;
      cairo_move_to(cr, C, C - 2);
      cairo_line_to(cr, C + std::cos(a) * 13, C - 2 + std::sin(a) * 13);
      cairo_stroke(cr);
      arrowHead(C + std::cos(a) * 15, C - 2 + std::sin(a) * 15, a);
    }
  } else if (kind == "ROTATE") {
    for (int i = 0; i < 2; ++i) {
      const double a0 = i * M_PI + 0.3, a1 = a0 + M_PI - 0.6;
      cairo_new_sub_path(cr);
      cairo_arc(cr, C, C - 2, 13, a0, a1);
      cairo_stroke(cr);
      arrowHead(C + std::cos(a1) * 13, C - 2 + std::sin(a1) * 13, a1 + M_PI / 2);
    }
  } else if (kind == "SHUFFLE") {
    cairo_move_to(cr, C - 14, C - 10);
    cairo_curve_to(cr, C, C - 10, C, C + 6, C + 10, C + 6);
    cairo_move_to(cr, C - 14, C + 6);
    cairo_curve_to(cr, C, C + 6, C, C - 10, C + 10, C - 10);
    cairo_stroke(cr);
    arrowHead(C + 12, C + 6, 0);
    arrowHead(C + 12, C - 10, 0);
  } else if (kind == "HORIZONTAL" || kind == "VERTICAL") {
    const double a = kind == "HORIZONTAL" ? 0 : M_PI / 2;
    cairo_move_to(cr, C - std::cos(a) * 12, C - 2 - std::sin(a) * 12);
    cairo_line_to(cr, C + std::cos(a) * 12, C - 2 + std::sin(a) * 12);
    cairo_stroke(cr);
    arrowHead(C + std::cos(a) * 14, C - 2 + std::sin(a) * 14, a);
    arrowHead(C - std::cos(a) * 14, C - 2 - std::sin(a) * 14, a + M_PI);
  }
}

void SaveBonus(int id, const std::string& kind, int power, const Rgb& base) {
  Canvas c(pal::CELL, pal::CELL);
  auto marble = [](cairo_t* k) { Circle(k, C, C, 25); };
  c.shadow(marble);
  c.token(marble, base, 2, 0.5);
  cairo_t* cr = c.cr();
  Circle(cr, C, C, 20);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  BonusSign(cr, kind);
  for (int i = 0; i < power; ++i) {
    Circle(cr, C + (i - (power - 1) / 2.0) * 8, 49, 3);
    cairo_set_source_rgb(cr, 1, 0.95, 0.6);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.4, 0.3, 0.05);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  c.savePng("gfx/chips/bonus" + std::to_string(id) + ".png");
}

// The cells' tones by look (the developer keys T, Y, U, I, O choose looks 1 to 5) and
// layers: cream and blues first, then sand, mint, lavender and rose.
const Rgb CELL_TONES[5][3] = {
    {Rgb(244, 236, 214), Rgb(170, 204, 226), Rgb(120, 150, 205)},
    {Rgb(240, 226, 190), Rgb(222, 190, 140), Rgb(196, 150, 96)},
    {Rgb(226, 244, 228), Rgb(160, 214, 180), Rgb(100, 172, 130)},
    {Rgb(236, 230, 246), Rgb(190, 176, 226), Rgb(146, 124, 200)},
    {Rgb(248, 232, 232), Rgb(226, 176, 182), Rgb(196, 120, 134)},
};

// Cells: plain, one inset border, two inset borders; tone deepens with layers.
void DrawCell(Canvas& c, double size, int layers, int look = 0) {
  cairo_t* cr = c.cr();
  const double m = size / 30.0;
  const Rgb t = CELL_TONES[look][layers];
  RoundRect(cr, m, m, size - 2 * m, size - 2 * m, size / 7);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, size, size);
  const Rgb a = t.shade(1.12), b = t.shade(0.9);
  cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, layers ? 0.95 : 0.8);
  cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, layers ? 0.95 : 0.8);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  const Rgb d = t.shade(0.7);
  cairo_set_source_rgba(cr, d.r, d.g, d.b, 0.8);
  cairo_set_line_width(cr, size / 30.0);
  cairo_stroke(cr);
  for (int i = 1; i <= layers; ++i) {
    const double in = m + i * size / 9.0;
    RoundRect(cr, in, in, size - 2 * in, size - 2 * in, size / 10);
    const Rgb e = t.shade(i == 1 ? 1.4 : 0.6);
    cairo_set_source_rgba(cr, e.r, e.g, e.b, 0.9);
    cairo_set_line_width(cr, size / 22.0);
    cairo_stroke(cr);
  }
  if (layers == 2) {  // a dotted pattern on the double layer, not only a tone
    for (int i = 0; i < 4; ++i) {
      Circle(cr, size * (0.38 + 0.24 * (i % 2)), size * (0.38 + 0.24 * (i / 2)), size / 28);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
      cairo_fill(cr);
    }
  }
}

void SaveCells() {
  {
    Canvas c(pal::CELL, pal::CELL);  // a hole: nothing to see
    c.savePng("gfx/tiles/cell0.png");
  }
  for (int layers = 0; layers < 3; ++layers) {
    Canvas c(pal::CELL, pal::CELL);
    DrawCell(c, pal::CELL, layers);
    c.savePng("gfx/tiles/cell" + std::to_string(layers + 1) + ".png");
  }
  // Looks 2 to 5 lie beside look 1 with one to four underscores before the name.
  for (int look = 1; look < 5; ++look) {
    const std::string prefix = "gfx/tiles/" + std::string(static_cast<size_t>(look), '_');
    Canvas hole(pal::CELL, pal::CELL);
    hole.savePng(prefix + "cell0.png");
    for (int layers = 0; layers < 3; ++layers) {
      Canvas c(pal::CELL, pal::CELL);
      DrawCell(c, pal::CELL, layers, look);
      c.savePng(prefix + "cell" + std::to_string(layers + 1) + ".png");
    }
  }
  // The 48 px versions are cut into 4 x 4 break pieces of 12 px.
  for (int layers = 1; layers < 3; ++layers) {
    Canvas c(48, 48);
    DrawCell(c, 48, layers);
    c.savePng("gfx/tiles/tile" + std::to_string(layers + 1) + ".png");
  }
}

void SaveChest(const std::string& path, bool doubleLocked) {
  Canvas c(48, 48);
  auto body = [](cairo_t* k) { RoundRect(k, 5, 14, 38, 28, 4); };
  auto lid = [](cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 5, 20);
    cairo_curve_to(cr, 5, 6, 43, 6, 43, 20);
    cairo_close_path(cr);
  };
  c.shadow(body);
  c.token(body, Rgb(160, 100, 50), 2, 0.2);
  c.token(lid, Rgb(182, 118, 62), 2, 0.35);
  cairo_t* cr = c.cr();
  const Rgb band = doubleLocked ? Rgb(150, 150, 160) : Rgb(222, 180, 70);
  cairo_set_source_rgb(cr, band.r, band.g, band.b);
  cairo_rectangle(cr, 11, 10, 4, 32);
  cairo_rectangle(cr, 33, 10, 4, 32);
  cairo_fill(cr);
  if (doubleLocked) {
    cairo_rectangle(cr, 5, 28, 38, 4);
    cairo_fill(cr);
  }
  auto lock = [](cairo_t* k) { RoundRect(k, 19, 20, 10, 12, 2); };
  c.token(lock, doubleLocked ? Rgb(170, 170, 180) : pal::GOLD, 1.5, 0.4);
  Circle(cr, 24, 25, 1.8);
  cairo_set_source_rgb(cr, 0.2, 0.15, 0.1);
  cairo_fill(cr);
  c.savePng(path);
}

void ChainLink(Canvas& c, double x, double y, double ang, double len) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, ang);
  RoundRect(cr, -len / 2, -4.5, len, 9, 4.5);
  cairo_set_line_width(cr, 3.2);
  cairo_set_source_rgb(cr, 0.33, 0.35, 0.4);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 1.6);
  cairo_set_source_rgb(cr, 0.82, 0.84, 0.9);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void SaveChain(const std::string& path, bool twice) {
  Canvas c(pal::CELL, pal::CELL);
  auto strand = [&c](double ang) {
    for (int i = -2; i <= 2; ++i) {
      const double d = i * 11.0;
      ChainLink(c, C + std::cos(ang) * d, C + std::sin(ang) * d, ang + (i % 2 ? M_PI / 2 * 0.0 : 0), 14);
    }
  };
  strand(M_PI / 4);
  if (twice) strand(-M_PI / 4);
  auto lock = [](cairo_t* k) { RoundRect(k, C - 8, C - 4, 16, 14, 3); };
  cairo_t* cr = c.cr();
  cairo_new_sub_path(cr);
  cairo_arc(cr, C, C - 4, 5, M_PI, 2 * M_PI);
  cairo_set_line_width(cr, 3);
  cairo_set_source_rgb(cr, 0.35, 0.35, 0.4);
  cairo_stroke(cr);
  c.shadow(lock, 1.5, 1.5, 2, 0.35);
  c.token(lock, twice ? Rgb(150, 156, 170) : pal::GOLD, 1.5, 0.4);
  if (twice) {  // "2" pips on the double lock
    for (int i = 0; i < 2; ++i) {
      Circle(cr, C - 3 + i * 6, C + 3, 1.8);
      cairo_set_source_rgb(cr, 0.15, 0.15, 0.2);
      cairo_fill(cr);
    }
  } else {
    Circle(cr, C, C + 3, 1.8);
    cairo_set_source_rgb(cr, 0.3, 0.2, 0.05);
    cairo_fill(cr);
  }
  c.savePng(path);
}

// Border pieces: a wooden rail of thickness T along the side of the frame cell
// that faces the board. The colour depends only on the distance to the board,
// so straight rails, rounded outer corners and mitred inner corners join cleanly.
constexpr double T = 13;

cairo_pattern_t* RailStops(cairo_pattern_t* p) {
  cairo_pattern_add_color_stop_rgb(p, 0.0, 0.50, 0.32, 0.17);
  cairo_pattern_add_color_stop_rgb(p, 0.25, 0.78, 0.55, 0.32);
  cairo_pattern_add_color_stop_rgb(p, 0.65, 0.66, 0.44, 0.24);
  cairo_pattern_add_color_stop_rgb(p, 0.9, 0.42, 0.26, 0.13);
  cairo_pattern_add_color_stop_rgb(p, 1.0, 0.30, 0.18, 0.09);
  return p;
}

// Fills the rail strip for a board on side (dx, dy) of the cell.
void StraightRail(cairo_t* cr, int dx, int dy) {
  const double S = pal::CELL;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // gradient from board side (0) outwards (1)
  if (dx == 1) { x0 = S; x1 = S - T; cairo_rectangle(cr, S - T, 0, T, S); }
  if (dx == -1) { x0 = 0; x1 = T; cairo_rectangle(cr, 0, 0, T, S); }
  if (dy == 1) { y0 = S; y1 = S - T; cairo_rectangle(cr, 0, S - T, S, T); }
  if (dy == -1) { y0 = 0; y1 = T; cairo_rectangle(cr, 0, 0, S, T); }
  cairo_pattern_t* g = RailStops(cairo_pattern_create_linear(x0, y0, x1, y1));
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void SaveFramePieces() {
  const double S = pal::CELL;
  struct Piece { int dx, dy; bool in; };
  const Piece pieces[] = {{-1, 0, false}, {1, 0, false},  {0, -1, false}, {0, 1, false},
                          {1, 1, false},  {-1, 1, false}, {-1, -1, false}, {1, -1, false},
                          {1, 1, true},   {-1, 1, true},  {-1, -1, true},  {1, -1, true}};
  int n = 1;
  for (const Piece& p : pieces) {
    Canvas c(pal::CELL, pal::CELL);
    cairo_t* cr = c.cr();
    const double cx = p.dx > 0 ? S : 0, cy = p.dy > 0 ? S : 0;  // corner point toward the board
    if (p.dx == 0 || p.dy == 0) {
      StraightRail(cr, p.dx, p.dy);
    } else if (!p.in) {
      // outer corner: a quarter ring round the board's corner
      cairo_move_to(cr, cx, cy);
      cairo_arc(cr, cx, cy, T, 0, 2 * M_PI);
      cairo_pattern_t* g = RailStops(cairo_pattern_create_radial(cx, cy, 0, cx, cy, T));
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
    } else {
      // inner corner: the square where two rails meet, mitred along the diagonal
      const double qx = p.dx > 0 ? S - T : 0, qy = p.dy > 0 ? S - T : 0;
      for (int half = 0; half < 2; ++half) {
        cairo_save(cr);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, qx + (p.dx > 0 ? 0 : T), qy + (p.dy > 0 ? 0 : T));
        if (half == 0)
          cairo_line_to(cr, cx, qy + (p.dy > 0 ? 0 : T));
        else
          cairo_line_to(cr, qx + (p.dx > 0 ? 0 : T), cy);
        cairo_close_path(cr);
        cairo_clip(cr);
        StraightRail(cr, half == 0 ? p.dx : 0, half == 0 ? 0 : p.dy);
        cairo_restore(cr);
      }
    }
    c.savePng("gfx/frames/frame" + std::to_string(n) + ".png");
    ++n;
  }
}


// Plant pieces (ids 14 to 25): small sprigs that sit on the outer side of the
// rail, inside the frame cell, never over a board cell. (sx, sy) is the corner
// of the frame cell the sprig grows from; (ax, ay) points along the rail.
void Sprig(cairo_t* cr, double x, double y, double ang, double size, unsigned seed) {
  ArtRandom rnd(seed);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, ang);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, size * 0.3, -size * 0.2, size * 0.6, -size * 0.1, size, -size * 0.35);
  cairo_set_source_rgb(cr, 0.25, 0.45, 0.2);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  for (int i = 0; i < 4; ++i) {
    const double t = 0.25 + i * 0.22;
    cairo_save(cr);
    cairo_translate(cr, size * t, -size * 0.2 * t - size * 0.05);
    cairo_rotate(cr, (i % 2 ? -0.9 : 0.6) + rnd.range(-0.2, 0.2));
    cairo_scale(cr, 1, 0.5);
    Circle(cr, size * 0.12, 0, size * 0.13);
    cairo_restore(cr);
    const Rgb col = pal::LEAF.shade(rnd.range(0.85, 1.2));
    cairo_set_source_rgb(cr, col.r, col.g, col.b);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.2, 0.38, 0.15);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  if (seed % 3 == 0) {  // now and then a flower
    Circle(cr, size, -size * 0.38, 3.5);
    cairo_set_source_rgb(cr, pal::YELLOW.r, pal::YELLOW.g, pal::YELLOW.b);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void SavePlants() {
  const double S = pal::CELL, in = T;  // rail thickness: sprigs start just outside it
  struct Plant { double x, y, ang; };
  // ids 14..25, each placed against the rail of the frame cell the plant pass puts it in
  const Plant plants[] = {
      {4, S - in, -0.15},         // 14: top row, left end: on the bottom rail
      {S - 4, S - in, M_PI + 0.15},  // 15: top row, right end
      {4, in, 0.15},              // 16: bottom row, left end: on the top rail
      {S - 4, in, M_PI - 0.15},   // 17: bottom row, right end
      {S - in, 4, M_PI / 2 + 0.15},   // 18: left column, top: beside the right rail
      {in, 4, M_PI / 2 - 0.15},       // 19: right column, top: beside the left rail
      {in, S - 4, -M_PI / 2 + 0.15},  // 20: right column, bottom
      {S - in, S - 4, -M_PI / 2 - 0.15},  // 21: left column, bottom
      {S * 0.3, S - in, -0.05},   // 22: a tuft on the top rail
      {S - in, S * 0.3, M_PI / 2},    // 23
      {S * 0.3, in, 0.05},        // 24
      {in, S * 0.3, M_PI / 2},        // 25: a tuft beside the right-hand rail
  };
  for (int i = 0; i < 12; ++i) {
    Canvas c(pal::CELL, pal::CELL);
    const Plant& p = plants[i];
    // the sprig leans away from the board: mirror it to the outside of its rail
    cairo_t* cr = c.cr();
    cairo_save(cr);
    const bool flip = (i == 3 || i == 1 || i == 4 || i == 7 || i == 9);
    if (flip) {
      cairo_translate(cr, p.x, p.y);
      cairo_scale(cr, 1, -1);
      cairo_translate(cr, -p.x, -p.y);
    }
    Sprig(cr, p.x, p.y, p.ang, i >= 8 ? 16 : 22, static_cast<unsigned>(i + 14));
    cairo_restore(cr);
    c.savePng("gfx/frames/plant" + std::to_string(i + 14) + ".png");
  }
}

// Hover strip: 25 cells of a soft ring that breathes.
void SaveSelect() {
  Canvas c(pal::CELL * 5, pal::CELL * 5);
  cairo_t* cr = c.cr();
  for (int i = 0; i < 25; ++i) {
    const double ox = (i % 5) * pal::CELL, oy = (i / 5) * pal::CELL;
    const double t = 0.5 + 0.5 * std::sin(i / 25.0 * 2 * M_PI);
    RoundRect(cr, ox + 3, oy + 3, pal::CELL - 6, pal::CELL - 6, 10);
    cairo_set_source_rgba(cr, 1, 1, 0.8, 0.4 + 0.5 * t);
    cairo_set_line_width(cr, 2 + 2 * t);
    cairo_stroke(cr);
  }
  c.savePng("gfx/select.png");
}

void SaveGlow(const std::string& path, bool rays) {
  Canvas c(128, 128);
  cairo_t* cr = c.cr();
  if (rays) {
    for (int i = 0; i < 8; ++i) {
      cairo_save(cr);
      cairo_translate(cr, 64, 64);
      cairo_rotate(cr, i * M_PI / 4);
      cairo_move_to(cr, 0, -4);
      cairo_line_to(cr, 60, 0);
      cairo_line_to(cr, 0, 4);
      cairo_close_path(cr);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
      cairo_fill(cr);
      cairo_restore(cr);
    }
    c.blur(4);
  }
  cairo_pattern_t* g = cairo_pattern_create_radial(64, 64, 0, 64, 64, 60);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 0.4, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  c.savePng(path);
}

void SaveCreatorSign() {
  Canvas c(pal::CELL, pal::CELL);
  cairo_t* cr = c.cr();
  RoundRect(cr, 6, 6, 48, 48, 8);
  cairo_set_source_rgba(cr, 0.2, 0.7, 0.3, 0.35);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.1, 0.45, 0.15);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_move_to(cr, C, 14);
  cairo_line_to(cr, C, 44);
  cairo_move_to(cr, C - 10, 34);
  cairo_line_to(cr, C, 46);
  cairo_line_to(cr, C + 10, 34);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  c.savePng("gfx/gui/editor/chip-creator.png");
}

}  // namespace

void GenerateBoardArt() {
  SaveChip(1, Flower(), pal::VERMILLION);
  SaveChip(2, Sun(), pal::ORANGE);
  SaveChip(3, Star(), pal::YELLOW);
  SaveChip(4, Leaf(), pal::GREEN);
  SaveChip(5, Drop(), pal::SKY);
  SaveChip(6, Heart(), pal::PURPLE);
  SaveChip(7, Diamond(), pal::BLUE);
  SaveParcel();
  for (int n = 1; n <= 21; ++n) SaveCoinFrame(n);

  struct Kind { const char* typ; int firstId; Rgb base; };
  const Kind kinds[] = {{"SUCK", 101, Rgb(0, 150, 160)},
                        {"BOMB", 104, Rgb(230, 120, 60)},
                        {"CROSSFIRE", 107, Rgb(210, 60, 50)},
                        {"ROTATE", 110, Rgb(70, 110, 210)}};
  for (const Kind& k : kinds)
    for (int p = 1; p <= 3; ++p) SaveBonus(k.firstId + p - 1, k.typ, p, k.base);
  SaveBonus(113, "SHUFFLE", 2, Rgb(150, 90, 200));
  SaveBonus(114, "HORIZONTAL", 1, Rgb(220, 170, 30));
  SaveBonus(115, "VERTICAL", 1, Rgb(220, 170, 30));

  SaveCells();
  SaveChest("gfx/tiles/chest.png", false);
  SaveChest("gfx/tiles/chest1.png", true);
  SaveChain("gfx/tiles/chain.png", false);
  SaveChain("gfx/tiles/chain2.png", true);
  SaveFramePieces();
  SavePlants();
  SaveSelect();
  SaveGlow("gfx/poswiata-1.png", false);
  SaveGlow("gfx/poswiata-2.png", true);
  SaveCreatorSign();
}
