#include "levelplay/TLevelEffects.h"

#include "board/TTile.h"
#include "levelplay/TChipFantom.h"
#include "levelplay/TFlyingCash.h"
#include "levelplay/TFlyingRes.h"
#include "levelplay/TOdpad.h"

void TLevelEffects::CreateFlyingCash(int x, int y) { ::CreateFlyingCash(x, y); }

void TLevelEffects::CreateFlyingRes(int x, int y, const std::shared_ptr<TChipData>& type, int slot) {
  ::CreateFlyingRes(x, y, type, slot, 0);
}

std::shared_ptr<TChipFantom> TLevelEffects::CreateChipFantom(TChip& chip) { return ::CreateChipFantom(chip); }

void TLevelEffects::SendFantomTo(TChipFantom& ghost, TTile& cell, int matchLength) {
  if (!cell.dim) {
    ghost.destroy();
    return;
  }
  ghost.moveTo(*cell.dim, cell.chip);
  ghost.iloscMatchy = matchLength;
}

void TLevelEffects::UpdateChipFantoms() { ::UpdateChipFantoms(); }

std::shared_ptr<TOdpad> TLevelEffects::CreateOdpad(TTile& cell, int delay) { return ::CreateOdpad(cell, delay); }

void TLevelEffects::CreateSendDownOdpad(TTile& cell) { ::CreateSendDownOdpad(cell, 0); }

bool TLevelEffects::NoOdpady() const { return odpadList.empty(); }

TLevelEffects& LevelEffects() {
  static TLevelEffects effects;
  return effects;
}

void InstallLevelEffects() { SetBoardEffects(&LevelEffects()); }
