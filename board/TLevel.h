#pragma once
// One level: a rows-by-columns grid of cells, the border-frame grid, the chip and bonus
// types it deals, its creator cells, its match type and its running counters. It is
// read from and written to a level file (".lvl"): campaign levels, editor levels and
// the unfinished level a profile keeps.
#include <memory>
#include <string>
#include <vector>

#include "board/TBackGround.h"
#include "board/TChipData.h"
#include "board/TM3Settings.h"
#include "board/TTile.h"
#include "framework/TDim.h"
#include "platform/Image.h"

class TKvdFile;
class TM3Game;
class TM3Frame;

class TLevel {
 public:
  // Grids larger than this are not a level of this game; a file asking for more is
  // reported and read as an empty level.
  static constexpr int MAX_SIDE = 40;

  virtual ~TLevel() = default;

  std::vector<ChipDataPtr> availableChips;
  std::vector<ChipDataPtr> availableBonus;
  std::vector<DimPtr> chipCreators;  // x = row, y = column
  std::string matchType = "SWAP";
  SettingsPtr settings;
  TM3Game* m3Game = nullptr;
  BackGroundPtr backGround;
  ImagePtr backImg;
  int rows = 0, cols = 0;
  std::vector<TilePtr> tile;  // row-major, rows * cols
  std::vector<std::shared_ptr<TM3Frame>> ramka;  // (rows + 2) * (cols + 2) once built
  int tilesCount = 0;
  int highestMatch = 0;
  int nextChangeTime = 0;
  int coinsCollected = 0;
  int powerUpId[6] = {};
  int powerUp[6] = {};
  int zasob[4] = {};
  int zebranie[4] = {};
  int czas = 0;
  int maxCzas = 0;
  int score = 0;
  int stars = 0;
  int cashCollected = 0;
  int puzzles = 0;
  float lx = 0, ly = 0;
  float sx = 0, sy = 0;
  float w = 0, h = 0;
  int collect = 0;
  int saPuzzle = 0;
  int pomPuzzleCount = 0;
  int noPuzzleChip = 0;
  int log_iloscMatchy = 0;
  int log_zmatchowaneChipsy = 0;
  int log_iloscPuzzli = 0;
  std::string log_availableChips;
  int log_tilesToBrake = 0;
  int log_lastTileBrakeTime = 0;
  int backgroundFailed = 0;  // the picture could not be loaded; reported once

  // The grid.
  bool inside(int row, int col) const { return row >= 0 && col >= 0 && row < rows && col < cols; }
  TTile* getTile(int row, int col) const;

  int getLevelWidth() const { return static_cast<int>(w); }
  int getLevelHeight() const { return static_cast<int>(h); }
  int isChip(int id) const;
  int thereIsNoPuzzleChip() const { return noPuzzleChip; }
  // 1 when no cell type id is above typeId; also records whether a puzzle chip is left.
  int allTilesAre(int typeId);
  void fillLevel(int typeId);
  int tileBelowIsEmpty(int row, int col) const;
  void createEmptyTilesTab();
  void shutDown();
  int CountStars() const { return stars; }
  void countDims();
  void setPosition(float x, float y);
  int _isMatch(TTile* cell);
  void checkIfPuzzles();
  void CreateCreatorsList();
  void setBackGround(int id);
  void loadBackGround();
  void setGlobalAlpha(float alpha);
  void setFrameAlpha(float alpha);
  ChipDataPtr getRandomChip() const;
  void randomChips();
  int checkMatch(int row, int col);
  // The chips above an emptied cell hop and drop into it.
  void moveChipsUp(TTile* cell);

  // The border frame (built from the cells; empty until the frame builder runs).
  void CreateLevelFrames();
  void createFrameDims();

  // Writes the level file; false (and reported) when it cannot be written.
  bool save(const std::string& path);
  // The document save writes.
  std::shared_ptr<TKvdFile> toKvd();

 private:
  void _saveLevelStandards(TKvdFile& file);
  void _saveLevelResources(TKvdFile& file);
  void _saveLevelAvailables(TKvdFile& file);
  void _saveLevelTiles(TKvdFile& file);
  void _saveLevelChips(TKvdFile& file);
  void _saveLevelChains(TKvdFile& file);
  void _saveLevelChests(TKvdFile& file);
  void _saveLevelChipCreators(TKvdFile& file);
  void _saveLevelGoals(TKvdFile& /*file*/) {}
  void _saveLevelFrame(TKvdFile& file);
};
using LevelPtr = std::shared_ptr<TLevel>;

// A level read from a level file (or an already loaded document) for the board engine.
// The match type comes from the caller, not the file.
LevelPtr LoadLevel(const std::string& path, TM3Game* engine, const std::string& matchType);
LevelPtr LoadLevel(const TKvdFile& file, TM3Game* engine, const std::string& matchType);
LevelPtr NewEditorLevel(int rows, int cols, TM3Game* engine);
bool SaveEditorLevel(TLevel& level, const std::string& path);
void CountPuzzleChips(const TKvdFile& file, TLevel& level);
LevelPtr LoadLevelPuzzleCount(const std::string& path);

// The six power-up charge thresholds.
extern int powerUpThresholds[6];
void InitPowerUpThresholds();
