#pragma once

#include <string>

// Draws each screen's layout file over its backdrop and the pictures its code
// draws (panels, volume bars, cursor previews), with DejaVu standing in for the
// game's own text drawing, so the placing of every widget can be judged.
void RenderLayoutPreviews(const std::string& gameRoot, const std::string& outFolder);
