#include "board/TM3Settings.h"

#include "framework/TKvdFile.h"

SettingsPtr LoadSettings(const std::string& path) { return LoadSettings(*LoadKvdFile(path)); }

SettingsPtr LoadSettings(const TKvdFile& file) {
  auto s = std::make_shared<TM3Settings>();
  s->sizeX = file.getFloat("settings::size", 0);
  s->sizeY = file.getFloat("settings::size", 1);
  s->xSpeed = file.getFloat("settings::xSpeed");
  s->ySpeed = file.getFloat("settings::ySpeed");
  s->swap_bonusMatch = static_cast<int>(file.getFloat("settings::swap_bonusMatch"));
  s->chain_bonusMatch = static_cast<int>(file.getFloat("settings::chain_bonusMatch"));
  s->group_bonusMatch = static_cast<int>(file.getFloat("settings::group_bonusMatch"));
  return s;
}
