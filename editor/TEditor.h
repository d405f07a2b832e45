#pragma once
// The level editor: a screen with its own board engine and level, on which a designer
// grows or shrinks a board, paints cell types, chips, creators, chains and chests, sets
// the match type, time, background and the chip and bonus types the level deals, and
// loads and saves level files. It runs its own frame loop until Escape or "EXIT".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/TChip.h"
#include "board/TChipData.h"
#include "board/TLevel.h"
#include "board/TM3Game.h"
#include "board/TTile.h"
#include "board/TTileData.h"
#include "editor/TEDTile.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "framework/TEkran.h"

// What a palette entry is: a cell type, a special item, or a chip or bonus type.
struct TPaletteEntry {
  TileDataPtr tile;
  EDTilePtr spec;
  ChipDataPtr chip;

  bool empty() const { return !tile && !spec && !chip; }
  bool operator==(const TPaletteEntry& o) const { return tile == o.tile && spec == o.spec && chip == o.chip; }
};

class TEditor : public TEkran {
 public:
  // The folder of the numbered level files the arrow keys step through, and where the
  // file requesters start.
  static constexpr const char* LEVELS_FOLDER = "data/levels/";
  static constexpr const char* FILE_FILTER = "Level Files:lvl; All Files:*";
  static constexpr const char* REQUESTER_TITLE = "Select level file to save";
  static constexpr const char* NO_CREATORS_QUESTION = "Nie ma chip-creatorow. Kontynuowac?";
  static constexpr int NEW_SIDE = 10;
  static constexpr int TIME_STEP = 10, MIN_TIME = 10;
  static constexpr float CELL = 42, CHIP_SCALE = 0.75f;

  TEditor();

  std::vector<EDTilePtr> editedTile;
  std::vector<ChipPtr> matchesList;
  std::shared_ptr<TM3Game> m3Game;
  LevelPtr level;
  ImagePtr crImg;
  float tileX = 900, tileY = 60;
  float chipsX = 880, chipsY = 410;
  float specTileX = 900, specTileY = 200;
  float bonusX = 900, bonusY = 250;
  TPaletteEntry over;
  TPaletteEntry picked;
  int replaceAction = 0;
  ChipDataPtr toReplace;
  float levelX = 512, levelY = 420;
  TTile* lOver = nullptr;
  std::string fileName;
  FontPtr font1;
  ImagePtr gamePanelImg;
  int showAll = 0;
  int numerLevelu = 0;
  // The levels folder under the data root (tests point it elsewhere).
  std::string levelsFolder;
  // Set when Escape or "EXIT" ends the loop.
  int leaving = 0;

  // Drawing steps.
  void _drawBack();
  void _drawLevel();
  void _drawPanel();
  void _drawTiles();
  void _drawSpecTiles();
  void _drawBonuses();
  void _drawChips();
  void _drawMatchedChips();
  // Picking from the palettes.
  void _updateTilesPick();
  void _updateSpecTilesPick();
  void _updateChipsPick();
  void _updateBonusesPick();
  // Editing the board.
  void _updateLevelEdit();
  void _updateSpecGui();
  void replaceChips();
  static std::string getTimeString(int seconds);
  void removeFromTile();
  void putInTile(const TPaletteEntry& entry);
  void prepare();
  // The editor's loop; returns when the editor is left (the caller ends the program).
  void mainLoop();
  // One pass of the loop: update, draw, page flip, then the commands.
  void frame();
  // One pass of the loop after the page flip: the commands of the keys and the GUI.
  void _commands();
  void time_plus();
  void time_minus();
  void background_prev();
  void background_next();
  void SET_MATCH_SWAP();
  void SET_MATCH_CHAIN();
  void SET_MATCH_GROUP();
  void ADD_LEFT();
  void ADD_RIGHT();
  void ADD_UP();
  void ADD_DOWN();
  void REMOVE_LEFT();
  void REMOVE_RIGHT();
  void REMOVE_UP();
  void REMOVE_DOWN();
  void level_RANDOM();
  void level_NEW();
  void level_SAVE();
  void level_LOAD();
  // Loads the file into the editor; false (reported, the current level kept) when it
  // is not a level the game can play.
  bool _load_level(const std::string& path);
  bool noCreators() const;
  void createMatchesList();
  void checkPickedTile(const ChipDataPtr& type);
  void checkPickedTile2(const ChipDataPtr& type);

  // The centre of the first chip palette cell's row.
  float _chipsTop() const;

  // Why the game could not load the level again, or "" when it can.
  static std::string whyNotSavable(const TLevel& lv);
  // Writes the level; false (reported) when it is refused or cannot be written.
  bool saveTo(const std::string& path);

  void setup() override;
  void update() override;
  void draw() override;

 private:
  // Binds the level to the editor's board and to the in-game screen.
  void _bind(const LevelPtr& lv, float x, float y);
  // After a change of the board's shape or cells: frames rebuilt and shown.
  void _rebuildFrames();
  void _cellChanged();
  // The grid becomes rows by cols; `source` names the old cell at each new place
  // (row, column), or null for a new cell of type 1.
  void _reshape(int rows, int cols, const std::function<TilePtr(int, int)>& source, bool removal);
  TilePtr _oldCell(int row, int col) const;
  void _refreshBoards();
  void _setMatchType(const std::string& type);
  void _stepBackground(int step);
  // The palette entry under the pointer in a grid of entries.
  int _hit(float ox, float oy, float step, int perRow, int count, float half, float size) const;
  void _pick(const TPaletteEntry& entry);
  void _drawEntryMarks(const TPaletteEntry& entry, float scale, const std::function<void()>& draw);

  std::vector<ChipDataPtr> _chipTypes() const;
};

// The editor's set-up: the editor, the in-game screen (unless the loading screen has
// set it up already) and an empty sound list, so the board's effects stay silent.
void SetupEditor();

// The editor of the run; created at start-up with the other screens.
extern std::unique_ptr<TEditor> editor;
