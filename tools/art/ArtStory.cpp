// The campaign's story: the cut-scene pictures (the town park neglected, cleaned,
// rebuilt and finished; the witch's pond; the town map), the hero and the witch who
// walk into them, and the comic dialogs' speech bubble and portraits.
#include <cmath>
#include <string>
#include <utility>

#include "tools/art/MapLayout.h"
#include "tools/art/Palette.h"

namespace {

// Paints the story pictures with cairo and saves them as JPEG scenes and PNG cut-outs.
// GenerateStoryArt runs the whole job: each picture gets its own Canvas, is painted from back to
// front so that later shapes cover earlier ones, and is then saved. The small drawing functions
// take the point where an object stands on the ground and build upwards from it. The hero and the
// witch are drawn in units of their own, then moved and scaled, so the same figures serve the
// cut-scenes and the comic portraits. Random places come from generators with fixed seeds, and the
// map scene also reads a picture from the output folder.
constexpr int W = 1024, H = 768;

// Sets the colour without painting. It stays the source for the next fill or stroke until
// something replaces it, and both Glow and Gradient do replace it.
void Fill(cairo_t* cr, const Rgb& c, double a = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// A closed polygon through the points, as a new sub-path.
void Polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
  // Drops the current point, so the first cairo_line_to acts as a move. Otherwise a line would run
  // in from whatever shape was added to the path before.
  cairo_new_sub_path(cr);
  for (const auto& [x, y] : points) cairo_line_to(cr, x, y);
  cairo_close_path(cr);
}

// Fills a band over the full width W from y0 to y1, with the colour stops at its two ends. It
// suits only canvases as wide as the scenes.
void Gradient(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, y0, W, y1 - y0);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this gives up only ours. Without it
  // each call would leak one.
  cairo_pattern_destroy(g);
}

// A soft round light: both stops have the same colour and only the alpha falls, from a in the
// middle to 0 at radius r, so the circle shows no rim.
void Glow(cairo_t* cr, double x, double y, double r, const Rgb& c, double a) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, a);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, g);
  Circle(cr, x, y, r);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Fills from a wavy skyline down to the bottom edge. The line stays within amp of base, so base
// 420 with amp 18 gives rows 402 to 438. W is a multiple of the step 8, so the last sample falls
// exactly on the right edge. Across the picture the angle grows by about 6.1, just under one full
// wave, and phase shifts where the hills fall.
void RollingGround(cairo_t* cr, double base, double amp, double phase, const Rgb& col) {
  cairo_move_to(cr, 0, H);
  for (int x = 0; x <= W; x += 8) cairo_line_to(cr, x, base - amp * std::sin(x * 0.006 + phase));
  cairo_line_to(cr, W, H);
  cairo_close_path(cr);
  Fill(cr, col);
  cairo_fill(cr);
}

// A round park tree; bare when withered.
void ParkTree(Canvas& c, double x, double y, double s, const Rgb& leaf, bool bare) {
  cairo_t* cr = c.cr();
  // The point (x, y) is the foot of the trunk, and s scales every length from there, so a tree can
  // be resized without leaving the ground.
  auto trunk = [=](cairo_t* k) { RoundRect(k, x - 9 * s, y - 80 * s, 18 * s, 80 * s, 6 * s); };
  c.token(trunk, Rgb(120, 80, 50), 2, 0.2);
  if (bare) {
    cairo_set_line_width(cr, 6 * s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Fill(cr, Rgb(100, 70, 45));
    for (int side = -1; side <= 1; side += 2) {
      cairo_move_to(cr, x, y - 70 * s);
      cairo_line_to(cr, x + side * 40 * s, y - 120 * s);
      // The twig starts halfway along its branch: the branch runs from (0, -70) to (40, -120) in
      // units of s, and its midpoint is (20, -95). Change the branch and this point must move with
      // it.
      cairo_move_to(cr, x + side * 20 * s, y - 95 * s);
      cairo_line_to(cr, x + side * 10 * s, y - 135 * s);
    }
    cairo_stroke(cr);
    // A bare tree ends here, with no crown and no crown shadow.
    return;
  }
  auto crown = [=](cairo_t* k) {
    Circle(k, x, y - 120 * s, 52 * s);
    Circle(k, x - 40 * s, y - 95 * s, 38 * s);
    Circle(k, x + 40 * s, y - 95 * s, 38 * s);
  };
  c.shadow(crown, 4, 4, 5);
  c.token(crown, leaf, 2.5, 0.3);
}

// The point (x, y) is the ground under the middle of the bench. Plank 0 is the seat at 30 above
// it, plank 1 the back at 52. When broken, only the seat tilts, by 0.25 radians about the middle
// of its top edge, and the wood turns grey.
void Bench(Canvas& c, double x, double y, bool broken) {
  const Rgb wood = broken ? Rgb(120, 105, 90) : pal::WOOD;
  for (int i = 0; i < 2; ++i) {
    auto plank = [=](cairo_t* k) {
      cairo_save(k);
      cairo_translate(k, x, y - 30 - i * 22);
      if (broken && i == 0) cairo_rotate(k, 0.25);
      RoundRect(k, -70, 0, 140, 14, 4);
      cairo_restore(k);
    };
    c.token(plank, wood, 2, 0.2);
  }
  for (int side = -1; side <= 1; side += 2) {
    auto leg = [=](cairo_t* k) { RoundRect(k, x + side * 55 - 5, y - 30, 10, 30, 3); };
    c.token(leg, Rgb(70, 70, 80), 2, 0.2);
  }
}

// The generator comes by reference, so several heaps in one scene continue the same sequence and
// differ from each other. Each bag's centre is raised by its own radius, so its lowest point is at
// by, 0 to 20 above y, whatever its size.
void Rubbish(Canvas& c, ArtRandom& rnd, double x, double y) {
  for (int i = 0; i < 5; ++i) {
    const double bx = x + rnd.range(-50, 50), by = y - rnd.range(0, 20), r = rnd.range(14, 26);
    const Rgb col = Rgb(110, 110, 100).mix(Rgb(150, 120, 80), rnd.next());
    auto bag = [=](cairo_t* k) { Circle(k, bx, by - r, r); };
    c.token(bag, col, 2, 0.2);
  }
  auto can = [=](cairo_t* k) { RoundRect(k, x + 40, y - 30, 20, 30, 4); };
  c.token(can, Rgb(160, 160, 170), 2, 0.5);
}

void Fountain(Canvas& c, double x, double y) {
  auto basin = [=](cairo_t* k) {
    // Cairo transforms points as they are added to the path, so the circle stays an ellipse after
    // the restore: 110 wide by 38.5 high, counted from the centre. Restoring here keeps the
    // squashed scale away from whatever is drawn next.
    cairo_save(k);
    cairo_translate(k, x, y);
    cairo_scale(k, 1, 0.35);
    Circle(k, 0, 0, 110);
    cairo_restore(k);
  };
  c.token(basin, Rgb(190, 185, 175), 3, 0.3);
  auto water = [=](cairo_t* k) {
    cairo_save(k);
    cairo_translate(k, x, y - 4);
    cairo_scale(k, 1, 0.3);
    Circle(k, 0, 0, 90);
    cairo_restore(k);
  };
  c.token(water, pal::SKY, 2, 0.5);
  auto column = [=](cairo_t* k) { RoundRect(k, x - 10, y - 90, 20, 86, 6); };
  c.token(column, Rgb(200, 195, 185), 2, 0.3);
  cairo_t* cr = c.cr();
  cairo_set_line_width(cr, 5);
  Fill(cr, Rgb(200, 235, 255), 0.9);
  // One jet to each side, starting 2 above the top of the column and coming down 75 from the
  // middle, inside the pool's half width of 90.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, x, y - 92);
    cairo_curve_to(cr, x + side * 40, y - 150, x + side * 70, y - 80, x + side * 75, y - 20);
  }
  cairo_stroke(cr);
}

void Cabin(Canvas& c, double x, double y, const Rgb& wall, const Rgb& roof) {
  auto body = [=](cairo_t* k) { RoundRect(k, x - 80, y - 110, 160, 110, 6); };
  c.shadow(body, 4, 4, 5);
  c.token(body, wall, 3, 0.2);
  // The eaves lie 5 below the top of the wall and reach 20 past it on both sides, so no gap shows
  // between wall and roof.
  auto top = [=](cairo_t* k) {
    Polygon(k, {{x - 100, y - 105}, {x, y - 185}, {x + 100, y - 105}});
  };
  c.token(top, roof, 3, 0.3);
  auto door = [=](cairo_t* k) { RoundRect(k, x - 18, y - 62, 36, 62, 8); };
  c.token(door, pal::WOOD_DARK, 2, 0.2);
  auto window = [=](cairo_t* k) { RoundRect(k, x + 34, y - 80, 30, 28, 4); };
  c.token(window, pal::GOLD.shade(1.1), 2, 0.4);
}

void Lamp(Canvas& c, double x, double y, bool lit) {
  auto post = [=](cairo_t* k) { RoundRect(k, x - 4, y - 120, 8, 120, 3); };
  c.token(post, Rgb(60, 60, 70), 2, 0.2);
  // The light goes on between post and head: it spills over the post, while the head stays crisp
  // on top of it.
  if (lit) Glow(c.cr(), x, y - 128, 60, pal::GOLD, 0.6);
  auto head = [=](cairo_t* k) { Circle(k, x, y - 128, 12); };
  c.token(head, lit ? pal::GOLD.shade(1.2) : Rgb(150, 150, 140), 2, 0.5);
}

void Flowers(Canvas& c, ArtRandom& rnd, double x, double y, int count) {
  const Rgb cols[] = {pal::VERMILLION, pal::YELLOW, pal::PURPLE, pal::SKY, pal::ORANGE};
  for (int i = 0; i < count; ++i) {
    const double fx = x + rnd.range(-90, 90), fy = y + rnd.range(-14, 14);
    // The range must match the five entries of cols; a new colour needs a wider range here.
    const Rgb col = cols[rnd.irange(0, 4)];
    auto bloom = [=](cairo_t* k) {
      // Five petals, 1.2566 radians or 72 degrees apart. Neighbouring centres are about 7 apart
      // and the petals are 9 across, so they overlap and leave no gaps between them.
      for (int p = 0; p < 5; ++p) Circle(k, fx + 6 * std::cos(p * 1.2566), fy + 6 * std::sin(p * 1.2566), 4.5);
    };
    c.token(bloom, col, 1, 0.3);
  }
}

// The town park in one of its four states: 0 neglected, 1 cleaned, 2 rebuilt, 3 finished
// on a festive evening.
void ParkScene(int state, const std::string& path) {
  Canvas c(W, H);
  cairo_t* cr = c.cr();
  // The seed depends on the state, so each of the four pictures has its own sequence. An extra
  // draw anywhere in the scene shifts all the random places that come after it.
  ArtRandom rnd(4242 + state);
  const bool evening = state == 3;
  const Rgb skyTop = state == 0 ? Rgb(130, 135, 150) : evening ? Rgb(60, 60, 130) : Rgb(120, 190, 240);
  const Rgb skyBottom = state == 0 ? Rgb(200, 195, 185) : evening ? Rgb(250, 170, 120) : Rgb(225, 240, 235);
  Gradient(cr, 0, H, skyTop, skyBottom);
  if (state > 0 && !evening) Glow(cr, 820, 140, 220, Rgb(255, 250, 220), 0.7);
  // the town behind the park
  const Rgb town = state == 0 ? Rgb(150, 150, 155) : evening ? Rgb(80, 70, 120) : Rgb(170, 190, 200);
  // Twelve houses, each a box with a 40 high gable that juts out 5 on both sides. They gather in
  // one path and are filled together afterwards as a single flat silhouette.
  for (int i = 0; i < 12; ++i) {
    const double bx = i * 90 + rnd.range(-10, 10), bh = rnd.range(60, 140);
    cairo_rectangle(cr, bx, 380 - bh, 70, bh + 20);
    cairo_move_to(cr, bx - 5, 380 - bh);
    cairo_line_to(cr, bx + 35, 380 - bh - 40);
    cairo_line_to(cr, bx + 75, 380 - bh);
    cairo_close_path(cr);
  }
  Fill(cr, town);
  cairo_fill(cr);
  if (evening)
    for (int i = 0; i < 30; ++i) {
      cairo_rectangle(cr, rnd.range(0, W), rnd.range(260, 370), 8, 10);
      Fill(cr, pal::GOLD, 0.8);
      cairo_fill(cr);
    }
  const Rgb grass = state == 0 ? Rgb(140, 135, 95) : evening ? Rgb(60, 110, 70) : Rgb(110, 180, 90);
  // The far ground comes first and slightly darker; the near one, 80 lower, covers its lower part
  // and leaves a band of it as depth.
  RollingGround(cr, 420, 18, 0.5, grass.shade(0.9));
  RollingGround(cr, 500, 14, 2.0, grass);
  // the path through the park
  cairo_move_to(cr, 420, 420);
  // Down the left edge, along the bottom and back up the right edge. The path is 60 wide at the
  // far end and 200 at the bottom, which gives the perspective.
  cairo_curve_to(cr, 380, 520, 620, 600, 560, H);
  cairo_line_to(cr, 760, H);
  cairo_curve_to(cr, 780, 600, 520, 520, 480, 420);
  cairo_close_path(cr);
  Fill(cr, state == 0 ? Rgb(150, 130, 110) : Rgb(225, 205, 165));
  cairo_fill(cr);
  const Rgb leaf = evening ? Rgb(50, 120, 70) : state == 0 ? Rgb(125, 135, 80) : pal::LEAF;
  const double treeX[] = {90, 250, 900, 1000, 700};
  // Even trees stand at 470 and odd ones at 510, the last one smaller. In state 0 the trees 0, 2
  // and 4 are bare, while 1 and 3 keep dull leaves.
  for (int i = 0; i < 5; ++i) ParkTree(c, treeX[i], 470 + (i % 2) * 40, i == 4 ? 0.8 : 1.1, leaf, state == 0 && i % 2 == 0);
  if (state == 0) {
    Bench(c, 250, 600, true);
    Rubbish(c, rnd, 700, 640);
    Rubbish(c, rnd, 130, 700);
    Rubbish(c, rnd, 900, 600);
    auto crate = [](cairo_t* k) { RoundRect(k, 460, 560, 60, 44, 4); };
    c.token(crate, Rgb(130, 100, 70), 2, 0.2);
  } else {
    Bench(c, 250, 600, false);
    // These small beds belong to the cleaned park alone; the later states plant fuller ones below.
    if (state == 1) {
      Flowers(c, rnd, 150, 690, 8);
      Flowers(c, rnd, 880, 660, 8);
    }
  }
  // States 2 and 3 share all these buildings. They differ in the colours and in the lamps, which
  // are lit only in the evening.
  if (state >= 2) {
    Cabin(c, 820, 560, pal::CREAM, pal::VERMILLION);
    Cabin(c, 160, 520, Rgb(230, 210, 170), pal::BLUE);
    Fountain(c, 560, 690);
    Flowers(c, rnd, 120, 700, 14);
    Flowers(c, rnd, 900, 700, 14);
    Lamp(c, 380, 640, evening);
    Lamp(c, 740, 640, evening);
  }
  if (evening) {
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 12; ++i) {
      // The string of lights runs from 300 to 718 and sways up to 30 around row 250, in
      // alternating colours.
      const double lx = 300 + i * 38, ly = 250 + 30 * std::sin(i * 0.5);
      Glow(cr, lx, ly, 16, i % 2 ? pal::VERMILLION : pal::YELLOW, 0.9);
    }
  }
  c.saveJpeg(path, 88);
}

// The witch's pond at dusk beside her little round cottage.
void PondScene() {
  Canvas c(W, H);
  cairo_t* cr = c.cr();
  Gradient(cr, 0, H, Rgb(70, 80, 140), Rgb(240, 180, 150));
  // The halo goes down before the moon's disc, with the same centre, so the disc stays sharp
  // inside it.
  Glow(cr, 200, 150, 120, Rgb(255, 250, 230), 0.8);
  Circle(cr, 200, 150, 40);
  Fill(cr, Rgb(255, 250, 225));
  cairo_fill(cr);
  RollingGround(cr, 430, 20, 1.0, Rgb(70, 110, 90));
  cairo_save(cr);
  cairo_translate(cr, 420, 560);
  cairo_scale(cr, 1, 0.3);
  Circle(cr, 0, 0, 330);
  // Restored before the fill: the path already holds the flat ellipse, 330 by 99 from its centre,
  // and the ripples below must be drawn unscaled.
  cairo_restore(cr);
  Fill(cr, Rgb(90, 140, 190));
  cairo_fill(cr);
  for (int i = 0; i < 6; ++i) {
    cairo_rectangle(cr, 250 + i * 50, 545 + (i % 3) * 12, 40, 3);
    Fill(cr, pal::WHITE, 0.4);
    cairo_fill(cr);
  }
  Cabin(c, 860, 520, Rgb(200, 170, 220), Rgb(120, 70, 140));
  // Belongs to the cottage window, which a cabin at (860, 520) puts at 894 to 924 across and 440
  // to 468 down. Move the cabin and this light has to follow.
  Glow(cr, 894, 454, 50, pal::GOLD, 0.5);
  ParkTree(c, 80, 500, 1.2, Rgb(60, 120, 80), false);
  ParkTree(c, 660, 470, 0.9, Rgb(60, 120, 80), false);
  ArtRandom rnd(77);
  for (int i = 0; i < 25; ++i) Glow(cr, rnd.range(0, W), rnd.range(300, 650), rnd.range(4, 9), pal::YELLOW, 0.8);
  c.saveJpeg("gfx/story/pond.jpg", 88);
}

// The town seen from above, as the campaign map shows it: the old park in the middle,
// a golden trail through the five districts in the order they are played, and a dark
// band at the bottom for the caption.
void MapScene() {
  Canvas c(W, H);
  cairo_t* cr = c.cr();
  DrawTownMap(c);
  // The park shows on the map only if this picture is already in the output folder. Cairo returns
  // a surface object even when loading fails, so the status tells the outcome, and the destroy
  // below is valid either way.
  cairo_surface_t* park = cairo_image_surface_create_from_png(OutPath("gfx/gui/mapa/parkOld0.png").c_str());
  if (cairo_surface_status(park) == CAIRO_STATUS_SUCCESS)
    cairo_set_source_surface(cr, park, 500 - cairo_image_surface_get_width(park) / 2,
                             347 - cairo_image_surface_get_height(park) / 2);
  cairo_paint(cr);
  cairo_surface_destroy(park);
  // A warm evening light over the whole town, so the trail reads first.
  cairo_rectangle(cr, 0, 0, W, H);
  Fill(cr, Rgb(255, 214, 150), 0.18);
  cairo_fill(cr);
  Glow(cr, 500, 347, 190, pal::GOLD, 0.45);
  // The trail: old town, castle hill, the museum quarter, city lights, the lantern garden.
  static constexpr int ORDER[5] = {0, 1, 3, 4, 2};
  // ORDER holds indices into this list in order of play. The list needs at least five entries, and
  // rearranging it would reroute the trail.
  const auto& d = MapDistricts();
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // First a wide dark dash, then a narrower gold one on the same line. Both patterns repeat every
  // 30, so they stay in step. With the round caps a dark dash covers -5 to 21 along the line, and
  // the gold one, started 1 into its pattern, covers -4 to 16, so gold always has a dark rim.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_new_path(cr);
    for (int i = 0; i < 5; ++i) cairo_line_to(cr, d[ORDER[i]].pos.x, d[ORDER[i]].pos.y);
    const double dash[] = {pass ? 14.0 : 16.0, pass ? 16.0 : 14.0};
    cairo_set_dash(cr, dash, 2, pass ? 1 : 0);
    cairo_set_line_width(cr, pass ? 6 : 10);
    Fill(cr, pass ? pal::GOLD : pal::INK, pass ? 1 : 0.45);
    cairo_stroke(cr);
  }
  // The context keeps its dash pattern until told otherwise; without this, later outlines stroked
  // on it would be dashed too.
  cairo_set_dash(cr, nullptr, 0, 0);
  for (const MapDistrict& k : d) {
    auto star = [&k](cairo_t* q) { StarPath(q, k.pos.x, k.pos.y, 30, 13, 5, -90); };
    c.shadow(star, 3, 3, 4);
    c.token(star, pal::GOLD, 2.5, 0.5);
  }
  // Painted last, so the caption band hides anything on the map that reaches below row 640.
  Gradient(cr, 640, H, Rgb(20, 30, 25), Rgb(10, 15, 12));
  c.saveJpeg("gfx/story/map.jpg", 88);
}

void Face(cairo_t* cr, double x, double y, double s, bool smile) {
  for (int side = -1; side <= 1; side += 2) {
    Circle(cr, x + side * 18 * s, y + 8 * s, 5 * s);
    cairo_set_source_rgb(cr, 0.2, 0.15, 0.1);
    cairo_fill(cr);
  }
  cairo_new_sub_path(cr);
  // Rows grow downwards in cairo, so an arc around 0.5 pi is the lower part of a circle, a smile,
  // and one around 1.5 pi is the upper part, a frown.
  if (smile)
    cairo_arc(cr, x, y + 20 * s, 14 * s, 0.2 * M_PI, 0.8 * M_PI);
  else
    cairo_arc(cr, x, y + 38 * s, 12 * s, 1.25 * M_PI, 1.75 * M_PI);
  cairo_set_line_width(cr, 3 * s);
  cairo_stroke(cr);
  for (int side = -1; side <= 1; side += 2) {
    Circle(cr, x + side * 30 * s, y + 22 * s, 7 * s);
    cairo_set_source_rgba(cr, 0.95, 0.5, 0.5, 0.35);
    cairo_fill(cr);
  }
}

}  // namespace

// The cut-scenes show the whole figure; the comic portraits its upper half, larger; the
// hero pick a smaller one.
void DrawHeroFigure(Canvas& c, bool girl, double ox, double oy, double s, int accessory) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  // Moves first, then scales, so a figure point p lands at origin + s * p. The figure's own box is
  // 260 by 420 with its middle at x = 130, and all numbers below are in those units.
  cairo_translate(cr, ox, oy);
  cairo_scale(cr, s, s);
  const Rgb skin(246, 206, 170), hair = girl ? Rgb(190, 90, 40) : Rgb(90, 60, 35);
  const Rgb cloth = girl ? pal::PURPLE : pal::BLUE;
  for (int side = -1; side <= 1; side += 2) {
    auto leg = [side, girl](cairo_t* k) { RoundRect(k, 130 + side * 26 - 11, 300, 22, 100, 8); };
    c.token(leg, girl ? skin : Rgb(70, 70, 90), 2, 0.2);
    auto shoe = [side](cairo_t* k) { RoundRect(k, 130 + side * 26 - 17 + side * 4, 392, 34, 24, 10); };
    c.token(shoe, Rgb(110, 60, 40), 2, 0.3);
    auto arm = [side](cairo_t* k) {
      cairo_save(k);
      cairo_translate(k, 130 + side * 52, 190);
      // The sign turns each arm away from the body: over its length of 100 the lower end swings
      // about 34 outwards.
      cairo_rotate(k, -side * 0.35);
      RoundRect(k, -11, 0, 22, 100, 10);
      cairo_restore(k);
    };
    c.token(arm, cloth.shade(0.9), 2, 0.2);
    auto hand = [side](cairo_t* k) { Circle(k, 130 + side * 70, 290, 13); };
    c.token(hand, skin, 2, 0.2);
  }
  auto body = [girl](cairo_t* k) {
    Polygon(k, {{88, 178}, {girl ? 50.0 : 78.0, 320}, {girl ? 210.0 : 182.0, 320}, {172, 178}});
  };
  c.shadow(body);
  c.token(body, cloth, 3, 0.3);
  // The bunches go on before the head, which then covers their inner edges.
  if (girl) {
    auto tails = [](cairo_t* k) {
      Circle(k, 62, 128, 26);
      Circle(k, 198, 128, 26);
    };
    c.token(tails, hair, 3, 0.3);
  }
  auto head = [](cairo_t* k) { Circle(k, 130, 110, 66); };
  c.shadow(head);
  c.token(head, skin, 3, 0.3);
  // An arc from pi to 2 pi is the upper half of the circle, slightly larger than the head so that
  // it caps it. For the girl this is her hair; for the boy two more points on the right turn it
  // into a red cap with a peak.
  auto top = [girl](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_arc(k, 130, 102, 69, M_PI, 2 * M_PI);
    if (!girl) {
      cairo_line_to(k, 210, 102);
      cairo_line_to(k, 186, 114);
    }
    cairo_close_path(k);
  };
  c.token(top, girl ? hair : pal::VERMILLION, 3, 0.3);
  Face(cr, 130, 110, 1.0, true);
  // what the hero wears in each district of the map
  switch (accessory) {
    // The numbers follow the same district order as the places list in Portraits. A value outside
    // 0 to 4 matches no case and leaves the hero without an extra.
    case 1: {  // castle: a paper crown
      auto crown = [](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, 90, 48);
        // Even steps are tips at row 6 and odd ones are notches at row 36, which makes three tips
        // at 90, 130 and 170.
        for (int i = 0; i <= 4; ++i) {
          cairo_line_to(k, 90 + i * 20, i % 2 ? 36 : 6);
        }
        cairo_line_to(k, 170, 48);
        cairo_close_path(k);
      };
      c.token(crown, pal::GOLD, 2, 0.5);
      break;
    }
    case 2: {  // asia: a wide straw hat
      auto hat = [](cairo_t* k) {
        Polygon(k, {{40, 60}, {130, 10}, {220, 60}});
      };
      c.token(hat, Rgb(225, 195, 120), 2, 0.3);
      break;
    }
    case 3:  // museum: round glasses
      cairo_set_line_width(cr, 4);
      cairo_set_source_rgb(cr, 0.25, 0.2, 0.15);
      // The lenses are centred on the eyes that Face draws at 130 -/+ 18 and 110 + 8; move the
      // face and these must move too.
      Circle(cr, 112, 118, 14);
      cairo_stroke(cr);
      Circle(cr, 148, 118, 14);
      cairo_stroke(cr);
      break;
    case 4: {  // city: headphones
      cairo_set_line_width(cr, 8);
      cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
      // Radius 72 keeps the band just outside the hair or cap, whose radius is 69.
      cairo_arc(cr, 130, 110, 72, M_PI, 2 * M_PI);
      cairo_stroke(cr);
      for (int side = -1; side <= 1; side += 2) {
        auto cup = [side](cairo_t* k) { RoundRect(k, 130 + side * 70 - 12, 96, 24, 36, 8); };
        c.token(cup, Rgb(60, 60, 70), 2, 0.3);
      }
      break;
    }
    case 0: {  // old town: a flat cap
      auto cap = [](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_arc(k, 130, 62, 56, M_PI, 2 * M_PI);
        cairo_line_to(k, 204, 66);
        cairo_close_path(k);
      };
      c.token(cap, pal::GREEN, 2, 0.3);
      break;
    }
  }
  // Undoes the move and scale, so the caller's canvas is back in its own coordinates.
  cairo_restore(cr);
}

namespace {

// The kind witch of the park: a purple robe, a pointed hat and grey hair, 300 by 440.
void WitchFigure(Canvas& c, double ox, double oy, double s) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_translate(cr, ox, oy);
  cairo_scale(cr, s, s);
  const Rgb robe = Rgb(120, 70, 150), skin(240, 210, 185), hairCol(215, 215, 225);
  auto broom = [](cairo_t* k) {
    cairo_save(k);
    cairo_translate(k, 250, 200);
    cairo_rotate(k, 0.15);
    RoundRect(k, -6, 0, 12, 220, 5);
    cairo_restore(k);
  };
  c.token(broom, pal::WOOD, 2, 0.2);
  auto bristles = [](cairo_t* k) {
    Polygon(k, {{238, 410}, {218, 438}, {276, 438}, {262, 410}});
  };
  c.token(bristles, pal::ORANGE, 2, 0.3);
  auto body = [](cairo_t* k) {
    Polygon(k, {{110, 200}, {50, 438}, {230, 438}, {180, 200}});
  };
  c.shadow(body);
  c.token(body, robe, 3, 0.3);
  // Drawn after the broom, so she seems to hold it: 60 down the tilted stick lies about (241,
  // 259), right under the hand.
  auto hand = [](cairo_t* k) { Circle(k, 240, 260, 14); };
  c.token(hand, skin, 2, 0.2);
  auto hair = [](cairo_t* k) {
    Circle(k, 100, 170, 34);
    Circle(k, 190, 170, 34);
  };
  c.token(hair, hairCol, 2, 0.3);
  auto head = [](cairo_t* k) { Circle(k, 145, 150, 60); };
  c.shadow(head);
  c.token(head, skin, 3, 0.3);
  Face(cr, 145, 145, 0.95, true);
  auto nose = [](cairo_t* k) { Circle(k, 145, 162, 9); };
  c.token(nose, skin.shade(0.92), 1.5, 0.2);
  auto hat = [](cairo_t* k) {
    Polygon(k, {{60, 112}, {150, 4}, {170, 10}, {230, 112}});
  };
  c.token(hat, robe.shade(0.8), 3, 0.3);
  auto band = [](cairo_t* k) { RoundRect(k, 70, 96, 150, 16, 6); };
  c.token(band, pal::GOLD, 2, 0.4);
  auto star = [](cairo_t* k) { StarPath(k, 150, 60, 14, 6, 5, -90); };
  c.token(star, pal::YELLOW, 1.5, 0.5);
  cairo_restore(cr);
}

void Sparkles() {
  Canvas c(300, 300);
  cairo_t* cr = c.cr();
  ArtRandom rnd(99);
  Glow(cr, 150, 150, 140, pal::YELLOW, 0.35);
  for (int i = 0; i < 14; ++i) {
    // The margin of 40 equals the largest glow radius, 2 * 20, so no glow is cut by the edge of
    // the canvas.
    const double x = rnd.range(40, 260), y = rnd.range(40, 260), r = rnd.range(8, 20);
    Glow(cr, x, y, r * 2, pal::WHITE, 0.6);
    StarPath(cr, x, y, r, r * 0.35, 4, rnd.range(0, 45));
    Fill(cr, i % 3 ? pal::YELLOW.shade(1.2) : pal::WHITE);
    cairo_fill(cr);
  }
  c.savePng("gfx/story/sparkles.png");
}

void CoinPile(const std::string& path, int w, int h) {
  Canvas c(w, h);
  // The layout is drawn for a width of 260 and scales with w alone. The height only sizes the
  // canvas, so it must keep the ratio of 260 to 180.
  const double s = w / 260.0;
  for (int i = 0; i < 7; ++i) {
    // Coins 0 to 3 form the lower row at 60, 106, 152 and 198; coins 4 to 6 lie 38 higher at 83,
    // 129 and 175, shifted by half a step so they rest between the lower ones.
    const double x = (60 + (i % 4) * 46 + (i / 4) * 23) * s, y = (150 - (i / 4) * 38) * s;
    auto coin = [=](cairo_t* k) {
      cairo_save(k);
      cairo_translate(k, x, y);
      cairo_scale(k, 1, 0.45);
      Circle(k, 0, 0, 34 * s);
      cairo_restore(k);
    };
    c.shadow(coin);
    c.token(coin, pal::GOLD, 2, 0.5);
  }
  auto bag = [s](cairo_t* k) {
    Circle(k, 200 * s, 110 * s, 50 * s);
    RoundRect(k, 182 * s, 40 * s, 36 * s, 30 * s, 8 * s);
  };
  c.shadow(bag);
  c.token(bag, Rgb(180, 130, 80), 2.5, 0.3);
  cairo_t* cr = c.cr();
  SetFont(cr, 40 * s);
  OutlinedText(cr, "$", 200 * s, 126 * s, pal::GOLD.shade(1.1), pal::GOLD, pal::WOOD_DARK, 3);
  c.savePng(path);
}

void Fireworks() {
  Canvas c(700, 360);
  cairo_t* cr = c.cr();
  const Rgb cols[] = {pal::YELLOW, pal::VERMILLION, pal::SKY, pal::PURPLE, pal::GREEN};
  // One burst per index across cols, cx, cy and rr, so the four lists must keep the same length as
  // the loop count.
  const double cx[] = {130, 350, 570, 240, 470}, cy[] = {140, 110, 150, 250, 250}, rr[] = {100, 120, 100, 70, 70};
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int b = 0; b < 5; ++b) {
    Glow(cr, cx[b], cy[b], rr[b] * 0.8, cols[b], 0.3);
    cairo_set_line_width(cr, 4);
    for (int i = 0; i < 16; ++i) {
      // Sixteen steps of 22.5 degrees make a full circle. Each ray runs from 0.25 to 0.8 of the
      // radius, with its spark beyond the end at 0.9.
      const double a = i * M_PI / 8;
      cairo_move_to(cr, cx[b] + std::cos(a) * rr[b] * 0.25, cy[b] + std::sin(a) * rr[b] * 0.25);
      cairo_line_to(cr, cx[b] + std::cos(a) * rr[b] * 0.8, cy[b] + std::sin(a) * rr[b] * 0.8);
      Fill(cr, cols[b].shade(1.2));
      cairo_stroke(cr);
      Circle(cr, cx[b] + std::cos(a) * rr[b] * 0.9, cy[b] + std::sin(a) * rr[b] * 0.9, 5);
      Fill(cr, pal::WHITE);
      cairo_fill(cr);
    }
  }
  c.savePng("gfx/story/fireworks.png");
}

// The speech bubble: a cream body in the upper 220 rows and its tail below, pointing
// down to the right, where the speaker stands (the game mirrors it for the left).
void Bubble() {
  Canvas c(460, 300);
  auto body = [](cairo_t* k) { RoundRect(k, 8, 8, 444, 206, 70); };
  auto tail = [](cairo_t* k) {
    cairo_new_sub_path(k);
    // The tail starts at row 190, 24 above the bottom of the body, so the two shapes overlap and
    // leave no seam.
    cairo_move_to(k, 300, 190);
    cairo_curve_to(k, 340, 240, 390, 270, 430, 292);
    cairo_curve_to(k, 400, 250, 390, 220, 380, 190);
    cairo_close_path(k);
  };
  auto both = [&](cairo_t* k) {
    body(k);
    tail(k);
  };
  c.shadow(both, 3, 3, 4);
  cairo_t* cr = c.cr();
  // The outline of both pieces at double width, then each fill over it: only the outer
  // half of the outline stays, so body and tail read as one shape.
  both(cr);
  Fill(cr, pal::CREAM.shade(0.55));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  // One gradient spans the full height for both pieces, so their colours agree where they meet.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 300);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.99, 0.95);
  cairo_pattern_add_color_stop_rgb(g, 1, pal::CREAM.r * 0.95, pal::CREAM.g * 0.95, pal::CREAM.b * 0.92);
  // Each fill hides the other piece's outline where the two overlap, so both must come after the
  // stroke. Shape gives the two lambdas a common type for the list.
  for (const auto& piece : {Shape(body), Shape(tail)}) {
    piece(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
  }
  cairo_pattern_destroy(g);
  c.savePng("gfx/comic/comic.png");
}

void Portraits() {
  const char* places[5] = {"oldTown", "castle", "asia", "museum", "city"};
  for (int s = 0; s < 5; ++s)
    for (int g = 0; g < 2; ++g) {
      // The upper body, larger than in the cut-scenes, cut off at the bottom edge.
      Canvas c(280, 360);
      // The index s chooses both the file name and the accessory, so the two orders must agree. At
      // scale 1.4 the offset -42 puts the figure's middle at 140, half of 280, and the bottom edge
      // cuts it at its own row 250, since (360 - 10) / 1.4 = 250.
      DrawHeroFigure(c, g == 0, -42, 10, 1.4, s);
      c.savePng(std::string("gfx/comic/") + places[s] + (g == 0 ? "_female" : "_male") + ".png");
    }
  Canvas w(300, 400);
  // At scale 1.1 the robe would end at about row 482, so the 400 high canvas cuts off her lower
  // part.
  WitchFigure(w, -20, 0, 1.1);
  w.savePng("gfx/comic/witch.png");
}

}  // namespace

void GenerateStoryArt() {
  ParkScene(0, "gfx/story/park-old.jpg");
  ParkScene(1, "gfx/story/park-clean.jpg");
  ParkScene(2, "gfx/story/park-rebuilt.jpg");
  ParkScene(3, "gfx/story/park-done.jpg");
  PondScene();
  MapScene();
  for (int g = 0; g < 2; ++g) {
    Canvas c(260, 420);
    // Index 0 is the girl here as in Portraits. Accessory 0 gives both cut-scene heroes the flat
    // cap.
    DrawHeroFigure(c, g == 0, 0, 0, 1.0, 0);
    c.savePng(std::string("gfx/story/hero-") + (g == 0 ? "Girl" : "Boy") + ".png");
  }
  Canvas witch(300, 440);
  WitchFigure(witch, 0, 0, 1.0);
  witch.savePng("gfx/story/witch.png");
  Sparkles();
  CoinPile("gfx/story/coins.png", 260, 180);
  // The same pile at half size: 130 / 260 gives a scale of 0.5, and 90 is half of 180.
  CoinPile("gfx/comic/image0.png", 130, 90);
  Fireworks();
  Bubble();
  Portraits();
}
