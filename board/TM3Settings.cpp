#include "board/TM3Settings.h"

#include "framework/TKvdFile.h"

namespace {
// A match is at most every cell of the largest board.
constexpr int MAX_MATCH = 40 * 40;
}  // namespace

SettingsPtr LoadSettings(const std::string& path) { return LoadSettings(*LoadKvdFile(path)); }

SettingsPtr LoadSettings(const TKvdFile& file) {
  auto s = std::make_shared<TM3Settings>();
  s->sizeX = file.getFloat("settings::size", 0);
  s->sizeY = file.getFloat("settings::size", 1);
  s->xSpeed = file.getFloat("settings::xSpeed");
  s->ySpeed = file.getFloat("settings::ySpeed");
  s->swap_bonusMatch = file.getInt("settings::swap_bonusMatch", 0, MAX_MATCH);
  s->chain_bonusMatch = file.getInt("settings::chain_bonusMatch", 0, MAX_MATCH);
  s->group_bonusMatch = file.getInt("settings::group_bonusMatch", 0, MAX_MATCH);
  return s;
}
