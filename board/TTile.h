#pragma once
// One cell of the board grid: a cell type, at most one chip, a chest, chain locks and
// the creator flag. Each frame the board lets every cell run its timers and refill,
// and advance its chip; the cell turns the chip's events into board actions.
#include <cstdint>
#include <memory>
#include <string>

#include "board/TChip.h"
#include "board/TTileData.h"
#include "framework/TDim.h"

class TLevel;
class TFlyingTile;
class TOdpad;

class TTile {
 public:
  virtual ~TTile() = default;

  std::shared_ptr<TFlyingTile> _flyingTile;
  std::shared_ptr<TOdpad> _odpad;
  TLevel* level = nullptr;  // not owning
  TileDataPtr td;
  float ta = 1, tda = 1;
  float ts = 1, tds = 1;
  float tr = 0;
  ChipPtr chip;
  TTile* swap = nullptr;
  int chest = 0;
  int over = 0;
  int oznacz = 0;
  int oznaczony = 0;
  int creator = 0;
  int chain = 0;
  int64_t destroyTime = 0;
  int64_t partTime = 0;
  int64_t destroyUseTime = 0;
  std::string specState;
  int destrType = 0;
  int waitForEraseByRotate = 0;
  int waitForChipCreation = 0;
  DimPtr dim;
  int r = 0, c = 0;
  float blyskA = 0, dBlyskA = 0;
  int64_t blyskTime = 0;
  int startBlysk = 0;
  int ozn = 0;
  float myOverA = 0;
  float stPer = 0, perRoute = 0;
  int partDirUp = 0;
  int debugOzn = 0;
  int myDrawLast = 0;
  float lastA = 0;

  // Type id, 0 for a cell without a type record.
  int typeId() const { return td ? td->id : 0; }
  bool exists() const { return typeId() != 0; }
  bool locked() const { return chain != 0 || chest != 0; }

  // Contents.
  void setChip(const ChipPtr& newChip);
  void setTileData(const TileDataPtr& type) { td = type; }
  void setMyAlpha(float alpha);
  void resetMyLook();
  void updateAlpha();
  void updateScale();
  void updateParams();
  bool haveBonus() const;
  void destroyChip();
  int destroyChain();
  void destroyChest();
  void DestroyNChest(int row, int col);
  void DestroyNChests();
  // A match on the cell: one layer breaks (3 -> 2 -> 1), optionally the neighbours' chests.
  void matchHere(bool withChests);
  void checkIfPuzzle();
  void chipFallDown();
  void chipSideFallDown(int side);
  void shutDown();
  void StopBlysk();

  // Pointer tests against the global mouse.
  bool canBeOver() const;
  int updateOver();
  int updateOver_EDITOR();
  TTile* updateOverAny();

  // Per frame: the chip's state machine (result "CHECK-IF-CAN-FALL" or ""), and the
  // cell's own timers with the creator refill.
  std::string updateChip();
  void update();
  void updateCreator();
  void RandomMyChip();
  void generateDestroyParticles(int delay, int kind);
  // The bursts of a cell hit by a board effect.
  void generateDestroyParticlesCrossHoriz() {}
  void generateDestroyParticlesCrossVert();
  void generateDestroyParticlesBomb();
  void generateDestroyParticlesCross(float angle);

  // Drawing at the cell's position.
  void draw(bool force);
  void drawOnlyTile(bool force, bool shadow);
  void drawPoblysk();
  void drawBlysk(float p);
  void drawBezwzglednie(bool force);
  void _drawChest();
  void drawOnlyChest();
  void drawChain();
  void drawOnlyChain();
  void drawChip();
  void drawChip_EDITOR();
  void drawHintInfo();

 private:
  TM3Game* _game() const;
  bool _inBox(int inset) const;
  void _updateBlysk();
  void _updateSpecState();
  void _drawType(float x, float y, bool force) const;
  void _drawChestPicture(bool glow);
  void _drawChainPicture();
};
using TilePtr = std::shared_ptr<TTile>;

// A new cell of the type.
TilePtr NewTile(const TileDataPtr& type);

// Developer display switches (left Alt with 1, 2, 3 in the game).
extern int tileOverlayOn, tileShineOn, tileAfterShineOn;
// Chain lock pictures: index 0 for one lock (and any count but 2), 1 for two.
extern ImagePtr chainImages[2];
