#pragma once
// What the fuzz targets share: the headless host on the virtual clock, the game folder
// as the data root (LUMBRISE_GAME_DIR, else the authored content of the source tree),
// and the input as a string of bytes. FuzzSupport.cpp sets them up for every target
// before its first input.
#include <cstddef>
#include <cstdint>
#include <string>

void FuzzSetUp();
inline std::string FuzzBytes(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}
