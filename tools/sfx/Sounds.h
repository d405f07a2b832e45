#pragma once

#include <string>

#include "tools/sfx/Synth.h"

// The game's sound effects and music tracks, each written as an Ogg Vorbis
// file below the given game folder. The file names match data/globalSnd.dat.
void GenerateEffects(const std::string& root);
void GenerateMusic(const std::string& root);
