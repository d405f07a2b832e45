// Full-screen pictures (1024 x 768, JPEG): the main menu's house by the pond,
// the loading, credits and more-games backgrounds, and the calm, blurred town
// and park backgrounds of the levels.
#include <cmath>
#include <string>

#include "tools/art/Palette.h"

namespace {

// House, fence and panel positions further down are plain pixel numbers made for this size, so a
// new size means revising them as well. y grows downwards, so a larger base lies lower in the
// picture.
constexpr int W = 1024, H = 768;

// Paints over the whole canvas, so it has to come before anything else is drawn. The gradient can
// be destroyed at the end because the cairo context holds its own reference to it.
void Sky(cairo_t* cr, const Rgb& top, const Rgb& bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, H);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

// Builds the ridge from two sines weighted 0.6 and 0.4, so it never leaves base by more than amp:
// 470 with 40 stays between 430 and 510. The fill reaches down to the bottom edge and hides
// whatever was painted there before.
void Hills(cairo_t* cr, ArtRandom& rnd, double base, double amp, const Rgb& col) {
  cairo_move_to(cr, 0, H);
  cairo_line_to(cr, 0, base);
  const double f1 = rnd.range(0.004, 0.008), f2 = rnd.range(0.01, 0.02), p = rnd.range(0, 6);
  // W is a multiple of 8, so the last point falls exactly on the right edge and the closing line
  // drops straight down.
  for (int x = 0; x <= W; x += 8)
    cairo_line_to(cr, x, base - amp * (0.6 * std::sin(x * f1 + p) + 0.4 * std::sin(x * f2 + 2 * p)));
  cairo_line_to(cr, W, H);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, col.r, col.g, col.b);
  cairo_fill(cr);
}

// (x, y) is the foot of the trunk, and the crown reaches 69 * s above it. Trunk and crown form one
// path with one fill, so they read as a single silhouette.
void Tree(cairo_t* cr, double x, double y, double s, const Rgb& col) {
  cairo_rectangle(cr, x - 4 * s, y - 30 * s, 8 * s, 30 * s);
  Circle(cr, x, y - 45 * s, 24 * s);
  Circle(cr, x - 16 * s, y - 35 * s, 16 * s);
  Circle(cr, x + 16 * s, y - 35 * s, 16 * s);
  cairo_set_source_rgb(cr, col.r, col.g, col.b);
  cairo_fill(cr);
}

// One row of town silhouettes for a district; kind picks the skyline.
void Skyline(cairo_t* cr, ArtRandom& rnd, int kind, double base, double scale, const Rgb& col) {
  cairo_set_source_rgb(cr, col.r, col.g, col.b);
  // Starting at or left of the edge lets the first silhouette be cut off by the picture instead of
  // always beginning at x = 0.
  double x = rnd.range(-40, 0);
  while (x < W) {
    const double w = rnd.range(50, 110) * scale, h = rnd.range(60, 150) * scale;
    switch (kind) {
      case 1:  // old town: gabled houses
        cairo_rectangle(cr, x, base - h, w, h);
        cairo_move_to(cr, x - 4, base - h);
        cairo_line_to(cr, x + w / 2, base - h - w * 0.6);
        cairo_line_to(cr, x + w + 4, base - h);
        cairo_close_path(cr);
        break;
      case 2:  // castle: towers with battlements
        cairo_rectangle(cr, x, base - h * 1.3, w * 0.6, h * 1.3);
        for (int i = 0; i < 3; ++i) cairo_rectangle(cr, x + i * w * 0.22, base - h * 1.3 - 10 * scale, w * 0.12, 10 * scale);
        cairo_rectangle(cr, x + w * 0.6, base - h * 0.7, w * 0.6, h * 0.7);
        break;
      case 3:  // asia: tiered roofs
        for (int i = 0; i < 3; ++i) {
          // Each tier is 0.3 h tall and stands on the one below, at 0.3, 0.6 and 0.9 h above base,
          // while tw shrinks from 1.2 w through 0.95 w to 0.7 w.
          const double ty = base - h * (0.3 + i * 0.3), tw = w * (1.2 - i * 0.25);
          cairo_rectangle(cr, x + (w - tw * 0.7) / 2, ty, tw * 0.7, h * 0.3);
          cairo_move_to(cr, x + (w - tw) / 2 - 10, ty);
          // Both control points coincide, so the curve peaks at three quarters of their height,
          // 22.5 * scale above the eaves.
          cairo_curve_to(cr, x + w / 2, ty - 30 * scale, x + w / 2, ty - 30 * scale, x + (w + tw) / 2 + 10, ty);
          cairo_close_path(cr);
        }
        break;
      case 4:  // museum: columns under a pediment
        cairo_rectangle(cr, x, base - 12 * scale, w * 1.6, 12 * scale);
        for (int i = 0; i < 5; ++i) cairo_rectangle(cr, x + 6 + i * w * 0.32, base - h, w * 0.12, h);
        cairo_move_to(cr, x - 6, base - h);
        cairo_line_to(cr, x + w * 0.8, base - h - 40 * scale);
        cairo_line_to(cr, x + w * 1.6 + 6, base - h);
        cairo_close_path(cr);
        break;
      case 5:  // city: tall blocks
        cairo_rectangle(cr, x, base - h * 1.8, w * 0.8, h * 1.8);
        break;
      default:  // park: round trees
        // District 0 has no case of its own and ends up here. Tree fills its own path, so the fill
        // after the switch finds nothing left to draw.
        Tree(cr, x + w / 2, base, scale * rnd.range(1.4, 2.2), col);
        cairo_set_source_rgb(cr, col.r, col.g, col.b);
        break;
    }
    cairo_fill(cr);
    // The museum is 1.6 w wide and needs the longer step of 1.9 w. A castle is 1.2 w wide but
    // steps by w plus the random gap, so its low wall may merge with the next tower.
    x += w * (kind == 4 ? 1.9 : 1.0) + rnd.range(0, 30);
  }
}

// n counts from 1: the remainder picks the district and the quotient the light. For n = 14, 13 % 6
// = 1 and 13 / 6 = 2, the old town at dusk. An n below 1 would index before the moods table, and
// variants above 2 keep the daylight colours.
void LevelBackground(int n) {
  const int district = (n - 1) % 6, variant = (n - 1) / 6;
  // All hills, the sun and both skylines draw from this one generator in turn, so adding or moving
  // a draw changes everything painted after it.
  ArtRandom rnd(static_cast<unsigned>(n * 7919));
  struct Mood { Rgb top, bottom, far, mid, near; };
  // Rows follow the district numbers that Skyline switches on, from 0 for the park to 5 for the
  // city, so both must keep the same order.
  const Mood moods[] = {
      {Rgb(150, 200, 235), Rgb(230, 240, 215), Rgb(170, 205, 190), Rgb(120, 175, 130), Rgb(90, 150, 95)},
      {Rgb(245, 200, 150), Rgb(250, 235, 205), Rgb(220, 180, 160), Rgb(190, 140, 120), Rgb(150, 110, 90)},
      {Rgb(140, 165, 210), Rgb(215, 220, 235), Rgb(165, 175, 200), Rgb(130, 140, 170), Rgb(100, 110, 140)},
      {Rgb(250, 190, 170), Rgb(250, 230, 210), Rgb(225, 170, 160), Rgb(190, 120, 115), Rgb(130, 150, 120)},
      {Rgb(225, 210, 180), Rgb(245, 238, 220), Rgb(215, 200, 175), Rgb(190, 170, 145), Rgb(160, 140, 115)},
      {Rgb(120, 150, 190), Rgb(210, 220, 235), Rgb(150, 165, 190), Rgb(115, 130, 160), Rgb(85, 100, 130)},
  };
  Mood m = moods[district];
  if (variant == 1) {  // evening light
    m.top = m.top.mix(Rgb(250, 170, 120), 0.45);
    m.bottom = m.bottom.mix(Rgb(255, 220, 170), 0.3);
  } else if (variant == 2) {  // soft dusk
    // Dusk leaves the bottom of the sky as it is and darkens the hills; the skylines follow,
    // because their colours are derived from the hill colours.
    m.top = m.top.mix(Rgb(90, 90, 150), 0.45);
    m.far = m.far.shade(0.85);
    m.mid = m.mid.shade(0.85);
    m.near = m.near.shade(0.85);
  }
  Canvas c(W, H);
  cairo_t* cr = c.cr();
  Sky(cr, m.top, m.bottom);
  const double sunX = rnd.range(150, 870);
  cairo_pattern_t* sun = cairo_pattern_create_radial(sunX, 150, 0, sunX, 150, 300);
  cairo_pattern_add_color_stop_rgba(sun, 0, 1, 1, 0.9, 0.5);
  // Beyond the last stop cairo repeats its colour, here fully transparent, so painting the whole
  // canvas changes only the disc of radius 300.
  cairo_pattern_add_color_stop_rgba(sun, 1, 1, 1, 0.9, 0);
  cairo_set_source(cr, sun);
  cairo_paint(cr);
  cairo_pattern_destroy(sun);
  Hills(cr, rnd, 470, 40, m.far);
  // The base of 520 lies below the lowest point of the far ridge, 470 + 40 = 510, so no building
  // hangs in the air. The middle row keeps the same rule: 640 against 580 + 30 = 610.
  Skyline(cr, rnd, district, 520, 0.8, m.far.shade(0.92));
  Hills(cr, rnd, 580, 30, m.mid);
  Skyline(cr, rnd, district == 0 ? 0 : district, 640, 1.0, m.mid.shade(0.9));
  Hills(cr, rnd, 690, 20, m.near);
  c.blur(10);
  char name[64];
  std::snprintf(name, sizeof name, "gfx/backgrounds/bg%02d.jpg", n);
  c.saveJpeg(name, 85);
}

// Paints on the caller's canvas and leaves saving to the caller. Both states share the same house
// geometry; rebuilt changes the colours and the hills' seed, and adds the fence and flowers.
void House(Canvas& c, bool rebuilt) {
  cairo_t* cr = c.cr();
  Sky(cr, Rgb(140, 195, 235), Rgb(240, 235, 210));
  ArtRandom rnd(rebuilt ? 5 : 3);
  Hills(cr, rnd, 470, 35, Rgb(150, 195, 160));
  Hills(cr, rnd, 540, 25, Rgb(120, 175, 120));
  // Blurs only what is painted so far. The lawn, house and yard come later and stay sharp.
  c.blur(8);
  // lawn
  cairo_rectangle(cr, 0, 560, W, H - 560);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 560, 0, H);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.45, 0.7, 0.35);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.3, 0.55, 0.25);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // the house
  auto body = [](cairo_t* k) { cairo_rectangle(k, 280, 330, 540, 250); };
  c.shadow(body, 6, 6, 10, 0.3);
  c.token(body, rebuilt ? Rgb(245, 225, 190) : Rgb(215, 190, 160), 3, 0.1);
  auto roof = [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, 255, 345);
    cairo_line_to(k, 570, 150);
    cairo_line_to(k, 845, 345);
    cairo_close_path(k);
  };
  // The roof overhangs the walls by 25 px on each side and reaches 15 px below their top edge, so
  // it must be painted after the body to cover the seam.
  c.token(roof, rebuilt ? Rgb(200, 80, 60) : Rgb(150, 90, 70), 3, 0.2);
  // windows where the glows sit, and the attic window in the roof
  for (auto [x, y] : {std::pair{330, 439}, std::pair{723, 372}, std::pair{539, 221}}) {
    // The pane starts 6 px inside (x, y), so its middle is 6 + 48 / 2 = 30 across and 6 + 58 / 2 =
    // 35 down, where the bars cross. The captures are written x = x because C++17 lambdas cannot
    // capture structured bindings directly.
    auto win = [x = x, y = y](cairo_t* k) { RoundRect(k, x + 6, y + 6, 48, 58, 6); };
    c.token(win, Rgb(70, 80, 100), 3, 0.2);
    cairo_move_to(cr, x + 30, y + 6);
    cairo_line_to(cr, x + 30, y + 64);
    cairo_move_to(cr, x + 6, y + 35);
    cairo_line_to(cr, x + 54, y + 35);
    cairo_set_source_rgb(cr, 0.45, 0.3, 0.2);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  // The door ends at 470 + 110 = 580, level with the foot of the wall at 330 + 250.
  auto door = [](cairo_t* k) { RoundRect(k, 440, 470, 74, 110, 12); };
  c.token(door, Rgb(130, 80, 45), 3, 0.2);
  // the lantern by the door and the cauldron in the yard
  cairo_rectangle(cr, 608, 400, 6, 30);
  cairo_set_source_rgb(cr, 0.25, 0.2, 0.15);
  cairo_fill(cr);
  auto lantern = [](cairo_t* k) { RoundRect(k, 600, 418, 22, 28, 5); };
  c.token(lantern, Rgb(120, 200, 120), 2, 0.4);
  auto pot = [](cairo_t* k) {
    cairo_save(k);
    cairo_translate(k, 622, 515);
    cairo_scale(k, 1, 0.75);
    Circle(k, 0, 0, 40);
    // The squeezed circle stays in the path after the restore, so whatever draws it next works in
    // unscaled pixels.
    cairo_restore(k);
  };
  c.shadow(pot, 4, 4, 6, 0.35);
  c.token(pot, Rgb(60, 60, 70), 3, 0.25);
  cairo_save(cr);
  cairo_translate(cr, 622, 492);
  cairo_scale(cr, 1, 0.3);
  Circle(cr, 0, 0, 32);
  cairo_restore(cr);
  cairo_set_source_rgb(cr, 0.35, 0.75, 0.45);
  cairo_fill(cr);
  // the pond
  auto pond = [](cairo_t* k) {
    cairo_save(k);
    cairo_translate(k, 135, 612);
    cairo_scale(k, 1, 0.38);
    Circle(k, 0, 0, 120);
    cairo_restore(k);
  };
  c.token(pond, Rgb(80, 150, 200), 3, 0.4);
  Tree(cr, 900, 600, 3.2, Rgb(70, 130, 70));
  Tree(cr, 980, 640, 2.4, Rgb(80, 145, 75));
  if (rebuilt) {  // the finished park: a fence and flowers
    for (int x = 230; x < 1024; x += 26) {
      cairo_rectangle(cr, x, 610, 8, 40);
    }
    // Posts and rails go into one path and one fill, so their crossings show no seams. The rails
    // end at 220 + 804 = 1024, the right edge.
    cairo_rectangle(cr, 220, 620, 804, 6);
    cairo_rectangle(cr, 220, 636, 804, 6);
    cairo_set_source_rgb(cr, 0.95, 0.92, 0.85);
    cairo_fill(cr);
    // The flowers have their own generator, so changes to the hills do not move them. With radii
    // up to 7 and centres from 660 down, they stay below the posts, which end at 650.
    ArtRandom fl(17);
    const Rgb cols[] = {pal::VERMILLION, pal::YELLOW, pal::PURPLE, pal::SKY};
    for (int i = 0; i < 60; ++i) {
      const Rgb col = cols[i % 4];
      Circle(cr, fl.range(240, 1010), fl.range(660, 760), fl.range(4, 7));
      cairo_set_source_rgb(cr, col.r, col.g, col.b);
      cairo_fill(cr);
    }
  }
}

void Calm(const std::string& path, const Rgb& top, const Rgb& bottom, unsigned seed, bool darkGround) {
  Canvas c(W, H);
  cairo_t* cr = c.cr();
  Sky(cr, top, bottom);
  ArtRandom rnd(seed);
  Hills(cr, rnd, 520, 40, top.mix(bottom, 0.6).shade(0.9));
  // The feet start at 560, the lowest the far ridge can dip (520 + 40), so each tree stands on the
  // hill. The nearer hills are painted afterwards and may cover some feet.
  for (int i = 0; i < 9; ++i) Tree(cr, rnd.range(0, W), rnd.range(560, 640), rnd.range(1.5, 3), top.mix(bottom, 0.5).shade(0.8));
  Hills(cr, rnd, 650, 25, darkGround ? Rgb(50, 80, 50) : bottom.shade(0.92));
  c.blur(12);
  c.saveJpeg(path, 88);
}

// A splash picture before the loading: a calm sky with the team's sign and a line
// under it, dark text on a light ground.
void Splash(const std::string& path, const std::string& big, const std::string& small, unsigned seed,
            const Rgb& top, const Rgb& bottom) {
  Canvas c(W, H);
  cairo_t* cr = c.cr();
  Sky(cr, top, bottom);
  ArtRandom rnd(seed);
  Hills(cr, rnd, 600, 30, top.mix(bottom, 0.7).shade(0.92));
  cairo_fill(cr);
  // The blur has to come before the panel and the text, which must stay readable.
  c.blur(8);
  // 212 + 600 / 2 = 512 puts the panel's middle at W / 2, the x given to both texts.
  DrawPaperPanel(c, 212, 244, 600, 260, 40);
  SetFont(cr, 64);
  OutlinedText(cr, big, W / 2.0, 380, pal::GOLD, pal::ORANGE, pal::INK, 4);
  SetFont(cr, 28, false);
  OutlinedText(cr, small, W / 2.0, 450, pal::INK, pal::INK, pal::CREAM, 0.5);
  c.saveJpeg(path, 90);
}

}  // namespace

void GenerateBackgrounds() {
  Splash("gfx/branding/partnerscreen-1.jpg", "Lumbrise team", "makes a town-park puzzle", 53, Rgb(140, 200, 235),
         Rgb(235, 242, 215));
  Splash("gfx/branding/partnerscreen-2.jpg", "Made with SDL", "and free software from Debian", 59,
         Rgb(235, 215, 160), Rgb(245, 240, 220));
  // 18 is six districts in three lights; a larger count would repeat the daylight colours with
  // other shapes.
  for (int n = 1; n <= 18; ++n) LevelBackground(n);
  for (int k = 0; k < 2; ++k) {
    // A fresh canvas for each state keeps the first house out of the second picture.
    Canvas c(W, H);
    House(c, k == 1);
    c.saveJpeg(k == 0 ? "gfx/gui/mainMenu/back.jpg" : "gfx/gui/mainMenu/back2.jpg", 90);
  }
  Calm("gfx/gui/loading/back.jpg", Rgb(120, 180, 220), Rgb(220, 235, 200), 41, true);
  Calm("gfx/gui/credits/back.jpg", Rgb(250, 244, 225), Rgb(235, 225, 195), 43, false);
  Calm("gfx/gui/more/back.jpg", Rgb(150, 200, 225), Rgb(235, 240, 220), 47, false);
}
