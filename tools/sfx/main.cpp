// Synthesises every sound effect and music track into the game folder given as the argument.
#include <cstdio>
#include <exception>

#include "tools/sfx/Sounds.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <game folder>\n", argv[0]);
    return 2;
  }
  try {
    GenerateEffects(argv[1]);
    GenerateMusic(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sound generator: %s\n", e.what());
    return 1;
  }
  return 0;
}
