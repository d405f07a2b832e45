/*
 * Stands between the game and SDL: while recording, each wrapped call is stored as a closure over
 * its own copies of the arguments, and the call still goes through to SDL. The closures hold on to
 * raw texture pointers, so textures destroyed in the meantime are set aside until the closures are
 * gone. A caller starts, runs its frame, stops, replays as often as it likes and then clears.
 */
#include "bench/SdlRecorder.h"

#include <SDL.h>
#include <dlfcn.h>

#include <functional>
#include <vector>

namespace {
bool recording = false;
std::vector<std::function<void()>> ops;
std::vector<SDL_Texture*> keptTextures;

template <typename Fn>
Fn Real(const char* name) {
  // RTLD_NEXT searches the libraries after this executable, so it finds SDL's own function; an
  // ordinary lookup could return the wrapper itself and recurse without end. The cast is
  // unchecked, so Fn must match SDL's signature exactly.
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

// One SDL entry point: the real function looked up once, the call recorded (with its
// arguments copied) while recording, then passed on.
#define PASS_ON(ret, name, params, args, ...) \
  extern "C" ret name params {                  \
    using Fn = ret(*) params;                   \
    static const Fn real = Real<Fn>(#name);     \
    if (recording) {                            \
      __VA_ARGS__;                              \
    }                                           \
    return real args;                           \
  }

// Reports whether a pointer was given apart from the value, because SDL reads a null rectangle as
// the whole area: it must replay as null, not as a rectangle of size 0 by 0.
template <typename T>
bool Copy(const T* from, T& to) {
  if (from) to = *from;
  return from != nullptr;
}
}  // namespace

// Plain values need only the closure's copy; the wrappers that take pointers copy the pointed-to
// data first, since a caller's local rectangle is gone by the time of replay.
PASS_ON(int, SDL_RenderClear, (SDL_Renderer * r), (r), ops.push_back([=] { real(r); }))
PASS_ON(int, SDL_SetRenderTarget, (SDL_Renderer * r, SDL_Texture* t), (r, t), ops.push_back([=] { real(r, t); }))
PASS_ON(int, SDL_SetRenderDrawColor, (SDL_Renderer * r, Uint8 cr, Uint8 cg, Uint8 cb, Uint8 ca), (r, cr, cg, cb, ca),
        ops.push_back([=] { real(r, cr, cg, cb, ca); }))
PASS_ON(int, SDL_SetRenderDrawBlendMode, (SDL_Renderer * r, SDL_BlendMode m), (r, m), ops.push_back([=] { real(r, m); }))
PASS_ON(int, SDL_SetTextureAlphaMod, (SDL_Texture * t, Uint8 a), (t, a), ops.push_back([=] { real(t, a); }))
PASS_ON(int, SDL_SetTextureColorMod, (SDL_Texture * t, Uint8 cr, Uint8 cg, Uint8 cb), (t, cr, cg, cb),
        ops.push_back([=] { real(t, cr, cg, cb); }))
PASS_ON(int, SDL_SetTextureBlendMode, (SDL_Texture * t, SDL_BlendMode m), (t, m), ops.push_back([=] { real(t, m); }))
PASS_ON(int, SDL_SetTextureScaleMode, (SDL_Texture * t, SDL_ScaleMode m), (t, m), ops.push_back([=] { real(t, m); }))
PASS_ON(void, SDL_RenderPresent, (SDL_Renderer * r), (r), ops.push_back([=] { real(r); }))

PASS_ON(int, SDL_RenderSetClipRect, (SDL_Renderer * r, const SDL_Rect* clip), (r, clip), {
  SDL_Rect c{};
  const bool has = Copy(clip, c);
  ops.push_back([=] { real(r, has ? &c : nullptr); });
})
PASS_ON(int, SDL_RenderFillRect, (SDL_Renderer * r, const SDL_Rect* rect), (r, rect), {
  SDL_Rect c{};
  const bool has = Copy(rect, c);
  ops.push_back([=] { real(r, has ? &c : nullptr); });
})
PASS_ON(int, SDL_RenderCopy, (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst),
        (r, t, src, dst), {
          SDL_Rect s{}, d{};
          const bool hs = Copy(src, s), hd = Copy(dst, d);
          ops.push_back([=] { real(r, t, hs ? &s : nullptr, hd ? &d : nullptr); });
        })
PASS_ON(int, SDL_RenderCopyF, (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst),
        (r, t, src, dst), {
          SDL_Rect s{};
          SDL_FRect d{};
          const bool hs = Copy(src, s), hd = Copy(dst, d);
          ops.push_back([=] { real(r, t, hs ? &s : nullptr, hd ? &d : nullptr); });
        })
PASS_ON(int, SDL_RenderCopyExF,
        (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst, const double angle,
         const SDL_FPoint* center, const SDL_RendererFlip flip),
        (r, t, src, dst, angle, center, flip), {
          SDL_Rect s{};
          SDL_FRect d{};
          SDL_FPoint c{};
          const bool hs = Copy(src, s), hd = Copy(dst, d), hc = Copy(center, c);
          ops.push_back([=] { real(r, t, hs ? &s : nullptr, hd ? &d : nullptr, angle, hc ? &c : nullptr, flip); });
        })
PASS_ON(int, SDL_RenderGeometry,
        (SDL_Renderer * r, SDL_Texture* t, const SDL_Vertex* vertices, int nv, const int* indices, int ni),
        (r, t, vertices, nv, indices, ni), {
          std::vector<SDL_Vertex> v(vertices, vertices + (vertices ? nv : 0));
          std::vector<int> i(indices, indices + (indices ? ni : 0));
          ops.push_back([=] {
            // A null index list tells SDL to take the vertices in order, and an empty vector's
            // data() is not sure to be null, so null is passed explicitly.
            real(r, t, v.empty() ? nullptr : v.data(), nv, i.empty() ? nullptr : i.data(), ni);
          });
        })
PASS_ON(int, SDL_UpdateTexture, (SDL_Texture * t, const SDL_Rect* rect, const void* pixels, int pitch),
        (t, rect, pixels, pitch), {
          SDL_Rect c{};
          const bool has = Copy(rect, c);
          int h = 0;
          if (has) {
            // The copy takes pitch times height bytes: a pitch of 400 and a rectangle 10 rows high
            // make 4000.
            h = c.h;
          } else {
            // Without a rectangle the update covers the whole texture, so its height gives the row
            // count.
            SDL_QueryTexture(t, nullptr, nullptr, nullptr, &h);
          }
          const auto* bytes = static_cast<const unsigned char*>(pixels);
          std::vector<unsigned char> copy(bytes, bytes + static_cast<size_t>(pitch) * static_cast<size_t>(h));
          ops.push_back([=] { real(t, has ? &c : nullptr, copy.data(), pitch); });
        })

extern "C" void SDL_DestroyTexture(SDL_Texture* t) {
  using Fn = void (*)(SDL_Texture*);
  static const Fn real = Real<Fn>("SDL_DestroyTexture");
  // The second test matters after stop(): recording is off, but the stored calls still name their
  // textures.
  if (recording || !ops.empty()) {
    keptTextures.push_back(t);
    return;
  }
  real(t);
}

namespace SdlRecorder {
void start() {
  // Must come first, as clear() also switches recording off.
  clear();
  recording = true;
}
void stop() { recording = false; }
void replay() {
  // The closures call SDL's functions directly, so a replay adds nothing to the list it is
  // walking.
  for (const auto& op : ops) op();
}
// Recording is switched off and the calls dropped before any texture is freed; otherwise
// SDL_DestroyTexture would put each one straight back among the kept.
void clear() {
  recording = false;
  ops.clear();
  std::vector<SDL_Texture*> kept;
  kept.swap(keptTextures);
  for (SDL_Texture* t : kept) SDL_DestroyTexture(t);
}
int calls() { return static_cast<int>(ops.size()); }
}  // namespace SdlRecorder
