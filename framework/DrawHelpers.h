#pragma once
// Small drawing conveniences: an image loader that tells the player when a picture is
// missing, a rectangle outline, a colour setter, and a windowed mode for tools.
#include <string>

#include "framework/TDim.h"
#include "platform/Image.h"

// The image, or null after an information box naming the file.
ImagePtr LoadImageChecked(const std::string& path, int flags = ImageFlags::DEFAULT);
// The outline of the box in the current colour, corners included.
void DrawDimFrame(const TDim& dim);
void SetColorRGB(const TRGB& rgb);
// Records the size for centring GUI windows and opens a 60 Hz window of that size.
bool OpenWindowedGraphics(int width, int height);
