// Pictures shared by several screens: wood and paper panels, four-state
// button strips and text pictures.
#include <algorithm>
#include <cmath>

#include "tools/art/Palette.h"

// Draws panels onto a caller's canvas, or builds a whole picture and saves it at the given path.
// DrawWoodPanel is the base layer, and DrawPaperPanel calls it before laying a smaller sheet on
// top. SaveButtonStrip paints each state in a cell of its own, so a state can be restyled as one
// picture before it is copied into the strip. SaveTextImage works out the font size on a throwaway
// canvas first, because the real canvas takes its size from the text.
void DrawWoodPanel(Canvas& c, double x, double y, double w, double h, double radius) {
  auto shape = [=](cairo_t* k) { RoundRect(k, x, y, w, h, radius); };
  c.shadow(shape, 3, 3, 5, 0.35);
  c.token(shape, pal::WOOD, 3, 0.15);
  cairo_t* cr = c.cr();
  // grain: a few soft darker lines across the board
  cairo_save(cr);
  // The clip keeps the grain inside the rounded corners; the restore after the loop must come
  // before anything meant to reach outside the board.
  shape(cr);
  cairo_clip(cr);
  // Seeded from the size alone, so panels of equal size start from the same seed wherever they are
  // placed.
  ArtRandom rnd(static_cast<unsigned>(w * 31 + h * 7));
  cairo_set_line_width(cr, 1.2);
  for (double gy = y + 8; gy < y + h; gy += 9 + rnd.range(0, 6)) {
    cairo_move_to(cr, x, gy);
    cairo_curve_to(cr, x + w * 0.3, gy + rnd.range(-4, 4), x + w * 0.7, gy + rnd.range(-4, 4), x + w, gy);
    cairo_set_source_rgba(cr, 0.35, 0.2, 0.08, 0.18);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // inner bevel
  RoundRect(cr, x + 6, y + 6, w - 12, h - 12, std::max(2.0, radius - 4));
  cairo_set_source_rgba(cr, 1, 0.9, 0.7, 0.25);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void DrawPaperPanel(Canvas& c, double x, double y, double w, double h, double radius) {
  DrawWoodPanel(c, x, y, w, h, radius);
  // The 14 pixel inset leaves the wood showing as a frame, so w and h must both exceed 28.
  auto inner = [=](cairo_t* k) { RoundRect(k, x + 14, y + 14, w - 28, h - 28, std::max(4.0, radius - 8)); };
  c.token(inner, pal::PAPER, 1.5, 0.2);
}

void SaveButtonStrip(const std::string& path, int w, int h, const Rgb& face,
                     const std::function<void(cairo_t*, double, double)>& icon) {
  Canvas c(w * 4, h);
  cairo_t* cr = c.cr();
  for (int state = 0; state < 4; ++state) {
    Canvas cell(w, h);
    const Rgb f = state == 1 ? face.shade(1.2) : state == 2 ? face.shade(0.85) : face;
    const double drop = state == 2 ? 2 : 0;  // pressed: darker and 2 px lower
    // The face stops at w - 5 and h - 6, which leaves room at the right and bottom for the shadow
    // and for the 2 pixel drop.
    auto shape = [=](cairo_t* k) { RoundRect(k, 4, 3 + drop, w - 9, h - 9, std::min(w, h) / 3.5); };
    cell.shadow(shape, 2, state == 2 ? 1 : 2.5, 3, 0.35);
    cell.token(shape, f, 2, 0.4);
    cairo_save(cell.cr());
    cairo_translate(cell.cr(), 0, drop);
    // The icon gets the face's right and bottom limits, not the cell size, and the translation
    // moves it down with a pressed face. An empty function would throw here.
    icon(cell.cr(), w - 5, h - 6);
    cairo_restore(cell.cr());
    cairo_set_source_surface(cr, cell.surface(), state * w, 0);
    // inactive: grey at half alpha
    if (state == 3) {
      Canvas grey(w, h);
      cairo_set_source_surface(grey.cr(), cell.surface(), 0, 0);
      cairo_paint(grey.cr());
      // A grey source has no saturation, so this drains the colour and keeps the brightness. The
      // opaque paint also fills the clear margins, which the DEST_IN step then cuts back to the
      // cell's own alpha.
      cairo_set_operator(grey.cr(), CAIRO_OPERATOR_HSL_SATURATION);
      cairo_set_source_rgb(grey.cr(), 0.5, 0.5, 0.5);
      cairo_paint(grey.cr());
      cairo_set_operator(grey.cr(), CAIRO_OPERATOR_DEST_IN);
      cairo_set_source_surface(grey.cr(), cell.surface(), 0, 0);
      cairo_paint(grey.cr());
      cairo_set_source_surface(cr, grey.surface(), state * w, 0);
      cairo_paint_with_alpha(cr, 0.5);
    } else {
      cairo_paint(cr);
    }
  }
  c.savePng(path);
}

void SaveTextImage(const std::string& path, const std::string& text, double size, const Rgb& top,
                   const Rgb& bottom, const Rgb& outline, int maxWidth) {
  // Measure first, shrinking the size until the text fits the allowed width.
  Canvas probe(8, 8);
  SetFont(probe.cr(), size);
  // Stops at size 8 even if the text is still too wide, so maxWidth is not a hard limit for long
  // texts.
  while (TextWidth(probe.cr(), text) + size * 0.5 > maxWidth && size > 8) {
    size -= 1;
    SetFont(probe.cr(), size);
  }
  // The 8 extra pixels come on top of maxWidth: a limit of 92 gives an image of at most 100 once
  // the text fits.
  const int w = static_cast<int>(TextWidth(probe.cr(), text) + size * 0.5) + 8;
  const int h = static_cast<int>(size * 1.45) + 8;
  Canvas c(w, h);
  SetFont(c.cr(), size);
  const double ow = std::max(1.5, size / 14);
  auto textShape = [&](cairo_t* cr) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_move_to(cr, w / 2.0 - e.x_advance / 2, size * 1.08 + 2);
    cairo_text_path(cr, text.c_str());
  };
  // shadow of the outlined text
  c.shadow([&](cairo_t* cr) {
    // The font is set on the context handed in, since the earlier SetFont reached only c.cr().
    SetFont(cr, size);
    textShape(cr);
  }, 2, 2.5, 3, 0.35);
  OutlinedText(c.cr(), text, w / 2.0, size * 1.08 + 2, top, bottom, outline, ow);
  c.savePng(path);
}
