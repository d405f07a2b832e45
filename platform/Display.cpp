#include "platform/Display.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/SdlState.h"
#include "platform/TestHost.h"

using gfx::state;

namespace gfx {

bool EnsureVideo() {
  if (state.videoUp) return true;
  if (state.videoFailed) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    state.videoFailed = true;
    return false;
  }
  state.videoUp = true;
  return true;
}

float PixelsPerUnitX() {
  return state.virtualW > 0 ? static_cast<float>(state.windowW) / state.virtualW : 1.0f;
}

float PixelsPerUnitY() {
  return state.virtualH > 0 ? static_cast<float>(state.windowH) / state.virtualH : 1.0f;
}

float DrawPixelsPerUnitX() { return state.canvasOn ? 1.0f : PixelsPerUnitX(); }
float DrawPixelsPerUnitY() { return state.canvasOn ? 1.0f : PixelsPerUnitY(); }
int TargetWidth() { return state.canvasOn ? state.canvasW : state.windowW; }
int TargetHeight() { return state.canvasOn ? state.canvasH : state.windowH; }

void UpdateCanvas() {
  // Beyond this the canvas would cost more memory than it saves time.
  constexpr float MAX_CANVAS = 8192;
  const bool wanted = state.soft && state.virtualW > 0 && state.virtualH > 0 &&
                      state.virtualW <= MAX_CANVAS && state.virtualH <= MAX_CANVAS &&
                      (std::fabs(state.virtualW - static_cast<float>(state.windowW)) > 1e-3f ||
                       std::fabs(state.virtualH - static_cast<float>(state.windowH)) > 1e-3f);
  const int w = wanted ? static_cast<int>(std::ceil(state.virtualW - 1e-3f)) : 0;
  const int h = wanted ? static_cast<int>(std::ceil(state.virtualH - 1e-3f)) : 0;
  if (wanted == state.canvasOn && w == state.canvasW && h == state.canvasH) return;
  FlushDrawing();  // what waits was meant for the old pixels
  ForgetLastFrame();
  state.canvasOn = wanted;
  state.canvasW = w;
  state.canvasH = h;
  state.canvas.assign(static_cast<size_t>(w) * h, 0xff000000u);
  state.canvas.shrink_to_fit();
  state.canvasDirty = wanted;
}

void ApplyClip() {
  UpdateCanvas();
  float kx = DrawPixelsPerUnitX(), ky = DrawPixelsPerUnitY();
  int x0 = static_cast<int>(std::lround(state.viewX * kx));
  int y0 = static_cast<int>(std::lround(state.viewY * ky));
  int x1 = static_cast<int>(std::lround((state.viewX + state.viewW) * kx));
  int y1 = static_cast<int>(std::lround((state.viewY + state.viewH) * ky));
  x0 = std::clamp(x0, 0, TargetWidth());
  y0 = std::clamp(y0, 0, TargetHeight());
  x1 = std::clamp(x1, x0, TargetWidth());
  y1 = std::clamp(y1, y0, TargetHeight());
  state.clip = {x0, y0, x1 - x0, y1 - y0};
  if (state.renderer) SetSdlClip(state.clip);
}

void SetSdlClip(const SDL_Rect& clip) {
  if (clip.w <= 0 || clip.h <= 0) {
    // SDL reads an empty clip rectangle as "no clipping"; clip to one pixel off-screen instead.
    SDL_Rect none{-2, -2, 1, 1};
    SDL_RenderSetClipRect(state.renderer, &none);
    return;
  }
  SDL_RenderSetClipRect(state.renderer, &clip);
}

SDL_BlendMode SdlBlend(int mode) {
  switch (mode) {
    case 1: return SDL_BLENDMODE_NONE;
    case 4: return SDL_BLENDMODE_ADD;
    default: return SDL_BLENDMODE_BLEND;
  }
}

SDL_Color DrawColor() {
  auto byte = [](int v) { return static_cast<Uint8>(std::clamp(v, 0, 255)); };
  // Solid and masked drawing ignore the global alpha.
  float a = (state.blend == 1 || state.blend == 2) ? 1.0f : std::clamp(state.alpha, 0.0f, 1.0f);
  return {byte(state.colorR), byte(state.colorG), byte(state.colorB),
          static_cast<Uint8>(std::lround(a * 255))};
}

}  // namespace gfx

bool IsSoftwareGlRenderer(const std::string& glRenderer) {
  std::string name = glRenderer;
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software"})
    if (name.find(soft) != std::string::npos) return true;
  return false;
}

namespace {

// The OpenGL stack behind an "accelerated" renderer draws on the processor (llvmpipe and
// the like, on machines without a GPU or its driver): then the game's own pipeline is
// about twice as fast.
bool acceleratedInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  if (std::string(info.name).rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
  const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
  return name && IsSoftwareGlRenderer(reinterpret_cast<const char*>(name));
}

void readWindowSize() {
  int w = 0, h = 0;
  SDL_Texture* target = state.renderer ? SDL_GetRenderTarget(state.renderer) : nullptr;
  if (target) SDL_SetRenderTarget(state.renderer, nullptr);
  if (state.renderer && SDL_GetRendererOutputSize(state.renderer, &w, &h) == 0 && w > 0 && h > 0) {
    state.windowW = w;
    state.windowH = h;
  } else if (state.window) {
    SDL_GetWindowSize(state.window, &state.windowW, &state.windowH);
  }
  if (target) SDL_SetRenderTarget(state.renderer, target);
}

// Our own pixel pipeline draws into the window's pixels when SDL renders in software to
// a 32-bit surface with the frame's channel order, which it can address directly.
bool softwareSurface() {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(state.renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return false;
  SDL_Surface* surface = SDL_GetWindowSurface(state.window);
  return surface && !SDL_MUSTLOCK(surface) && surface->format->BytesPerPixel == 4 &&
         surface->format->Rmask == 0x00ff0000u && surface->format->Gmask == 0x0000ff00u &&
         surface->format->Bmask == 0x000000ffu;
}

// The whole window black, whatever the viewport.
// Every pixel of the area in one colour, whatever was there.
void fillSolid(const SDL_Rect& area, SDL_Color color) {
  gfx::DrawOp op;
  op.blend = SDL_BLENDMODE_NONE;
  op.color = color;
  op.box = true;
  op.boxRect = op.clip = area;
  gfx::Execute(op);
}

void clearWindow() {
  const SDL_Rect whole{0, 0, gfx::TargetWidth(), gfx::TargetHeight()};
  if (!state.soft) gfx::SetSdlClip(whole);
  fillSolid(whole, {0, 0, 0, 255});
}

// (Re)creates the frame texture at the window's size, black, and draws into it.
void makeFrameTarget() {
  if (state.frame) {
    SDL_SetRenderTarget(state.renderer, nullptr);
    SDL_DestroyTexture(state.frame);
    state.frame = nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(state.renderer, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE))
    return;
  // A software renderer draws straight into the window's own pixels, which a flip leaves
  // as they are: they already hold the last frame, and a frame texture would only add
  // one more full-screen copy a frame.
  if (info.flags & SDL_RENDERER_SOFTWARE) {
    clearWindow();
    return;
  }
  state.frame = SDL_CreateTexture(state.renderer, SDL_PIXELFORMAT_ARGB8888,
                                  SDL_TEXTUREACCESS_TARGET, state.windowW, state.windowH);
  if (!state.frame) return;
  SDL_SetTextureBlendMode(state.frame, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(state.frame, SDL_ScaleModeNearest);
  if (SDL_SetRenderTarget(state.renderer, state.frame) != 0) {
    SDL_DestroyTexture(state.frame);
    state.frame = nullptr;
    return;
  }
  SDL_SetRenderDrawColor(state.renderer, 0, 0, 0, 255);
  SDL_RenderClear(state.renderer);
}

}  // namespace

namespace {
std::string& windowTitle() {
  static std::string title;
  return title;
}
}  // namespace

bool OpenGraphics(int width, int height, bool fullScreen, int refreshHz) {
  CloseGraphics();
  if (width <= 0 || height <= 0 || !gfx::EnsureVideo()) return false;
  Uint32 flags = SDL_WINDOW_SHOWN;
  // A window the player may resize: the virtual screen follows the new size.
  flags |= fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE;
  state.window = SDL_CreateWindow(windowTitle().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, flags);
  if (!state.window) return false;
  // Headless runs draw in software: it needs no display and gives the same pixels everywhere.
  if (!TestHost::headless()) {
    state.renderer = SDL_CreateRenderer(state.window, -1, SDL_RENDERER_ACCELERATED);
    if (state.renderer && acceleratedInSoftware(state.renderer)) {
      SDL_DestroyRenderer(state.renderer);
      state.renderer = nullptr;
      // The window's pixels in plain memory, not behind another software GL texture.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
  }
  if (!state.renderer) state.renderer = SDL_CreateRenderer(state.window, -1, SDL_RENDERER_SOFTWARE);
  if (!state.renderer) {
    SDL_DestroyWindow(state.window);
    state.window = nullptr;
    return false;
  }
  state.fullScreen = fullScreen;
  state.refreshHz = refreshHz > 0 ? refreshHz : 60;
  state.suspended = false;
  readWindowSize();
  state.soft = softwareSurface();
  gfx::ForgetLastFrame();
  makeFrameTarget();
  state.virtualW = static_cast<float>(state.windowW);
  state.virtualH = static_cast<float>(state.windowH);
  state.viewX = state.viewY = 0;
  state.viewW = state.windowW;
  state.viewH = state.windowH;
  state.originX = state.originY = 0;
  gfx::ApplyClip();
  SDL_ShowCursor(state.pointerVisible ? SDL_ENABLE : SDL_DISABLE);
  SDL_StartTextInput();
  state.lastFlip = SDL_GetPerformanceCounter();
  return true;
}

void CloseGraphics() {
  gfx::FlushDrawing();  // nothing may wait for a window that is gone
  if (state.renderer) SDL_DestroyRenderer(state.renderer);  // frees every texture too
  if (state.window) SDL_DestroyWindow(state.window);
  state.frame = nullptr;
  state.renderer = nullptr;
  state.window = nullptr;
  state.soft = false;
  state.canvasOn = false;
  state.canvasW = state.canvasH = 0;
  state.canvas = {};
  ++state.generation;
}

bool GraphicsOpen() { return state.renderer != nullptr; }
int GraphicsWidth() { return state.renderer ? state.windowW : 0; }
int GraphicsHeight() { return state.renderer ? state.windowH : 0; }

void DesktopSize(int& width, int& height) {
  SDL_DisplayMode mode;
  if (gfx::EnsureVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    width = mode.w;
    height = mode.h;
    return;
  }
  width = 1024;
  height = 768;
}

void SetWindowTitle(const std::string& title) {
  windowTitle() = title;  // also for a window opened later, e.g. after a mode change
  if (state.window) SDL_SetWindowTitle(state.window, title.c_str());
}

void ResizeWindow(int width, int height) {
  if (state.window && width > 0 && height > 0) SDL_SetWindowSize(state.window, width, height);
}

void SetVirtualResolution(float w, float h) {
  if (w <= 0 || h <= 0) return;
  state.virtualW = w;
  state.virtualH = h;
  gfx::ApplyClip();
}

float VirtualResolutionWidth() { return state.virtualW; }
float VirtualResolutionHeight() { return state.virtualH; }

void SetViewport(int x, int y, int w, int h) {
  state.viewX = x;
  state.viewY = y;
  state.viewW = std::max(w, 0);
  state.viewH = std::max(h, 0);
  gfx::ApplyClip();
}

void GetViewport(int& x, int& y, int& w, int& h) {
  x = state.viewX;
  y = state.viewY;
  w = state.viewW;
  h = state.viewH;
}

void SetOrigin(float x, float y) {
  state.originX = x;
  state.originY = y;
}

void GetOrigin(float& x, float& y) {
  x = state.originX;
  y = state.originY;
}

void SetClsColor(int r, int g, int b) {
  state.clsR = std::clamp(r, 0, 255);
  state.clsG = std::clamp(g, 0, 255);
  state.clsB = std::clamp(b, 0, 255);
}

void GetClsColor(int& r, int& g, int& b) {
  r = state.clsR;
  g = state.clsG;
  b = state.clsB;
}

void Cls() {
  if (!state.renderer) return;
  // A fill of the viewport: clearing would ignore the clip rectangle.
  fillSolid(state.clip, {static_cast<Uint8>(state.clsR), static_cast<Uint8>(state.clsG),
                         static_cast<Uint8>(state.clsB), 255});
}

void Flip() {
  if (state.renderer) {
    gfx::FinishFrame();
    TestHost::beforePresent();
    if (state.frame) {
      SDL_SetRenderTarget(state.renderer, nullptr);
      SDL_RenderCopy(state.renderer, state.frame, nullptr, nullptr);
      SDL_RenderPresent(state.renderer);
      SDL_SetRenderTarget(state.renderer, state.frame);
      gfx::ApplyClip();
    } else if (state.soft && !state.presentAll) {
      // Only what the frame changed goes to the screen; nothing when nothing changed.
      if (!state.presentRects.empty())
        SDL_UpdateWindowSurfaceRects(state.window, state.presentRects.data(),
                                     static_cast<int>(state.presentRects.size()));
    } else {
      SDL_RenderPresent(state.renderer);
      state.presentAll = false;
    }
    if (!VirtualClockOn()) {
      // Sleep away what is left of this frame's share of the refresh period.
      uint64_t frequency = SDL_GetPerformanceFrequency();
      uint64_t period = frequency / static_cast<uint64_t>(state.refreshHz);
      uint64_t now = SDL_GetPerformanceCounter();
      uint64_t due = state.lastFlip + period;
      if (now < due) {
        // One sleep to the nanosecond rather than a millisecond sleep and a spin: the
        // spin cost an idle game a few per cent of a core for a tenth of a millisecond
        // of pacing nobody sees.
        const uint64_t ns = (due - now) * 1000000000ull / frequency;
        std::this_thread::sleep_for(std::chrono::nanoseconds(ns));
        state.lastFlip = due;
      } else {
        // Behind (a stall, a slow frame): start counting afresh rather than racing to catch up.
        state.lastFlip = now;
      }
    }
  }
  TestHost::onFlip();
}

namespace {

int mouseButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
  }
}

// UTF-8 from SDL's text input to Latin-1; characters beyond Latin-1 are dropped.
void typeUtf8(const char* text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    unsigned int c = *p;
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    ++p;
    if (extra < 0) continue;
    if (extra > 0) c &= 0x3fu >> extra;
    for (int i = 0; i < extra; ++i, ++p) {
      if ((*p & 0xc0) != 0x80) {
        extra = -1;
        break;
      }
      c = (c << 6) | (*p & 0x3f);
    }
    if (extra < 0) continue;
    if (c >= 32 && c <= 255 && c != 127) InputCharEvent(static_cast<int>(c));
  }
}

// Keys that type a control character the game reads from the character queue.
int controlChar(SDL_Keycode key) {
  switch (key) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_ESCAPE: return 27;
    default: return 0;
  }
}

void handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: state.terminate = true; break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: state.terminate = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: state.suspended = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: state.suspended = false; break;
        case SDL_WINDOWEVENT_EXPOSED: state.presentAll = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          int oldW = state.windowW, oldH = state.windowH;
          readWindowSize();
          if (state.renderer && (oldW != state.windowW || oldH != state.windowH)) {
            gfx::ForgetLastFrame();
            state.soft = softwareSurface();
            makeFrameTarget();
          }
          gfx::ApplyClip();
          break;
        }
        default: break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      // Auto-repeat types again but is no new hit.
      if (!e.key.repeat) InputKeyEvent(gfx::VirtualKeyFromSdl(e.key.keysym.sym), down);
      if (down) {
        if (int ch = controlChar(e.key.keysym.sym)) InputCharEvent(ch);
      }
      break;
    }
    case SDL_TEXTINPUT: typeUtf8(e.text.text); break;
    case SDL_MOUSEMOTION: InputMouseMove(e.motion.x, e.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      InputMouseMove(e.button.x, e.button.y);
      if (int b = mouseButton(e.button.button)) InputMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    default: break;
  }
}

}  // namespace

void PollSystem() {
  TestHost::feedDue();
  if (!state.videoUp) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
}

bool DropOneEvent() {
  if (!state.videoUp) return false;
  SDL_Event e;
  return SDL_PollEvent(&e) == 1;
}

bool AppSuspended() { return state.suspended; }
bool AppTerminate() { return state.terminate; }
void ClearAppTerminate() { state.terminate = false; }
void RequestAppTerminate() { state.terminate = true; }

void ShowSystemPointer() {
  state.pointerVisible = true;
  if (state.videoUp) SDL_ShowCursor(SDL_ENABLE);
}

void HideSystemPointer() {
  state.pointerVisible = false;
  if (state.videoUp) SDL_ShowCursor(SDL_DISABLE);
}

std::shared_ptr<TPixmap> GrabBackBuffer() {
  if (!state.renderer) return nullptr;
  auto pixmap = std::make_shared<TPixmap>(state.windowW, state.windowH);
  // Reading ignores the clip rectangle; the whole frame is wanted.
  gfx::FinishFrame();
  if (SDL_RenderReadPixels(state.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixmap->data(),
                           state.windowW * 4) != 0)
    return nullptr;
  // The frame is opaque whatever alpha the drawing left behind.
  uint8_t* p = pixmap->data();
  for (size_t i = 0, n = static_cast<size_t>(state.windowW) * state.windowH; i < n; ++i) p[i * 4 + 3] = 255;
  return pixmap;
}
