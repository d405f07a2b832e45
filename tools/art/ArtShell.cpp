// Pictures of the menus and small screens: cursors, the main menu's scene
// pieces and buttons, options, pop-ups, name entry, mode choice, hero pick,
// continue prompt, more-games screen and the loading screen.
#include <cmath>
#include <string>

#include "tools/art/Palette.h"

namespace {

// Arrow pointer with its tip at (1, 1), the hotspot every cursor uses.
void Pointer(Canvas& c, const Rgb& fill) {
  // The path sits in a lambda because it is used twice: once for the shadow, then again for the
  // filled arrow on top of it.
  auto arrow = [](cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 1.5, 1.5);
    cairo_line_to(cr, 1.5, 26);
    cairo_line_to(cr, 8, 20);
    cairo_line_to(cr, 13, 31);
    cairo_line_to(cr, 18, 29);
    cairo_line_to(cr, 13, 18);
    cairo_line_to(cr, 22, 18);
    cairo_close_path(cr);
  };
  // The shadow has to come first; drawn after the token, it would darken the arrow itself.
  c.shadow(arrow, 2, 2, 2, 0.35);
  c.token(arrow, fill, 2, 0.3);
}

// The print is built in small units around (0, 0), then moved and scaled, so one set of numbers
// serves any size. One fill at the end paints the pad and the four toes together. At s = 1.1 and
// centre (29, 31), as the cursors use it, the print spans about x 21 to 37 and y 22 to 39, just
// inside the 40-pixel picture.
void PawPrint(cairo_t* cr, double x, double y, double s, const Rgb& col) {
  cairo_set_source_rgb(cr, col.r, col.g, col.b);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  cairo_save(cr);
  // The inner save and restore keep the widening to the pad: it becomes 4.8 by 4 units, while the
  // toes stay round.
  cairo_scale(cr, 1.2, 1);
  Circle(cr, 0, 3, 4);
  cairo_restore(cr);
  Circle(cr, -5, -3, 2);
  Circle(cr, -1.7, -6, 2);
  Circle(cr, 2, -6, 2);
  Circle(cr, 5.5, -3, 2);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Writes two sets: four plain pointers, each with a preview for the options screen, then eight
// tool cursors, four per hero. Both sets keep their tip in the top left corner, so the hotspot
// need not change with the picture.
void SaveCursors() {
  const Rgb paws[] = {Rgb(250, 240, 214), Rgb(230, 159, 0), Rgb(0, 158, 115), Rgb(86, 180, 233)};
  for (int i = 0; i < 4; ++i) {
    Canvas c(40, 40);
    Pointer(c, paws[i]);
    PawPrint(c.cr(), 29, 31, 1.1, paws[i].shade(0.5));
    c.savePng("gfx/gui/cursor" + std::to_string(i) + ".png");
    // small previews for the options screen
    Canvas p(35, 48);
    // The shift must come before the source is set. Cairo fixes a source to the coordinates in
    // force at that moment, so a later translate would not move the copied cursor.
    cairo_translate(p.cr(), 6, 8);
    cairo_set_source_surface(p.cr(), c.surface(), 0, 0);
    cairo_paint(p.cr());
    p.savePng("gfx/gui/options/cursor" + std::to_string(i) + ".png");
  }
  // Power-up cursors: tool k for the girl (file 1-k) and the boy (file 0-k).
  // Girl: hammer, cross fire, change some, vanish. Boy: hammer, cross fire, vanish, change some.
  const int girlTools[] = {0, 1, 2, 3};
  // The boy's last two tools are swapped against the girl's. At k = 2 she gets tool 2, the wand,
  // in cursor-1-2.png, while he gets tool 3, the sparkle, in cursor-0-2.png.
  const int boyTools[] = {0, 1, 3, 2};
  for (int hero = 0; hero < 2; ++hero) {
    // The tint tells the heroes apart. It colours the tip of each tool cursor and the wand's star;
    // the other tools look the same for both.
    const Rgb tint = hero == 0 ? Rgb(214, 120, 170) : Rgb(80, 140, 200);
    for (int k = 0; k < 4; ++k) {
      const int tool = hero == 0 ? girlTools[k] : boyTools[k];
      Canvas c(48, 48);
      cairo_t* cr = c.cr();
      cairo_save(cr);
      // From here to the matching restore, (0, 0) is the point (26, 26) of the picture, so the
      // tools can be turned about their own middle.
      cairo_translate(cr, 26, 26);
      if (tool == 0) {  // hammer
        // A turn of minus 45 degrees brings the head to the upper left and the handle's end to the
        // lower right. The handle is drawn first, so the head covers the joint, where the two
        // overlap by one unit.
        cairo_rotate(cr, -M_PI / 4);
        auto handle = [](cairo_t* k2) { RoundRect(k2, -3, -4, 6, 22, 2); };
        auto head = [](cairo_t* k2) { RoundRect(k2, -12, -14, 24, 11, 3); };
        c.token(handle, Rgb(190, 130, 70), 1.5, 0.2);
        c.token(head, Rgb(150, 160, 175), 1.5, 0.4);
      } else if (tool == 1) {  // cross fire: a flaming cross
        for (int i = 0; i < 4; ++i) {
          cairo_save(cr);
          // The extra quarter pi puts the four rays on the diagonals, at 45, 135, 225 and 315
          // degrees. The save and restore around each ray stop the turns from adding up.
          cairo_rotate(cr, i * M_PI / 2 + M_PI / 4);
          auto ray = [](cairo_t* k2) {
            cairo_move_to(k2, 0, -3);
            cairo_line_to(k2, 16, 0);
            cairo_line_to(k2, 0, 3);
            cairo_close_path(k2);
          };
          c.token(ray, Rgb(235, 110, 40), 1.2, 0);
          cairo_restore(cr);
        }
      } else if (tool == 2) {  // change some: a wand with a star
        // Turned the other way from the hammer, so the star at the wand's top end points to the
        // upper right.
        cairo_rotate(cr, M_PI / 4);
        auto wand = [](cairo_t* k2) { RoundRect(k2, -2.5, -4, 5, 22, 2); };
        c.token(wand, Rgb(110, 70, 140), 1.2, 0.2);
        auto star = [](cairo_t* k2) { StarPath(k2, 0, -8, 9, 4, 5, 0); };
        c.token(star, tint, 1.2, 0.4);
      } else {  // vanish: a sparkle
        // Four points and an inner radius of 4 against an outer one of 15 give the long, thin
        // spikes of a sparkle.
        auto spark = [](cairo_t* k2) { StarPath(k2, 0, 0, 15, 4, 4, 0); };
        c.token(spark, Rgb(250, 250, 230), 1.5, 0.3);
      }
      // The tip below is placed in plain picture coordinates, so the shift and any turn of the
      // tool must be undone first.
      cairo_restore(cr);
      // a small pointer tip keeps the hotspot at (1, 1)
      auto tip = [](cairo_t* k2) {
        cairo_move_to(k2, 1.5, 1.5);
        cairo_line_to(k2, 1.5, 13);
        cairo_line_to(k2, 13, 1.5);
        cairo_close_path(k2);
      };
      c.token(tip, tint, 1.5, 0.3);
      // The file number runs opposite to the loop: hero 0, the girl, is written as 1, and hero 1,
      // the boy, as 0.
      c.savePng("gfx/gui/cursor-" + std::to_string(1 - hero) + "-" + std::to_string(k) + ".png");
    }
  }
}

// Round icon face used by the main menu's buttons.
void IconFace(cairo_t* cr, double w, double h, int which) {
  // The icons are drawn in units that equal pixels on an 80-pixel face. A face of 104 gives s =
  // 1.3 and one of 64 gives 0.8. The shorter side decides, so an icon is not stretched on an
  // oblong face. The same shift of 2 and 1.5 is used for the scroll arrows in SaveTheme.
  const double cx = w / 2 + 2, cy = h / 2 + 1.5, s = std::min(w, h) / 80.0;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, s, s);
  // Line width follows the scale too: 5 units become 6.5 pixels at s = 1.3, so strokes stay in
  // proportion to the filled shapes.
  cairo_set_line_width(cr, 5);
  const Rgb ink = pal::INK;
  cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
  switch (which) {
    case 0:  // play: a triangle
      cairo_move_to(cr, -12, -20);
      cairo_line_to(cr, 22, 0);
      cairo_line_to(cr, -12, 20);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case 1:  // options: a cog
      StarPath(cr, 0, 0, 22, 15, 8, 0);
      cairo_fill(cr);
      // The hole is painted over the cog in a light colour, not cut through it, so it does not
      // show the button's face behind.
      Circle(cr, 0, 0, 7);
      cairo_set_source_rgb(cr, 0.95, 0.9, 0.8);
      cairo_fill(cr);
      break;
    case 2:  // awards: a cup
      cairo_move_to(cr, -16, -22);
      cairo_line_to(cr, 16, -22);
      cairo_curve_to(cr, 16, 0, 8, 6, 0, 6);
      cairo_curve_to(cr, -8, 6, -16, 0, -16, -22);
      cairo_fill(cr);
      cairo_new_sub_path(cr);
      cairo_arc(cr, -16, -12, 7, M_PI / 2, 1.5 * M_PI);
      // Without a new sub-path, cairo would join the end of the left handle to the start of the
      // right one with a straight line across the cup.
      cairo_new_sub_path(cr);
      cairo_arc(cr, 16, -12, 7, -M_PI / 2, M_PI / 2);
      cairo_stroke(cr);
      cairo_rectangle(cr, -3, 4, 6, 12);
      cairo_rectangle(cr, -13, 16, 26, 7);
      cairo_fill(cr);
      break;
    case 3:  // players: a person
      Circle(cr, 0, -12, 9);
      cairo_fill(cr);
      cairo_move_to(cr, -18, 22);
      cairo_curve_to(cr, -18, 0, 18, 0, 18, 22);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case 4:  // exit: a door with an arrow
      RoundRect(cr, -18, -22, 24, 44, 3);
      cairo_stroke(cr);
      cairo_move_to(cr, -2, 0);
      cairo_line_to(cr, 22, 0);
      cairo_stroke(cr);
      cairo_move_to(cr, 24, 0);
      cairo_line_to(cr, 14, -8);
      cairo_line_to(cr, 14, 8);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    default:  // more: three dots
      // This branch also takes any number above 4; the main menu reaches it with 5. The dots lie
      // at x -14, 0 and 14 and are filled in one go.
      for (int i = -1; i <= 1; ++i) Circle(cr, i * 14, 0, 6);
      cairo_fill(cr);
      break;
  }
  // Puts back the colour and line width along with the scale, so the caller's drawing state is as
  // it was before the icon.
  cairo_restore(cr);
}

void SaveMainMenuPieces() {
  const std::string M = "gfx/gui/mainMenu/";
  // The order here must match the cases in IconFace, since the same index picks both the file name
  // and the symbol.
  const char* names[] = {"play", "options", "awards", "manager", "exit", "more"};
  for (int i = 0; i < 6; ++i) {
    // Play is the largest at 104, options, awards and manager are 84, and exit and more are 64.
    const int size = i == 0 ? 104 : i >= 4 ? 64 : 84;
    SaveButtonStrip(M + "btn_" + names[i] + ".png", size, size, i == 0 ? Rgb(250, 215, 90) : pal::CREAM,
                    [i](cairo_t* cr, double w, double h) { IconFace(cr, w, h, i); });
  }
  {
    Canvas c(92, 530);  // the wooden post that carries the buttons
    DrawWoodPanel(c, 6, 0, 80, 524, 30);
    c.savePng(M + "pasek.png");
  }
  {
    Canvas c(28, 28);
    auto pin = [](cairo_t* k) { Circle(k, 13, 13, 10); };
    c.shadow(pin);
    c.token(pin, Rgb(200, 60, 50), 2, 0.6);
    c.savePng(M + "pin.png");
  }
  for (int i = 1; i <= 3; ++i) {  // window glows
    Canvas c(60, 70);
    cairo_t* cr = c.cr();
    // The shape stops 6 pixels short of each edge, which leaves the blur below room to fade out.
    // The three files hold the same picture.
    RoundRect(cr, 6, 6, 48, 58, 8);
    cairo_set_source_rgba(cr, 1, 0.82, 0.35, 0.9);
    cairo_fill(cr);
    c.blur(6);
    c.savePng(M + "okno" + std::to_string(i) + ".png");
  }
  {
    Canvas c(60, 60);
    // Opacity falls from full at the centre to nothing at radius 28. Past the last stop cairo
    // keeps that stop's colour, so painting the whole canvas leaves the corners clear and no
    // visible rim.
    cairo_pattern_t* g = cairo_pattern_create_radial(30, 30, 0, 30, 30, 28);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.7, 1, 0.6, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.2, 0.9, 0.3, 0);
    cairo_set_source(c.cr(), g);
    cairo_paint(c.cr());
    // The context holds its own reference to the pattern; this call gives up the one from its
    // creation, which would otherwise leak.
    cairo_pattern_destroy(g);
    c.savePng(M + "light.png");
  }
  {
    Canvas c(220, 90);  // pond shimmer, additive
    cairo_t* cr = c.cr();
    // Six rings in two rows of three. For i = 4 the centre is (0, 30) and the radius 44, which the
    // 0.3 squash turns into an ellipse 9 pixels below the middle, 44 by about 13 in half-widths.
    for (int i = 0; i < 6; ++i) {
      cairo_save(cr);
      cairo_translate(cr, 110, 45);
      cairo_scale(cr, 1, 0.3);
      Circle(cr, (i % 3 - 1) * 40.0, (i / 3) * 60 - 30.0, 20 + i * 6);
      // Restoring before the stroke keeps the path squashed but the pen round, so the line is 2
      // pixels thick all the way around.
      cairo_restore(cr);
      cairo_set_source_rgba(cr, 0.85, 0.95, 1, 0.6);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
    c.blur(2);
    c.savePng(M + "woda.png");
  }
  {
    Canvas c(140, 90);  // the chimney: drawn over the smoke's start
    auto chimney = [](cairo_t* k) { cairo_rectangle(k, 57, 20, 30, 70); };
    c.token(chimney, Rgb(170, 80, 60), 2, 0.2);
    // The cap goes on after the chimney, overlaps its top by 4 pixels and juts out 6 on each side.
    auto cap = [](cairo_t* k) { RoundRect(k, 51, 14, 42, 10, 3); };
    c.token(cap, Rgb(120, 60, 50), 2, 0.2);
    c.savePng(M + "przykrywka.png");
  }
  // Draws a bough growing inward from one side edge, then 26 leaves over it, later ones covering
  // earlier ones.
  auto branch = [](const std::string& path, int w, int h, bool left) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The leaves take their numbers from this one sequence in a fixed order, so adding, removing
    // or moving a draw changes the leaves that follow.
    ArtRandom rnd(left ? 11 : 29);
    // The bough starts at the left or right edge and ends a tenth of the width short of the other:
    // 0 to 378 on the 420-pixel left branch, 320 to 32 on the other.
    const double x0 = left ? 0 : w, x1 = left ? w * 0.9 : w * 0.1;
    cairo_move_to(cr, x0, 20);
    cairo_curve_to(cr, (x0 + x1) / 2, 10, (x0 + x1) / 2, 60, x1, 50);
    cairo_set_line_width(cr, 12);
    cairo_set_source_rgb(cr, 0.36, 0.24, 0.14);
    cairo_stroke(cr);
    for (int i = 0; i < 26; ++i) {
      // t is the place along the bough, and the leaf's height follows its slope with some scatter.
      // On the left branch, t = 0.5 gives x = 189 and y between 17.5 and 82.5.
      const double t = rnd.range(0.05, 1.0);
      const double x = x0 + (x1 - x0) * t, y = 30 + 25 * t + rnd.range(-25, 40);
      const Rgb col = pal::LEAF.shade(rnd.range(0.7, 1.25));
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, rnd.range(0, 2 * M_PI));
      cairo_scale(cr, 1, 0.55);
      Circle(cr, 0, 0, rnd.range(12, 20));
      // The leaf is turned and flattened only while its path is built; with the scale undone, its
      // outline has an even width.
      cairo_restore(cr);
      cairo_set_source_rgb(cr, col.r, col.g, col.b);
      // The path is kept after the fill because the stroke below needs it for the darker edge.
      cairo_fill_preserve(cr);
      const Rgb d = col.shade(0.6);
      cairo_set_source_rgb(cr, d.r, d.g, d.b);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    }
    c.savePng(path);
  };
  branch(M + "galazLeft.png", 420, 140, true);
  branch(M + "galaz.png", 320, 150, false);
  for (int i = 0; i < 7; ++i) {
    Canvas c(28, 44);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 14, 42);
    cairo_curve_to(cr, 2, 30, 4, 10, 14, 2);
    cairo_curve_to(cr, 24, 10, 26, 30, 14, 42);
    // Feathers 0 to 3 are cream with shade factors falling from 1.0 to 0.85; feathers 4 to 6 are
    // tan with factors rising from 1.06 to 1.14.
    const Rgb col = i < 4 ? pal::CREAM.shade(1.0 - i * 0.05) : Rgb(230, 170, 90).shade(0.9 + i * 0.04);
    cairo_set_source_rgba(cr, col.r, col.g, col.b, 0.95);
    cairo_fill(cr);
    // The quill starts at the canvas's bottom edge, 2 pixels below the vane, so a short stub
    // shows.
    cairo_move_to(cr, 14, 44);
    cairo_line_to(cr, 14, 6);
    cairo_set_source_rgba(cr, 0.5, 0.4, 0.3, 0.7);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    c.savePng(M + "feather" + std::to_string(i) + ".png");
  }
  {
    Canvas c(40, 30);
    Circle(c.cr(), 20, 15, 12);
    cairo_set_source_rgb(c.cr(), pal::LEAF.r, pal::LEAF.g, pal::LEAF.b);
    cairo_fill(c.cr());
    c.savePng(M + "leaves.png");
  }
  // The title and the ribbon under it.
  SaveTextImage(M + "en/title.png", "Lumbrise", 84, Rgb(255, 236, 140), Rgb(236, 140, 40), Rgb(90, 40, 20), 400);
  {
    Canvas c(360, 56);
    // Both ends are notched 16 pixels deep. The outline is symmetrical about x = 180, the position
    // given to the text below.
    auto rib = [](cairo_t* cr) {
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 4, 10);
      cairo_line_to(cr, 356, 10);
      cairo_line_to(cr, 340, 28);
      cairo_line_to(cr, 356, 46);
      cairo_line_to(cr, 4, 46);
      cairo_line_to(cr, 20, 28);
      cairo_close_path(cr);
    };
    c.shadow(rib);
    c.token(rib, Rgb(60, 150, 110), 2, 0.3);
    SetFont(c.cr(), 22);
    OutlinedText(c.cr(), "a town-park puzzle", 180, 36, pal::CREAM, pal::CREAM, Rgb(20, 70, 50), 1.5);
    c.savePng(M + "en/ribon.png");
  }
}

// Each lambda draws one family of controls, so members of a pair share size, outline and shadow
// and can replace one another on screen without a jump.
void SaveCommonButtons() {
  auto plate = [](const std::string& path, int w, int h, const Rgb& face) {
    Canvas c(w, h);
    // A radius of half the plate's height makes the ends full half circles: the 220 by 60 picture
    // holds a 212 by 52 plate with radius 26. Dividing by 2.0 keeps the half when the height is
    // odd.
    auto s = [w, h](cairo_t* k) { RoundRect(k, 3, 3, w - 8, h - 8, (h - 8) / 2.0); };
    c.shadow(s);
    c.token(s, face, 2.5, 0.45);
    c.savePng(path);
  };
  plate("gfx/gui/common/button.png", 220, 60, Rgb(120, 80, 45));
  plate("gfx/gui/common/buttonGreen.png", 220, 60, Rgb(40, 120, 80));
  plate("gfx/gui/common/buttonSmall.png", 150, 52, Rgb(120, 80, 45));
  auto sign = [](const std::string& path, bool plus) {
    Canvas c(44, 44);
    auto s = [](cairo_t* k) { Circle(k, 21, 21, 18); };
    c.shadow(s);
    c.token(s, pal::CREAM, 2, 0.4);
    cairo_t* cr = c.cr();
    cairo_set_source_rgb(cr, pal::INK.r, pal::INK.g, pal::INK.b);
    cairo_rectangle(cr, 11, 18.5, 20, 5);
    // The upright joins the same path as the bar, both centred on 21. Cairo's default fill rule
    // fills their overlap too, so the middle of the plus has no hole.
    if (plus) cairo_rectangle(cr, 18.5, 11, 5, 20);
    cairo_fill(cr);
    c.savePng(path);
  };
  sign("gfx/gui/common/plus.png", true);
  sign("gfx/gui/common/minus.png", false);
  auto check = [](const std::string& path, bool on) {
    Canvas c(44, 44);
    auto s = [](cairo_t* k) { RoundRect(k, 4, 4, 34, 34, 8); };
    c.shadow(s);
    c.token(s, pal::CREAM, 2, 0.3);
    if (on) {
      cairo_t* cr = c.cr();
      cairo_move_to(cr, 11, 22);
      cairo_line_to(cr, 18, 30);
      cairo_line_to(cr, 32, 11);
      cairo_set_line_width(cr, 5);
      cairo_set_source_rgb(cr, 0.1, 0.5, 0.2);
      cairo_stroke(cr);
    }
    c.savePng(path);
  };
  check("gfx/gui/common/checkOn.png", true);
  check("gfx/gui/common/checkOff.png", false);
  auto arrow = [](const std::string& path, bool right) {
    Canvas c(64, 64);
    auto s = [](cairo_t* k) { Circle(k, 30, 30, 26); };
    c.shadow(s);
    c.token(s, pal::CREAM, 2, 0.4);
    cairo_t* cr = c.cr();
    // d mirrors the triangle about x = 30. Pointing right, the tip is at 42 and the base at 22;
    // pointing left, they are at 18 and 38.
    const double d = right ? 1 : -1;
    cairo_move_to(cr, 30 + 12 * d, 30);
    cairo_line_to(cr, 30 - 8 * d, 16);
    cairo_line_to(cr, 30 - 8 * d, 44);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, pal::INK.r, pal::INK.g, pal::INK.b);
    cairo_fill(cr);
    c.savePng(path);
  };
  arrow("gfx/gui/common/next.png", true);
  arrow("gfx/gui/common/prev.png", false);
}

void SaveOptions() {
  const std::string O = "gfx/gui/options/";
  {
    Canvas c(640, 520);
    DrawPaperPanel(c, 6, 6, 624, 504, 30);
    c.savePng(O + "panel.png");
  }
  {
    Canvas c(410, 44);
    auto s = [](cairo_t* k) { RoundRect(k, 2, 2, 404, 38, 19); };
    c.token(s, pal::WOOD, 2, 0.15);
    // This well is 326 by 28. The bar drawn next is a 323 by 26 picture, small enough to lie
    // inside it, so a change to one size calls for a look at the other.
    auto well = [](cairo_t* k) { RoundRect(k, 40, 8, 326, 28, 12); };
    c.token(well, Rgb(70, 52, 40), 1, 0);
    c.savePng(O + "soundPanel.png");
  }
  {
    Canvas c(323, 26);
    cairo_t* cr = c.cr();
    RoundRect(cr, 1, 1, 321, 24, 11);
    // The colours run over the full width of the picture, green at the left to yellow at the
    // right, so a given x has the same colour wherever the bar might be cut off.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 323, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.3, 0.65, 0.3);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.95, 0.8, 0.2);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    c.savePng(O + "pasek.png");
  }
  {
    Canvas c(34, 42);
    auto knob = [](cairo_t* k) { RoundRect(k, 4, 3, 24, 34, 10); };
    c.shadow(knob);
    c.token(knob, pal::CREAM, 2, 0.5);
    c.savePng(O + "suwak.png");
  }
}

void SaveDialogs() {
  auto paper = [](const std::string& path, int w, int h) {
    Canvas c(w, h);
    DrawPaperPanel(c, 6, 6, w - 14, h - 14, 28);
    c.savePng(path);
  };
  paper("gfx/gui/popUp/panel.png", 540, 320);
  paper("gfx/gui/popUp/panel2.png", 540, 280);
  paper("gfx/gui/resume/panel.png", 560, 380);
  {
    Canvas c(580, 300);
    DrawWoodPanel(c, 6, 6, 566, 286, 30);
    // The slot for the typed text is centred across the panel: 90 to 490 of 580 pixels.
    auto slot = [](cairo_t* k) { RoundRect(k, 90, 100, 400, 70, 20); };
    c.token(slot, Rgb(60, 40, 28), 1.5, 0);
    c.savePng("gfx/gui/enterText/panel.png");
    Canvas ok(240, 76);
    // Eight clear pixels on each side give the blur of 6 space to spread without being cut at the
    // edge.
    auto glow = [](cairo_t* k) { RoundRect(k, 8, 8, 224, 60, 30); };
    ok.token(glow, Rgb(250, 220, 110), 0, 0.6);
    ok.blur(6);
    ok.savePng("gfx/gui/enterText/okPanel.png");
  }
  {
    Canvas c(620, 440);
    // A radius of 200 on a height of 420 makes the ends nearly half circles. The inner shape below
    // leaves an even rim of 22 pixels on all four sides.
    auto disc = [](cairo_t* k) { RoundRect(k, 8, 8, 600, 420, 200); };
    c.shadow(disc, 4, 4, 8, 0.35);
    c.token(disc, Rgb(50, 100, 60), 4, 0.25);
    auto inner = [](cairo_t* k) { RoundRect(k, 30, 30, 556, 376, 180); };
    c.token(inner, Rgb(70, 125, 80), 2, 0.2);
    c.savePng("gfx/gui/modeSelection/panel.png");
    // Index 0 gets the clock and index 1 the teacup in the branches below, so the names must keep
    // this order.
    const char* names[] = {"timed", "relaxed"};
    for (int i = 0; i < 2; ++i) {
      Canvas b(220, 170);
      auto s = [](cairo_t* k) { RoundRect(k, 6, 6, 204, 154, 40); };
      b.shadow(s);
      b.token(s, i == 0 ? Rgb(230, 159, 0) : Rgb(86, 180, 233), 2.5, 0.4);
      cairo_t* cr = b.cr();
      if (i == 0) {
        Circle(cr, 108, 62, 36);
        cairo_set_source_rgb(cr, 1, 0.97, 0.9);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, pal::INK.r, pal::INK.g, pal::INK.b);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_move_to(cr, 108, 62);
        cairo_line_to(cr, 108, 38);
        // Moving back to the centre starts the second hand as a separate line, and one stroke then
        // draws both.
        cairo_move_to(cr, 108, 62);
        cairo_line_to(cr, 126, 70);
        cairo_stroke(cr);
      } else {  // a cup of tea: no hurry
        RoundRect(cr, 78, 40, 56, 50, 14);
        cairo_set_source_rgb(cr, 1, 0.97, 0.9);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, pal::INK.r, pal::INK.g, pal::INK.b);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 138, 62, 11, -M_PI / 2, M_PI / 2);
        cairo_stroke(cr);
        for (int k = 0; k < 2; ++k) {
          cairo_move_to(cr, 96 + k * 18, 32);
          cairo_curve_to(cr, 90 + k * 18, 22, 104 + k * 18, 18, 98 + k * 18, 8);
        }
        // Cairo reads the line width when it strokes, so setting it after the curves still thins
        // the steam to 3, while the cup and its handle keep 4.
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
      }
      b.savePng(std::string("gfx/gui/modeSelection/") + names[i] + ".png");
    }
  }
}

void SaveHeroPick() {
  {
    Canvas c(720, 580);
    DrawWoodPanel(c, 6, 6, 706, 566, 36);
    // The green field leaves 24 pixels of wood showing on every side.
    auto inner = [](cairo_t* k) { RoundRect(k, 30, 30, 658, 518, 26); };
    c.token(inner, Rgb(60, 90, 60), 2, 0.1);
    c.savePng("gfx/gui/heroPick/back.png");
  }
  for (int g = 0; g < 2; ++g) {
    Canvas c(200, 260);
    // The flag is true for 0.png and false for 1.png; the other arguments are the same, so the two
    // figures share place and scale.
    DrawHeroFigure(c, g == 0, 20, 0, 0.62, -1);
    c.savePng("gfx/gui/heroPick/" + std::to_string(g) + ".png");
  }
}

void SaveMoreAndLoading() {
  // The two pictures differ only in the colours of the lettering, so swapping them leaves the word
  // in place.
  SaveTextImage("gfx/gui/more/read.png", "Visit", 26, pal::CREAM, pal::CREAM, pal::INK, 200);
  SaveTextImage("gfx/gui/more/read2.png", "Visit", 26, Rgb(255, 240, 140), pal::GOLD, pal::INK, 200);
  // The game's own three ways to play, one card each: a small board of chips showing
  // the mode, and its name.
  const char* labels[] = {"Swap", "Chain", "Group"};
  const Rgb faces[] = {pal::SKY, pal::GREEN, pal::PURPLE};
  // The numbers in the boards below index this list, so they must stay within 0 to 4, and
  // reordering the colours recolours all three cards.
  const Rgb chips[] = {pal::VERMILLION, pal::ORANGE, pal::YELLOW, pal::BLUE, pal::WHITE};
  // Which chip colour each of the 3 by 5 spots holds, per card: a line of three, a
  // bent chain, a clump.
  const int boards[3][15] = {{0, 1, 3, 1, 2, 3, 3, 0, 3, 3, 2, 1, 0, 2, 1},
                             {2, 4, 4, 1, 0, 4, 1, 3, 0, 2, 4, 4, 2, 1, 3},
                             {1, 2, 0, 3, 2, 0, 0, 1, 3, 1, 0, 0, 2, 3, 2}};
  for (int i = 0; i < 3; ++i) {
    Canvas c(300, 220);
    auto s = [](cairo_t* k) { RoundRect(k, 6, 6, 284, 204, 24); };
    c.shadow(s, 4, 4, 6, 0.35);
    c.token(s, faces[i], 3, 0.35);
    for (int r = 0; r < 3; ++r)
      for (int col = 0; col < 5; ++col) {
        // Chips of radius 14 stand 40 apart across and 34 down, which leaves gaps of 12 and 6. The
        // columns run from 70 to 230, centred on the same x = 150 as the name below them.
        const double cx = 70 + 40 * col, cy = 40 + 34 * r;
        auto chip = [cx, cy](cairo_t* k) { Circle(k, cx, cy, 14); };
        // The board is stored row by row, five to a row. On the third card, row 1, column 0 is
        // entry 5, which holds 0 and so gives a vermillion chip.
        c.token(chip, chips[boards[i][r * 5 + col]], 1.5, 0.5);
      }
    SetFont(c.cr(), 44);
    OutlinedText(c.cr(), labels[i], 150, 192, pal::WHITE, pal::CREAM, faces[i].shade(0.4), 3);
    c.savePng("gfx/gui/more/game" + std::to_string(i + 1) + ".png");
  }
  {
    // the loading picture: a long dachshund that fills from left to right
    Canvas c(380, 110);
    const Rgb fur(170, 100, 50);
    // Each part overlaps the body or runs into it, so together they read as one silhouette. The
    // head, for example, begins at x = 292 while the body reaches 310.
    auto dog = [](cairo_t* cr) {
      RoundRect(cr, 60, 40, 250, 44, 22);                // body
      Circle(cr, 320, 42, 28);                           // head
      RoundRect(cr, 80, 70, 16, 32, 6);                  // legs
      RoundRect(cr, 120, 70, 16, 32, 6);
      RoundRect(cr, 240, 70, 16, 32, 6);
      RoundRect(cr, 280, 70, 16, 32, 6);
      cairo_new_sub_path(cr);                            // tail
      cairo_move_to(cr, 62, 52);
      cairo_curve_to(cr, 40, 40, 30, 20, 22, 14);
      cairo_curve_to(cr, 36, 26, 46, 36, 66, 60);
      cairo_close_path(cr);
    };
    c.shadow(dog);
    c.token(dog, fur, 2.5, 0.3);
    auto ear = [](cairo_t* cr) {
      // The squash makes the ear 24 wide and 40 high. Undoing it inside the lambda keeps the
      // path's shape but returns the caller to normal scale.
      cairo_save(cr);
      cairo_translate(cr, 312, 50);
      cairo_scale(cr, 0.6, 1);
      Circle(cr, 0, 0, 20);
      cairo_restore(cr);
    };
    c.token(ear, fur.shade(0.7), 2, 0.2);
    cairo_t* cr = c.cr();
    Circle(cr, 330, 34, 4);
    Circle(cr, 348, 44, 5);
    cairo_set_source_rgb(cr, 0.15, 0.1, 0.05);
    cairo_fill(cr);
    // kept small so the loading caption below it stays clear
    Canvas small(266, 66);
    // The two factors fit the dog exactly to the small canvas: 380 by 0.7 is 266 and 110 by 0.6 is
    // 66. Changing either canvas size means changing its factor. The scale must also be set before
    // the source, or the copy would come out full size.
    cairo_scale(small.cr(), 0.7, 0.6);
    cairo_set_source_surface(small.cr(), c.surface(), 0, 0);
    cairo_paint(small.cr());
    small.savePng("gfx/gui/loading/dog.png");
  }
}

// The window and menu-bar theme: nine-patch pieces cut from one small panel,
// so they join exactly when a window or a menu box is stretched.
void SaveNinePatch(const std::string& prefix, int corner, bool paper) {
  // The panel is three cells wide and high, with each cell as large as one corner. The corner
  // radius, the whole of corner for paper and 0.8 of it for wood, never exceeds a cell, so the
  // curves stay in the corner pieces and the sides remain straight.
  const int size = corner * 3;
  Canvas full(size, size);
  if (paper)
    DrawPaperPanel(full, 0, 0, size, size, corner);
  else
    DrawWoodPanel(full, 0, 0, size, size, corner * 0.8);
  // Names and cells are paired by position, going clockwise from the upper left corner and ending
  // with the middle.
  const char* names[] = {"lu", "u", "ru", "r", "rd", "d", "ld", "l", "m"};
  const int cells[9][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {1, 1}};
  for (int i = 0; i < 9; ++i) {
    Canvas piece(corner, corner);
    // A negative offset slides the wanted cell to the piece's origin, and the canvas cuts off the
    // rest. With corner 16, "rd" is cell (2, 2), so the offset is -32 both ways and pixels 32 to
    // 47 land on 0 to 15.
    cairo_set_source_surface(piece.cr(), full.surface(), -cells[i][0] * corner, -cells[i][1] * corner);
    cairo_paint(piece.cr());
    piece.savePng(prefix + names[i] + ".png");
  }
}

void SaveTheme() {
  const std::string T = "gfx/gui/theme/";
  SaveNinePatch(T + "window_", 16, true);
  SaveNinePatch(T + "menu_", 8, false);
  for (int i = 0; i < 3; ++i) {  // bar ends and its one-pixel middle
    const int w = i == 1 ? 1 : 8;
    Canvas c(w, 26);
    cairo_t* cr = c.cr();
    // The three pieces share one top-to-bottom gradient, so their colours meet at the joins and
    // the middle can be repeated to any width.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 26);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.78, 0.56, 0.34);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.5, 0.32, 0.17);
    // The end pieces show half of a 16-pixel rounded box, the right one by starting it at -8. This
    // rounds the outer corners and leaves the inner side straight against the middle.
    if (i == 1)
      cairo_rectangle(cr, 0, 0, 1, 26);
    else
      RoundRect(cr, i == 0 ? 0 : -8, 0, 16, 26, 6);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    const char* names[] = {"bar_left.png", "bar_middle.png", "bar_right.png"};
    c.savePng(T + names[i]);
  }
  for (int k = 0; k < 2; ++k)
    SaveButtonStrip(T + (k == 0 ? "scroll_up.png" : "scroll_down.png"), 18, 18, pal::CREAM,
                    [k](cairo_t* cr, double w, double h) {
                      // d flips the triangle: for scroll_up the tip is 3 above the centre and the
                      // base 2 below it, and for scroll_down the reverse.
                      const double d = k == 0 ? -1 : 1;
                      cairo_move_to(cr, w / 2 + 2, h / 2 + 1.5 + 3 * d);
                      cairo_line_to(cr, w / 2 - 1, h / 2 + 1.5 - 2 * d);
                      cairo_line_to(cr, w / 2 + 5, h / 2 + 1.5 - 2 * d);
                      cairo_close_path(cr);
                      cairo_set_source_rgb(cr, pal::INK.r, pal::INK.g, pal::INK.b);
                      cairo_fill(cr);
                    });
  for (int i = 0; i < 6; ++i) {
    Canvas c(14, 8);
    // For the middle pieces the box runs from -4 to 12 on a canvas 8 high. Its 4-pixel corners
    // fall outside, leaving straight sides that can be stacked.
    RoundRect(c.cr(), 1, i % 3 == 1 ? -4 : 0, 12, i % 3 == 1 ? 16 : 8, 4);
    // The first three pictures are the brown track and the last three the cream thumb, in the same
    // order as the names below.
    const Rgb col = i < 3 ? Rgb(120, 90, 60) : pal::CREAM;
    cairo_set_source_rgb(c.cr(), col.r, col.g, col.b);
    cairo_fill(c.cr());
    const char* names[] = {"track_top.png", "track_middle.png", "track_bottom.png",
                           "thumb_top.png", "thumb_middle.png", "thumb_bottom.png"};
    c.savePng(T + names[i]);
  }
}

}  // namespace

// No step reads a canvas or picture that another has made, so they can be reordered, or run singly
// while one group is being changed.
void GenerateShellArt() {
  SaveCursors();
  SaveMainMenuPieces();
  SaveCommonButtons();
  SaveOptions();
  SaveDialogs();
  SaveHeroPick();
  SaveMoreAndLoading();
  SaveTheme();
}
