// The park's figures, frame by frame: walkers seen from the front and from the back
// (both heading left; the game mirrors them to head right), a girl walking her dog,
// a jumping boy, two children throwing a ball, and a bird flapping its wings, drawn
// light so the game can tint it.
#include <cairo.h>

#include <cmath>
#include <string>

#include "tools/art/Palette.h"

namespace {

const std::string A = "gfx/gui/park/anims/";
const Rgb SKIN(240, 200, 160), HAIR_DARK(90, 60, 40), HAIR_RED(170, 80, 40), TROUSERS(70, 70, 86);

void Stroke(cairo_t* cr, const Rgb& col, double w) {
  const Rgb d = col.shade(0.55);
  cairo_set_source_rgb(cr, d.r, d.g, d.b);
  cairo_set_line_width(cr, w + 2);
  cairo_stroke_preserve(cr);
  cairo_set_source_rgb(cr, col.r, col.g, col.b);
  cairo_set_line_width(cr, w);
  cairo_stroke(cr);
}

void Limb(cairo_t* cr, double x1, double y1, double x2, double y2, const Rgb& col, double w) {
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  Stroke(cr, col, w);
}

struct Look {
  Rgb top, bottom, hair;
  bool dress;
  bool longHair;
};

// One walker frame: feet at (cx, feet), heading left; front shows the face. The
// shadow lies on the ground, below the feet of one who jumps.
void Walker(Canvas& c, double cx, double feet, double phase, const Look& look, bool front, double size = 1.0,
            double ground = -1) {
  cairo_t* cr = c.cr();
  const double s = size, swing = std::sin(phase) * 6 * s, bob = std::fabs(std::sin(phase)) * 1.5 * s;
  const double hip = feet - 18 * s, shoulder = feet - 36 * s - bob, head = feet - 45 * s - bob;
  // Ground shadow.
  cairo_save(cr);
  cairo_translate(cr, cx, ground < 0 ? feet : ground);
  cairo_scale(cr, 12 * s, 3 * s);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
  cairo_fill(cr);
  Limb(cr, cx + 2, hip, cx + 2 - swing, feet - 1, look.bottom.shade(0.85), 4 * s);
  Limb(cr, cx - 2, hip, cx - 2 + swing, feet - 1, look.bottom, 4 * s);
  Limb(cr, cx + 4 * s, shoulder + 3, cx + 4 * s + swing * 0.8, hip - 2, SKIN.shade(0.9), 3 * s);
  auto torso = [&](cairo_t* k) {
    if (look.dress) {
      cairo_new_sub_path(k);
      cairo_move_to(k, cx - 6 * s, shoulder);
      cairo_line_to(k, cx + 6 * s, shoulder);
      cairo_line_to(k, cx + 10 * s, hip + 6 * s);
      cairo_line_to(k, cx - 10 * s, hip + 6 * s);
      cairo_close_path(k);
    } else {
      RoundRect(k, cx - 7 * s, shoulder, 14 * s, hip - shoulder + 2, 4 * s);
    }
  };
  c.token(torso, look.top, 1.2, 0.3);
  Limb(cr, cx - 4 * s, shoulder + 3, cx - 4 * s - swing * 0.8, hip - 2, SKIN, 3 * s);
  auto headShape = [&](cairo_t* k) { Circle(k, cx - 1, head, 7 * s); };
  c.token(headShape, front ? SKIN : look.hair, 1.2, 0.3);
  if (front) {
    // Hair over the back of the head, an eye toward the way she or he walks.
    cairo_new_path(cr);
    cairo_arc(cr, cx - 1, head, 7 * s, M_PI * 1.1, M_PI * 2.3);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, look.hair.r, look.hair.g, look.hair.b);
    cairo_fill(cr);
    Circle(cr, cx - 5 * s, head + 1, 1.1 * s);
    cairo_set_source_rgb(cr, 0.15, 0.1, 0.1);
    cairo_fill(cr);
  }
  if (look.longHair) {
    cairo_rectangle(cr, cx + 1 * s, head, 6 * s, 10 * s);
    cairo_set_source_rgb(cr, look.hair.r, look.hair.g, look.hair.b);
    cairo_fill(cr);
  }
}

void Dog(Canvas& c, double cx, double feet, double phase) {
  cairo_t* cr = c.cr();
  const Rgb fur(170, 110, 60);
  const double swing = std::sin(phase) * 4;
  for (double lx : {cx - 6, cx + 6}) {
    Limb(cr, lx, feet - 8, lx + swing, feet - 1, fur.shade(0.85), 2.5);
    Limb(cr, lx + 2, feet - 8, lx + 2 - swing, feet - 1, fur, 2.5);
  }
  c.token([&](cairo_t* k) { RoundRect(k, cx - 10, feet - 16, 20, 9, 4); }, fur, 1, 0.3);
  c.token([&](cairo_t* k) { Circle(k, cx - 11, feet - 17, 5); }, fur, 1, 0.3);
  Limb(cr, cx + 9, feet - 14, cx + 14, feet - 20 + swing * 0.5, fur, 2);
}

void SaveWalkers() {
  const Look man{pal::BLUE, TROUSERS, HAIR_DARK, false, false};
  const Look woman{pal::PURPLE, SKIN, HAIR_RED, true, true};
  const Look girl{pal::YELLOW.shade(0.95), SKIN, HAIR_DARK, true, true};
  for (int f = 0; f < 8; ++f) {
    const double phase = f * 2 * M_PI / 8;
    const std::string n = std::to_string(f + 1) + ".png";
    for (bool front : {true, false}) {
      const std::string side = front ? "A-" : "B-";
      {
        Canvas c(64, 60);
        Walker(c, 32, 56, phase, man, front);
        c.savePng(A + "man-" + side + n);
      }
      {
        Canvas c(64, 60);
        Walker(c, 32, 56, phase, woman, front);
        c.savePng(A + "woman-" + side + n);
      }
      {
        // The dog trots ahead on its lead.
        // (The dog's nose stays clear of the left edge.)
        Canvas c(64, 60);
        Dog(c, 18, 56, phase + 1);
        Walker(c, 45, 56, phase, girl, front, 0.9);
        cairo_t* cr = c.cr();
        cairo_move_to(cr, 39, 36);
        cairo_curve_to(cr, 31, 44, 24, 40, 12, 40);
        cairo_set_source_rgb(cr, 0.6, 0.15, 0.15);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        c.savePng(A + "girl-dog-" + side + n);
      }
    }
  }
}

void SaveChildren() {
  const Look boy{pal::GREEN, pal::BLUE, HAIR_DARK, false, false};
  for (int f = 0; f < 4; ++f) {
    // Jumping and waving on the spot: a child, smaller than the grown-ups, so his head
    // and waving hand stay inside the picture at the top of the jump.
    static constexpr double JUMP[4] = {0, 5, 9, 5};
    constexpr double SIZE = 0.75;
    Canvas c(60, 56);
    const double feet = 52 - JUMP[f], shoulder = feet - 36 * SIZE;
    Walker(c, 30, feet, 0, boy, true, SIZE, 52);
    Limb(c.cr(), 30 - 4 * SIZE, shoulder + 3, 21, shoulder - 10 - JUMP[f] * 0.3, SKIN, 3 * SIZE);
    c.savePng(A + "boy-" + std::to_string(f + 1) + ".png");
  }
  // Two children throwing a ball to and fro.
  const Look left{pal::VERMILLION, pal::BLUE, HAIR_RED, true, true};
  const Look right{pal::SKY, TROUSERS, HAIR_DARK, false, false};
  static constexpr double BALL[5] = {0, 0.5, 1, 0.66, 0.33};
  for (int f = 0; f < 5; ++f) {
    Canvas c(182, 124);
    Walker(c, 30, 118, 0, left, true, 1.1);
    Walker(c, 152, 118, 0, right, true, 1.1);
    const double t = BALL[f], bx = 40 + 102 * t, by = 66 - std::sin(t * M_PI) * 56;
    c.token([&](cairo_t* k) { Circle(k, bx, by, 7); }, pal::ORANGE, 1.2, 0.5);
    c.savePng(A + "child-" + std::to_string(f + 1) + ".png");
  }
}

void SaveBirds() {
  // Wing angle through one flap; the bird heads right.
  static constexpr double WING[6] = {-0.9, -0.4, 0.2, 0.7, 0.3, -0.3};
  for (int f = 0; f < 6; ++f) {
    Canvas c(92, 92);
    cairo_t* cr = c.cr();
    const Rgb light(235, 235, 235);
    auto wing = [&](double dir) {
      return [=](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, 40, 46);
        cairo_curve_to(k, 30, 46 + dir * WING[f] * 10 - 8, 16, 46 + WING[f] * 34, 6, 46 + WING[f] * 40);
        cairo_curve_to(k, 22, 46 + WING[f] * 20, 36, 50, 52, 48);
        cairo_close_path(k);
      };
    };
    c.token(wing(1), light.shade(0.9), 1.5, 0.2);
    c.token([](cairo_t* k) {
      cairo_save(k);
      cairo_translate(k, 50, 48);
      cairo_scale(k, 18, 8);
      cairo_new_sub_path(k);
      cairo_arc(k, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(k);
      Circle(k, 68, 44, 7);
    }, light, 1.5, 0.3);
    cairo_move_to(cr, 74, 43);
    cairo_line_to(cr, 82, 45);
    cairo_line_to(cr, 74, 47);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.72, 0.72, 0.72);
    cairo_fill(cr);
    c.token([](cairo_t* k) {
      cairo_new_sub_path(k);
      cairo_move_to(k, 34, 46);
      cairo_line_to(k, 20, 40);
      cairo_line_to(k, 22, 54);
      cairo_close_path(k);
    }, light.shade(0.9), 1.2, 0.1);
    c.token(wing(-1), light, 1.5, 0.3);
    c.savePng(A + "bird-" + std::to_string(f + 1) + ".png");
  }
}

}  // namespace

void GenerateParkFigures() {
  SaveWalkers();
  SaveChildren();
  SaveBirds();
}
