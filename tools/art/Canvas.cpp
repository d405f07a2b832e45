/*
 * Draws shapes and text with cairo into an in-memory ARGB surface, softens its pixels in place and
 * writes the result as PNG or JPEG below one output root. A drawing call builds a path on the
 * context, sets a source, then strokes or fills, which also clears the path unless a preserve
 * variant is used. Blurring bypasses cairo and edits the surface bytes directly, so a flush comes
 * before it and a mark-dirty call after it. SetOutputRoot has to run before the first save,
 * because OutPath reads that shared root for both formats.
 */
#include "tools/art/Canvas.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace {

std::string outputRoot = ".";

// A bare file name has no parent folder, so it is skipped. A folder that cannot be made raises a
// filesystem exception.
void EnsureFolder(const std::string& path) {
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
}

// One horizontal or vertical running-sum pass over the four channels.
void BoxPass(unsigned char* data, int w, int h, int stride, int radius, bool horizontal) {
  const int n = horizontal ? w : h;
  const int lines = horizontal ? h : w;
  // Results collect here while line keeps the unblurred input, so no sum ever reads a pixel this
  // pass has already changed.
  std::vector<int> acc(static_cast<size_t>(n) * 4);
  std::vector<unsigned char> line(static_cast<size_t>(n) * 4);
  for (int l = 0; l < lines; ++l) {
    for (int i = 0; i < n; ++i) {
      const unsigned char* px = horizontal ? data + l * stride + i * 4 : data + i * stride + l * 4;
      for (int c = 0; c < 4; ++c) line[i * 4 + c] = px[c];
    }
    const int win = radius * 2 + 1;
    for (int c = 0; c < 4; ++c) {
      int sum = 0;
      // Clamping repeats the edge pixel outside the image, so the window keeps its full size and
      // borders do not fade. With radius 1, the values 0 0 90 0 0 become 0 30 30 30 0.
      for (int i = -radius; i <= radius; ++i) sum += line[std::clamp(i, 0, n - 1) * 4 + c];
      for (int i = 0; i < n; ++i) {
        acc[i * 4 + c] = sum / win;
        sum += line[std::clamp(i + radius + 1, 0, n - 1) * 4 + c];
        sum -= line[std::clamp(i - radius, 0, n - 1) * 4 + c];
      }
    }
    for (int i = 0; i < n; ++i) {
      unsigned char* px = horizontal ? data + l * stride + i * 4 : data + i * stride + l * 4;
      for (int c = 0; c < 4; ++c) px[c] = static_cast<unsigned char>(acc[i * 4 + c]);
    }
  }
}

}  // namespace

// A k of 1.35 mixes 35% of white in, so a channel of 0.2 becomes 0.48; from k = 2 on the result is
// plain white.
Rgb Rgb::shade(double k) const {
  if (k <= 1.0) return f(r * k, g * k, b * k);
  const double t = std::min(1.0, k - 1.0);
  return mix(f(1, 1, 1), t);
}

Rgb Rgb::mix(const Rgb& o, double t) const {
  return f(r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t);
}

// The header declares _surface before _cr, and members initialise in that order, so the context
// can be created from the surface here.
Canvas::Canvas(int width, int height)
    : _w(width), _h(height), _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      _cr(cairo_create(_surface)) {
  cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
  cairo_destroy(_cr);
  cairo_surface_destroy(_surface);
}

void Canvas::savePng(const std::string& path) const {
  const std::string full = OutPath(path);
  EnsureFolder(full);
  cairo_surface_flush(_surface);
  if (cairo_surface_write_to_png(_surface, full.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + full);
}

void Canvas::saveJpeg(const std::string& path, int quality) const {
  const std::string full = OutPath(path);
  EnsureFolder(full);
  cairo_surface_flush(_surface);
  FILE* f = std::fopen(full.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + full);
  jpeg_compress_struct info{};
  jpeg_error_mgr err{};
  // The error manager must be in place before jpeg_create_compress, which may already report
  // through it.
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, f);
  info.image_width = static_cast<JDIMENSION>(_w);
  info.image_height = static_cast<JDIMENSION>(_h);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Defaults depend on in_color_space, so that is set first; they also reset the quality, so
  // jpeg_set_quality has to follow.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  const unsigned char* data = cairo_image_surface_get_data(_surface);
  const int stride = cairo_image_surface_get_stride(_surface);
  std::vector<unsigned char> row(static_cast<size_t>(_w) * 3);
  while (info.next_scanline < info.image_height) {
    // Cairo stores a pixel as one native-endian 32-bit word, alpha in the top byte, so shifts work
    // on any byte order: 0xffd55e00 gives 213, 94, 0. Rows are found by stride, which may exceed
    // the pixel width.
    const auto* src = reinterpret_cast<const uint32_t*>(data + info.next_scanline * stride);
    for (int x = 0; x < _w; ++x) {
      // Backgrounds are opaque; a transparent pixel shows as black.
      row[x * 3 + 0] = static_cast<unsigned char>((src[x] >> 16) & 0xff);
      row[x * 3 + 1] = static_cast<unsigned char>((src[x] >> 8) & 0xff);
      row[x * 3 + 2] = static_cast<unsigned char>(src[x] & 0xff);
    }
    JSAMPROW rp = row.data();
    jpeg_write_scanlines(&info, &rp, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(f);
}

void Canvas::setColor(const Rgb& c, double a) const { cairo_set_source_rgba(_cr, c.r, c.g, c.b, a); }

// The shape is filled in opaque black on a temporary surface of the canvas size, blurred there,
// then laid over the picture with alpha, so the blur never touches what is already drawn.
void Canvas::shadow(const Shape& shape, double dx, double dy, int blurRadius, double alpha) {
  cairo_surface_t* tmp = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _w, _h);
  cairo_t* t = cairo_create(tmp);
  cairo_translate(t, dx, dy);
  shape(t);
  cairo_set_source_rgba(t, 0, 0, 0, 1);
  cairo_fill(t);
  cairo_destroy(t);
  BlurSurface(tmp, blurRadius);
  cairo_save(_cr);
  cairo_set_source_surface(_cr, tmp, 0, 0);
  cairo_paint_with_alpha(_cr, alpha);
  cairo_restore(_cr);
  cairo_surface_destroy(tmp);
}

void Canvas::token(const Shape& shape, const Rgb& base, double outline, double gloss) {
  cairo_save(_cr);
  // The outline goes first at twice its width and the body covers its inner half,
  // so shapes built from overlapping parts (petals, rays) show only their outer edge.
  if (outline > 0) {
    shape(_cr);
    const Rgb d = base.shade(0.55);
    cairo_set_source_rgb(_cr, d.r, d.g, d.b);
    cairo_set_line_width(_cr, outline * 2);
    cairo_stroke(_cr);
  }
  // The stroke above consumed the path, so the shape is built again. From here the preserve
  // variants keep it for the extents, the fill and the gloss clip.
  shape(_cr);
  double x1, y1, x2, y2;
  cairo_path_extents(_cr, &x1, &y1, &x2, &y2);
  // light from the top left: the gradient runs mostly downwards, a little to the right
  const double mid = (x1 + x2) / 2, d = (y2 - y1) * 0.05;
  cairo_pattern_t* g = cairo_pattern_create_linear(mid - d, y1, mid + d, y2);
  const Rgb hi = base.shade(1.35), lo = base.shade(0.78);
  cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(g, 0.5, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
  cairo_set_source(_cr, g);
  cairo_fill_preserve(_cr);
  cairo_pattern_destroy(g);
  if (gloss > 0) {
    cairo_save(_cr);
    cairo_clip_preserve(_cr);
    // an elliptical highlight that follows the shape's proportions
    cairo_translate(_cr, x1 + (x2 - x1) * 0.4, y1 + (y2 - y1) * 0.3);
    // The unit space now spans the shape's box, so the radius of 0.5 becomes an ellipse. The floor
    // of 1 keeps a flat shape from giving a zero scale, which cairo rejects as an invalid matrix.
    cairo_scale(_cr, std::max(1.0, x2 - x1), std::max(1.0, y2 - y1));
    cairo_pattern_t* hl = cairo_pattern_create_radial(0, 0, 0, 0, 0, 0.5);
    cairo_pattern_add_color_stop_rgba(hl, 0, 1, 1, 1, gloss);
    cairo_pattern_add_color_stop_rgba(hl, 1, 1, 1, 1, 0);
    cairo_set_source(_cr, hl);
    cairo_paint(_cr);
    cairo_pattern_destroy(hl);
    cairo_restore(_cr);
  }
  // cairo_restore does not cover the path, so it is cleared here or the next shape would be added
  // to this one.
  cairo_new_path(_cr);
  cairo_restore(_cr);
}

void Canvas::blur(int radius) { BlurSurface(_surface, radius); }

void BlurSurface(cairo_surface_t* s, int radius) {
  if (radius <= 0) return;
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  // Three passes of this half radius reach about one and a half times the requested radius: 8
  // gives r = 4 and spreads 12 pixels. Averaging premultiplied channels keeps colour from
  // exceeding alpha.
  const int r = std::max(1, radius / 2);
  for (int pass = 0; pass < 3; ++pass) {
    BoxPass(data, w, h, stride, r, true);
    BoxPass(data, w, h, stride, r, false);
  }
  cairo_surface_mark_dirty(s);
}

void SetFont(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

// Measures the advance, which counts trailing spaces too, in the font currently set on cr; call
// SetFont first.
double TextWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e.x_advance;
}

void OutlinedText(cairo_t* cr, const std::string& text, double cx, double baseline, const Rgb& top,
                  const Rgb& bottom, const Rgb& outline, double outlineWidth) {
  cairo_save(cr);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_move_to(cr, cx - e.x_advance / 2, baseline);
  cairo_text_path(cr, text.c_str());
  if (outlineWidth > 0) {
    cairo_set_source_rgb(cr, outline.r, outline.g, outline.b);
    cairo_set_line_width(cr, outlineWidth * 2);
    cairo_stroke_preserve(cr);
  }
  // y_bearing is negative for ink above the baseline: -30 at baseline 100 runs the gradient from
  // 70 to 100. Descenders below it take the bottom colour.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, baseline + e.y_bearing, 0, baseline);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Caps the radius at half the shorter side so opposite corners cannot overlap: a 100 by 20 box
  // with r = 15 gets 10.
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

// Alternates outer and inner vertices, 180 / points degrees apart: 5 points give 10 vertices at 36
// degree steps. The -90 puts the first tip straight up when rotDeg is 0.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotDeg) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    const double a = (rotDeg - 90 + i * 180.0 / points) * M_PI / 180;
    const double rr = (i % 2 == 0) ? outer : inner;
    if (i == 0)
      cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    else
      cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
  }
  cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_close_path(cr);
}

// The state must not be zero, since the shifts would then yield zero forever; the constructor
// turns seed 0 into 1. Adding or removing a draw shifts all later values from that source.
double ArtRandom::next() {
  // xorshift32: tiny, fast and the same on every machine.
  _s ^= _s << 13;
  _s ^= _s >> 17;
  _s ^= _s << 5;
  // Keeps the low 24 bits and divides by 2^24, so the result stays below 1 and irange cannot pass
  // its upper end.
  return (_s & 0xffffff) / 16777216.0;
}

void SetOutputRoot(const std::string& root) { outputRoot = root; }

std::string OutPath(const std::string& relative) { return outputRoot + "/" + relative; }
