#pragma once
// 2D drawing under one global state (colour, alpha, blend, scale, rotation), in the
// scaled coordinate space of Display.h, offset by the origin and clipped to the viewport.
#include "platform/Image.h"

namespace Blend {
inline constexpr int SOLID = 1;
inline constexpr int MASK = 2;
inline constexpr int ALPHA = 3;
inline constexpr int LIGHT = 4;  // additive
}  // namespace Blend

void SetColor(int r, int g, int b);
void GetColor(int& r, int& g, int& b);
void SetAlpha(float alpha);
float GetAlpha();
void SetBlend(int mode);
int GetBlend();
void SetScale(float sx, float sy);
void GetScale(float& sx, float& sy);
void SetRotation(float degrees);
float GetRotation();

// The image's handle lands on (x, y); scale and rotation turn about the handle.
void DrawImage(const TImage& image, float x, float y, int frame = 0);
// Draws the cell's sub-rectangle (sx, sy, sw, sh) scaled to width by height at (x, y).
void DrawSubImageRect(const TImage& image, float x, float y, float width, float height, float sx,
                      float sy, float sw, float sh, int frame = 0);
void DrawLine(float x1, float y1, float x2, float y2);  // last pixel included
void DrawRect(float x, float y, float width, float height);  // filled
