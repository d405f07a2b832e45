#pragma once

#include <cairo.h>

#include <functional>
#include <string>

// One image being drawn by the art generator: a cairo ARGB surface with its
// context, plus the few painting recipes every picture of the game shares
// (soft drop shadow, darker outline, top-left highlight), so that all the art
// looks as if one hand made it.
struct Rgb {
  double r = 1, g = 1, b = 1;
  Rgb() = default;
  Rgb(int ri, int gi, int bi) : r(ri / 255.0), g(gi / 255.0), b(bi / 255.0) {}
  static Rgb f(double rr, double gg, double bb) {
    Rgb c;
    c.r = rr;
    c.g = gg;
    c.b = bb;
    return c;
  }
  Rgb shade(double k) const;    // k < 1 darker, k > 1 towards white
  Rgb mix(const Rgb& o, double t) const;
};

// A path builder: appends a closed shape to the context's current path.
using Shape = std::function<void(cairo_t*)>;

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return _cr; }
  cairo_surface_t* surface() const { return _surface; }
  int w() const { return _w; }
  int h() const { return _h; }

  // Writes the picture; the folders on the way are created.
  void savePng(const std::string& path) const;
  void saveJpeg(const std::string& path, int quality = 90) const;

  // Paints the shape's soft shadow (black, blurred) offset down-right.
  void shadow(const Shape& shape, double dx = 2.5, double dy = 2.5, int blur = 3, double alpha = 0.35);
  // Filled body lit from the top left, outlined in a darker shade, with a
  // glossy highlight clipped to the shape.
  void token(const Shape& shape, const Rgb& base, double outline = 2.0, double gloss = 0.45);
  // Blurs the whole surface (used for calm backgrounds and soft glows).
  void blur(int radius);

  void setColor(const Rgb& c, double a = 1.0) const;

 private:
  int _w, _h;
  cairo_surface_t* _surface;
  cairo_t* _cr;
};

// Box blur (three passes approximate a gaussian) of a premultiplied ARGB surface.
void BlurSurface(cairo_surface_t* s, int radius);

// Text helpers over the DejaVu faces the game ships.
void SetFont(cairo_t* cr, double size, bool bold = true);
double TextWidth(cairo_t* cr, const std::string& text);
// Centred text with a dark outline and an optional fill gradient top to bottom.
void OutlinedText(cairo_t* cr, const std::string& text, double cx, double baseline, const Rgb& top,
                  const Rgb& bottom, const Rgb& outline, double outlineWidth);

// Common shapes.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotDeg);
void Circle(cairo_t* cr, double cx, double cy, double r);

// A small deterministic random source, so the art is the same on every build.
class ArtRandom {
 public:
  explicit ArtRandom(unsigned seed) : _s(seed ? seed : 1u) {}
  double next();                        // [0, 1)
  double range(double a, double b) { return a + (b - a) * next(); }
  int irange(int a, int b) { return a + static_cast<int>(next() * (b - a + 1)); }

 private:
  unsigned _s;
};

// Output folder of the generator (the game folder).
void SetOutputRoot(const std::string& root);
std::string OutPath(const std::string& relative);
