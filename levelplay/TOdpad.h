#pragma once
// Falling-off chips: a chip taken off the board falls off the bottom of the screen
// (board flush, shuffle, match-type change, chips thrown off), vanishes by falling, is
// replaced by another type flying in from a top corner, or, for a collected puzzle
// chip, drops a little and flies to the puzzle counter. When every falling chip has
// left the screen the joint flush gives the flushed cells new chips from above and
// applies a pending match-type change. While any falling chip exists the board is busy.
#include <cstdint>
#include <functional>
#include <memory>

#include "board/TChip.h"
#include "board/TChipData.h"
#include "levelplay/EffectList.h"

class TTile;
class TLevel;
class TFlyingTile;

class TOdpad : public TListedEffect {
 public:
  int finish = 0;
  ChipPtr chip;
  ChipDataPtr chipData;
  float x = 0, y = 0;
  float ax = 0, ay = 0;
  float speedUp = 0;
  float dy = 0;
  int64_t time = 0;
  TTile* tile = nullptr;  // not owning: the level owns its cells
  int specChip = 0;
  float per = 0;
  int faza = 0;
  int drawTilesShadow = 1;
  int doEraseFinaly = 0;
  int doNotReplace = 0;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, mx = 0, my = 0;
  int64_t partTime = 0;
  float speed = 1;

  // The picture the falling chip shows, fixed when it starts falling (a replaced
  // chip takes its new type while its old picture is still falling).
  ChipDataPtr shownType;
  // A replacement retypes only this chip, and only while it still sits in the cell.
  std::weak_ptr<TChip> target;
  // The stand-in that hides the cell while its chip falls (in no list).
  std::shared_ptr<TFlyingTile> placeholder;

  virtual void draw();
  virtual void updatePhase0() {}
  virtual void updatePhase1() {}
  virtual void updateSpecChip();
  virtual void updateReplace();
  virtual void update();
  virtual void destroy();
  virtual void erase();
  virtual void generate();
  virtual void generate1();
  // The joint flush, once no falling chip is unfinished.
  static void randomizeAll();

 private:
  void _releaseCell(bool clearChip);
};
using OdpadPtr = std::shared_ptr<TOdpad>;

extern TEffectList<TOdpad> odpadList;

OdpadPtr CreateOdpad(TTile& tile, int delayMs);
OdpadPtr CreateVanishOdpad(TTile& tile, int delayMs);
OdpadPtr CreateReplaceOdpad(TTile& tile, const ChipDataPtr& chipData);
OdpadPtr CreateSendDownOdpad(TTile& tile, int delayMs);
void UpdateOdpady();
void DrawOdpady();
// Empties the list when a level ends. A falling bonus chip and its falling copy point
// at each other, so the pair is broken first: dropping the list alone leaked both.
void ClearOdpady();

// The board flush: every chip but puzzle chips and chips already on their way falls
// off in a wave from the bottom row. It joins the falling chips already listed, so
// they too reach the joint flush and their cells are not left waiting.
void SendAllToOdpady(TLevel& level);

// Run when the joint flush has applied a new match type (the in-game screen's caption).
extern std::function<void()> onMatchTypeApplied;
