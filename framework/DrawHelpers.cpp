/*
 * Thin wrappers over the platform's image, line, colour and window calls, which draw with whatever
 * state the caller has set.
 */
#include "framework/DrawHelpers.h"

#include "framework/TWindow.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/System.h"

ImagePtr LoadImageChecked(const std::string& path, int flags) {
  ImagePtr image = LoadImage(path, flags);
  // The null image is still returned after the notice, so callers must check it.
  if (!image) Notify("Couldn't load image file: " + path + " - program will probably crash!");
  return image;
}

void DrawDimFrame(const TDim& dim) {
  float x2 = dim.x + dim.w, y2 = dim.y + dim.h;
  DrawLine(dim.x, dim.y, x2, dim.y);
  DrawLine(x2, dim.y, x2, y2);
  DrawLine(x2, y2, dim.x, y2);
  DrawLine(dim.x, y2, dim.x, dim.y);
}

void SetColorRGB(const TRGB& rgb) { SetColor(rgb.r, rgb.g, rgb.b); }

bool OpenWindowedGraphics(int width, int height) {
  // The size is recorded even when the window then fails to open.
  guiScreenWidth = width;
  guiScreenHeight = height;
  return OpenGraphics(width, height, false, 60);
}
