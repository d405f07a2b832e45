#pragma once
// Chip ghosts: when a match is long enough for a bonus, every matched chip leaves a
// copy of its picture that flies to the chip that stays; the first ghost to arrive
// picks the bonus chip type from the match mode, the match length against the mode's
// threshold and the player's hero, and has the board turn that chip into it.
#include <functional>
#include <memory>
#include <string>

#include "board/TChip.h"
#include "framework/TDim.h"
#include "levelplay/EffectList.h"
#include "platform/Image.h"

class TChipFantom : public TListedEffect {
 public:
  ImagePtr img;
  float a = 1, da = 1;
  float s = 1, ds = 1;
  float r = 0;
  float aSpeed = 0.05f, sSpeed = 0.05f, rSpeed = 0;
  float x = 0, y = 0;
  int blend = 3;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, mx = 0, my = 0;
  float per = 0;
  int iloscMatchy = 0;
  int typ = 0;
  std::string state;
  ChipPtr dChip;

  virtual void draw();
  virtual void _update_move();
  virtual void update();
  virtual void giveBonus(int length);
  virtual void destroy();
  // Starts the flight to (dim.x, dim.y) towards the chip.
  virtual void moveTo(const TDim& dim, const ChipPtr& chip);
};
using FantomPtr = std::shared_ptr<TChipFantom>;

extern TEffectList<TChipFantom> fantomList;

// None when the chip is already turning into another type.
FantomPtr CreateChipFantom(TChip& chip);
void UpdateChipFantoms();
void DrawChipFantoms();

// The bonus chip id the table gives for a match mode (0 SWAP, 1 CHAIN, 2 GROUP), a hero
// (0 her, 1 him) and d = match length - the mode's threshold; 0 outside the table.
int BonusIdFor(int matchType, int hero, int d);
// The id used when the picked one has no bonus record (0 outside the table).
int BonusFallbackFor(int matchType, int hero, int pickedId);

// The active profile's hero; the campaign installs it. Until then the girl (0).
extern std::function<int()> fantomHero;
