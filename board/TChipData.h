#pragma once
// One chip type: a plain chip, the puzzle chip, the coin or a bonus chip, read from
// the chip or bonus data file. Ids below 100 are plain types, above 100 bonus chips.
#include <memory>
#include <string>

#include "framework/TDim.h"
#include "platform/Image.h"

class TKvdFile;
class TM3Game;

class TChipData {
 public:
  virtual ~TChipData() = default;

  int puzzleChip = 0;
  int id = 0;
  int frames = 0;
  int frameW = 0, frameH = 0;
  std::string url;
  ImagePtr gfx;
  int score = 50;  // every type gives 50: no file sets it
  int res = -1;
  float _ax = 0, _ay = 0;
  int isCoin = 0;
  TRGB rgb;
  int bonusId = 0;
  int moc = 0;      // bonus power: reach, radius or pair count of the effect
  std::string typ;  // bonus power-up kind, "" for plain chips
  int ilosc = 0;
  int ileRazy = 0;  // uses of this bonus type in the level
  TM3Game* m3Game = nullptr;

  // An ordinary matchable type: id below 100 and no puzzle chip.
  virtual bool proper() const;
  virtual bool isBonus() const;
  // The type's colour with each component jittered by up to 15, kept to 0..255.
  virtual TRGB getRGB() const;
};
using ChipDataPtr = std::shared_ptr<TChipData>;

// Record n ("chips::chip" + n) of a chip or bonus file; its image is loaded, or
// "NO CHIP FILE : " and the path is shown and the record kept without one.
ChipDataPtr ReadChipData(const TKvdFile& file, int n, bool withBonusKeys);
