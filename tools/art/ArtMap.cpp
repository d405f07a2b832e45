// The campaign map: the painted town (five districts round the park, the streets the
// cars drive, the sky), the park in its old and rebuilt state, the roof layer the cars
// pass beneath, the rainbow, clouds, the star of the stage slots, the button underlay,
// and the seven cars seen from fourteen directions.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/art/Canvas.h"
#include "tools/art/MapLayout.h"
#include "tools/art/Palette.h"

namespace {

// Prefix of the path of each picture saved in this file. Names are appended to it directly, so it
// has to keep its trailing slash.
const std::string M = "gfx/gui/mapa/";
constexpr double PI = 3.14159265358979;

// Adds the closed outline to the current path and paints nothing, so the caller can fill, stroke,
// clip or hit-test it. Whatever path is already there stays, so callers must begin with an empty
// one. An empty list adds nothing.
void OutlinePath(cairo_t* cr, const std::vector<MapPoint>& pts) {
  cairo_new_sub_path(cr);
  for (size_t i = 0; i < pts.size(); ++i)
    (i ? cairo_line_to : cairo_move_to)(cr, pts[i].x, pts[i].y);
  cairo_close_path(cr);
}

// (x, y) is the middle of the foot of the wall and the house grows upwards from it. The ridge
// stands 0.45 w above the wall: for w 26, h 20 and y 100 the wall spans 80 to 100 and the ridge
// lies near 68. The eaves stick out 3 pixels on both sides, which a caller's spacing must allow
// for.
void House(Canvas& c, double x, double y, double w, double h, const Rgb& wall, const Rgb& roof) {
  cairo_t* cr = c.cr();
  auto body = [=](cairo_t* k) { cairo_rectangle(k, x - w / 2, y - h, w, h); };
  c.shadow(body, 2, 2, 2, 0.3);
  c.token(body, wall, 1.2, 0.2);
  auto top = [=](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, x - w / 2 - 3, y - h);
    cairo_line_to(k, x, y - h - w * 0.45);
    cairo_line_to(k, x + w / 2 + 3, y - h);
    cairo_close_path(k);
  };
  c.token(top, roof, 1.2, 0.3);
  cairo_set_source_rgba(cr, 0.25, 0.3, 0.4, 0.8);
  cairo_rectangle(cr, x - w / 4 - 2, y - h * 0.7, 4, 5);
  cairo_rectangle(cr, x + w / 4 - 2, y - h * 0.7, 4, 5);
  cairo_fill(cr);
}

// Stands on (x, y) like House. The window grid keeps 6 pixels from top and foot and 4 from the
// left side, and both loops stop before the far edge. A 22 by 34 tower gets rows at 28, 19 and 10
// above the foot and columns at -7 and 0, so six windows. The lit flag changes nothing but the
// window colour.
void Tower(Canvas& c, double x, double y, double w, double h, const Rgb& wall, bool lit) {
  cairo_t* cr = c.cr();
  auto body = [=](cairo_t* k) { RoundRect(k, x - w / 2, y - h, w, h, 2); };
  c.shadow(body, 2, 2, 2, 0.3);
  c.token(body, wall, 1.2, 0.25);
  for (double wy = y - h + 6; wy < y - 6; wy += 9)
    for (double wx = x - w / 2 + 4; wx < x + w / 2 - 4; wx += 7) {
      cairo_set_source_rgba(cr, lit ? 1.0 : 0.3, lit ? 0.9 : 0.4, lit ? 0.55 : 0.5, 0.85);
      cairo_rectangle(cr, wx, wy, 3, 4);
      cairo_fill(cr);
    }
}

// The trunk goes first so that the crown hides its upper part. With r 10 the trunk runs from y - 4
// to y + 5 and the crown from y - 16 to y + 4, which leaves one pixel of trunk showing below the
// leaves.
void Tree(Canvas& c, double x, double y, double r, const Rgb& leaf) {
  cairo_t* cr = c.cr();
  cairo_set_source_rgb(cr, 0.42, 0.28, 0.16);
  cairo_rectangle(cr, x - 1.5, y - r * 0.4, 3, r * 0.9);
  cairo_fill(cr);
  auto crown = [=](cairo_t* k) { Circle(k, x, y - r * 0.6, r); };
  c.shadow(crown, 2, 2, 2, 0.3);
  c.token(crown, leaf, 1.0, 0.35);
}

void Streets(Canvas& c) {
  cairo_t* cr = c.cr();
  // The cap also lengthens the dashes of the last pass: at full width 2 a dash of 8 gains 1 at
  // both ends, so it shows as 10 with a gap of 6. The setting stays on the context after this
  // function returns.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Both inner points of the cubic lie two thirds of the way from an end towards the control
  // point. With a at 0, c at 30 and b at 60 they fall on 20 and 40.
  auto curve = [cr](const MapStreet& s) {
    cairo_move_to(cr, s.a.x, s.a.y);
    // The quadratic curve as cairo's cubic.
    cairo_curve_to(cr, s.a.x + 2.0 / 3 * (s.c.x - s.a.x), s.a.y + 2.0 / 3 * (s.c.y - s.a.y),
                   s.b.x + 2.0 / 3 * (s.c.x - s.b.x), s.b.y + 2.0 / 3 * (s.c.y - s.b.y), s.b.x, s.b.y);
  };
  // Edge, surface and centre dashes, picked by the pass number. Each pass covers all streets
  // before the next one starts, so crossings merge; finishing one street at a time would draw its
  // dark edge across the streets before it. 30 under 24 leaves an edge of 3 on both sides.
  const double widths[3] = {30, 24, 2};
  const Rgb colours[3] = {Rgb(96, 90, 80), Rgb(150, 146, 138), Rgb(236, 230, 200)};
  for (int pass = 0; pass < 3; ++pass) {
    for (const MapStreet& s : MapStreets()) {
      // Towards the horizon the streets narrow.
      const double far = std::clamp((400 - std::min(s.a.y, s.b.y)) / 300.0, 0.0, 0.6);
      // The whole street gets one width, taken from its upper end. An end at y 250 gives far 0.5
      // and widths 15, 12 and 1; at y 400 or lower far is 0, and from y 220 upwards it stays at
      // 0.6.
      cairo_set_line_width(cr, widths[pass] * (1 - far));
      if (pass == 2) {
        const double dash[2] = {8, 8};
        cairo_set_dash(cr, dash, 2, 0);
      }
      curve(s);
      cairo_set_source_rgb(cr, colours[pass].r, colours[pass].g, colours[pass].b);
      cairo_stroke(cr);
      // Passing no dashes makes lines solid again. Otherwise the pattern would stay on the context
      // and break up the district outlines stroked later.
      cairo_set_dash(cr, nullptr, 0, 0);
    }
  }
}

// The houses of one district, clipped to its outline.
void District(Canvas& c, int k, ArtRandom& rnd) {
  // k indexes both the district list and the five ground colours without a check, so it must be 0
  // to 4.
  const MapDistrict& d = MapDistricts()[static_cast<size_t>(k)];
  cairo_t* cr = c.cr();
  const Rgb ground[5] = {Rgb(214, 190, 150), Rgb(176, 176, 168), Rgb(206, 170, 140), Rgb(222, 214, 196),
                         Rgb(170, 180, 196)};
  // The save exists for the clip set below, which cairo can otherwise only narrow.
  cairo_save(cr);
  // One path serves the fill, the stroke and the clip, hence the two preserving calls. The clip
  // comes after the stroke, so the outer half of the 3 pixel border survives.
  OutlinePath(cr, d.outline);
  cairo_set_source_rgba(cr, ground[k].r, ground[k].g, ground[k].b, 0.85);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, ground[k].r * 0.6, ground[k].g * 0.6, ground[k].b * 0.6, 0.9);
  cairo_set_line_width(cr, 3);
  cairo_stroke_preserve(cr);
  cairo_clip(cr);
  // The box starts inside out, so the first point of the outline sets all four sides.
  double minX = 2000, maxX = -2000, minY = 2000, maxY = -2000;
  for (const MapPoint& p : d.outline) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // Rows from the back to the front, so nearer houses overlap farther ones.
  for (double y = minY + 40; y < maxY + 10; y += 34) {
    // The random start and the step of 44 to 60 break up the columns. A skipped place still draws
    // its step from rnd, and the generator is shared with the caller, so a change to one
    // district's outline or houses also moves the houses of the districts after it.
    for (double x = minX + 20 + rnd.range(0, 20); x < maxX - 10; x += 44 + rnd.range(0, 16)) {
      // The stage's star slots and counter stay clear.
      if (std::fabs(x - d.pos.x) < 110 && y > d.pos.y - 90 && y < d.pos.y + 70) continue;
      switch (k) {
        case 0:
          House(c, x, y, 26, 20, Rgb(236, 214, 170), rnd.next() < 0.5 ? Rgb(190, 80, 56) : Rgb(160, 96, 60));
          break;
        case 1:
          Tower(c, x, y, 22, 34, Rgb(168, 164, 156), false);
          break;
        case 2:
          House(c, x, y, 28, 18, Rgb(240, 226, 196), Rgb(196, 50, 40));
          break;
        case 3:
          House(c, x, y, 34, 22, Rgb(240, 236, 226), Rgb(150, 150, 160));
          break;
        default:
          Tower(c, x, y, 24, 40 + rnd.range(0, 40), Rgb(120, 136, 170), true);
          break;
      }
    }
  }
  // Lifts the clip, so the landmark may rise above the district's outline. Its foot falls in the
  // strip that the loop above kept free of houses.
  cairo_restore(cr);
  // A landmark behind the stage's slots.
  const double x = d.pos.x, y = d.pos.y - 58;
  switch (k) {
    case 0:
      House(c, x, y + 20, 50, 34, Rgb(240, 220, 180), Rgb(180, 70, 50));
      break;
    case 1:
      Tower(c, x - 30, y + 24, 26, 60, Rgb(176, 170, 160), false);
      // The middle tower is painted last because it overlaps its neighbours: they reach to 17
      // pixels from the centre and it covers 18.
      Tower(c, x + 30, y + 24, 26, 60, Rgb(176, 170, 160), false);
      Tower(c, x, y + 24, 36, 80, Rgb(186, 180, 170), false);
      break;
    case 2:
      // Three tiers from the bottom up, 18 apart and 56, 44 and 32 wide. The order matters: the
      // roof of a lower tier rises behind the next wall, which must paint over it.
      for (int i = 0; i < 3; ++i) House(c, x, y + 24 - i * 18, 56 - i * 12, 14, Rgb(230, 70, 50), Rgb(120, 40, 30));
      break;
    case 3:
      House(c, x, y + 24, 80, 36, Rgb(244, 240, 230), Rgb(170, 170, 180));
      break;
    default:
      Tower(c, x, y + 30, 36, 110, Rgb(100, 120, 160), true);
      break;
  }
}

}  // namespace

// Paints from back to front on coordinates made for a canvas of 1024 by 768. Later layers rely on
// covering earlier ones: grass over the foot of the hills, streets over trees, districts over
// street ends, and the park lawn over all of them.
void DrawTownMap(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 200);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.45, 0.70, 0.92);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.82, 0.91, 0.97);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  // The context holds its own reference to the pattern, so ours is dropped here.
  cairo_pattern_destroy(sky);
  // Far hills on the horizon.
  cairo_set_source_rgb(cr, 0.55, 0.72, 0.58);
  cairo_move_to(cr, 0, 200);
  // Two sine waves of unlike length keep the ridge from repeating; it stays between y 122 and 178.
  // The shape closes at 240, hidden by the grass, whose top edge never lies lower than 198.
  for (int x = 0; x <= 1024; x += 16) cairo_line_to(cr, x, 150 + 18 * std::sin(x / 90.0) + 10 * std::sin(x / 37.0));
  cairo_line_to(cr, 1024, 240);
  cairo_line_to(cr, 0, 240);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_pattern_t* grass = cairo_pattern_create_linear(0, 170, 0, 768);
  cairo_pattern_add_color_stop_rgb(grass, 0, 0.58, 0.76, 0.42);
  cairo_pattern_add_color_stop_rgb(grass, 1, 0.42, 0.66, 0.32);
  cairo_set_source(cr, grass);
  cairo_move_to(cr, 0, 210);
  for (int x = 0; x <= 1024; x += 16) cairo_line_to(cr, x, 190 + 8 * std::sin(x / 60.0));
  cairo_line_to(cr, 1024, 768);
  cairo_line_to(cr, 0, 768);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(grass);
  // The fixed seed keeps the town the same from run to run. The generator goes on into District,
  // so one more draw in the tree loop would also move the houses.
  ArtRandom rnd(2121);
  // Meadow trees outside the districts and the park.
  for (int i = 0; i < 90; ++i) {
    const double x = rnd.range(0, 1024), y = rnd.range(200, 760);
    // The rectangle is the park's lawn, 368 to 642 by 256 to 426, with a margin of 14 to 18
    // pixels.
    bool inside = x > 350 && x < 660 && y > 240 && y < 440;
    for (const MapDistrict& d : MapDistricts()) {
      // The outline is built just for the hit test and never painted. Without the new path the
      // outlines would pile up and the test would run against several districts at once.
      cairo_new_path(cr);
      OutlinePath(cr, d.outline);
      if (cairo_in_fill(cr, x, y)) inside = true;
    }
    // Drops the last outline tested. Tree fills whatever path is current, so it would otherwise
    // paint that district in trunk brown.
    cairo_new_path(cr);
    if (!inside) Tree(c, x, y, rnd.range(6, 11), pal::LEAF.shade(rnd.range(0.8, 1.1)));
  }
  Streets(c);
  for (int k = 0; k < 5; ++k) District(c, k, rnd);
  // The park's lawn behind its picture.
  auto lawn = [](cairo_t* k) { RoundRect(k, 368, 256, 274, 170, 60); };
  c.token(lawn, Rgb(120, 170, 90), 2, 0.1);
}

namespace {

void SaveBack() {
  Canvas c(1024, 768);
  DrawTownMap(c);
  c.saveJpeg(M + "back.jpg", 92);
}

// The park, old (a neglected patch) or rebuilt; the hovered picture is lighter.
void SavePark(bool rebuilt, bool hovered) {
  Canvas c(280, 180);
  cairo_t* cr = c.cr();
  auto ground = [](cairo_t* k) { RoundRect(k, 10, 14, 260, 152, 60); };
  const Rgb grass = rebuilt ? Rgb(110, 180, 80) : Rgb(150, 140, 96);
  c.shadow(ground);
  c.token(ground, hovered ? grass.shade(1.2) : grass, 2.5, 0.3);
  // The seed ignores the hover state, so the stumps and junk of the old park stand in the same
  // places in both pictures and do not jump when one replaces the other.
  ArtRandom rnd(rebuilt ? 77 : 55);
  if (rebuilt) {
    // The circle becomes an ellipse of 38.4 by 24. The restore inside the shape ends the scaling
    // before anything is stroked, so the outline keeps an even width.
    auto pond = [](cairo_t* k) { cairo_save(k); cairo_translate(k, 140, 92); cairo_scale(k, 1.6, 1); Circle(k, 0, 0, 24); cairo_restore(k); };
    c.token(pond, pal::SKY, 2, 0.5);
    // Nine trees at equal angles on an ellipse round the pond, their leaves cycling through three
    // shades.
    for (int i = 0; i < 9; ++i) {
      const double a = i * 2 * PI / 9;
      Tree(c, 140 + 100 * std::cos(a), 96 + 52 * std::sin(a), 13, pal::LEAF.shade(0.9 + 0.05 * (i % 3)));
    }
    auto flowers = [](cairo_t* k) { Circle(k, 100, 130, 6); Circle(k, 180, 130, 6); Circle(k, 120, 60, 5); };
    c.token(flowers, pal::VERMILLION, 1, 0.3);
  } else {
    for (int i = 0; i < 7; ++i) {
      const double x = rnd.range(40, 240), y = rnd.range(40, 150);
      cairo_set_source_rgb(cr, 0.36, 0.26, 0.18);
      cairo_set_line_width(cr, 3);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x, y - 24);
      cairo_line_to(cr, x - 8, y - 34);
      cairo_move_to(cr, x, y - 18);
      cairo_line_to(cr, x + 9, y - 28);
      cairo_stroke(cr);
    }
    for (int i = 0; i < 10; ++i) {
      const double x = rnd.range(40, 240), y = rnd.range(50, 150);
      auto junk = [x, y](cairo_t* k) { RoundRect(k, x, y, 14, 9, 3); };
      c.token(junk, Rgb(130, 110, 96), 1, 0.2);
    }
  }
  if (hovered) {
    cairo_set_source_rgba(cr, 1, 1, 0.8, 0.9);
    cairo_set_line_width(cr, 4);
    RoundRect(cr, 10, 14, 260, 152, 60);
    cairo_stroke(cr);
  }
  // SavePark(true, false) writes parkNew0.png and SavePark(false, true) writes parkOld1.png.
  c.savePng(M + "park" + (rebuilt ? "New" : "Old") + (hovered ? "1" : "0") + ".png");
}

// Tree crowns by the streets, drawn over the cars at (0, 180).
void SaveRoofs() {
  Canvas c(1024, 588);
  // These are positions on the full map; the loop takes off 180 because this canvas begins at that
  // row. The tree at y 505 is drawn at 339. The canvas height follows from the same shift: 768 -
  // 180 = 588.
  const MapPoint trees[] = {{505, 505}, {440, 520}, {720, 385}, {600, 330}, {300, 245}, {470, 320}, {120, 470}};
  for (const MapPoint& t : trees) Tree(c, t.x, t.y - 180 + 14, 14, pal::LEAF.shade(0.95));
  c.savePng(M + "roofs.png");
}

void SaveRainbow() {
  Canvas c(320, 170);
  cairo_t* cr = c.cr();
  const Rgb bands[] = {Rgb(230, 60, 60), Rgb(240, 160, 40), Rgb(240, 230, 70), Rgb(80, 190, 90), Rgb(70, 140, 230),
                       Rgb(140, 90, 200)};
  cairo_set_line_width(cr, 9);
  // The radii fall by 9, the line width, so the translucent bands touch without overlapping. With
  // y pointing down, the angles from PI to 2 PI give the upper half of the circle.
  for (int i = 0; i < 6; ++i) {
    cairo_arc(cr, 160, 165, 150 - i * 9, PI, 2 * PI);
    cairo_set_source_rgba(cr, bands[i].r, bands[i].g, bands[i].b, 0.9);
    cairo_stroke(cr);
  }
  c.blur(2);
  c.savePng(M + "rainbow.png");
}

void SaveCloud(int n) {
  // The two remainders give clouds 0 to 4 five different sizes, from 150 by 70 for 0 to 180 by 70
  // for 4.
  const int w = 150 + 30 * (n % 3), h = 70 + 10 * (n % 2);
  Canvas c(w, h);
  ArtRandom rnd(900 + n);
  auto puffs = [w, h, &rnd](cairo_t* k) {
    // Working on a copy leaves rnd untouched, so the shape comes out the same however often it is
    // called.
    ArtRandom r2 = rnd;
    for (int i = 0; i < 6; ++i) Circle(k, w * (0.2 + 0.12 * i), h * 0.6 - r2.range(0, h * 0.2), h * r2.range(0.25, 0.38));
    RoundRect(k, w * 0.12, h * 0.45, w * 0.76, h * 0.4, h * 0.2);
  };
  // All puffs and the flat base are filled as one path, so the opacity stays even where they
  // overlap.
  c.setColor(Rgb(255, 255, 255), 0.95);
  puffs(c.cr());
  cairo_fill(c.cr());
  c.blur(2);
  c.savePng(M + "cloud" + std::to_string(n) + ".png");
}

// White: the map tints it black for the empty slot and draws the fill white.
void SaveStar() {
  Canvas c(60, 58);
  cairo_t* cr = c.cr();
  StarPath(cr, 30, 31, 27, 12, 5, -90);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 0.8, 0.8, 0.8, 1);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  c.savePng(M + "star.png");
}

void SaveUnderlay() {
  Canvas c(270, 100);
  auto plank = [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, 270, 6);
    cairo_curve_to(k, 150, 0, 40, 20, 6, 100);
    cairo_line_to(k, 270, 100);
    cairo_close_path(k);
  };
  // The plank runs off the right and bottom edges of the canvas, leaving its upper left curve as
  // the free side; the negative offsets put the shadow there.
  c.shadow(plank, -2, -2, 3, 0.3);
  c.token(plank, pal::WOOD, 2, 0.3);
  c.savePng(M + "podprzycisk.png");
}

// Direction d's heading on screen in degrees (0 east, 90 south), as the route table
// uses the pictures: 7 east, 3 south, 13 west, 10 north.
double Heading(int d) {
  // y points down, so angles grow clockwise. The entries turn anticlockwise from 155 through 0 at
  // index 7 and on from 330 to 180, in uneven steps. d must be 0 to 13, as nothing checks it.
  static const double a[14] = {155, 135, 115, 95, 75, 55, 30, 0, 330, 300, 270, 240, 210, 180};
  return a[d];
}

void SaveCar(int type, int d) {
  const Rgb colours[7] = {pal::VERMILLION, pal::BLUE, pal::YELLOW, pal::GREEN, pal::SKY, pal::PURPLE, pal::CREAM};
  Canvas c(90, 90);
  cairo_t* cr = c.cr();
  const double a = Heading(d) * PI / 180;
  // Seen from above and a little from the front: headings are squashed upright.
  const double dx = std::cos(a), dy = std::sin(a) * 0.75;
  // The angle is taken again after the squash, since flattening turns slanted headings towards the
  // horizontal: 55 degrees becomes about 47, while 0, 90, 180 and 270 stay as they are.
  const double ang = std::atan2(dy, dx);
  // Foreshortening: 64 long when driving east or west, 50 when driving straight north.
  const double len = 64 - 14 * std::fabs(std::sin(a));
  // The car is built lying along the x axis with its nose at positive x, then turned about the
  // middle of the canvas. Half its longest diagonal is about 35, so it fits within 45 at any
  // heading.
  auto body = [ang, len](cairo_t* k) {
    cairo_save(k);
    cairo_translate(k, 45, 45);
    cairo_rotate(k, ang);
    RoundRect(k, -len / 2, -15, len, 30, 9);
    cairo_restore(k);
  };
  c.shadow(body, 2, 3, 2, 0.35);
  c.token(body, colours[type], 2, 0.4);
  cairo_save(cr);
  // Repeats the transform of the body, so the glass and lamps below can use the same car
  // coordinates, with x growing towards the nose.
  cairo_translate(cr, 45, 45);
  cairo_rotate(cr, ang);
  // Windscreen at the front, rear window behind.
  cairo_set_source_rgba(cr, 0.25, 0.35, 0.45, 0.9);
  RoundRect(cr, len * 0.08, -11, len * 0.18, 22, 4);
  cairo_fill(cr);
  RoundRect(cr, -len * 0.34, -10, len * 0.14, 20, 4);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 1, 1, 0.8, 0.95);
  Circle(cr, len / 2 - 3, -9, 2.5);
  Circle(cr, len / 2 - 3, 9, 2.5);
  cairo_fill(cr);
  cairo_restore(cr);
  c.savePng(M + "cars/" + std::to_string(type) + "_" + std::to_string(d) + ".png");
}

}  // namespace

// Writes 112 pictures, 98 of them cars. The steps share no canvas and no generator, so their order
// is free and one can be run alone while working on it.
void GenerateMapArt() {
  SaveBack();
  for (int rebuilt = 0; rebuilt < 2; ++rebuilt)
    for (int hovered = 0; hovered < 2; ++hovered) SavePark(rebuilt != 0, hovered != 0);
  SaveRoofs();
  SaveRainbow();
  for (int n = 0; n < 5; ++n) SaveCloud(n);
  SaveStar();
  SaveUnderlay();
  for (int t = 0; t < 7; ++t)
    for (int d = 0; d < 14; ++d) SaveCar(t, d);
}
