#pragma once

#include <string>

#include "tools/sfx/Synth.h"

// Encodes a mono buffer as an Ogg Vorbis file (folders on the way are created).
void WriteOgg(const std::string& path, const synth::Buffer& samples, float quality = 0.2f);
