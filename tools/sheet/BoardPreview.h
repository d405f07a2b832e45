#pragma once

#include <string>

// Draws each shipped level as the in-game screen would lay it out (background,
// panels, cells, border pieces, chests, chains, chips) from the generated
// pictures, so the art can be judged together before the game can show it.
void RenderLevelPreviews(const std::string& gameRoot, const std::string& outFolder);
