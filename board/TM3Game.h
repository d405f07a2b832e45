#pragma once
// The board engine of the level being played: the type tables, the bound level, the
// per-frame update passes (cells, swaps, chips, hover, falls, refill, shine), the
// player's input in the three match modes with match resolution, and the moves-left
// search. One instance lives for the whole run; each level is bound with setLevel.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/MatchFinders.h"
#include "board/TChip.h"
#include "board/TChipData.h"
#include "board/TLevel.h"
#include "board/TM3Para.h"
#include "board/TM3Settings.h"
#include "board/TMatchInfo.h"
#include "board/TTile.h"
#include "board/TTileData.h"
#include "framework/TDim.h"
#include "platform/Image.h"

class TKvdFile;
class TM3FrameData;
class TChipFantom;

class TM3Game {
 public:
  static constexpr int SWAP = 0, CHAIN = 1, GROUP = 2;

  TM3Game();
  virtual ~TM3Game() = default;

  ImagePtr linia;
  ImagePtr imagePoint;
  ImagePtr chestImg[2];
  std::vector<BackGroundPtr> backGrounds;
  std::vector<ChipDataPtr> chipsList;
  std::vector<TileDataPtr> tilesList;
  std::vector<ParaPtr> swapsList;
  std::vector<ChipDataPtr> bonusList;
  std::vector<M3ParaPtr> listaPar;
  std::vector<std::shared_ptr<TM3FrameData>> frameList;
  std::vector<std::string> bonusyByType;
  std::vector<TTile*> CreatorsList;
  SettingsPtr settings;
  int matchType = SWAP;
  int swapsCount = 0;
  int64_t nextCoin = 0;
  LevelPtr level;
  TTile* overTile = nullptr;
  TTile* overTilePom = nullptr;
  TTile* pickedTile = nullptr;
  TTile* overTileAnyWithChips = nullptr;
  TTile* overTileAny = nullptr;
  int matcheSamoistne = 0, matcheDzwieki = 0;
  TTile* _overTile = nullptr;
  ImagePtr overImg;
  float overImgF = 0, maxOverImgF = 0, overImgAnimSpeed = 0;
  float rAlpha = 0, dRAlpha = 0;
  TTile* _lastOver = nullptr;
  int mx = 0, my = 0;
  std::vector<ChipPtr> zaznaczone;
  ChipPtr _lastAdded, _lastChip;
  int puzzles = 0;
  int tilesToCollect = 0;
  int64_t blyskTime = 0;
  float blyskA = 0, dBlyskA = 0;
  int blyski = 0;
  int _isAnyBonus = 0;
  int64_t poblyskTime = 0;
  DimPtr swapDim;
  TTile* swapTile = nullptr;
  int isBomb = 0, isCrossFire = 0, isBomb2 = 0, isCrossFire2 = 0;
  int log_matches4 = 0, log_matches5 = 0, log_matches6 = 0, log_matchesMore = 0;
  int bylOstatniTiles = 0;
  int noClick = 0;
  TTile* myNextCoinRandomTile = nullptr;
  int ileile = 0;
  int isChest = 0;

  // The active profile's match type ("SWAP", "CHAIN", "GROUP"), set by the campaign.
  static std::function<std::string()> profileMatchType;

  // Loading the type tables (path forms prefix nothing: callers pass full paths).
  void loadSettings(const std::string& path);
  void loadSettings(const TKvdFile& file);
  void loadTiles(const std::string& path);
  void loadTiles(const TKvdFile& file);
  void loadChips(const std::string& path);
  void loadChips(const TKvdFile& file);
  void loadBonusChips(const std::string& path);
  void loadBonusChips(const TKvdFile& file);
  void loadFrame(const std::string& path);
  void loadOverImg(const std::string& path, int rows, int cols);
  // The game's tables under the data root, in their order: settings, cell types, chip
  // and bonus types, frame pieces, and the 5 by 5 hover strip.
  void loadTables(const std::string& root);
  void loadTileSet(bool alternative);
  void rebuildTiles();
  // Reports every type id that the rules name but the tables lack.
  void CheckReferences() const;

  // Binding a level.
  void setLevel(const LevelPtr& lv);
  void setLevelPosition(float x, float y);

  // Lookups over the tables.
  TileDataPtr getTileData(int id) const;
  ChipDataPtr getChipData(int id) const;
  ChipDataPtr getBonusChipData(int id) const;
  std::shared_ptr<TM3FrameData> getFrameData(int id) const;
  std::shared_ptr<TM3FrameData> getFrameDataByDir(int dx, int dy, const std::string& typ) const;
  int isBonusType(const std::string& kind) const;
  int isBonusType2(const std::string& kind) const;
  std::string getRandomBonusType() const;
  ChipDataPtr getRandomBonus() const;
  ChipDataPtr getRandomBonus1() const;
  DimPtr getBonusTypeDim(const std::string& kind) const;

  // Chips of the board.
  std::vector<ChipPtr> getAllChips() const;
  std::vector<ChipPtr> getAllChipsForCoin() const;
  std::vector<ChipPtr> getAllChipsLikeThisById(int id) const;
  std::vector<ChipPtr> getRandomChips(int n) const;
  std::vector<ChipPtr> getRandomChipsWithout(int n, const ChipDataPtr& type) const;
  std::vector<ChipPtr> getRandomChipsByDim(int a, int b) const;
  ChipPtr getRandomChip() const;
  ChipPtr getRandomChip2() const;
  ChipPtr getRandomChipEditor() const;
  std::vector<ChipPtr> createChipsList() const;
  std::vector<ChipPtr> createChipsList2() const;
  ChipPtr getChipByPos(int row, int col) const;
  DimPtr getBonusDim(int id) const;
  DimPtr getChainDim(int n) const;
  DimPtr getPuzzleDim() const;
  bool isAnyBonus() const { return isCrossFire || isBomb; }
  bool isBonus(int id) const;
  bool isChain(int n) const;

  // The finders on the bound level.
  std::shared_ptr<ChipList> getMatchedChips(TTile* cell);
  std::shared_ptr<ChipList> getMatchedChipsSwap(TTile* cell);
  std::shared_ptr<ChipList> getMatchedChipsChain(TTile* cell);
  std::shared_ptr<ChipList> getMatchedChipsChainSmall(TTile* cell);

  // One frame of board logic, its passes in order.
  void update();
  void _updateTiles();
  void _updateTileSwaps();
  void _updateTileChip();
  void _updateTileOver();
  void _updateFrameAlpha();
  void _updateChipFall();
  void _updateOverAnim();
  void _updatePary();
  void _updateChipsGroup();
  void _updateChipSIDEFall();
  void _updateBlysk();
  void _updatePoblysk();
  void _updateTileOver_EDITOR(int flag);
  TTile* _updateTileOver_BEZWZGLEDNIE();
  TTile* _updateTileOver_BEZWZGLEDNIE2();
  bool _nothingIsHappening() const;

  // Falling.
  ChipPtr _chipInTile(TTile* cell) const;
  bool _chipMayFallDown(int row, int col) const;
  bool _chipMayFallDownMore(int row, int col) const;
  bool _chipMaySideFallDown(int row, int col);
  bool _chipsMayFallChecking() const;
  void fallChip(int row, int col);
  void sideFallChip(int row, int col, int side);

  // Coins, shine.
  void ResetCoin();
  // Turns a chip at rest into a coin; the chips of the match being resolved are left out.
  void GiveRandomCoin(const std::vector<ChipPtr>* exclude = nullptr);
  void RandomNextCoinTile();
  void cleanUpFlashes();
  void startPoblysk();
  static int rawRand(int min, int max, double x, double y);

  // Input and match modes.
  void controlGame(int skip);
  void _control_SWAP();
  void _control_CHAIN();
  void _control_CLICK();
  TTile* getTileByMousePosition() const;
  TTile* getChipByPositionVector(TTile* cell, int colStep, int rowStep) const;
  bool _chipsMayBeSwaped(TTile* a, TTile* b) const;
  bool _canSwap(TTile* a, TTile* b) const;
  int swapChips(TTile* a, TTile* b);
  void reverse(TTile* a, TTile* b);
  void clickTile(TTile* cell);
  bool _isSwap(const TChip* chip) const;
  void _removePair(const TChip* chip);
  int _isMatch(TTile* cell);
  int _isLandedMatch(TTile* cell);
  void _moveFantomsToOne(const std::vector<std::shared_ptr<TChipFantom>>& ghosts, TTile* cell);
  void matchTilesList(const std::vector<ChipPtr>& chips);
  void createBonus() {}
  void createBonus1();
  void createBonusOnChip(const ChipPtr& chip, const ChipDataPtr& type, bool glow);
  ChipPtr getLastAddedChip() const;
  ChipPtr getLastBeforeAddedChip() const;
  bool _canAddToChain(TTile* a, TTile* b) const;
  std::vector<ChipPtr> _canAddToChain2(TTile* a, TTile* b) const;
  static int getKierunek(float x, float y);
  static DimPtr getTilesVector(const TTile* a, const TTile* b);
  static std::string_view directionState(int kierunek);

  // Moves left and the best move.
  bool _MatchLeft_short();
  bool _MatchLeft_SWAP_short();
  bool _MatchLeft_CHAIN_short();
  bool _MatchLeft_CLICK_short();
  MatchInfoPtr _noMatchLeft();
  MatchInfoPtr _noMatchLeft_SWAP();
  MatchInfoPtr _noMatchLeft_CHAIN();
  MatchInfoPtr _noMatchLeft_CLICK();
  void _swapForMoment(TTile* a, TTile* b);
  // The worth of swapping two cells: 0 when the swap makes no line.
  int _swapValue(TTile* first, TTile* second);
  M3ParaPtr getMatchPair();

  // Board-wide effects fired by bonus chips and power-ups: lines of fire burning outward,
  // a bomb's square, a shuffle by flights, suction into a cell, rotation around it.
  void CROSS_HORIZONTAL(int row, int col, int n);
  void CROSS_VERTICAL(int row, int col, int n);
  void CROSS2(int row, int col, int delay, float start, float step);
  void CROSS_FAKE(TTile* cell);
  void BOMB(int row, int col, int r);
  void CROSS(int row, int col, int delay, int particles);
  void SHUFFLE(int n);
  void SUCK(int row, int col, int r);
  void ROTATE(int row, int col, int n);
  void ROTATE_TILE(int x, int y, int row, int col, int delay);
  void SHAKE_CHIPS(int row, int col, int duration, int rings);
  std::vector<M3ParaPtr> createChipsRandomPaires(std::vector<ChipPtr> chips, int n) const;
  std::vector<ChipPtr> getChipsSQR(int row, int col, int r) const;
  std::vector<ChipPtr> getAllChipsLikeThis(const ChipDataPtr& type) const;
  void destroyChipsLikeThisOne(TTile* cell, int kind);
  void changeChipsOnThisOne(TTile* cell, int r);
  void destroyRandomChips(int kind);

  // Drawing: the background first, then the board's passes in their fixed order.
  void drawBack();
  void draw();
  void drawEDITOR();
  void drawMyLine(float x1, float y1, float x2, float y2, float alpha);
  void drawDebug() {}
  void drawMyPoint(float /*x*/, float /*y*/) {}
  void _drawBackGround();
  void _drawTiles();
  void _drawRamka();
  void _drawChips();
  void _drawChipsGroup();
  void _drawChips_EDITOR();
  void _drawChests();
  void _drawLightened(const std::vector<ChipPtr>& chips);
  void _drawOverChips() {}
  void _drawPaires();
  void _drawLevelChains();
  void _drawChain();
  void _drawOverImg() {}
  void _drawDebug();
  // The angle of a chain-line segment from point 1 to point 2.
  static float lineAngle(float x1, float y1, float x2, float y2);

 private:
  void _clearLevelState();
  void _resolveMatchCounters(int length, bool countLengths);
  void _coinRule(const std::vector<ChipPtr>& match);
  std::vector<std::shared_ptr<TChipFantom>> _makeGhosts(const std::vector<ChipPtr>& chips, const ChipPtr& stays);
  void _flushMouse();
  bool _sideOpen(int row, int col, int s) const;
  TTile* _cellOf(const ChipPtr& chip) const;
  // The cells of the square of radius r around (row, col) inside the grid, row by row,
  // without its four corners when r is above 1.
  std::vector<TTile*> _squareCells(int row, int col, int r) const;
  // A chip on its way to becoming a bonus chip becomes one at once.
  static void _finishBonusChange(TChip& chip);
};
