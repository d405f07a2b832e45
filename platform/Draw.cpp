#include "platform/Draw.h"

#include <algorithm>
#include <cmath>

#include "platform/SdlState.h"

using gfx::state;

void SetColor(int r, int g, int b) {
  state.colorR = std::clamp(r, 0, 255);
  state.colorG = std::clamp(g, 0, 255);
  state.colorB = std::clamp(b, 0, 255);
}

void GetColor(int& r, int& g, int& b) {
  r = state.colorR;
  g = state.colorG;
  b = state.colorB;
}

void SetAlpha(float alpha) { state.alpha = alpha; }
float GetAlpha() { return state.alpha; }
void SetBlend(int mode) { state.blend = mode >= Blend::SOLID && mode <= Blend::LIGHT ? mode : Blend::ALPHA; }
int GetBlend() { return state.blend; }

void SetScale(float sx, float sy) {
  state.scaleX = sx;
  state.scaleY = sy;
}

void GetScale(float& sx, float& sy) {
  sx = state.scaleX;
  sy = state.scaleY;
}

void SetRotation(float degrees) { state.rotation = degrees; }
float GetRotation() { return state.rotation; }

namespace {

constexpr float DEG = 3.14159265358979f / 180.0f;

// A point given relative to an anchor, under the global scale and rotation.
SDL_FPoint transformed(float lx, float ly) {
  float x = lx * state.scaleX, y = ly * state.scaleY;
  if (state.rotation == 0) return {x, y};
  float c = std::cos(state.rotation * DEG), s = std::sin(state.rotation * DEG);
  return {x * c - y * s, x * s + y * c};
}

// The box, when the four corners (in order round it) make an upright rectangle whose
// edges lie on whole pixels.
bool wholePixelBox(const SDL_Vertex (&v)[4], SDL_Rect& box) {
  auto whole = [](float f) { return std::fabs(f - std::round(f)) < 1e-3f; };
  for (const SDL_Vertex& p : v)
    if (!whole(p.position.x) || !whole(p.position.y)) return false;
  auto px = [&](int i) { return static_cast<int>(std::lround(v[i].position.x)); };
  auto py = [&](int i) { return static_cast<int>(std::lround(v[i].position.y)); };
  bool across = py(0) == py(1) && px(1) == px(2) && py(2) == py(3) && px(3) == px(0);
  bool down = px(0) == px(1) && py(1) == py(2) && px(2) == px(3) && py(3) == py(0);
  if (!across && !down) return false;
  int x0 = std::min(px(0), px(2)), x1 = std::max(px(0), px(2));
  int y0 = std::min(py(0), py(2)), y1 = std::max(py(0), py(2));
  if (x1 == x0 || y1 == y0) return false;
  box = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

// Fills a polygon of four points given in the scaled space, in the global colour.
void fillQuad(const SDL_FPoint (&corners)[4]) {
  float kx = gfx::DrawPixelsPerUnitX(), ky = gfx::DrawPixelsPerUnitY();
  gfx::DrawOp op;
  op.color = gfx::DrawColor();
  op.blend = gfx::SdlBlend(state.blend);
  if (op.color.a == 0 && op.blend != SDL_BLENDMODE_NONE) return;  // would change no pixel
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    op.quad[i] = {corners[i].x * kx, corners[i].y * ky};
    v[i] = {op.quad[i], op.color, {0, 0}};
  }
  // An upright box on whole pixels covers the same pixels as the two triangles, and is
  // filled far faster than they are rasterised.
  op.box = wholePixelBox(v, op.boxRect);
  op.clip = state.clip;
  gfx::Execute(op);
}

}  // namespace

namespace gfx {

void DrawTexturedQuad(const TTextureImage& image, int frame, const SDL_Rect& src, float ax, float ay,
                      float lx, float ly, float lw, float lh) {
  if (!state.renderer || src.w <= 0 || src.h <= 0 || frame < 0 || frame >= image.frames()) return;
  float x0 = lx * state.scaleX, x1 = (lx + lw) * state.scaleX;
  float y0 = ly * state.scaleY, y1 = (ly + lh) * state.scaleY;
  float left = std::min(x0, x1), top = std::min(y0, y1);
  float w = std::fabs(x1 - x0), h = std::fabs(y1 - y0);
  if (w <= 0 || h <= 0) return;
  DrawOp op;
  op.image = &image;
  op.frame = frame;
  op.src = src;
  // A negative scale mirrors the quad about the anchor: it is flipped inside the target
  // rectangle, which lands on the same pixels.
  if (x1 < x0) op.flip |= SDL_FLIP_HORIZONTAL;
  if (y1 < y0) op.flip |= SDL_FLIP_VERTICAL;
  float kx = DrawPixelsPerUnitX(), ky = DrawPixelsPerUnitY();
  op.dst = {(ax + left) * kx, (ay + top) * ky, w * kx, h * ky};
  op.color = DrawColor();
  op.blend = SdlBlend(state.blend);
  // Blended or added at alpha 0 leaves every pixel as it was: many fading pictures sit
  // there, and a software renderer would still walk each of their pixels.
  if (op.color.a == 0 && op.blend != SDL_BLENDMODE_NONE) return;
  if (image.opaque() && op.blend == SDL_BLENDMODE_BLEND && op.color.r == 255 && op.color.g == 255 &&
      op.color.b == 255 && op.color.a == 255)
    op.blend = SDL_BLENDMODE_NONE;
  op.filtered = (image.flags() & ImageFlags::FILTERED) != 0;
  op.angle = state.rotation;
  op.center = {-left * kx, -top * ky};
  op.clip = state.clip;
  Execute(op);
}

}  // namespace gfx

void DrawImage(const TImage& image, float x, float y, int frame) {
  if (!state.renderer) return;
  const auto* img = dynamic_cast<const gfx::TTextureImage*>(&image);
  if (!img) return;
  SDL_Rect whole{0, 0, image.width(), image.height()};
  gfx::DrawTexturedQuad(*img, frame, whole, x + state.originX, y + state.originY, -image.handleX,
                        -image.handleY, static_cast<float>(image.width()),
                        static_cast<float>(image.height()));
}

void DrawSubImageRect(const TImage& image, float x, float y, float width, float height, float sx,
                      float sy, float sw, float sh, int frame) {
  if (!state.renderer) return;
  const auto* img = dynamic_cast<const gfx::TTextureImage*>(&image);
  if (!img) return;
  // Never read outside the cell, whatever rectangle is asked for.
  int left = std::clamp(static_cast<int>(std::floor(sx)), 0, image.width());
  int top = std::clamp(static_cast<int>(std::floor(sy)), 0, image.height());
  int right = std::clamp(static_cast<int>(std::ceil(sx + sw)), left, image.width());
  int bottom = std::clamp(static_cast<int>(std::ceil(sy + sh)), top, image.height());
  SDL_Rect src{left, top, right - left, bottom - top};
  gfx::DrawTexturedQuad(*img, frame, src, x + state.originX, y + state.originY, 0, 0, width, height);
}

void DrawLine(float x1, float y1, float x2, float y2) {
  if (!state.renderer) return;
  // The line is a band one unit wide between the centres of its end pixels, with
  // square caps half a unit long, so both end pixels are covered at every scale.
  SDL_FPoint d = transformed(x2 - x1, y2 - y1);
  float ax = x1 + state.originX + 0.5f, ay = y1 + state.originY + 0.5f;
  float length = std::hypot(d.x, d.y);
  float ux = length > 0 ? d.x / length : 1.0f, uy = length > 0 ? d.y / length : 0.0f;
  float hx = ux * 0.5f, hy = uy * 0.5f;  // half a unit along the line
  float nx = -hy, ny = hx;               // and across it
  SDL_FPoint corners[4] = {{ax - hx - nx, ay - hy - ny},
                           {ax + d.x + hx - nx, ay + d.y + hy - ny},
                           {ax + d.x + hx + nx, ay + d.y + hy + ny},
                           {ax - hx + nx, ay - hy + ny}};
  fillQuad(corners);
}

void DrawRect(float x, float y, float width, float height) {
  if (!state.renderer) return;
  float ax = x + state.originX, ay = y + state.originY;
  SDL_FPoint a = transformed(0, 0), b = transformed(width, 0), c = transformed(width, height),
             d = transformed(0, height);
  SDL_FPoint corners[4] = {{ax + a.x, ay + a.y}, {ax + b.x, ay + b.y}, {ax + c.x, ay + c.y},
                           {ax + d.x, ay + d.y}};
  fillQuad(corners);
}
