#pragma once
// What the board asks of the effects layer: particles, flying coins and resources,
// chip ghosts and falling-off chips. The board calls these through one object that
// the effects layer installs with SetBoardEffects; until it does, a quiet default
// stands in (no particles, no ghosts, nothing falling off), so the rules run and
// test on their own.
#include <memory>

class TTile;
class TChip;
class TChipData;
class TChipFantom;
class TOdpad;
class TRGB;

class TBoardEffects {
 public:
  virtual ~TBoardEffects() = default;

  // Particles at a cell position.
  virtual void EmitPlateParticles(int /*kind*/, float /*x*/, float /*y*/, float /*w*/, float /*h*/) {}
  virtual void EmitChainBreakParticles(float /*x*/, float /*y*/) {}
  virtual void EmitChangeGlow(float /*x*/, float /*y*/, const TRGB& /*rgb*/) {}
  virtual void EmitDestroySparks(const TChip& /*chip*/) {}
  // The chain-length caption shown after a CHAIN match.
  virtual void CreateChainCaption(int /*length*/, float /*x*/, float /*y*/) {}
  virtual void UpdateTileParticles() {}

  // Flying objects: a cash coin from a broken layer, a resource to power-up slot k.
  virtual void CreateFlyingCash(int /*x*/, int /*y*/) {}
  virtual void CreateFlyingRes(int /*x*/, int /*y*/, const std::shared_ptr<TChipData>& /*type*/,
                               int /*slot*/) {}

  // Chip ghosts of a long match: one per matched chip, all sent to the chip that
  // stays; the first to arrive turns it into the bonus chip for the match length.
  virtual std::shared_ptr<TChipFantom> CreateChipFantom(TChip& /*chip*/) { return nullptr; }
  virtual void SendFantomTo(TChipFantom& /*ghost*/, TTile& /*cell*/, int /*matchLength*/) {}
  virtual void UpdateChipFantoms() {}

  // Falling-off chips. A null result means the chip is simply gone.
  virtual std::shared_ptr<TOdpad> CreateOdpad(TTile& /*cell*/, int /*delay*/) { return nullptr; }
  virtual void CreateSendDownOdpad(TTile& /*cell*/) {}
  // A copy that fades the chip out (it stays in its cell meanwhile), and one that
  // turns the chip into another type; the chip's "REPLACE" waits for it to finish.
  virtual void CreateVanishOdpad(TTile& /*cell*/) {}
  virtual std::shared_ptr<TOdpad> CreateReplaceOdpad(TTile& /*cell*/, const std::shared_ptr<TChipData>& /*type*/) {
    return nullptr;
  }
  virtual bool NoOdpady() const { return true; }  // the falling-off list is empty
};

// The installed effects layer, or the quiet default.
TBoardEffects& BoardEffects();
// Installs the effects layer (nullptr restores the default); the caller keeps it alive.
void SetBoardEffects(TBoardEffects* effects);
