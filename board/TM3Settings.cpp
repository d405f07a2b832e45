#include "board/TM3Settings.h"

#include "framework/TKvdFile.h"

namespace {
// A match is at most every cell of the largest board.
constexpr int MAX_MATCH = 40 * 40;
// Cells are 60 pixels and chips move 15 a frame; beyond these a value is a broken
// file (a cell size of 1e30 made every cell position an undefined integer).
constexpr double MAX_CELL_SIZE = 256;
constexpr double MAX_SPEED = 1000;

// A real within [0, hi]; 0, reported, for anything else that is there.
float Real(const TKvdFile& file, const std::string& key, double hi, int index = 0) {
  double value = 0;
  if (!file.getEntry(key)) return 0;
  if (file.getNumber(key, value, index) && value >= 0 && value <= hi) return static_cast<float>(value);
  TKvdFile::errorMsg("Liczba poza zakresem 0.." + std::to_string(static_cast<int>(hi)) + " : " + key + " : " +
                     file._path);
  return 0;
}
}  // namespace

SettingsPtr LoadSettings(const std::string& path) { return LoadSettings(*LoadKvdFile(path)); }

SettingsPtr LoadSettings(const TKvdFile& file) {
  auto s = std::make_shared<TM3Settings>();
  s->sizeX = Real(file, "settings::size", MAX_CELL_SIZE, 0);
  s->sizeY = Real(file, "settings::size", MAX_CELL_SIZE, 1);
  s->xSpeed = Real(file, "settings::xSpeed", MAX_SPEED);
  s->ySpeed = Real(file, "settings::ySpeed", MAX_SPEED);
  s->swap_bonusMatch = file.getInt("settings::swap_bonusMatch", 0, MAX_MATCH);
  s->chain_bonusMatch = file.getInt("settings::chain_bonusMatch", 0, MAX_MATCH);
  s->group_bonusMatch = file.getInt("settings::group_bonusMatch", 0, MAX_MATCH);
  return s;
}
