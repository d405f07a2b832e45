// Effect pictures: the particle table, score digits, captions, fireworks,
// the flying cash and the tutorial arrows. Everything that is tinted in play
// is authored white or grey with a soft falloff.
#include <cmath>
#include <string>

#include "tools/art/Palette.h"

namespace {

// Draws small effect pictures and writes each to its own PNG. SoftDot is the shared brush: a white
// dot whose alpha falls from 1 at the centre to 0.6 at the fraction core of the radius, then to 0
// at the rim. SaveParticle picks a drawing by number, while the other savers each produce a fixed
// set of files. GenerateEffectArt runs them in turn, and they hand nothing to one another.
void SoftDot(cairo_t* cr, double cx, double cy, double r, double core) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(g, core, 1, 1, 1, 0.6);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  Circle(cr, cx, cy, r);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void SaveParticle(int n) {
  const std::string path = "gfx/particles/" + std::to_string(n) + ".png";
  // The beams need another canvas shape, so they are drawn, saved and returned from here before
  // the square canvas is made.
  if (n == 22 || n == 23) {  // cross-fire beams: long and thin
    Canvas c(128, 24);
    cairo_t* cr = c.cr();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 24);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, n == 22 ? 1 : 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    RoundRect(cr, 0, 0, 128, 24, 12);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    c.savePng(path);
    return;
  }
  Canvas c(48, 48);
  cairo_t* cr = c.cr();
  switch (n) {
    case 0: SoftDot(cr, 24, 24, 22, 0.2); break;
    case 1: SoftDot(cr, 24, 24, 23, 0.5); break;
    case 2:  // streak
      cairo_save(cr);
      cairo_translate(cr, 24, 24);
      // Squashes the dot to a quarter of its height: radius 23 gives a streak 46 wide and 11.5
      // high.
      cairo_scale(cr, 1, 0.25);
      SoftDot(cr, 0, 0, 23, 0.3);
      cairo_restore(cr);
      break;
    case 3:  // bubble
      Circle(cr, 24, 24, 16);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      SoftDot(cr, 18, 18, 7, 0.3);
      break;
    case 4:  // cross spark
    case 8:
    case 21:
      SoftDot(cr, 24, 24, 10, 0.3);
      // One drawing serves three numbers: 4 is an upright four-pointed star, 8 is the same star
      // turned 45 degrees, and 21 has six points.
      StarPath(cr, 24, 24, 23, 3, n == 21 ? 6 : 4, n == 8 ? 45 : 0);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
      cairo_fill(cr);
      break;
    case 7:  // glow ring
      // Strokes of width 8, 5 and 2 lie on the same circle, so the alpha builds up toward the
      // middle of the band: 0.35 at the edge, about 0.73 where all three overlap.
      for (int i = 0; i < 3; ++i) {
        Circle(cr, 24, 24, 18);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_set_line_width(cr, 8 - i * 3);
        cairo_stroke(cr);
      }
      break;
    case 9: case 10: case 11: case 12: case 13: {  // dust and smoke puffs
      // Seeding from n makes a puff come out the same on every run while giving each number its
      // own arrangement.
      ArtRandom rnd(static_cast<unsigned>(n * 977));
      for (int i = 0; i < 6; ++i)
        SoftDot(cr, 24 + rnd.range(-8, 8), 24 + rnd.range(-8, 8), rnd.range(9, 15), 0.4);
      // IN keeps only the alpha of the dots painted so far and replaces their colour, turning the
      // white cluster into an even light grey at 70 percent of its strength. It must follow the
      // loop.
      cairo_set_operator(cr, CAIRO_OPERATOR_IN);
      cairo_set_source_rgba(cr, 0.9, 0.9, 0.9, 0.7);
      cairo_paint(cr);
      break;
    }
    case 15: case 16: case 17: case 18: case 19: case 20: {  // chain-break links
      cairo_save(cr);
      cairo_translate(cr, 24, 24);
      // Each number turns the link another 0.5 radians, from 0 for 15 to 2.5 for 20.
      cairo_rotate(cr, (n - 15) * 0.5);
      RoundRect(cr, -12, -6, 24, 12, 6);
      cairo_set_line_width(cr, 4);
      cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
      // The path is kept so that the narrower light stroke runs down the middle of this dark one,
      // giving the link a rounded look.
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, 1.5);
      cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
      cairo_stroke(cr);
      cairo_restore(cr);
      break;
    }
    case 24: case 25:
      SoftDot(cr, 24, 24, n == 24 ? 14 : 20, 0.4);
      break;
    default:  // 5, 6, 14: plain soft dots
      SoftDot(cr, 24, 24, 16, 0.3);
      break;
  }
  c.savePng(path);
}

// Every digit shares the same canvas size, centre and baseline, so the pictures can be swapped or
// set in a row without adjusting their position. The flag chooses the colours and outline, and
// only the white set gets a plus sign.
void SaveScoreDigits(const std::string& folder, bool white) {
  auto one = [&](const std::string& text, const std::string& name) {
    Canvas c(40, 48);  // transparent margins: the digits are drawn overlapping
    SetFont(c.cr(), 32);
    if (white)
      OutlinedText(c.cr(), text, 20, 36, pal::WHITE, Rgb(225, 225, 225), Rgb(90, 90, 90), 2);
    else
      OutlinedText(c.cr(), text, 20, 36, pal::CREAM, pal::GOLD, pal::INK, 2.5);
    c.savePng(folder + name + ".png");
  };
  for (int d = 0; d <= 9; ++d) one(std::to_string(d), std::to_string(d));
  if (white) one("+", "plus");
}

void SaveCaptions() {
  struct Cap { const char* file; const char* text; Rgb top, bottom; };
  const Cap caps[] = {
      {"excellent", "Excellent!", Rgb(255, 240, 120), Rgb(240, 150, 20)},
      {"great", "Great!", Rgb(255, 240, 120), Rgb(240, 150, 20)},
      {"spectacular", "Spectacular!", Rgb(255, 240, 120), Rgb(240, 150, 20)},
      {"terrific", "Terrific!", Rgb(255, 240, 120), Rgb(240, 150, 20)},
      {"go", "Go!", Rgb(180, 255, 160), Rgb(40, 170, 60)},
      {"level_complited", "Level complete!", Rgb(255, 245, 150), Rgb(245, 160, 30)},
      {"noMatch", "No moves left", Rgb(200, 235, 255), Rgb(80, 150, 230)},
      {"ready", "Ready?", Rgb(200, 235, 255), Rgb(80, 150, 230)},
      {"times_up", "Time's up!", Rgb(255, 210, 190), Rgb(220, 80, 40)},
      {"matched", "matched!", Rgb(255, 240, 120), Rgb(240, 150, 20)},
  };
  // The file name doubles as the key for the special case below; it is compared as a std::string
  // because comparing the bare pointers would not compare the text.
  for (const Cap& cp : caps) {
    // "matched!" follows a chain's length, centred 50 units (times its scale) after the
    // last digit: wider than 100 pixels it would cover the number.
    const bool afterNumber = std::string(cp.file) == "matched";
    // SaveTextImage adds 8 pixels to the fitted width, so the limit of 92 keeps "matched!" within
    // 100. The other captions start at size 64 and may reach 478 pixels.
    SaveTextImage(std::string("gfx/captions/en/") + cp.file + ".png", cp.text, afterNumber ? 28 : 64, cp.top,
                  cp.bottom, Rgb(70, 35, 15), afterNumber ? 92 : 470);
  }
}

void SaveFireworks() {
  {
    Canvas c(48, 48);
    StarPath(c.cr(), 24, 24, 22, 8, 5, 0);
    cairo_set_source_rgba(c.cr(), 1, 1, 1, 1);
    cairo_fill(c.cr());
    // The blur affects everything drawn so far, so it comes before the dot, which already has its
    // own falloff.
    c.blur(2);
    SoftDot(c.cr(), 24, 24, 10, 0.5);
    c.savePng("gfx/particles/star.png");
  }
  {
    Canvas c(48, 48);
    SoftDot(c.cr(), 24, 24, 12, 0.4);
    StarPath(c.cr(), 24, 24, 23, 2.5, 8, 0);
    cairo_set_source_rgba(c.cr(), 1, 1, 1, 0.85);
    cairo_fill(c.cr());
    c.savePng("gfx/particles/star2.png");
  }
}

void SaveCash() {
  Canvas c(40, 40);
  // The coin spans 3 to 35 on a 40 pixel canvas, leaving the larger margin on the side where the
  // shadow falls.
  auto coin = [](cairo_t* k) { Circle(k, 19, 19, 16); };
  c.shadow(coin, 1.5, 1.5, 2, 0.35);
  c.token(coin, pal::GOLD, 2, 0.55);
  SetFont(c.cr(), 18);
  OutlinedText(c.cr(), "$", 19, 26, Rgb(255, 245, 180), Rgb(220, 160, 30), Rgb(130, 85, 10), 1);
  c.savePng("gfx/cash.png");
}

void SaveArrows() {
  for (int k = 0; k < 2; ++k) {
    Canvas c(64, 80);
    // Pointing up: the game turns it toward what it shows.
    auto arrow = [](cairo_t* cr) {
      // The outline is centred on (32, 40), the middle of the canvas, so turning the picture about
      // its middle does not shift the arrow.
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 32, 4);
      cairo_line_to(cr, 6, 34);
      cairo_line_to(cr, 22, 34);
      cairo_line_to(cr, 22, 76);
      cairo_line_to(cr, 42, 76);
      cairo_line_to(cr, 42, 34);
      cairo_line_to(cr, 58, 34);
      cairo_close_path(cr);
    };
    c.shadow(arrow);
    c.token(arrow, k == 0 ? Rgb(255, 200, 40) : Rgb(120, 210, 255), 2.5, 0.4);
    c.savePng(k == 0 ? "gfx/gui/tutorial/arrow.png" : "gfx/gui/tutorial/arrow2.png");
  }
  Canvas p(8, 8);
  SoftDot(p.cr(), 4, 4, 4, 0.5);
  p.savePng("gfx/point.png");
}

}  // namespace

void GenerateEffectArt() {
  // The upper bound is the highest particle number: a new case in SaveParticle above 25 produces
  // no file until this is raised.
  for (int n = 0; n <= 25; ++n) SaveParticle(n);
  SaveScoreDigits("gfx/particles/cyfry/", true);
  SaveScoreDigits("gfx/particles/cyfry1/", false);
  SaveCaptions();
  SaveFireworks();
  SaveCash();
  SaveArrows();
}
