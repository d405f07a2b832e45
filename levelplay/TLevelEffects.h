#pragma once
// The effects the board raises, answered by this folder's effect classes: chip ghosts,
// falling-off chips, flying cash and power-up charges. The particle requests of the
// board stay with the base until the particle system answers them (it derives from
// this class or the in-game screen combines both).
#include "board/TBoardEffects.h"

class TLevelEffects : public TBoardEffects {
 public:
  void CreateFlyingCash(int x, int y) override;
  void CreateFlyingRes(int x, int y, const std::shared_ptr<TChipData>& type, int slot) override;
  std::shared_ptr<TChipFantom> CreateChipFantom(TChip& chip) override;
  void SendFantomTo(TChipFantom& ghost, TTile& cell, int matchLength) override;
  void UpdateChipFantoms() override;
  std::shared_ptr<TOdpad> CreateOdpad(TTile& cell, int delay) override;
  void CreateSendDownOdpad(TTile& cell) override;
  bool NoOdpady() const override;
};

// The one instance, installed into the board with SetBoardEffects.
TLevelEffects& LevelEffects();
void InstallLevelEffects();
