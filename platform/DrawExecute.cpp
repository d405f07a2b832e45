// Where a draw op meets the pixels: our own pipeline in software mode, SDL's renderer
// otherwise.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/BandWorkers.h"
#include "platform/SdlState.h"

using gfx::state;

namespace gfx {

namespace {

soft::Mode softMode(SDL_BlendMode blend) {
  switch (blend) {
    case SDL_BLENDMODE_NONE:
      return soft::Mode::COPY;
    case SDL_BLENDMODE_ADD:
      return soft::Mode::ADD;
    default:
      return soft::Mode::BLEND;
  }
}

// The window's pixels, clipped to the rows [top, bottom) and the op's clip; false when
// none are left to draw into.
bool clipTarget(const soft::Target& window, const SDL_Rect& clip, int top, int bottom,
                soft::Target& t) {
  t = window;
  t.clipX0 = std::max(clip.x, window.clipX0);
  t.clipX1 = std::min(clip.x + clip.w, window.clipX1);
  t.clipY0 = std::max({clip.y, window.clipY0, top});
  t.clipY1 = std::min({clip.y + clip.h, window.clipY1, bottom});
  return t.clipX0 < t.clipX1 && t.clipY0 < t.clipY1;
}

void executeSoft(const DrawOp& op, const soft::Target& window, int top, int bottom) {
  soft::Target t;
  if (!clipTarget(window, op.clip, top, bottom, t)) return;
  soft::Paint paint{op.color.r, op.color.g,         op.color.b,
                    op.color.a, softMode(op.blend), op.filtered};
  if (!op.image) {
    if (op.box) {
      soft::FillRect(t, op.boxRect.x, op.boxRect.y, op.boxRect.w, op.boxRect.h, paint);
      return;
    }
    float corners[8];
    for (int i = 0; i < 4; ++i) {
      corners[i * 2] = op.quad[i].x;
      corners[i * 2 + 1] = op.quad[i].y;
    }
    soft::FillQuad(t, corners, paint);
    return;
  }
  const SDL_Rect& cell = op.image->cell(op.frame);
  soft::Region region{&op.image->softPicture(), cell.x + op.src.x, cell.y + op.src.y, op.src.w,
                      op.src.h};
  soft::DrawPicture(t, region, op.dst.x, op.dst.y, op.dst.w, op.dst.h, op.angle, op.center.x,
                    op.center.y, (op.flip & SDL_FLIP_HORIZONTAL) != 0,
                    (op.flip & SDL_FLIP_VERTICAL) != 0, paint);
}

void executeSdl(const DrawOp& op) {
  if (!op.image) {
    SDL_SetRenderDrawBlendMode(state.renderer, op.blend);
    if (op.box) {
      SDL_SetRenderDrawColor(state.renderer, op.color.r, op.color.g, op.color.b, op.color.a);
      SDL_RenderFillRect(state.renderer, &op.boxRect);
      return;
    }
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {op.quad[i], op.color, {0, 0}};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(state.renderer, nullptr, v, 4, indices, 6);
    return;
  }
  SDL_Rect cell;
  SDL_Texture* texture = op.image->texture(op.frame, cell);
  if (!texture) return;
  SDL_Rect src{cell.x + op.src.x, cell.y + op.src.y, op.src.w, op.src.h};
  SDL_SetTextureColorMod(texture, op.color.r, op.color.g, op.color.b);
  SDL_SetTextureAlphaMod(texture, op.color.a);
  SDL_SetTextureBlendMode(texture, op.blend);
  SDL_SetTextureScaleMode(texture, op.filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  if (op.angle == 0 && op.flip == SDL_FLIP_NONE) {
    SDL_RenderCopyF(state.renderer, texture, &src, &op.dst);
    return;
  }
  SDL_RenderCopyExF(state.renderer, texture, &src, &op.dst, op.angle, &op.center,
                    static_cast<SDL_RendererFlip>(op.flip));
}

// The ops of a frame wait here, each with the rows it may touch, until the pixels are
// read or shown; then they are drawn in bands of rows on a few threads, each band
// taking every op that reaches into it, in order.
struct Queued {
  DrawOp op;
  std::shared_ptr<const TTextureImage> image;  // kept alive until drawn
  int top, bottom;
  int left = 0, right = 0;  // the columns it may touch
};
std::vector<Queued> queued;
const TTextureImage* lastKept = nullptr;  // the picture the queue last took a hold on
constexpr int BAND_ROWS = 32;

// The window's own pixels as a target, or false.
bool surfaceTarget(soft::Target& t) {
  SDL_Surface* surface = state.window ? SDL_GetWindowSurface(state.window) : nullptr;
  if (!surface || !surface->pixels) return false;
  t = {static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, 0, 0, surface->w, surface->h};
  return true;
}

// The pixels the frame is drawn into: the canvas, or else the window's.
bool windowTarget(soft::Target& t) {
  if (state.canvasOn) {
    if (state.canvas.empty()) return false;
    t = {state.canvas.data(), state.canvasW, 0, 0, state.canvasW, state.canvasH};
    return true;
  }
  return surfaceTarget(t);
}

long drawsExecuted = 0;

// The rows (across false) or columns (across true) the op may touch, one to spare
// either way, within its clip.
void extentOf(const DrawOp& op, bool across, int& from, int& to) {
  auto along = [across](const SDL_FPoint& p) { return across ? p.x : p.y; };
  float v0, v1;
  if (op.image && op.angle != 0) {
    // Turned about the centre: every corner stays within the radius of the farthest.
    float cx = op.center.x, cy = op.center.y;
    float rx = std::max(std::fabs(cx), std::fabs(op.dst.w - cx)),
          ry = std::max(std::fabs(cy), std::fabs(op.dst.h - cy));
    float radius = std::sqrt(rx * rx + ry * ry);
    const float centre = across ? op.dst.x + cx : op.dst.y + cy;
    v0 = centre - radius;
    v1 = centre + radius;
  } else if (op.image) {
    v0 = across ? op.dst.x : op.dst.y;
    v1 = v0 + (across ? op.dst.w : op.dst.h);
  } else if (op.box) {
    v0 = static_cast<float>(across ? op.boxRect.x : op.boxRect.y);
    v1 = v0 + static_cast<float>(across ? op.boxRect.w : op.boxRect.h);
  } else {
    v0 = v1 = along(op.quad[0]);
    for (const SDL_FPoint& p : op.quad) {
      v0 = std::min(v0, along(p));
      v1 = std::max(v1, along(p));
    }
  }
  const int clip0 = across ? op.clip.x : op.clip.y, clip1 = clip0 + (across ? op.clip.w : op.clip.h);
  from = std::max(static_cast<int>(std::clamp(std::floor(v0), -1e9f, 1e9f)) - 1, clip0);
  to = std::min(static_cast<int>(std::clamp(std::ceil(v1), -1e9f, 1e9f)) + 1, clip1);
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Two draws that put the same pixels on the same ones.
bool sameOp(const DrawOp& a, const DrawOp& b) {
  if (a.image != b.image || a.box != b.box || !sameRect(a.clip, b.clip) || a.blend != b.blend ||
      a.color.r != b.color.r || a.color.g != b.color.g || a.color.b != b.color.b || a.color.a != b.color.a)
    return false;
  if (a.image)
    return a.frame == b.frame && sameRect(a.src, b.src) && a.dst.x == b.dst.x && a.dst.y == b.dst.y &&
           a.dst.w == b.dst.w && a.dst.h == b.dst.h && a.angle == b.angle && a.center.x == b.center.x &&
           a.center.y == b.center.y && a.flip == b.flip && a.filtered == b.filtered;
  if (a.box) return sameRect(a.boxRect, b.boxRect);
  for (int i = 0; i < 4; ++i)
    if (a.quad[i].x != b.quad[i].x || a.quad[i].y != b.quad[i].y) return false;
  return true;
}

// The last frame as drawn, band by band. A band whose draws are the same as the last
// frame's already holds their pixels: it is neither drawn nor scaled nor shown again,
// which leaves an idle screen almost nothing to do. Its draws keep their pictures
// alive, so a picture at the address of one gone cannot pass for it.
struct LastFrame {
  std::vector<Queued> ops;
  std::vector<std::vector<uint32_t>> bands;
  const uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  bool valid = false;
};
LastFrame last;
bool drawnMidFrame = false;  // pixels were drawn before the frame was finished
std::vector<uint8_t> changedBands;  // of the frame last finished, in target bands
std::vector<int> changedLeft, changedRight;  // the columns that changed in each band
bool allChanged = true;

// Whether a band's draws differ from the last frame's, and if so the columns where:
// the draws both frames share at the start and at the end put the same pixels on the
// same ones, so only the columns of the draws between them can differ.
bool bandChanged(const std::vector<uint32_t>& now, const std::vector<uint32_t>& before, int& x0, int& x1) {
  size_t head = 0;
  while (head < now.size() && head < before.size() && sameOp(queued[now[head]].op, last.ops[before[head]].op))
    ++head;
  if (head == now.size() && head == before.size()) return false;
  size_t tail = 0;
  while (tail < now.size() - head && tail < before.size() - head &&
         sameOp(queued[now[now.size() - 1 - tail]].op, last.ops[before[before.size() - 1 - tail]].op))
    ++tail;
  x0 = 1 << 30;
  x1 = -(1 << 30);
  for (size_t k = head; k < now.size() - tail; ++k) {
    x0 = std::min(x0, queued[now[k]].left);
    x1 = std::max(x1, queued[now[k]].right);
  }
  for (size_t k = head; k < before.size() - tail; ++k) {
    x0 = std::min(x0, last.ops[before[k]].left);
    x1 = std::max(x1, last.ops[before[k]].right);
  }
  return true;
}

bool queuedSinceFinish = false;

void drawQueued(bool finishing = false) {
  if (finishing && !queuedSinceFinish && queued.empty()) {
    // Finished again with nothing new (a screenshot after the flip's own finish): the
    // pixels hold the last frame, changed only by draws made outside the frame.
    allChanged = drawnMidFrame;
    std::fill(changedBands.begin(), changedBands.end(), 0);
    return;
  }
  if (finishing) queuedSinceFinish = false;
  soft::Target window;
  const bool target = windowTarget(window) && window.clipY1 > 0;
  const int count = target ? (window.clipY1 + BAND_ROWS - 1) / BAND_ROWS : 0;
  const bool comparable = finishing && !drawnMidFrame && last.valid && target &&
                          last.pixels == window.pixels && last.width == window.clipX1 &&
                          last.height == window.clipY1 && static_cast<int>(last.bands.size()) >= count;
  if (finishing) {
    changedBands.assign(static_cast<size_t>(count), 1);
    changedLeft.assign(static_cast<size_t>(count), 0);
    changedRight.assign(static_cast<size_t>(count), target ? window.clipX1 : 0);
    allChanged = !comparable;
  }
  if (queued.empty() && !finishing) return;
  static std::vector<std::vector<uint32_t>> bands;
  if (target) {
    // Each band's ops in order, found once here rather than by every band looking at all.
    if (static_cast<int>(bands.size()) < count) bands.resize(static_cast<size_t>(count));
    for (uint32_t i = 0; i < queued.size(); ++i) {
      const int first = std::max(queued[i].top, 0) / BAND_ROWS;
      const int lastBand = std::min((queued[i].bottom - 1) / BAND_ROWS, count - 1);
      for (int b = first; b <= lastBand; ++b) bands[static_cast<size_t>(b)].push_back(i);
    }
    std::vector<int> toDraw;
    std::vector<int> from(static_cast<size_t>(count), window.clipX0), to(static_cast<size_t>(count), window.clipX1);
    for (int b = 0; b < count; ++b) {
      const size_t k = static_cast<size_t>(b);
      bool changed = true;
      if (comparable) {
        int x0 = 0, x1 = 0;
        changed = bandChanged(bands[k], last.bands[k], x0, x1);
        from[k] = std::max(x0, window.clipX0);
        to[k] = std::min(x1, window.clipX1);
        if (changed && from[k] >= to[k]) changed = false;  // outside the pixels
      }
      if (finishing) {
        changedBands[k] = changed;
        changedLeft[k] = from[k];
        changedRight[k] = to[k];
      }
      if (changed) toDraw.push_back(b);
    }
    // Draws carried out: those reaching into a band that is drawn, each once.
    std::vector<uint8_t> drawn(static_cast<size_t>(count), 0);
    for (int b : toDraw) drawn[static_cast<size_t>(b)] = 1;
    for (const Queued& q : queued) {
      const int first = std::max(q.top, 0) / BAND_ROWS;
      const int lastBand = std::min((q.bottom - 1) / BAND_ROWS, count - 1);
      for (int b = first; b <= lastBand; ++b)
        if (drawn[static_cast<size_t>(b)]) {
          ++drawsExecuted;
          break;
        }
    }
    if (!toDraw.empty()) {
      if (state.canvasOn) state.canvasDirty = true;
      TBandWorkers::get().run(static_cast<int>(toDraw.size()), [&](int k) {
        const int band = toDraw[static_cast<size_t>(k)];
        // Only the columns that can differ: the rest already hold the same pixels.
        soft::Target part = window;
        part.clipX0 = from[static_cast<size_t>(band)];
        part.clipX1 = to[static_cast<size_t>(band)];
        for (uint32_t i : bands[static_cast<size_t>(band)])
          executeSoft(queued[i].op, part, band * BAND_ROWS, (band + 1) * BAND_ROWS);
      });
    }
  }
  if (finishing && target) {
    // This frame becomes the one the next is compared with.
    last.ops.swap(queued);
    last.bands.swap(bands);
    for (auto& b : bands) b.clear();
    if (bands.size() < last.bands.size()) bands.resize(last.bands.size());
    last.pixels = window.pixels;
    last.width = window.clipX1;
    last.height = window.clipY1;
    last.valid = true;
    drawnMidFrame = false;
  } else {
    for (auto& b : bands) b.clear();
    if (!queued.empty()) {
      drawnMidFrame = true;
      last.valid = false;
    }
  }
  queued.clear();
  lastKept = nullptr;
}

void queue(const DrawOp& op) {
  Queued q{op, nullptr, 0, 0};
  extentOf(op, false, q.top, q.bottom);
  extentOf(op, true, q.left, q.right);
  if (q.top >= q.bottom) return;
  if (op.image) {
    // Pictures are made here, on this thread: the bands only read them.
    const soft::Picture& picture = op.image->softPicture();
    if (op.blend == SDL_BLENDMODE_NONE) picture.straight();
    // Runs of draws of one picture are common (particles, cells): the first of a run
    // keeps it alive for the rest.
    if (op.image != lastKept) {
      q.image = op.image->weak_from_this().lock();
      if (!q.image) {
        // Nobody else keeps it alive: draw it now, after everything before it.
        drawQueued();
        soft::Target window;
        if (windowTarget(window)) executeSoft(op, window, window.clipY0, window.clipY1);
        ++drawsExecuted;
        drawnMidFrame = true;
        last.valid = false;
        if (state.canvasOn) state.canvasDirty = true;
        return;
      }
      lastKept = op.image;
    }
  }
  queued.push_back(std::move(q));
  queuedSinceFinish = true;
}

// A solid box waits until something could show it: the in-game screens clear the
// window and at once cover all of it with an opaque background, which hides the clear.
DrawOp pendingBox;
bool boxPending = false;

bool solidBox(const DrawOp& op) { return !op.image && op.box && op.blend == SDL_BLENDMODE_NONE; }

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Whether the op replaces every pixel of the rectangle whatever was under it: a solid
// box over all of it, or an opaque picture copied pixel for pixel, neither turned nor
// mirrored.
bool hides(const DrawOp& op, const SDL_Rect& area) {
  if (solidBox(op)) {
    SDL_Rect covered;
    return SDL_IntersectRect(&op.boxRect, &op.clip, &covered) && contains(covered, area);
  }
  if (!op.image || op.blend != SDL_BLENDMODE_NONE || op.angle != 0 || op.flip != SDL_FLIP_NONE ||
      !op.image->opaque() || std::fabs(op.dst.w - static_cast<float>(op.src.w)) > 1e-3f ||
      std::fabs(op.dst.h - static_cast<float>(op.src.h)) > 1e-3f)
    return false;
  // The pixels whose centres the picture covers, as the pipeline picks them.
  SDL_Rect covered{soft::FirstPixelFrom(op.dst.x), soft::FirstPixelFrom(op.dst.y), op.src.w,
                   op.src.h};
  return contains(covered, area) && contains(op.clip, area);
}

}  // namespace

void FlushDrawing() {
  if (boxPending) queue(pendingBox);
  boxPending = false;
  drawQueued();
}

void ForgetLastFrame() {
  last.valid = false;
  last.ops.clear();
  state.presentAll = true;
}

void FinishFrame() {
  if (boxPending) queue(pendingBox);
  boxPending = false;
  drawQueued(true);
  state.presentRects.clear();
  soft::Target window;
  if (!surfaceTarget(window)) return;
  const int rows = window.clipY1, cols = window.clipX1;
  if (!state.canvasOn) {
    for (size_t b = 0; b < changedBands.size(); ++b) {
      if (!allChanged && !changedBands[b]) continue;
      const int y0 = static_cast<int>(b) * BAND_ROWS;
      const int x0 = allChanged ? 0 : changedLeft[b], x1 = allChanged ? cols : changedRight[b];
      state.presentRects.push_back({x0, y0, x1 - x0, std::min(y0 + BAND_ROWS, rows) - y0});
    }
    return;
  }
  if (!state.canvasDirty && !allChanged) return;
  state.canvasDirty = false;
  // Source pixels per window pixel: the scaled space spans the whole window.
  const float kx = state.virtualW / static_cast<float>(cols);
  const float ky = state.virtualH / static_cast<float>(rows);
  // The window's bands whose canvas rows changed (a window row blends two canvas rows),
  // and the window columns over the canvas columns that changed.
  struct Part {
    int band, x0, x1;
  };
  std::vector<Part> toScale;
  for (int band = 0; band * BAND_ROWS < rows; ++band) {
    const int y0 = band * BAND_ROWS, y1 = std::min(y0 + BAND_ROWS, rows);
    const int from = std::max(0, static_cast<int>(std::floor((static_cast<float>(y0) + 0.5f) * ky - 0.5f)));
    const int to = std::min(state.canvasH - 1,
                            static_cast<int>(std::floor((static_cast<float>(y1) - 0.5f) * ky - 0.5f)) + 1);
    int c0 = allChanged ? 0 : 1 << 30, c1 = allChanged ? state.canvasW : -(1 << 30);
    for (int c = from / BAND_ROWS; !allChanged && c <= to / BAND_ROWS && c < static_cast<int>(changedBands.size());
         ++c) {
      if (!changedBands[static_cast<size_t>(c)]) continue;
      c0 = std::min(c0, changedLeft[static_cast<size_t>(c)]);
      c1 = std::max(c1, changedRight[static_cast<size_t>(c)]);
    }
    if (c0 >= c1) continue;
    // A window pixel blends the canvas columns either side of its centre.
    const int x0 = std::max(0, static_cast<int>(std::floor(static_cast<float>(c0) / kx)) - 2);
    const int x1 = std::min(cols, static_cast<int>(std::ceil(static_cast<float>(c1) / kx)) + 2);
    toScale.push_back({band, x0, x1});
    state.presentRects.push_back({x0, y0, x1 - x0, y1 - y0});
  }
  TBandWorkers::get().run(static_cast<int>(toScale.size()), [&](int k) {
    const Part& part = toScale[static_cast<size_t>(k)];
    soft::ScaleFrame(state.canvas.data(), state.canvasW, state.canvasH, state.canvasW, kx, ky, window.pixels,
                     cols, window.pitch, part.band * BAND_ROWS, std::min((part.band + 1) * BAND_ROWS, rows),
                     part.x0, part.x1);
  });
}

void Execute(const DrawOp& op, bool throughSdl) {
  if (!state.renderer || state.drawingOff) return;
  if (recordOp) recordOp(op);
  if (!state.soft || throughSdl) {
    FlushDrawing();
    executeSdl(op);
    // Pixels drawn behind the pipeline's back: the next frame is drawn whole.
    ForgetLastFrame();
    return;
  }
  SDL_Rect area;
  if (boxPending && SDL_IntersectRect(&pendingBox.boxRect, &pendingBox.clip, &area) &&
      !hides(op, area))
    queue(pendingBox);
  boxPending = false;
  if (solidBox(op)) {
    pendingBox = op;
    boxPending = true;
    return;
  }
  queue(op);
}

}  // namespace gfx

long DrawsExecuted() { return gfx::drawsExecuted; }
