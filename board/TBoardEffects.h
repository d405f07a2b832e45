#pragma once
// What the board asks of the effects layer: particles, flying coins and resources,
// chip ghosts and falling-off chips. The board calls these through one object that
// the effects layer installs with SetBoardEffects; until it does, a quiet default
// stands in (no particles, no ghosts, nothing falling off), so the rules run and
// test on their own.
#include <memory>

#include "framework/TDim.h"

class TTile;
class TChip;
class TChipData;
class TChipFantom;
class TOdpad;
class TFlyingChip;

// One particle of the general image table: image n from (x1, y1) to (x2, y2) over the
// control point (mx, my), with its colour (white unless set), alpha, scale and rotation
// from start to end, blend (3 alpha, 4 additive), delay and life in milliseconds.
struct TBoardParticle {
  int n = 0;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, mx = 0, my = 0;
  TRGB rgb;
  float startA = 1, endA = 0, startS = 1, endS = 1, startR = 0, endR = 360;
  int blend = 3;
  int delayMs = 0, lifeMs = 1000;
};

class TBoardEffects {
 public:
  virtual ~TBoardEffects() = default;

  // Particles at a cell position.
  virtual void EmitPlateParticles(int /*kind*/, float /*x*/, float /*y*/, float /*w*/, float /*h*/) {}
  virtual void EmitChainBreakParticles(float /*x*/, float /*y*/) {}
  virtual void EmitChangeGlow(float /*x*/, float /*y*/, const TRGB& /*rgb*/) {}
  virtual void Particle(const TBoardParticle& /*p*/) {}
  virtual void EmitLineSparks(int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/, int /*delayMs*/) {}
  virtual void EmitCrossFireSparks(int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/, int /*delayMs*/,
                                   int /*lifeMs*/) {}
  virtual void EmitBombParticles(float /*x*/, float /*y*/, int /*delayMs*/, float /*size*/) {}
  virtual void EmitBombTileSpark(float /*x*/, float /*y*/, const TRGB& /*rgb*/, int /*delayMs*/) {}
  virtual void EmitBombTileSpark2(float /*x*/, float /*y*/, const TRGB& /*rgb*/, int /*delayMs*/) {}
  virtual void EmitChipDestroySpark(float /*x*/, float /*y*/, const TRGB& /*rgb*/, int /*delayMs*/) {}
  virtual void EmitChipDestroySpark2(float /*x*/, float /*y*/, const TRGB& /*rgb*/, int /*delayMs*/) {}
  virtual void EmitChipRemoveSpark(float /*x*/, float /*y*/, const TRGB& /*rgb*/, int /*delayMs*/) {}
  // A rising score number.
  virtual void CreateScoreParticle(int /*points*/, float /*x*/, float /*y*/, int /*delayMs*/) {}
  // The chain-length caption shown after a CHAIN match.
  virtual void CreateChainCaption(int /*length*/, float /*x*/, float /*y*/) {}
  virtual void UpdateTileParticles() {}
  // The broken-layer pieces, drawn right after the cells.
  virtual void DrawTileParticles() {}

  // Flying objects: a cash coin from a broken layer, a resource to power-up slot k.
  virtual void CreateFlyingCash(int /*x*/, int /*y*/) {}
  virtual void CreateFlyingRes(int /*x*/, int /*y*/, const std::shared_ptr<TChipData>& /*type*/,
                               int /*slot*/) {}

  // Chip ghosts of a long match: one per matched chip, all sent to the chip that
  // stays; the first to arrive turns it into the bonus chip for the match length.
  virtual std::shared_ptr<TChipFantom> CreateChipFantom(TChip& /*chip*/) { return nullptr; }
  virtual void SendFantomTo(TChipFantom& /*ghost*/, TTile& /*cell*/, int /*matchLength*/) {}
  virtual void UpdateChipFantoms() {}
  virtual void DrawChipFantoms() {}

  // Falling-off chips. A null result means the chip is simply gone.
  virtual std::shared_ptr<TOdpad> CreateOdpad(TTile& /*cell*/, int /*delay*/) { return nullptr; }
  // A falling-off copy that leaves no cell shadow behind and, at the joint flush, erases
  // the cell's chip instead of refilling it (a chip a board effect took away).
  virtual std::shared_ptr<TOdpad> CreateEraseOdpad(TTile& /*cell*/, int /*delay*/) { return nullptr; }
  virtual void CreateSendDownOdpad(TTile& /*cell*/) {}
  // A copy that fades the chip out (it stays in its cell meanwhile), and one that
  // turns the chip into another type; the chip's "REPLACE" waits for it to finish.
  virtual void CreateVanishOdpad(TTile& /*cell*/) {}
  virtual std::shared_ptr<TOdpad> CreateReplaceOdpad(TTile& /*cell*/, const std::shared_ptr<TChipData>& /*type*/) {
    return nullptr;
  }
  virtual bool NoOdpady() const { return true; }  // the falling-off list is empty

  // Chips carried around a centre by suction and rotation. The carrier is listed at
  // once; a null result means the chip stays where it is.
  virtual std::shared_ptr<TFlyingChip> CreateFlyingChip(TTile& /*cell*/, int /*cx*/, int /*cy*/, float /*odl*/,
                                                        float /*rot*/, int /*delayMs*/) {
    return nullptr;
  }
  // Takes the carrier off its list again; its chip stays in its cell.
  virtual void RemoveFlyingChip(const std::shared_ptr<TFlyingChip>& /*carrier*/) {}
  // The carrier orbits outward from the angle instead of spiralling in (rotation).
  virtual void OrbitFlyingChip(TFlyingChip& /*carrier*/, int /*startRot*/) {}
};

// The installed effects layer, or the quiet default.
TBoardEffects& BoardEffects();
// Installs the effects layer (nullptr restores the default); the caller keeps it alive.
void SetBoardEffects(TBoardEffects* effects);
