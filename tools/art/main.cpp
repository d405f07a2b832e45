// Draws every picture of the game into the game folder given as the argument.
#include <cstdio>
#include <exception>

#include "tools/art/Palette.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <game folder>\n", argv[0]);
    return 2;
  }
  SetOutputRoot(argv[1]);
  try {
    GenerateBoardArt();
    GenerateHudArt();
    GenerateEffectArt();
    GenerateShellArt();
    GenerateCampaignArt();
    GenerateResultArt();
    GenerateMapArt();
    GenerateStageViewArt();
    GenerateBackgrounds();
    GenerateParkArt();
    GenerateStoryArt();
    GenerateEditorArt();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "art generator: %s\n", e.what());
    return 1;
  }
  return 0;
}
