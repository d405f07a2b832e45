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

}  // namespace

void Execute(const DrawOp& op, bool throughSdl) {
  if (!state.renderer) return;
  if (recordOp) recordOp(op);
  if (state.soft && !throughSdl)
    executeSoft(op);
  else
    executeSdl(op);
}

}  // namespace gfx
