#pragma once
// The board constants: cell size, slide and fall speeds, and the match length from
// which each match mode makes a bonus chip.
#include <memory>
#include <string>

class TKvdFile;

class TM3Settings {
 public:
  float sizeX = 0, sizeY = 0;
  float xSpeed = 0, ySpeed = 0;
  int swap_bonusMatch = 3;
  int chain_bonusMatch = 6;
  int group_bonusMatch = 4;
};
using SettingsPtr = std::shared_ptr<TM3Settings>;

// Every field from the file; a missing key gives 0 (the defaults above do not survive).
SettingsPtr LoadSettings(const std::string& path);
SettingsPtr LoadSettings(const TKvdFile& file);
