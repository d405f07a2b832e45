#include "framework/VirtualScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/Display.h"
#include "platform/Input.h"

namespace {

TVirtualLayout layout;
int screenMode = 0;
int borderR = 0, borderG = 0, borderB = 0;

int Ceil(float v) { return static_cast<int>(std::ceil(v)); }

// Pixel for a scaled-space position: the pixel at or just past it for units at or
// above zero, at or just before it below zero, so that truncating the pixel's unit
// toward zero lands on the unit asked for. The small slack absorbs float rounding.
int PixelFor(double scaled, int windowSize, float scaledSize, bool notNegative) {
  if (scaledSize <= 0) return 0;
  double p = scaled * windowSize / scaledSize;
  return static_cast<int>(notNegative ? std::ceil(p - 1e-3) : std::floor(p + 1e-3));
}

// The whole window in the border colour, whatever the viewport was; the clear colour
// is kept. The caller sets the viewport it wants afterwards.
void ClearWholeWindowInBorderColor() {
  SetViewport(0, 0, Ceil(layout.scaledWidth) + 1, Ceil(layout.scaledHeight) + 1);
  int r, g, b;
  GetClsColor(r, g, b);
  SetClsColor(borderR, borderG, borderB);
  Cls();
  SetClsColor(r, g, b);
}

void SetLayoutViewport() { SetViewport(layout.clipX, layout.clipY, layout.clipW, layout.clipH); }

// A window whose size changed since the set-up (the player resized it, or the window
// manager gave it another size than asked): the same set-up for the new size, so the
// picture keeps its aspect and the pointer maps to what is under it.
void FollowWindowSize() {
  if (layout.virtualWidth <= 0 || layout.virtualHeight <= 0 || !GraphicsOpen()) return;
  if (layout.windowWidth == GraphicsWidth() && layout.windowHeight == GraphicsHeight()) return;
  SetVirtualGraphics(layout.virtualWidth, layout.virtualHeight, 1);
}

}  // namespace

float TVirtualLayout::virtualX(float windowX) const {
  if (windowWidth <= 0) return -offsetX;
  return windowX * scaledWidth / static_cast<float>(windowWidth) - offsetX;
}

float TVirtualLayout::virtualY(float windowY) const {
  if (windowHeight <= 0) return -offsetY;
  return windowY * scaledHeight / static_cast<float>(windowHeight) - offsetY;
}

int TVirtualLayout::windowX(float x) const {
  return PixelFor(static_cast<double>(x) + offsetX, windowWidth, scaledWidth, x >= 0);
}

int TVirtualLayout::windowY(float y) const {
  return PixelFor(static_cast<double>(y) + offsetY, windowHeight, scaledHeight, y >= 0);
}

TVirtualLayout ComputeVirtualLayout(int windowWidth, int windowHeight, float virtualWidth,
                                    float virtualHeight, int mode) {
  // Before any window exists, one unit is one pixel.
  if (windowWidth <= 0 || windowHeight <= 0) {
    windowWidth = Ceil(virtualWidth);
    windowHeight = Ceil(virtualHeight);
  }
  TVirtualLayout l;
  l.windowWidth = windowWidth;
  l.windowHeight = windowHeight;
  l.virtualWidth = virtualWidth;
  l.virtualHeight = virtualHeight;
  const float gw = static_cast<float>(windowWidth), gh = static_cast<float>(windowHeight);

  if (mode == 0) {
    // The whole window shows the virtual size, stretched.
    l.scaledWidth = virtualWidth;
    l.scaledHeight = virtualHeight;
    l.scale = virtualWidth > 0 ? gw / virtualWidth : 1;
    l.clipW = Ceil(virtualWidth);
    l.clipH = Ceil(virtualHeight);
    return l;
  }

  float s = std::min(gw / virtualWidth, gh / virtualHeight);
  if (mode & VirtualMode::INTEGER_SCALE) s = std::max(std::floor(s), 1.0f);
  if (!(s > 0) || !std::isfinite(s)) s = 1;  // no virtual size
  l.scale = s;
  l.scaledWidth = gw / s;
  l.scaledHeight = gh / s;
  l.offsetX = (l.scaledWidth - virtualWidth) * 0.5f;
  l.offsetY = (l.scaledHeight - virtualHeight) * 0.5f;
  if (mode & VirtualMode::INTEGER_SCALE) {
    l.offsetX = std::floor(l.offsetX);
    l.offsetY = std::floor(l.offsetY);
  }
  if (mode & VirtualMode::BORDERED) {
    l.clipX = static_cast<int>(l.offsetX);
    l.clipY = static_cast<int>(l.offsetY);
    l.clipW = static_cast<int>(virtualWidth);
    l.clipH = static_cast<int>(virtualHeight);
  } else {
    l.clipW = Ceil(l.scaledWidth);
    l.clipH = Ceil(l.scaledHeight);
  }
  return l;
}

void SetVirtualGraphics(float virtualWidth, float virtualHeight, int mode) {
  if (mode != 1) screenMode = mode;
  layout = ComputeVirtualLayout(GraphicsWidth(), GraphicsHeight(), virtualWidth, virtualHeight,
                                screenMode);
  SetVirtualResolution(layout.scaledWidth, layout.scaledHeight);
  if (screenMode & VirtualMode::BORDERED) ClearWholeWindowInBorderColor();
  SetLayoutViewport();
  SetOrigin(layout.offsetX, layout.offsetY);
}

void ReapplyVirtualGraphics(int mode) {
  SetVirtualGraphics(layout.virtualWidth, layout.virtualHeight, mode);
}

void SetBorderColor(int r, int g, int b) {
  borderR = r;
  borderG = g;
  borderB = b;
}

const TVirtualLayout& CurrentVirtualLayout() { return layout; }
int VirtualGraphicsMode() { return screenMode; }

void ClsVirtual() {
  FollowWindowSize();
  // In bordered mode the letterbox rectangles are drawn outside the clip and never
  // show: this clear is what paints the borders.
  if (screenMode & VirtualMode::BORDERED) {
    ClearWholeWindowInBorderColor();
    SetLayoutViewport();
  }
  Cls();
}

float VirtualMouseX() {
  FollowWindowSize();
  return layout.virtualX(static_cast<float>(MouseX()));
}

float VirtualMouseY() {
  FollowWindowSize();
  return layout.virtualY(static_cast<float>(MouseY()));
}

void MoveVirtualMouse(float x, float y) {
  FollowWindowSize();
  MoveMouse(layout.windowX(x), layout.windowY(y));
}

float VirtualWidth() { return layout.virtualWidth; }
float VirtualHeight() { return layout.virtualHeight; }

void SetVirtualOrigin(float x, float y) { SetOrigin(x + layout.offsetX, y + layout.offsetY); }

void GetVirtualOrigin(float& x, float& y) {
  GetOrigin(x, y);
  x -= layout.offsetX;
  y -= layout.offsetY;
}

void SetVirtualViewport(int x, int y, int w, int h) {
  // Virtual units like the origin, so Get gives back what Set was given.
  const int x1 = static_cast<int>(std::max(x + layout.offsetX, layout.offsetX));
  const int y1 = static_cast<int>(std::max(y + layout.offsetY, layout.offsetY));
  const int x2 = static_cast<int>(
      std::min(x + w + layout.offsetX, layout.offsetX + layout.virtualWidth));
  const int y2 = static_cast<int>(
      std::min(y + h + layout.offsetY, layout.offsetY + layout.virtualHeight));
  SetViewport(x1, y1, std::max(0, x2 - x1), std::max(0, y2 - y1));
}

void GetVirtualViewport(int& x, int& y, int& w, int& h) {
  GetViewport(x, y, w, h);
  x = static_cast<int>(x - layout.offsetX);
  y = static_cast<int>(y - layout.offsetY);
}

void SetWindowIcon(const std::string&) {}
