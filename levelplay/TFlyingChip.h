#pragma once
// A chip carried around a centre by the suck-in and rotate board effects: it spirals
// into the centre (mode 0), whirls out of the screen (mode 1) or falls (mode 2),
// trailing sparks. While it flies the chip points back to it and its cell neither
// draws it nor lets it fall.
#include <cstdint>
#include <memory>

#include "board/TChip.h"
#include "levelplay/EffectList.h"

class TTile;

class TFlyingChip : public TListedEffect {
 public:
  ChipPtr chip;
  TTile* tile = nullptr;  // until the chip is released from its cell
  float odl = 0;
  float rot = 0;
  int64_t startTime = 0;
  float cx = 0, cy = 0;
  float x = 0, y = 0;
  float scale = 1;
  int bylo = 0;
  float vr = 0, vo = 0;
  int64_t lastPart = 0;
  int startRot = 0;
  int64_t nextPart = 0;
  int spec = 0;
  float odlV = 0;
  float startOdl = 0;
  int zastartowanie = 0;
  float lastX = 0, lastY = 0;

  virtual void draw();
  virtual void countPosition();
  virtual void updateSpec();
  virtual void updateSpec2();
  virtual void update();
  virtual void destroy();
  virtual void generateParts();
  virtual void generateSpecParts();

 private:
  void _release();
  float _shrink() const;
};
using FlyingChipPtr = std::shared_ptr<TFlyingChip>;

extern TEffectList<TFlyingChip> flyingChipList;

// Not listed: the caller appends it to flyingChipList and may set spec and startRot.
FlyingChipPtr CreateFlyingChip(TTile& cell, int cx, int cy, float odl, float rot, int delayMs);
void UpdateFlyingChips();
void DrawFlyingChips();
// Empties the list and lets go of the chips it carried (a new level starts clean).
void ClearFlyingChips();
