// Where a draw op meets the pixels: our own pipeline in software mode, SDL's renderer
// otherwise.
#include <cmath>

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

// The window's pixels under the op's clip; false when there are none to draw into.
bool softTarget(const SDL_Rect& clip, soft::Target& t) {
  SDL_Surface* surface = state.window ? SDL_GetWindowSurface(state.window) : nullptr;
  if (!surface || !surface->pixels) return false;
  t.pixels = static_cast<uint32_t*>(surface->pixels);
  t.pitch = surface->pitch / 4;
  t.clipX0 = std::max(clip.x, 0);
  t.clipY0 = std::max(clip.y, 0);
  t.clipX1 = std::min(clip.x + clip.w, surface->w);
  t.clipY1 = std::min(clip.y + clip.h, surface->h);
  return t.clipX0 < t.clipX1 && t.clipY0 < t.clipY1;
}

void executeSoft(const DrawOp& op) {
  soft::Target t;
  if (!softTarget(op.clip, t)) return;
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

// A solid box waits until something could show it: the in-game screens clear the
// window and at once cover all of it with an opaque background, which hides the clear.
DrawOp pendingBox;
bool boxPending = false;

bool solidBox(const DrawOp& op) { return !op.image && op.box && op.blend == SDL_BLENDMODE_NONE; }

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Whether the op replaces every pixel of the rectangle whatever was under it: an opaque
// picture copied pixel for pixel, neither turned nor mirrored.
bool hides(const DrawOp& op, const SDL_Rect& area) {
  if (!op.image || op.blend != SDL_BLENDMODE_NONE || op.angle != 0 || op.flip != SDL_FLIP_NONE ||
      !op.image->opaque() || std::fabs(op.dst.w - static_cast<float>(op.src.w)) > 1e-3f ||
      std::fabs(op.dst.h - static_cast<float>(op.src.h)) > 1e-3f)
    return false;
  // The pixels whose centres the picture covers, as the pipeline picks them.
  SDL_Rect covered{static_cast<int>(std::ceil(op.dst.x - 0.5f)),
                   static_cast<int>(std::ceil(op.dst.y - 0.5f)), op.src.w, op.src.h};
  return contains(covered, area) && contains(op.clip, area);
}

}  // namespace

void FlushDrawing() {
  if (!boxPending) return;
  boxPending = false;
  if (state.renderer && state.soft) executeSoft(pendingBox);
}

void Execute(const DrawOp& op, bool throughSdl) {
  if (!state.renderer) return;
  if (recordOp) recordOp(op);
  if (!state.soft || throughSdl) {
    FlushDrawing();
    executeSdl(op);
    return;
  }
  SDL_Rect area;
  if (boxPending && SDL_IntersectRect(&pendingBox.boxRect, &pendingBox.clip, &area) &&
      !hides(op, area))
    FlushDrawing();
  boxPending = false;
  if (solidBox(op)) {
    pendingBox = op;
    boxPending = true;
    return;
  }
  executeSoft(op);
}

}  // namespace gfx
