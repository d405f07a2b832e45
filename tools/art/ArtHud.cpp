// The in-game screen's panels, clock, score bar, stars, digits, match-type
// signs and buttons, power-up icons and lightning segments.
#include <cmath>
#include <string>

#include "tools/art/Palette.h"

namespace {

// Builds the in-game screen's pictures, each on its own Canvas, and saves them under this folder.
// Most savers describe a shape as a lambda that only adds a path, then give it to shadow and token
// in that order, so the face lies over its shadow, and add details with direct cairo calls.
// GoldStar, MatchIcon and PowerIcon draw into a target supplied by the caller and save nothing,
// which lets one drawing serve several sizes and states. GenerateHudArt runs the savers, which
// pass no data between them.
const std::string HUD = "gfx/gui/mainGame/";

void SavePanels() {
  {
    Canvas c(720, 58);
    // Starting 20 pixels above the canvas cuts off the top edge and its rounded corners, so the
    // board seems to hang from the top of the picture. Its bottom edge is at 52, inside the 58
    // pixel height.
    DrawWoodPanel(c, 4, -20, 710, 72, 18);
    // a coin well for the cash counter
    auto well = [](cairo_t* k) { RoundRect(k, 170, 8, 120, 34, 17); };
    c.token(well, pal::WOOD_DARK, 1.5, 0.1);
    c.savePng(HUD + "panelup.png");
  }
  {
    Canvas c(780, 110);
    // The mirror case of the upper panel: the board reaches down to 136 on a canvas 110 high, so
    // only its top corners show.
    DrawWoodPanel(c, 4, 6, 770, 130, 24);
    c.savePng(HUD + "panelDown.png");
  }
  {
    Canvas c(160, 116);
    // Runs past both the right and the bottom edge, leaving the top left corner as the only
    // rounded one.
    DrawWoodPanel(c, 6, 6, 180, 140, 30);
    c.savePng(HUD + "podprzycisk.png");
  }
  {
    Canvas c(150, 130);
    // Runs past the left and bottom edges instead, so the rounded corner is at the top right.
    DrawWoodPanel(c, -30, 6, 174, 150, 30);
    c.savePng(HUD + "podprzycisk2.png");
  }
  {
    Canvas c(48, 46);
    auto disc = [](cairo_t* k) { Circle(k, 23, 22, 20); };
    c.shadow(disc);
    c.token(disc, pal::CREAM, 2, 0.3);
    c.savePng(HUD + "podklad-bonus.png");
  }
  {
    Canvas c(30, 30);
    cairo_t* cr = c.cr();
    auto tick = [](cairo_t* k) {
      cairo_move_to(k, 4, 16);
      cairo_line_to(k, 12, 24);
      cairo_line_to(k, 26, 6);
    };
    // Stroking clears the path, so the tick is built twice: a dark stroke of 7, then a green one
    // of 4 that leaves a 1.5 pixel border on each side.
    tick(cr);
    cairo_set_line_width(cr, 7);
    cairo_set_source_rgb(cr, 0.05, 0.35, 0.1);
    cairo_stroke(cr);
    tick(cr);
    cairo_set_line_width(cr, 4);
    cairo_set_source_rgb(cr, 0.3, 0.85, 0.35);
    cairo_stroke(cr);
    c.savePng(HUD + "tick.png");
  }
}

void SaveClock() {
  // The height shared by the clock's layers. The tube and well below carry their heights as plain
  // numbers, 484 being H + 14 and 472 being H + 2, so they must be changed together with this.
  const int H = 470;
  {
    Canvas c(44, H + 14);
    auto tube = [](cairo_t* k) { RoundRect(k, 2, 0, 40, 484, 16); };
    c.token(tube, pal::WOOD, 2.5, 0.15);
    auto well = [](cairo_t* k) { RoundRect(k, 7, 5, 30, 472, 12); };
    c.token(well, Rgb(50, 40, 40), 1, 0);
    c.savePng(HUD + "time-podklad.png");
  }
  {
    Canvas c(30, H);
    cairo_t* cr = c.cr();
    RoundRect(cr, 2, 0, 26, H, 10);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, H);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.45, 0.85, 0.95);
    cairo_pattern_add_color_stop_rgb(g, 0.6, 0.2, 0.65, 0.9);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.1, 0.45, 0.75);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this only gives up ours; leaving it
    // out would leak the gradient.
    cairo_pattern_destroy(g);
    c.savePng(HUD + "timeLine.png");
  }
  {
    Canvas c(32, 8);
    RoundRect(c.cr(), 0, 0, 32, 8, 4);
    cairo_set_source_rgb(c.cr(), 0.85, 0.97, 1);
    cairo_fill(c.cr());
    c.savePng(HUD + "timeBar.png");
  }
  {
    Canvas c(30, H + 2);
    cairo_t* cr = c.cr();
    // Only a narrow strip near the left edge is painted; the rest of the picture stays clear so
    // that it can lie over the column as a reflection.
    RoundRect(cr, 4, 4, 7, H - 8, 3.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    c.savePng(HUD + "glass.png");
  }
  {
    Canvas c(60, 72);
    auto base = [](cairo_t* k) { Circle(k, 30, 36, 27); };
    c.shadow(base);
    c.token(base, pal::CREAM, 2.5, 0.35);
    cairo_t* cr = c.cr();
    Circle(cr, 30, 36, 21);
    cairo_set_source_rgb(cr, 0.35, 0.22, 0.1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, 30, 36);
    cairo_line_to(cr, 30, 21);
    // A second move starts a new line from the centre without joining it to the first hand, so one
    // stroke draws both at the same width.
    cairo_move_to(cr, 30, 36);
    cairo_line_to(cr, 40, 40);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    c.savePng(HUD + "timeOver.png");
  }
}

void SaveScoreBar() {
  const int W = 300, H = 46;
  {
    Canvas c(W, H);
    auto bar = [](cairo_t* k) { RoundRect(k, 1, 1, 298, 44, 14); };
    c.token(bar, Rgb(70, 52, 40), 1, 0);
    c.savePng(HUD + "pasek0.png");
  }
  {
    // Two pixels smaller each way than the background and the frame, so it has to be placed with
    // an offset to sit centred between them.
    Canvas c(W - 2, H - 2);
    cairo_t* cr = c.cr();
    RoundRect(cr, 2, 2, W - 6, H - 6, 12);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, W, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.35, 0.7, 0.25);
    cairo_pattern_add_color_stop_rgb(g, 0.55, 0.7, 0.8, 0.2);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.95, 0.75, 0.15);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    RoundRect(cr, 8, 6, W - 18, 10, 5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);
    c.savePng(HUD + "pasek1.png");
  }
  {
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    RoundRect(cr, 2, 2, W - 4, H - 4, 14);
    cairo_set_line_width(cr, 4);
    cairo_set_source_rgb(cr, 0.55, 0.36, 0.18);
    // Keeps the outline for the thinner light stroke, which leaves a dark edge on both sides of
    // the frame.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgb(cr, 0.95, 0.8, 0.55);
    cairo_stroke(cr);
    // star notches at the first two thresholds
    for (int x : {167, 241}) {
      // The notches are fixed pixels on the 300 wide bar, at about 56 and 80 percent of its width,
      // so they do not move if W changes.
      cairo_move_to(cr, x, 4);
      cairo_line_to(cr, x, H - 4);
      cairo_set_source_rgba(cr, 0.3, 0.2, 0.1, 0.6);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
    c.savePng(HUD + "pasek2.png");
  }
}

void GoldStar(Canvas& c, double cx, double cy, double r) {
  // The inner radius follows the outer one, so stars of every size keep the same proportions: 16
  // gives 7.2.
  auto s = [=](cairo_t* k) { StarPath(k, cx, cy, r, r * 0.45, 5, 0); };
  c.shadow(s, 1.5, 1.5, 2, 0.35);
  c.token(s, pal::GOLD, 1.8, 0.5);
}

void SaveStars() {
  for (int n = 1; n <= 3; ++n) {
    // Stars stand 34 pixels apart. For three the canvas is 110 wide with centres at 21, 55 and 89;
    // the last star ends at 105, leaving 5 pixels for its shadow.
    Canvas c(34 * n + 8, 40);
    for (int i = 0; i < n; ++i) GoldStar(c, 21 + 34 * i, 21, 16);
    // The file number is one less than the star count: stars0 shows one star and stars2 shows
    // three.
    c.savePng(HUD + "stars" + std::to_string(n - 1) + ".png");
  }
  Canvas c(64, 64);
  GoldStar(c, 31, 32, 28);
  c.savePng(HUD + "star.png");
}

void SaveDigits() {
  for (int d = 0; d <= 9; ++d) {
    // Every digit gets the same narrow cell, whatever its own width, so a changing number keeps
    // its length on screen.
    Canvas c(15, 24);
    SetFont(c.cr(), 19);
    OutlinedText(c.cr(), std::to_string(d), 7.5, 19, pal::CREAM, pal::GOLD, pal::INK, 2);
    c.savePng(HUD + "n" + std::to_string(d) + ".png");
  }
  SaveTextImage(HUD + "en/score.png", "Score", 17, pal::CREAM, pal::GOLD, pal::INK, 120);
  SaveTextImage(HUD + "en/level.png", "Level", 17, pal::CREAM, pal::GOLD, pal::INK, 120);
}

// Match-type pictures: swap (two chips and a turn), chain (three linked),
// group (a cluster in one outline).
void MatchIcon(cairo_t* cr, int type, double s) {
  cairo_save(cr);
  // The coordinates below sit in a square of 100 units, so s = 2.0 gives an icon 200 pixels
  // across. Line widths drawn under this scale grow with it.
  cairo_scale(cr, s, s);
  // Leaves its darker outline colour and a line width of 2 set on the context, so anything drawn
  // after a chip must choose its own colour.
  auto chip = [cr](double x, double y, const Rgb& col) {
    Circle(cr, x, y, 11);
    cairo_set_source_rgb(cr, col.r, col.g, col.b);
    cairo_fill_preserve(cr);
    const Rgb d = col.shade(0.55);
    cairo_set_source_rgb(cr, d.r, d.g, d.b);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  };
  cairo_set_line_width(cr, 4);
  if (type == 0) {
    chip(30, 50, pal::VERMILLION);
    chip(70, 50, pal::SKY);
    cairo_new_sub_path(cr);
    // Angles grow clockwise on screen because y points down: this arc passes over the top, and the
    // next one, from 0.15 to 0.85 of pi, passes underneath.
    cairo_arc(cr, 50, 50, 20, M_PI * 1.15, M_PI * 1.85);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 50, 20, M_PI * 0.15, M_PI * 0.85);
    cairo_stroke(cr);
    // Both arrowheads are collected in one path and filled together, still in the white set for
    // the arcs.
    cairo_move_to(cr, 68, 30);
    cairo_line_to(cr, 62, 26);
    cairo_line_to(cr, 63, 36);
    cairo_close_path(cr);
    cairo_move_to(cr, 32, 70);
    cairo_line_to(cr, 38, 74);
    cairo_line_to(cr, 37, 64);
    cairo_close_path(cr);
    cairo_fill(cr);
  } else if (type == 1) {
    // The connecting line is drawn before the chips so that their discs cover its ends and its
    // bend.
    cairo_move_to(cr, 24, 70);
    cairo_line_to(cr, 50, 34);
    cairo_line_to(cr, 76, 66);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    chip(24, 70, pal::GREEN);
    chip(50, 34, pal::GREEN);
    chip(76, 66, pal::GREEN);
  } else {
    RoundRect(cr, 16, 18, 68, 64, 26);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    chip(38, 38, pal::ORANGE);
    chip(62, 38, pal::ORANGE);
    chip(38, 62, pal::ORANGE);
    chip(62, 62, pal::ORANGE);
  }
  cairo_restore(cr);
}

void SaveMatchTypes() {
  const char* names[] = {"swap", "chain", "group"};
  const char* words[] = {"SWAP", "CHAIN", "GROUP"};
  const Rgb faces[] = {Rgb(90, 150, 200), Rgb(90, 170, 110), Rgb(215, 150, 60)};
  // The index t selects the name, word and face colour and is also the type given to MatchIcon, so
  // the three arrays must stay in the order swap, chain, group.
  for (int t = 0; t < 3; ++t) {
    Canvas big(300, 300);
    auto disc = [](cairo_t* k) { Circle(k, 148, 148, 130); };
    big.shadow(disc, 4, 4, 8, 0.35);
    big.token(disc, faces[t], 4, 0.35);
    cairo_save(big.cr());
    // At scale 2 the icon's middle, 50, lands at (148, 120): centred across the disc but above its
    // middle, which makes room for the word at 245.
    cairo_translate(big.cr(), 48, 20);
    MatchIcon(big.cr(), t, 2.0);
    cairo_restore(big.cr());
    SetFont(big.cr(), 34);
    OutlinedText(big.cr(), words[t], 148, 245, pal::WHITE, pal::CREAM, faces[t].shade(0.45), 3);
    big.savePng(HUD + "tryb_" + names[t] + ".png");

    Canvas small(93, 94);
    auto btn = [](cairo_t* k) { Circle(k, 46, 46, 41); };
    small.shadow(btn);
    small.token(btn, faces[t], 2.5, 0.4);
    cairo_save(small.cr());
    // Here 6 + 0.8 * 50 = 46, so the icon sits exactly in the middle of the button.
    cairo_translate(small.cr(), 6, 6);
    MatchIcon(small.cr(), t, 0.8);
    cairo_restore(small.cr());
    small.savePng(HUD + "type_" + names[t] + ".png");
  }
}

// Power-up icons. Slots: 0 hammer, 1 cross fire, 2 random removal (the boy's
// lightning, the girl's boiling cauldron), 3 shuffle, 4 change some, 5 vanish.
void PowerIcon(cairo_t* cr, int slot, int hero) {
  cairo_set_line_width(cr, 3);
  const Rgb ink = pal::INK;
  // Fills the current path and then strokes it, which also clears it. Each shape must therefore be
  // built just before its own call, and later shapes cover earlier ones.
  auto outline = [&](const Rgb& fill) {
    cairo_set_source_rgb(cr, fill.r, fill.g, fill.b);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
  };
  switch (slot) {
    case 0:
      cairo_save(cr);
      cairo_translate(cr, 44, 44);
      cairo_rotate(cr, -M_PI / 4);
      // The handle comes first so that the head, drawn next, hides its upper end.
      RoundRect(cr, -4, -6, 8, 34, 3);
      outline(Rgb(190, 130, 70));
      RoundRect(cr, -16, -20, 32, 16, 4);
      outline(Rgb(150, 160, 175));
      cairo_restore(cr);
      break;
    case 1:
      for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 44, 44);
        // Starts at 45 degrees and adds 90 for each arrow, so the four point along the diagonals.
        // The circle after the loop covers the place where the shafts meet.
        cairo_rotate(cr, M_PI / 4 + i * M_PI / 2);
        cairo_move_to(cr, 0, -4);
        cairo_line_to(cr, 22, -4);
        cairo_line_to(cr, 22, -10);
        cairo_line_to(cr, 32, 0);
        cairo_line_to(cr, 22, 10);
        cairo_line_to(cr, 22, 4);
        cairo_line_to(cr, 0, 4);
        cairo_close_path(cr);
        outline(Rgb(235, 110, 40));
        cairo_restore(cr);
      }
      Circle(cr, 44, 44, 8);
      outline(Rgb(255, 220, 90));
      break;
    case 2:
      if (hero == 1) {
        cairo_move_to(cr, 50, 10);
        cairo_line_to(cr, 28, 46);
        cairo_line_to(cr, 42, 46);
        cairo_line_to(cr, 34, 78);
        cairo_line_to(cr, 62, 36);
        cairo_line_to(cr, 47, 36);
        cairo_close_path(cr);
        outline(Rgb(250, 225, 70));
      } else {
        cairo_move_to(cr, 18, 40);
        cairo_curve_to(cr, 18, 80, 70, 80, 70, 40);
        cairo_close_path(cr);
        outline(Rgb(70, 70, 85));
        for (int i = 0; i < 3; ++i) {
          // The bubbles stand at x 32, 44 and 56, with the middle one 8 higher. They are drawn
          // after the cauldron, so the outer two overlap its rim.
          Circle(cr, 32 + i * 12, 34 - (i % 2) * 8, 6);
          outline(Rgb(120, 220, 140));
        }
      }
      break;
    case 3:
      for (int i = 0; i < 2; ++i) {
        cairo_new_sub_path(cr);
        // Each arc covers a half turn less 0.7 radians, the first from 0.4 to about 2.84, which
        // leaves gaps between the two for the arrowheads.
        cairo_arc(cr, 44, 44, 24, i * M_PI + 0.4, i * M_PI + M_PI - 0.3);
        cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 44, 44, 24, i * M_PI + 0.4, i * M_PI + M_PI - 0.3);
        cairo_set_source_rgb(cr, 0.55, 0.45, 0.9);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        const double a = i * M_PI + M_PI - 0.3;
        // A three-pointed star serves as the arrowhead at the arc's end. The angle is in radians
        // for cos and sin but has to be converted to degrees for StarPath.
        StarPath(cr, 44 + std::cos(a) * 24, 44 + std::sin(a) * 24, 9, 4, 3, a * 180 / M_PI + 90);
        outline(Rgb(140, 115, 230));
      }
      break;
    case 4:
      cairo_save(cr);
      cairo_translate(cr, 44, 44);
      cairo_rotate(cr, M_PI / 4);
      RoundRect(cr, -4, -8, 8, 40, 3);
      outline(Rgb(110, 70, 140));
      cairo_restore(cr);
      StarPath(cr, 30, 30, 17, 7, 5, 0);
      outline(hero == 0 ? Rgb(255, 150, 200) : Rgb(120, 200, 255));
      break;
    default:
      StarPath(cr, 44, 44, 26, 9, 4, 0);
      outline(Rgb(250, 250, 230));
      StarPath(cr, 64, 24, 10, 4, 4, 0);
      outline(Rgb(250, 250, 230));
      StarPath(cr, 24, 66, 8, 3, 4, 0);
      outline(Rgb(250, 250, 230));
      break;
  }
}

void SavePowerUps() {
  for (int hero = 0; hero < 2; ++hero) {
    const Rgb frame = hero == 0 ? Rgb(214, 120, 170) : Rgb(80, 140, 200);
    for (int slot = 0; slot < 6; ++slot) {
      for (int state = 0; state < 2; ++state) {
        Canvas c(88, 88);
        auto disc = [](cairo_t* k) { RoundRect(k, 4, 4, 78, 78, 22); };
        c.shadow(disc);
        // State 0 is the coloured icon in the hero's frame colour; state 1 is the greyed one, with
        // the same grey frame for both heroes.
        c.token(disc, state == 0 ? frame : Rgb(150, 145, 140), 2.5, 0.35);
        if (state == 1) {
          // The icon is drawn whole on its own canvas and faded in one step. Fading each shape
          // separately would let the covered parts show through, such as the handle behind the
          // hammer's head.
          Canvas icon(88, 88);
          PowerIcon(icon.cr(), slot, hero);
          cairo_set_source_surface(c.cr(), icon.surface(), 0, 0);
          cairo_paint_with_alpha(c.cr(), 0.35);
        } else {
          PowerIcon(c.cr(), slot, hero);
        }
        // The prefix tells the heroes apart: hero 0, slot 2, state 1 gives fbonus_2_1.png, the
        // greyed cauldron, while hero 1 gives bonus_2_1.png, the greyed lightning.
        const std::string name = (hero == 0 ? "fbonus_" : "bonus_") + std::to_string(slot) + "_" +
                                 std::to_string(state) + ".png";
        c.savePng(HUD + name);
      }
    }
  }
}

void SaveLightning() {
  const int H = 64;
  auto beam = [H](cairo_t* cr, double w) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, H);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.4, 1, 1, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_rectangle(cr, 0, 0, w, H);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  };
  {
    Canvas c(24, H);
    cairo_t* cr = c.cr();
    // The centre lies at the right edge, so only the left half of the round glow falls on the
    // canvas. It forms a soft end cap, brightest at the same height as the beam.
    cairo_pattern_t* g = cairo_pattern_create_radial(23, H / 2.0, 0, 23, H / 2.0, 22);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    c.savePng(HUD + "line0.png");
  }
  for (const char* n : {"line1.png", "line2.png"}) {
    // The beam changes only from top to bottom, so a single column of pixels holds all of it.
    Canvas c(1, H);
    beam(c.cr(), 1);
    c.savePng(HUD + n);
  }
  {
    // the chain-hint line segment: vertical, about one cell long
    Canvas c(12, pal::CELL);
    cairo_t* cr = c.cr();
    RoundRect(cr, 2, 0, 8, pal::CELL, 4);
    cairo_set_source_rgba(cr, 1, 0.95, 0.6, 0.9);
    cairo_fill(cr);
    // A white core half as wide as the yellow bar, on the same centre line, x = 6.
    RoundRect(cr, 4, 0, 4, pal::CELL, 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
    c.savePng(HUD + "linia.png");
  }
}

void SaveMenuButton() {
  Canvas c(56, 48);
  auto b = [](cairo_t* k) { RoundRect(k, 3, 3, 48, 40, 12); };
  c.shadow(b);
  c.token(b, pal::CREAM, 2, 0.4);
  cairo_t* cr = c.cr();
  for (int i = 0; i < 3; ++i) {
    // The bars start 9 pixels apart and are 5 high, covering 12 to 35, which centres the group on
    // the button face to within half a pixel.
    RoundRect(cr, 14, 12 + i * 9, 26, 5, 2.5);
    cairo_set_source_rgb(cr, 0.35, 0.22, 0.1);
    cairo_fill(cr);
  }
  c.savePng(HUD + "menu.png");
}

}  // namespace

// The only function here visible to other files, since the savers are in an unnamed namespace: a
// new saver does nothing until it is called from this list.
void GenerateHudArt() {
  SavePanels();
  SaveClock();
  SaveScoreBar();
  SaveStars();
  SaveDigits();
  SaveMatchTypes();
  SavePowerUps();
  SaveLightning();
  SaveMenuButton();
}
