// The park screen: the sky and the ground with its paths, the panels, the offer
// plate and buy panel, the price tag, the clouds, and every park object (the run-down
// park's rubbish and old things, and what the player builds) with its offer button.
// Objects are drawn in their own frames; "data/parkObjects.dat" places them.
#include <cairo.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/art/Palette.h"

namespace {

// Size of the whole park screen. The ground picture is shorter and derives its offset from H.
constexpr int W = 1024, H = 768;
// Put before each file name in this file, including the objects/ and buttons/ subfolders, so the
// closing slash is needed.
const std::string P = "gfx/gui/park/";

using Draw = std::function<void(Canvas&)>;

// Shape builders.
Shape RR(double x, double y, double w, double h, double r) {
  // The numbers are captured by value, so the shape can outlive this call and be replayed for a
  // shadow and then for the body.
  return [=](cairo_t* k) { RoundRect(k, x, y, w, h, r); };
}
Shape Circ(double cx, double cy, double r) {
  return [=](cairo_t* k) { Circle(k, cx, cy, r); };
}
// A unit circle drawn under a scale. The radii must not be zero, because cairo puts the context
// into an error state on a scale it cannot invert.
Shape Ell(double cx, double cy, double rx, double ry) {
  return [=](cairo_t* k) {
    cairo_save(k);
    cairo_translate(k, cx, cy);
    cairo_scale(k, rx, ry);
    // Starts a separate piece of path; without it the arc would be joined by a line to the point
    // where an earlier shape ended, as when Both chains two shapes.
    cairo_new_sub_path(k);
    cairo_arc(k, 0, 0, 1, 0, 2 * M_PI);
    // Ends the scaling before the shape is painted, so its outline is not stretched along with it.
    // The path itself survives a restore.
    cairo_restore(k);
  };
}
// Takes x and y in turn. After a new sub path the first line_to acts as a move, so no special
// first step is needed. An odd number at the end is ignored.
Shape Poly(std::vector<double> pts) {
  return [=](cairo_t* k) {
    cairo_new_sub_path(k);
    for (size_t i = 0; i + 1 < pts.size(); i += 2) cairo_line_to(k, pts[i], pts[i + 1]);
    cairo_close_path(k);
  };
}
// Puts two shapes into one path, so they are painted as a single piece with one shadow. Nesting
// the call joins more than two.
Shape Both(Shape a, Shape b) {
  return [=](cairo_t* k) {
    a(k);
    b(k);
  };
}

// The usual way to draw a solid part. The shadow must come before the shape, which then covers all
// but its displaced edge. Parts drawn later throw their shadows on earlier ones, so the order of
// calls decides what seems to lie in front.
void Body(Canvas& c, const Shape& s, const Rgb& col, double outline = 1.5, double gloss = 0.3) {
  c.shadow(s, 2, 2, 3, 0.3);
  c.token(s, col, outline, gloss);
}
// For parts that lie within another one, such as water in a basin or the cut end of a log: no
// shadow and no gloss.
void Flat(Canvas& c, const Shape& s, const Rgb& col, double outline = 1.5) { c.token(s, col, outline, 0); }

// Strokes the whole current path, so nothing unfinished may be pending when it is called. Colour
// and width stay set on the context afterwards.
void Line(cairo_t* cr, double x1, double y1, double x2, double y2, const Rgb& col, double w) {
  cairo_set_source_rgb(cr, col.r, col.g, col.b);
  cairo_set_line_width(cr, w);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_stroke(cr);
}

// A ground shadow under an object, so it stands on the lawn.
void Foot(Canvas& c, double cx, double cy, double rx, double ry) {
  // Callers draw this first, so the object covers the middle of the ellipse. The save keeps the
  // translucent green from leaking into later painting.
  cairo_t* cr = c.cr();
  cairo_save(cr);
  Ell(cx, cy, rx, ry)(cr);
  cairo_set_source_rgba(cr, 0.1, 0.2, 0.05, 0.25);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Colours shared by several objects; the _OLD ones are duller versions for the run-down things.
// The constructor takes 0 to 255, while the members are handed to cairo as they are, in its range
// of 0 to 1.
const Rgb STONE(176, 170, 160), STONE_OLD(140, 132, 122), RUST(150, 84, 48), BARK(112, 76, 48),
    BARK_OLD(110, 100, 90), LEAVES(88, 160, 70), DARK_LEAVES(58, 120, 56), WATER(86, 180, 233),
    ROOF(190, 80, 60), WALL(244, 226, 190), WHITE_WOOD(240, 236, 226), GREY(120, 120, 124),
    FLOWER_RED(213, 94, 0), FLOWER_PINK(204, 121, 167), FLOWER_YELLOW(240, 228, 66);

// A leafy crown of overlapping round clumps.
void Crown(Canvas& c, double cx, double cy, double r, const Rgb& col, unsigned seed) {
  ArtRandom rnd(seed);
  Shape clumps = [=](cairo_t* k) {
    // The generator is made anew inside the shape, so each replay gives the same clumps. If it
    // lived outside and moved on, the shadow and the leaves would get different outlines.
    ArtRandom q(seed);
    // A core of 0.75 r fills the middle, and seven clumps round it make the bumpy edge. They reach
    // at most 1.05 r sideways and 0.95 r up or down, which is what a canvas must leave room for.
    Circle(k, cx, cy, r * 0.75);
    for (int i = 0; i < 7; ++i) {
      const double a = i * 2 * M_PI / 7 + q.range(-0.2, 0.2);
      Circle(k, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.45, r * q.range(0.38, 0.5));
    }
  };
  (void)rnd;
  Body(c, clumps, col, 2, 0.35);
}

void Planks(Canvas& c, double x, double y, double w, double h, const Rgb& col, bool broken) {
  // A plank is 16 wide in a pitch of 22, and a remainder is left empty: a width of 310 gives 14
  // planks.
  const int n = static_cast<int>(w / 22);
  for (int i = 0; i < n; ++i) {
    // Leaves two gaps, the third plank from either end: 2 and 11 when there are 14.
    if (broken && (i == 2 || i == n - 3)) continue;
    // The tilt lowers the tip and the left shoulder but not the right one, so planks 1, 5, 9 and
    // 13 look askew.
    const double px = x + i * 22 + 2, tilt = broken && i % 4 == 1 ? 6 : 0;
    // Shortens planks 5 and 8 of a 14 plank fence; 2 and 11 would match too but are already left
    // out. The foot stays in line, as the height is measured upwards from it.
    const double ph = broken && i % 3 == 2 ? h * 0.6 : h;
    Body(c, Poly({px, y + h - ph + 8 + tilt, px + 8, y + h - ph + tilt, px + 16, y + h - ph + 8, px + 16, y + h, px, y + h}),
         col, 1.2, 0.2);
  }
  // The rails come after the planks to lie across them. When broken, the upper one keeps the left
  // 55 percent and the lower one the right 30 percent, so at a width of 310 nothing joins the
  // fence between 170 and 217.
  Body(c, RR(x, y + h * 0.3, broken ? w * 0.55 : w, 6, 2), col.shade(0.9), 1.2, 0.1);
  Body(c, RR(broken ? x + w * 0.7 : x, y + h * 0.7, broken ? w * 0.3 : w, 6, 2), col.shade(0.9), 1.2, 0.1);
}

// Heights are counted from the bottom of the canvas and widths taken from its size, so one routine
// serves both the 140 by 100 ruin and the 160 by 130 working fountain. Basin, water, column and
// bowl are painted in that order because each covers part of the one before.
void Fountain(Canvas& c, bool working) {
  const double w = c.w();
  Foot(c, w / 2, c.h() - 12, w * 0.48, 12);
  const Rgb stone = working ? STONE : STONE_OLD;
  Body(c, Ell(w / 2, c.h() - 28, w * 0.46, 22), stone, 2);
  if (working) {
    Flat(c, Ell(w / 2, c.h() - 32, w * 0.38, 14), WATER, 1);
  } else {
    Flat(c, Ell(w / 2, c.h() - 32, w * 0.38, 14), Rgb(120, 104, 84), 1);
    Line(c.cr(), w * 0.3, c.h() - 40, w * 0.42, c.h() - 20, stone.shade(0.5), 2);
  }
  Body(c, RR(w / 2 - 9, c.h() - 80, 18, 50, 5), stone, 1.5);
  Body(c, Ell(w / 2, c.h() - 80, 26, 8), stone, 1.5);
  if (!working) return;
  cairo_t* cr = c.cr();
  // Five jets fan out from the bowl and land up to 60 pixels from the middle. On the 160 wide
  // canvas the water reaches 60.8, so the outer jets still fall into it. They are stroked as one
  // path, so the translucent colour does not build up where they meet.
  for (int i = -2; i <= 2; ++i) {
    cairo_move_to(cr, w / 2, c.h() - 84);
    cairo_curve_to(cr, w / 2 + i * 8, c.h() - 130, w / 2 + i * 22, c.h() - 110, w / 2 + i * 30, c.h() - 40);
  }
  cairo_set_source_rgba(cr, 0.75, 0.9, 1.0, 0.8);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// Legs first, so the seat covers their tops. Leg height and slat positions hang on the bottom
// edge, which lets the two benches differ in canvas height.
void Bench(Canvas& c, bool broken) {
  const double w = c.w(), h = c.h();
  Foot(c, w / 2, h - 4, w * 0.45, 5);
  const Rgb wood = broken ? Rgb(120, 96, 70) : pal::WOOD;
  Body(c, RR(10, h - 18, 6, 16, 2), GREY);
  Body(c, RR(w - 16, h - 18, 6, 16, 2), GREY);
  Body(c, RR(4, h - 24, w - 8, 8, 3), wood);
  if (broken) {
    // Half a backrest sloping down from the left, in place of the two full slats below.
    Body(c, Poly({6, 12, w * 0.45, 20, w * 0.45, 27, 6, 19}), wood);
  } else {
    Body(c, RR(6, h - 44, w - 12, 8, 3), wood);
    Body(c, RR(6, h - 34, w - 12, 7, 3), wood);
  }
}

void Lamp(Canvas& c, bool broken) {
  const double w = c.w(), h = c.h();
  cairo_t* cr = c.cr();
  Foot(c, w / 2, h - 5, 14, 4);
  if (broken) {
    cairo_save(cr);
    // Moves the origin to the foot of the post, turns by 0.25, about 14 degrees to the right, and
    // moves back, so the lamp leans about its foot. The ground shadow is already drawn and stays
    // level.
    cairo_translate(cr, w / 2, h - 6);
    cairo_rotate(cr, 0.25);
    cairo_translate(cr, -w / 2, -(h - 6));
  }
  Body(c, RR(w / 2 - 3, 22, 6, h - 28, 2), broken ? RUST : Rgb(52, 60, 70));
  Body(c, RR(w / 2 - 8, h - 14, 16, 10, 3), broken ? RUST : Rgb(52, 60, 70));
  Body(c, Poly({w / 2 - 12, 22, w / 2 + 12, 22, w / 2 + 8, 6, w / 2 - 8, 6}), broken ? Rgb(90, 80, 70) : pal::GOLD, 1.5, 0.6);
  // Must run under the same condition as the save above, or the save stack of the context gets out
  // of balance.
  if (broken) cairo_restore(cr);
}

void House(Canvas& c, double chimneyX, bool better) {
  const double w = c.w(), h = c.h();
  Foot(c, w / 2, h - 6, w * 0.48, 7);
  const double roofTop = 26, wallTop = better ? 62 : 56;
  // The chimney goes first because wall and roof have to hide its lower end at y 48. With chimneyX
  // 95 on the 130 wide house the roof line at its outer edge is at 46, just high enough; moved
  // further out, the end would show.
  Body(c, RR(chimneyX - 7, 8, 14, 40, 2), Rgb(150, 90, 70));
  Body(c, RR(10, wallTop, w - 20, h - wallTop - 6, 3), better ? Rgb(250, 236, 200) : WALL);
  Body(c, Poly({2, wallTop + 4, w / 2, roofTop, w - 2, wallTop + 4}), better ? Rgb(60, 110, 150) : ROOF, 2);
  Body(c, RR(w / 2 - 11, h - 38, 22, 32, 3), pal::WOOD);
  // Windows at 22 and 78 percent of the width keep clear of the door at any house size.
  for (double wx : {w * 0.22, w * 0.78}) Body(c, RR(wx - 10, wallTop + 14, 20, 18, 2), Rgb(250, 220, 120), 1.5, 0.6);
  if (better) {
    // The better house gets a strip of green along its foot with a flower every 14 pixels, drawn
    // last so it lies in front of the wall and door.
    Body(c, RR(8, h - 14, w - 16, 8, 2), Rgb(130, 170, 80));
    for (double fx = 16; fx < w - 12; fx += 14) Body(c, Circ(fx, h - 16, 4), FLOWER_PINK, 1);
  }
}

void Kiosk(Canvas& c, double chimneyX, bool better) {
  const double w = c.w(), h = c.h();
  Foot(c, w / 2, h - 5, w * 0.48, 6);
  // Drawn before the wall and awning, which cover the part below y 30.
  Body(c, RR(chimneyX - 6, 6, 12, 34, 2), Rgb(150, 90, 70));
  Body(c, RR(8, 40, w - 16, h - 46, 3), better ? Rgb(250, 240, 214) : Rgb(236, 214, 170));
  // A striped awning.
  for (int i = 0; i < (better ? 6 : 5); ++i) {
    // The stripes share the width less a margin of 2 on both sides: 19.2 each for five on a 100
    // wide kiosk, about 19.3 for six on 120. Odd stripes are cream, so the coloured ones start at
    // the left edge.
    const double sw = (w - 4) / (better ? 6 : 5);
    Body(c, Poly({2 + i * sw, 30, 2 + (i + 1) * sw, 30, 2 + (i + 1) * sw, 52, 2 + i * sw, 52}),
         i % 2 ? pal::CREAM : (better ? pal::GREEN : pal::VERMILLION), 1, 0.2);
  }
  Body(c, RR(16, 58, w - 32, 26, 3), Rgb(250, 220, 120), 1.5, 0.6);
  Body(c, RR(10, 84, w - 20, 10, 2), pal::WOOD);
  // Four flowers spread evenly between 24 pixels from the left and 24 from the right: at 24, 48,
  // 72 and 96 on the 120 wide kiosk.
  if (better)
    for (int i = 0; i < 4; ++i) Body(c, Circ(24 + i * (w - 48) / 3, 72, 6), i % 2 ? FLOWER_YELLOW : FLOWER_RED, 1);
}

void Tree(Canvas& c, double crownR, const Rgb& leaves, unsigned seed) {
  const double w = c.w(), h = c.h();
  Foot(c, w / 2, h - 6, w * 0.3, 6);
  Body(c, Poly({w / 2 - 12, h - 4, w / 2 - 6, h - crownR * 1.2, w / 2 + 6, h - crownR * 1.2, w / 2 + 12, h - 4}), BARK, 2);
  // Centring the crown 6 pixels lower than its radius keeps the topmost leaves within the canvas,
  // since Crown never reaches a full radius upwards.
  Crown(c, w / 2, crownR + 6, crownR, leaves, seed);
}

void DeadTree(Canvas& c) {
  const double w = c.w(), h = c.h();
  cairo_t* cr = c.cr();
  Foot(c, w / 2, h - 6, 26, 6);
  const Rgb col = BARK_OLD;
  // Draws a dark line first and then a lighter one 3 narrower on top, which leaves an edge of 1.5
  // on both sides.
  auto branch = [&](double x1, double y1, double x2, double y2, double wd) {
    Line(cr, x1, y1, x2, y2, col.shade(0.55), wd + 3);
    Line(cr, x1, y1, x2, y2, col, wd);
  };
  branch(w / 2, h - 4, w / 2, 60, 14);
  branch(w / 2, 90, 20, 30, 6);
  branch(w / 2, 80, w - 18, 24, 6);
  branch(w / 2, 60, w / 2 + 10, 10, 5);
  // The twigs start at points on the two big branches, worked out for a canvas 120 wide: the left
  // branch passes y 45 at x 30, the right one about y 35 at x 94. Moving a branch means moving its
  // twig.
  branch(30, 44, 14, 18, 3);
  branch(w - 26, 34, w - 8, 20, 3);
}

// Seven overlapping ellipses in the middle of the canvas, their sizes taken from its height. The
// colours are used in turn, so cols must not be empty, or the remainder below divides by zero.
void Pile(Canvas& c, const std::vector<Rgb>& cols, unsigned seed) {
  ArtRandom rnd(seed);
  const double w = c.w(), h = c.h();
  Foot(c, w / 2, h - 6, w * 0.45, 6);
  for (int i = 0; i < 7; ++i) {
    const double cx = rnd.range(w * 0.2, w * 0.8), cy = rnd.range(h * 0.45, h * 0.75);
    const double r = rnd.range(h * 0.18, h * 0.3);
    Body(c, Ell(cx, cy, r * 1.3, r), cols[static_cast<size_t>(i) % cols.size()], 1.5, 0.25);
  }
}

// A row of blossoms 9 apart from x0 up to but not including x1, each moved up or down by at most
// 6. From 12 to 150 that makes 16 flowers.
void Flowers(Canvas& c, double y, double x0, double x1, unsigned seed) {
  ArtRandom rnd(seed);
  const Rgb cols[] = {FLOWER_RED, FLOWER_PINK, FLOWER_YELLOW, pal::CREAM};
  for (double x = x0; x < x1; x += 9) {
    const double fy = y + rnd.range(-6, 6);
    // The bounds of the random index must match the number of colours above.
    Body(c, Circ(x, fy, 4.5), cols[rnd.irange(0, 3)], 1, 0.4);
  }
}

// One entry of the object table. The id names the files and decides whether there is a button; w
// and h are the size of the canvas handed to draw.
struct ObjArt {
  int id;
  int w, h;
  Draw draw;
};

// The table that SaveObjects walks. The shared routines read the size of their canvas, but the
// drawings written out here use fixed coordinates made for their own w and h, so a new size there
// crops or leaves space and does not scale.
std::vector<ObjArt> Objects() {
  return {
      {1, 310, 60, [](Canvas& c) { Planks(c, 0, 8, c.w(), 50, Rgb(150, 140, 126), true); }},
      {2, 140, 100, [](Canvas& c) { Fountain(c, false); }},
      {3, 100, 55, [](Canvas& c) { Bench(c, true); }},
      {4, 120, 170, [](Canvas& c) { DeadTree(c); }},
      {5, 40, 140, [](Canvas& c) { Lamp(c, true); }},
      {6, 80, 45,
       [](Canvas& c) {
         Foot(c, 40, 40, 36, 5);
         // Three tyres that overlap by 14 pixels, the middle one raised by 10. Each gets its hole
         // at once, so the next tyre can cover part of it.
         for (int i = 0; i < 3; ++i) {
           const double cx = 22 + i * 18, cy = 30 - (i == 1 ? 10 : 0);
           Body(c, Ell(cx, cy, 16, 11), Rgb(58, 58, 62), 1.5, 0.2);
           Flat(c, Ell(cx, cy, 6, 4), Rgb(100, 110, 90), 1);
         }
       }},
      {7, 90, 55, [](Canvas& c) { Pile(c, {Rgb(52, 56, 66), Rgb(70, 76, 88), Rgb(200, 190, 160)}, 7); }},
      {8, 90, 70,
       [](Canvas& c) {
         Foot(c, 45, 64, 42, 6);
         Body(c, RR(6, 28, 40, 36, 2), Rgb(170, 130, 80));
         Body(c, Poly({40, 64, 44, 30, 82, 22, 86, 58}), Rgb(150, 112, 70));
         Body(c, Poly({20, 28, 34, 6, 58, 14, 44, 30}), Rgb(180, 140, 90));
         Line(c.cr(), 10, 40, 42, 60, Rgb(110, 80, 50), 2);
       }},
      {9, 80, 60,
       [](Canvas& c) {
         Foot(c, 40, 54, 38, 6);
         Body(c, RR(6, 12, 30, 44, 5), RUST);
         Body(c, Poly({40, 56, 36, 30, 74, 22, 78, 48}), RUST.shade(0.85));
         Flat(c, Ell(21, 13, 15, 4), RUST.shade(0.7), 1);
       }},
      {10, 110, 70,
       [](Canvas& c) {
         Foot(c, 55, 64, 52, 6);
         Body(c, Poly({4, 62, 10, 34, 96, 28, 104, 58}), Rgb(200, 180, 150));
         Body(c, RR(54, 10, 34, 30, 2), Rgb(170, 130, 80));
         Body(c, RR(18, 18, 30, 22, 2), Rgb(150, 112, 70));
         Line(c.cr(), 14, 46, 92, 40, Rgb(160, 120, 90), 2);
       }},
      {11, 70, 45,
       [](Canvas& c) {
         Foot(c, 35, 40, 32, 5);
         Body(c, Poly({6, 40, 10, 20, 26, 6, 50, 8, 64, 24, 66, 40}), STONE, 2, 0.35);
       }},
      {12, 120, 55,
       [](Canvas& c) {
         ArtRandom r(12);
         Foot(c, 60, 50, 56, 5);
         // Sixteen stalks 6.8 apart with leaning tips; the heap painted afterwards hides their
         // feet.
         for (int i = 0; i < 16; ++i) {
           const double x = 8 + i * 6.8, top = r.range(6, 26);
           Line(c.cr(), x, 50, x + r.range(-8, 8), top, Rgb(120, 110, 60), 3);
         }
         Pile(c, {Rgb(110, 100, 56), Rgb(130, 118, 70)}, 120);
       }},
      {13, 120, 70,
       [](Canvas& c) {
         Foot(c, 60, 66, 56, 5);
         Body(c, RR(12, 40, 6, 28, 1), GREY);
         Body(c, RR(100, 40, 6, 28, 1), GREY);
         // The board covers the tops of both posts, and the scrawled lines go on top of it, which
         // is why it has to come between them.
         Body(c, Poly({4, 8, 116, 14, 112, 46, 8, 40}), Rgb(170, 160, 150));
         cairo_t* cr = c.cr();
         Line(cr, 16, 20, 40, 34, pal::PURPLE, 4);
         Line(cr, 40, 34, 58, 18, pal::PURPLE, 4);
         Line(cr, 66, 22, 100, 36, pal::ORANGE, 4);
         Line(cr, 70, 36, 96, 18, pal::BLUE, 3);
       }},
      {14, 120, 60,
       [](Canvas& c) {
         Foot(c, 60, 54, 58, 6);
         Body(c, RR(4, 24, 112, 24, 8), RUST.shade(1.1));
         Body(c, Poly({26, 26, 40, 8, 80, 8, 94, 26}), RUST);
         Flat(c, Poly({44, 12, 58, 12, 58, 24, 36, 24}), Rgb(90, 110, 120), 1);
         // Wheels last, so they stand in front of the lower edge of the body.
         Body(c, Circ(28, 50, 9), Rgb(50, 50, 54));
         Body(c, Circ(92, 50, 9), Rgb(50, 50, 54));
       }},
      {15, 90, 45,
       [](Canvas& c) {
         Foot(c, 45, 40, 42, 5);
         Body(c, RR(6, 22, 78, 14, 7), BARK);
         Body(c, Poly({12, 20, 60, 6, 66, 14, 18, 28}), BARK.shade(0.9));
         Flat(c, Circ(78, 29, 5), Rgb(200, 160, 110), 1);
       }},
      {16, 120, 60, [](Canvas& c) { Pile(c, {Rgb(120, 100, 80), Rgb(90, 96, 104), Rgb(170, 150, 110), Rgb(60, 64, 70)}, 16); }},
      {17, 200, 270, [](Canvas& c) { Tree(c, 80, DARK_LEAVES, 17); }},
      {18, 90, 50,
       [](Canvas& c) {
         Foot(c, 45, 44, 40, 5);
         Body(c, Poly({38, 44, 45, 28, 52, 44}), RUST);
         Body(c, Poly({4, 40, 70, 24, 72, 30, 8, 46}), Rgb(140, 120, 100));
       }},
      {19, 160, 130, [](Canvas& c) { Fountain(c, true); }},
      {20, 160, 50,
       [](Canvas& c) {
         Foot(c, 80, 42, 78, 7);
         Body(c, Ell(80, 34, 76, 14), Rgb(130, 96, 64), 1.5, 0.1);
         // Unlike seeds keep the two rows of the bed from showing the same pattern.
         Flowers(c, 30, 12, 150, 20);
         Flowers(c, 22, 24, 136, 21);
       }},
      {21, 310, 60,
       [](Canvas& c) {
         // The same pitch of 22, start at 2 and foot at y 58 as the broken fence of object 1, on a
         // canvas of the same size, so the pickets of both fences line up.
         for (int i = 0; i < 14; ++i) {
           const double px = i * 22 + 2;
           Body(c, Poly({px, 14, px + 8, 4, px + 16, 14, px + 16, 58, px, 58}), WHITE_WOOD, 1.2, 0.3);
         }
         Body(c, RR(0, 22, 310, 6, 2), WHITE_WOOD.shade(0.92), 1.2, 0.1);
         Body(c, RR(0, 42, 310, 6, 2), WHITE_WOOD.shade(0.92), 1.2, 0.1);
       }},
      {22, 130, 110, [](Canvas& c) { House(c, 95, false); }},
      {23, 100, 50, [](Canvas& c) { Bench(c, false); }},
      {24, 100, 110, [](Canvas& c) { Kiosk(c, 25, false); }},
      {25, 40, 140, [](Canvas& c) { Lamp(c, false); }},
      {26, 220, 80,
       [](Canvas& c) {
         Body(c, Ell(110, 44, 106, 32), Rgb(120, 150, 90), 2, 0.1);
         // The water is 10 narrower and 6 lower than the ellipse under it, which leaves a grassy
         // bank all round.
         Flat(c, Ell(110, 44, 96, 26), WATER, 1.5);
         Flat(c, Ell(80, 38, 30, 6), WATER.shade(1.35), 0);
         Body(c, Both(Ell(150, 46, 9, 6), Circ(157, 38, 5)), pal::CREAM, 1, 0.3);
         Body(c, Poly({161, 37, 167, 39, 161, 41}), pal::ORANGE, 0.5, 0);
       }},
      {27, 190, 230,
       [](Canvas& c) {
         Tree(c, 78, Rgb(120, 90, 200), 27);
         ArtRandom r(270);
         // The lights are scattered over a box centred within a pixel of the crown's centre, so
         // they have to move along if the tree's size changes.
         for (int i = 0; i < 14; ++i) Body(c, Circ(r.range(40, 150), r.range(30, 140), 4), Rgb(250, 230, 120), 0.8, 0.8);
       }},
      {28, 100, 120,
       [](Canvas& c) {
         cairo_t* cr = c.cr();
         Foot(c, 50, 114, 46, 5);
         // The arch and right post form one line, the left post a second piece. The path is
         // stroked twice, 12 wide in dark and 8 wide in light green, which gives an edge of 2; the
         // first stroke must preserve the path for the second.
         cairo_new_path(cr);
         cairo_arc(cr, 50, 60, 40, M_PI, 2 * M_PI);
         cairo_line_to(cr, 90, 116);
         cairo_move_to(cr, 10, 116);
         cairo_line_to(cr, 10, 60);
         Rgb g = LEAVES.shade(0.55);
         cairo_set_source_rgb(cr, g.r, g.g, g.b);
         cairo_set_line_width(cr, 12);
         cairo_stroke_preserve(cr);
         cairo_set_source_rgb(cr, LEAVES.r, LEAVES.g, LEAVES.b);
         cairo_set_line_width(cr, 8);
         cairo_stroke(cr);
         ArtRandom r(28);
         for (int i = 0; i < 22; ++i) {
           // Angles from pi to 2 pi put the flowers on the curved top alone and leave the posts
           // bare.
           const double a = r.range(M_PI, 2 * M_PI);
           Body(c, Circ(50 + std::cos(a) * 40, 60 + std::sin(a) * 40, 4.5), i % 2 ? FLOWER_PINK : FLOWER_RED, 1, 0.4);
         }
       }},
      {29, 40, 60,
       [](Canvas& c) {
         Foot(c, 20, 56, 16, 4);
         Body(c, RR(15, 22, 10, 34, 3), STONE);
         Body(c, Ell(20, 20, 18, 7), STONE);
         Flat(c, Ell(20, 19, 13, 4), WATER, 1);
         Body(c, Both(Ell(26, 12, 6, 4), Circ(30, 8, 3)), pal::SKY, 0.8, 0.4);
       }},
      {30, 44, 100,
       [](Canvas& c) {
         Foot(c, 22, 95, 20, 4);
         Body(c, RR(4, 70, 36, 26, 2), STONE);
         Body(c, Both(Circ(22, 16, 9), RR(12, 26, 20, 42, 8)), Rgb(200, 196, 188), 1.5, 0.5);
         Body(c, RR(28, 30, 6, 26, 3), Rgb(200, 196, 188));
       }},
      {31, 140, 130,
       [](Canvas& c) {
         Foot(c, 70, 122, 66, 7);
         Body(c, RR(10, 100, 120, 20, 4), STONE);
         // The columns start at y 44, under the roof edge at 48, so the roof drawn next hides
         // their upper ends.
         for (double px : {18.0, 52.0, 86.0, 118.0}) Body(c, RR(px, 44, 6, 60, 2), WHITE_WOOD, 1.2, 0.3);
         Body(c, Poly({2, 48, 70, 6, 138, 48}), Rgb(60, 110, 150), 2);
         Body(c, Circ(70, 8, 5), pal::GOLD, 1, 0.6);
       }},
      {32, 50, 55,
       [](Canvas& c) {
         Foot(c, 25, 51, 22, 4);
         Body(c, Poly({6, 14, 44, 14, 40, 52, 10, 52}), pal::GREEN);
         Body(c, RR(4, 8, 42, 8, 3), pal::GREEN.shade(0.8));
       }},
      {33, 100, 50,
       [](Canvas& c) {
         Foot(c, 50, 46, 46, 5);
         Body(c, RR(14, 28, 6, 20, 2), pal::WOOD_DARK);
         Body(c, RR(80, 28, 6, 20, 2), pal::WOOD_DARK);
         Body(c, RR(4, 38, 92, 6, 2), pal::WOOD);
         Body(c, RR(8, 18, 84, 10, 3), pal::WOOD);
         Body(c, RR(40, 10, 18, 9, 3), Rgb(200, 60, 60), 1, 0.4);
       }},
      {34, 320, 50,
       [](Canvas& c) {
         cairo_t* cr = c.cr();
         cairo_move_to(cr, 4, 8);
         cairo_curve_to(cr, 100, 40, 220, 40, 316, 8);
         cairo_set_source_rgb(cr, 0.25, 0.2, 0.15);
         cairo_set_line_width(cr, 1.5);
         cairo_stroke(cr);
         const Rgb cols[] = {FLOWER_RED, FLOWER_YELLOW, pal::SKY, FLOWER_PINK};
         for (int i = 1; i < 12; ++i) {
           // Eleven lanterns, as i runs from 1 to 11 and leaves both ends of the wire free.
           const double t = i / 12.0, x = 4 + 312 * t;
           // The inner points of the wire's curve lie 32 below its ends, so its height is 8 + 3t(1
           // - t) * 32. The factor 1.3 drops the lanterns a little further: in the middle the wire
           // is at 32 and a lantern starts at about 39.
           const double y = 8 + 3 * t * (1 - t) * 32 * 1.3;
           Body(c, RR(x - 6, y, 12, 16, 5), cols[i % 4], 1, 0.6);
         }
       }},
      {35, 160, 130, [](Canvas& c) { House(c, 110, true); }},
      {36, 120, 170,
       [](Canvas& c) {
         Foot(c, 60, 164, 34, 5);
         Body(c, Poly({38, 166, 48, 50, 72, 50, 82, 166}), WALL);
         Body(c, Poly({42, 54, 60, 30, 78, 54}), ROOF);
         Body(c, RR(54, 130, 12, 36, 3), pal::WOOD);
         for (int i = 0; i < 4; ++i) {
           // Four sails a quarter turn apart, with 0.4 added so that they do not stand upright.
           // Each is centred 30 from the hub and 56 long, so it runs from 2 to 58 away from it.
           const double a = i * M_PI / 2 + 0.4;
           const double cx = 60 + std::cos(a) * 30, cy = 50 + std::sin(a) * 30;
           cairo_t* cr = c.cr();
           cairo_save(cr);
           cairo_translate(cr, cx, cy);
           cairo_rotate(cr, a);
           Body(c, RR(-28, -7, 56, 14, 2), pal::CREAM, 1.2, 0.2);
           cairo_restore(cr);
         }
         // Drawn after the sails to cover their inner ends, which stop 2 pixels from the centre.
         Body(c, Circ(60, 50, 5), pal::WOOD_DARK);
       }},
      {37, 120, 130, [](Canvas& c) { Kiosk(c, 25, true); }},
      {38, 100, 50,
       [](Canvas& c) {
         cairo_t* cr = c.cr();
         cairo_new_path(cr);
         // The deck is the top of a large circle centred below the canvas: highest at y 14 in the
         // middle and down to about 41 at the ends. It is stroked wide and dark, then narrower and
         // lighter, for an edge of 2.
         cairo_arc(cr, 50, 70, 56, M_PI * 1.17, M_PI * 1.83);
         Rgb d = pal::WOOD.shade(0.55);
         cairo_set_source_rgb(cr, d.r, d.g, d.b);
         cairo_set_line_width(cr, 12);
         cairo_stroke_preserve(cr);
         cairo_set_source_rgb(cr, pal::WOOD.r, pal::WOOD.g, pal::WOOD.b);
         cairo_set_line_width(cr, 8);
         cairo_stroke(cr);
         // Seven railing posts, each 12 tall, raised along a half sine wave to follow the deck:
         // from 30 up to 18 at the ends, and from 18 up to 6 in the middle.
         for (double x = 14; x <= 86; x += 12) Line(cr, x, 30 - 12 * std::sin((x - 14) / 72 * M_PI), x, 12 - 12 * std::sin((x - 14) / 72 * M_PI) + 6, pal::WOOD_DARK, 3);
       }},
      {39, 160, 50,
       [](Canvas& c) {
         // Five bushes 31 apart with a radius of 18 merge into one hedge from edge to edge. Each
         // has its own seed, or the same bush would appear five times.
         for (int i = 0; i < 5; ++i) Crown(c, 18 + i * 31, 30, 18, DARK_LEAVES, 390 + i);
         Flowers(c, 24, 8, 152, 39);
       }},
      {40, 70, 80,
       [](Canvas& c) {
         Foot(c, 35, 76, 30, 4);
         Body(c, RR(22, 60, 26, 16, 3), Rgb(180, 100, 70));
         // A rabbit cut from the hedge.
         Body(c, Both(Both(Ell(35, 44, 20, 16), Circ(46, 24, 11)), Both(Ell(42, 8, 4, 10), Ell(52, 8, 4, 10))), LEAVES, 2, 0.3);
       }},
      {41, 90, 80,
       [](Canvas& c) {
         cairo_t* cr = c.cr();
         Foot(c, 45, 76, 42, 4);
         const Rgb frame(200, 80, 60);
         // The frame is drawn twice, dark and then 3 narrower in colour, to give it an outline;
         // the crossbar afterwards hides the tops of the legs.
         Line(cr, 8, 78, 20, 8, frame.shade(0.55), 7);
         Line(cr, 8, 78, 20, 8, frame, 4);
         Line(cr, 82, 78, 70, 8, frame.shade(0.55), 7);
         Line(cr, 82, 78, 70, 8, frame, 4);
         Body(c, RR(14, 4, 62, 7, 3), frame);
         for (double sx : {32.0, 58.0}) {
           Line(cr, sx - 7, 10, sx - 7, 58, GREY, 1.5);
           Line(cr, sx + 7, 10, sx + 7, 58, GREY, 1.5);
           Body(c, RR(sx - 10, 56, 20, 6, 2), pal::WOOD);
         }
       }},
      {42, 80, 70,
       [](Canvas& c) {
         cairo_t* cr = c.cr();
         Foot(c, 40, 66, 38, 4);
         Line(cr, 14, 68, 14, 12, GREY, 4);
         Line(cr, 26, 68, 26, 12, GREY, 4);
         for (double y = 20; y < 68; y += 10) Line(cr, 14, y, 26, y, GREY, 2);
         // The chute is drawn after the ladder, so its upper end covers the ladder's right rail.
         Body(c, Poly({22, 12, 32, 12, 78, 62, 70, 68}), pal::YELLOW, 1.5, 0.5);
       }},
      {43, 90, 50,
       [](Canvas& c) {
         Foot(c, 45, 46, 40, 4);
         Body(c, Poly({36, 46, 45, 26, 54, 46}), pal::BLUE);
         Body(c, Poly({4, 36, 84, 20, 86, 26, 6, 42}), pal::ORANGE);
         Body(c, RR(8, 26, 4, 12, 2), GREY);
         Body(c, RR(78, 12, 4, 12, 2), GREY);
       }},
      {44, 340, 200,
       [](Canvas& c) {
         cairo_t* cr = c.cr();
         const Rgb bands[] = {pal::VERMILLION, pal::ORANGE, pal::YELLOW, pal::GREEN, pal::SKY, pal::BLUE, pal::PURPLE};
         // The step between radii equals the line width of 7, so the half transparent bands do not
         // overlap and darken. The blur comes after the loop and softens all seven together.
         for (int i = 0; i < 7; ++i) {
           cairo_new_path(cr);
           cairo_arc(cr, 170, 190, 150 - i * 7, M_PI, 2 * M_PI);
           cairo_set_source_rgba(cr, bands[i].r, bands[i].g, bands[i].b, 0.55);
           cairo_set_line_width(cr, 7);
           cairo_stroke(cr);
         }
         c.blur(2);
       }},
  };
}

void SaveObjects() {
  // Each object is painted on a canvas of its own size and saved. That canvas stays alive to the
  // end of the pass, because the button copies its picture from it.
  for (const ObjArt& o : Objects()) {
    Canvas c(o.w, o.h);
    o.draw(c);
    char name[64];
    // Two digits with a leading zero, so object 7 becomes objects/obj07.png.
    std::snprintf(name, sizeof name, "objects/obj%02d.png", o.id);
    c.savePng(P + name);
    // Every object but the base ones is offered in a round: a button with its picture.
    const bool offered = (o.id >= 6 && o.id <= 16 && o.id != 11) || o.id >= 19;
    // Objects 1 to 5, 11, 17 and 18 stop here. The other 36 go on to get a button, so a new id
    // from 19 upwards gets one without further changes.
    if (!offered) continue;
    Canvas b(90, 90);
    auto plate = RR(4, 4, 80, 80, 14);
    b.shadow(plate, 2.5, 2.5, 3, 0.35);
    b.token(plate, pal::CREAM, 2, 0.25);
    cairo_t* cr = b.cr();
    // The smaller ratio keeps the proportions and fits the picture into 70 by 50. At 340 by 200
    // the width decides and gives about 70 by 41; at 40 by 60 the height decides and gives about
    // 33 by 50.
    const double fit = std::min(70.0 / o.w, 50.0 / o.h);
    cairo_save(cr);
    // Clips to the inside of the plate, so the picture cannot paint over its rim.
    RoundRect(cr, 8, 8, 72, 72, 11);
    cairo_clip(cr);
    // Centres the picture at (44, 36), 8 pixels above the middle of the plate, which leaves more
    // room below it.
    cairo_translate(cr, 44 - o.w * fit / 2, 36 - o.h * fit / 2);
    cairo_scale(cr, fit, fit);
    // The source is set after the scale on purpose: cairo fixes a source to the transform in force
    // at that moment, so setting it earlier would copy the object at full size.
    cairo_set_source_surface(cr, c.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    std::snprintf(name, sizeof name, "buttons/btn%02d.png", o.id);
    b.savePng(P + name);
  }
}

// The sky with a soft sun, and the ground: far hills, the lawn and its gravel paths.
void SaveScene() {
  {
    // The inner block keeps this canvas and its context apart from the ground canvas below, which
    // uses the same names.
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    // The gradient ends at y 320. Below that cairo carries on with the last colour, so the whole
    // canvas is covered, as a JPEG without transparency needs.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 320);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.42, 0.68, 0.9);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.86, 0.93, 0.96);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // The glow fades to fully transparent at a radius of 260 and stays so beyond it, which is why
    // painting the entire canvas leaves the rest of the sky unchanged.
    cairo_pattern_t* sun = cairo_pattern_create_radial(900, 70, 0, 900, 70, 260);
    cairo_pattern_add_color_stop_rgba(sun, 0, 1, 1, 0.85, 0.7);
    cairo_pattern_add_color_stop_rgba(sun, 1, 1, 1, 0.85, 0);
    cairo_set_source(cr, sun);
    cairo_paint(cr);
    cairo_pattern_destroy(sun);
    c.saveJpeg(P + "sky.jpg", 88);
  }
  constexpr int GROUND = 560, TOP = H - GROUND;  // the ground starts at y 208
  Canvas c(W, GROUND);
  cairo_t* cr = c.cr();
  // Fills everything from a wavy top edge down to the bottom. Hills must therefore be drawn from
  // far to near, as each covers the lower part of the one before. The area above the first one is
  // never painted and stays transparent for the sky to show through.
  auto hill = [&](double base, double amp, double f, double ph, const Rgb& col) {
    cairo_move_to(cr, 0, GROUND);
    for (int x = 0; x <= W; x += 8) cairo_line_to(cr, x, base + amp * std::sin(x * f + ph));
    cairo_line_to(cr, W, GROUND);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, col.r, col.g, col.b);
    cairo_fill(cr);
  };
  hill(20, 12, 0.006, 1.0, Rgb(150, 190, 150));
  hill(44, 10, 0.011, 2.0, Rgb(126, 178, 110));
  hill(70, 8, 0.009, 0.5, Rgb(120, 178, 96));
  // The gradient starts at 60 but the lawn at 96, so its first row is already about 7 percent of
  // the way to the darker green. The nearest hill, whose edge lies between 62 and 78, shows as a
  // strip above it.
  cairo_pattern_t* lawn = cairo_pattern_create_linear(0, 60, 0, GROUND);
  cairo_pattern_add_color_stop_rgb(lawn, 0, 0.47, 0.7, 0.38);
  cairo_pattern_add_color_stop_rgb(lawn, 1, 0.36, 0.6, 0.27);
  cairo_rectangle(cr, 0, 96, W, GROUND - 96);
  cairo_set_source(cr, lawn);
  cairo_fill(cr);
  cairo_pattern_destroy(lawn);
  // Gravel paths where the people walk: each loop is a curve through its points.
  auto path = [&](std::vector<double> pts, double width) {
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0], pts[1] - TOP);
    // The control point is used for both handles of the cubic, which pulls the bend closer to it
    // than a plain quadratic curve would. Fourteen numbers make three such bends.
    for (size_t i = 2; i + 3 < pts.size(); i += 4)
      cairo_curve_to(cr, pts[i], pts[i + 1] - TOP, pts[i], pts[i + 1] - TOP, pts[i + 2], pts[i + 3] - TOP);
    const Rgb edge(170, 150, 110), fill(222, 204, 160);
    cairo_set_source_rgb(cr, edge.r, edge.g, edge.b);
    cairo_set_line_width(cr, width + 4);
    // The edge is stroked 4 wider and the path kept, so the lighter gravel on top leaves a border
    // of 2 on both sides.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, fill.r, fill.g, fill.b);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  };
  // A loop closes because its last point repeats the first; nothing else joins the ends, so the
  // two must be changed together.
  path({291, 508, 260, 460, 379, 429, 283, 462, 200, 452, 232, 475, 291, 508}, 14);
  path({1080, 400, 976, 416, 925, 420, 937, 446, 930, 470, 963, 420, 1080, 400}, 12);
  path({400, 661, 516, 660, 661, 650, 590, 630, 500, 610, 493, 626, 400, 661}, 20);
  path({180, 540, 226, 540, 293, 515, 308, 572, 337, 600, 240, 600, 180, 540}, 14);
  path({582, 384, 604, 391, 643, 412, 658, 375, 694, 334, 667, 337, 624, 337}, 8);
  // Completes the loop begun by the call before: it starts where that one ended, at (624, 337),
  // and returns to its start at (582, 384). Both need the same width.
  path({624, 337, 598, 363, 582, 384}, 8);
  // A few tufts and daisies on the lawn.
  ArtRandom rnd(4242);
  for (int i = 0; i < 160; ++i) {
    const double x = rnd.range(0, W), y = rnd.range(110, GROUND);
    // Tufts grow towards the viewer: the factor is about 0.7 at y 110 and 1.5 at the bottom edge.
    const double s = 0.5 + y / GROUND;
    cairo_set_source_rgba(cr, 0.25, 0.5, 0.2, 0.5);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - 3 * s, y - 7 * s);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 3 * s, y - 8 * s);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Every fifth tuft gets a daisy, 32 in all, scaled by the same factor.
    if (i % 5 == 0) {
      Circle(cr, x + 4, y - 2, 2 * s);
      cairo_set_source_rgba(cr, 1, 1, 0.95, 0.9);
      cairo_fill(cr);
    }
  }
  c.savePng(P + "back.png");
}

void SavePanels() {
  {
    Canvas c(720, 50);
    // The panel starts 20 above the canvas, so its top edge and upper corners are cut off and it
    // seems to hang from the edge of the screen.
    DrawWoodPanel(c, 4, -20, 712, 64, 16);
    c.savePng(P + "panelUp.png");
  }
  {
    // The plate the four offers rise onto.
    Canvas c(560, 116);
    // Here the lower end is cut off: the panel reaches to 144 on a canvas 116 high, so rounded
    // corners show at the top alone.
    DrawWoodPanel(c, 4, 4, 552, 140, 24);
    c.savePng(P + "panelDown.png");
  }
  {
    Canvas c(170, 92);
    DrawPaperPanel(c, 0, 2, 166, 86, 16);
    c.savePng(P + "panelik.png");
  }
  {
    Canvas c(84, 52);
    auto b = RR(3, 3, 76, 44, 12);
    c.shadow(b);
    c.token(b, pal::GREEN, 2, 0.45);
    cairo_t* cr = c.cr();
    SetFont(cr, 20);
    OutlinedText(cr, "Buy", 42, 33, pal::WHITE, pal::CREAM, pal::GREEN.shade(0.45), 3);
    c.savePng(P + "buyButton.png");
  }
  {
    Canvas c(60, 60);
    auto s = Circ(29, 29, 24);
    c.shadow(s);
    c.token(s, pal::GREEN, 2, 0.4);
    cairo_t* cr = c.cr();
    // The tick is one open line of two strokes, drawn after the disc so it lies on top.
    cairo_move_to(cr, 17, 30);
    cairo_line_to(cr, 26, 39);
    cairo_line_to(cr, 42, 19);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    c.savePng(P + "used.png");
  }
  // The price tag: left cap, a middle column stretched to the price, right cap.
  const Rgb tag(120, 80, 45);
  {
    Canvas c(12, 27);
    // The rounded rectangle is 20 wide but the canvas ends at 12, so just its left end is kept and
    // the right side is cut straight, ready to meet the middle column.
    Flat(c, Both(RR(2, 1, 20, 25, 8), Poly({12, 1, 12, 26, 12, 26})), tag, 1);
    c.savePng(P + "cash0.png");
  }
  {
    Canvas c(1, 27);
    cairo_t* cr = c.cr();
    // Two dark rows, 23 rows of the tag colour and two dark rows fill the 27 pixels. One column is
    // enough because all columns are alike, so stretching it sideways changes nothing.
    cairo_rectangle(cr, 0, 0, 1, 2);
    const Rgb d = tag.shade(0.55);
    cairo_set_source_rgb(cr, d.r, d.g, d.b);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 2, 1, 23);
    cairo_set_source_rgb(cr, tag.r, tag.g, tag.b);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 25, 1, 2);
    cairo_set_source_rgb(cr, d.r, d.g, d.b);
    cairo_fill(cr);
    c.savePng(P + "cash1.png");
  }
  {
    // Hung 5 pixels lower than the rest: a coin-shaped end.
    Canvas c(22, 22);
    // The backing begins outside the canvas, so no left or upper edge shows where it joins the
    // column; the coin then covers its right side.
    Flat(c, Poly({-4, -4, 8, -4, 8, 20, -4, 20}), tag, 0);
    Body(c, Circ(10, 9, 8), pal::GOLD, 1.2, 0.6);
    c.savePng(P + "cash2.png");
  }
  {
    // Leaves hanging into the bottom-right corner, and the plate of the two buttons.
    Canvas c(230, 150);
    // Bushes step 26 to the right and cycle through three heights, with light and dark leaves in
    // turn. The seed goes up with i so that no two have the same outline.
    for (int i = 0; i < 9; ++i) Crown(c, 40 + i * 26 + (i % 2) * 8, 60 + (i % 3) * 30, 30, i % 2 ? LEAVES : DARK_LEAVES, 500 + i);
    c.savePng(P + "leaves.png");
  }
  {
    Canvas c(200, 150);
    DrawWoodPanel(c, 0, 4, 196, 170, 20);
    c.savePng(P + "podprzycisk.png");
  }
  {
    // A branch of the big tree in front of the scene, at the bottom right.
    Canvas c(260, 210);
    cairo_t* cr = c.cr();
    // The branch starts at x 270, beyond the 260 wide canvas, so its cut end is not seen. It is
    // drawn before the leaves, which cover its tip at (150, 120).
    Line(cr, 270, 210, 150, 120, BARK.shade(0.55), 16);
    Line(cr, 270, 210, 150, 120, BARK, 12);
    for (int i = 0; i < 6; ++i) Crown(c, 120 + i * 26, 90 + (i % 2) * 26, 30, i % 2 ? LEAVES : DARK_LEAVES, 600 + i);
    c.savePng(P + "first.png");
  }
}

void SaveClouds() {
  // Width and height of the four clouds. The loop below runs over exactly these rows, so a fifth
  // cloud needs both changed.
  const int sizes[4][2] = {{240, 100}, {180, 80}, {300, 110}, {150, 70}};
  for (int n = 0; n < 4; ++n) {
    Canvas c(sizes[n][0], sizes[n][1]);
    cairo_t* cr = c.cr();
    ArtRandom r(900 + n);
    const double w = sizes[n][0], h = sizes[n][1];
    // Positions and radii are fractions of the canvas, chosen so that no puff reaches the top or
    // bottom edge whatever the size.
    for (int i = 0; i < 7; ++i) Circle(cr, r.range(w * 0.22, w * 0.78), r.range(h * 0.45, h * 0.62), r.range(h * 0.22, h * 0.34));
    // Closes gaps between the puffs with a solid band. It shares their path, and the single fill
    // keeps the opacity at 0.92 throughout.
    cairo_rectangle(cr, w * 0.18, h * 0.55, w * 0.64, h * 0.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.92);
    cairo_fill(cr);
    c.blur(4);
    char name[32];
    std::snprintf(name, sizeof name, "cloud%d.png", n);
    c.savePng(P + name);
  }
}

}  // namespace

// The four savers of this file make their own canvases and seed their own generators, so they can
// be reordered or run singly without changing a picture.
void GenerateParkArt() {
  SaveScene();
  SavePanels();
  SaveClouds();
  SaveObjects();
  GenerateParkFigures();
}
