/*
 * Answers the board's effect calls by passing them to this folder's free functions, filling in
 * arguments the board does not supply. Chip carriers and erasing fall-offs get extra handling,
 * because their list entry, links or fields are settled here. Objects returned to the board are
 * shared pointers, while a single static instance serves all calls.
 */
#include "levelplay/TLevelEffects.h"

#include "board/TTile.h"
#include "levelplay/ParticleGenerators.h"
#include "levelplay/TChipFantom.h"
#include "levelplay/TFlyingCash.h"
#include "levelplay/TFlyingChip.h"
#include "levelplay/TFlyingRes.h"
#include "levelplay/TOdpad.h"
#include "levelplay/TParticle.h"

// Particles.

void TLevelEffects::EmitPlateParticles(int kind, float x, float y, float /*w*/, float /*h*/) {
  ::EmitPlateParticles(kind, x, y);
}

// The leading :: matters throughout: without it the name would find this member first, and a call
// with the same arguments would recurse endlessly.
void TLevelEffects::EmitChainBreakParticles(float x, float y) { ::EmitChainBreakParticles(x, y); }

void TLevelEffects::EmitChangeGlow(float x, float y, const TRGB& rgb) { ::EmitChangeGlow(x, y, 0, rgb); }

void TLevelEffects::Particle(const TBoardParticle& p) {
  ::CreateParticle(p.n, p.x1, p.y1, p.x2, p.y2, p.mx, p.my, p.rgb, p.startA, p.endA, p.startS, p.endS, p.startR,
                   p.endR, p.blend, p.delayMs, p.lifeMs);
}

void TLevelEffects::EmitLineSparks(int x1, int y1, int x2, int y2, int delayMs) {
  ::EmitLineSparks(x1, y1, x2, y2, delayMs);
}

void TLevelEffects::EmitCrossFireSparks(int x1, int y1, int x2, int y2, int delayMs, int lifeMs) {
  ::EmitCrossFireSparks(x1, y1, x2, y2, delayMs, lifeMs);
}

void TLevelEffects::EmitBombParticles(float x, float y, int delayMs, float size) {
  ::EmitBombParticles(x, y, delayMs, std::nullopt, nullptr, size);
}

void TLevelEffects::EmitBombTileSpark(float x, float y, const TRGB& rgb, int delayMs) {
  ::EmitBombTileSpark(x, y, rgb, delayMs);
}

void TLevelEffects::EmitBombTileSpark2(float x, float y, const TRGB& rgb, int delayMs) {
  ::EmitBombTileSpark2(x, y, rgb, delayMs);
}

void TLevelEffects::EmitChipDestroySpark(float x, float y, const TRGB& rgb, int delayMs) {
  ::EmitChipDestroySpark(x, y, rgb, delayMs);
}

void TLevelEffects::EmitChipDestroySpark2(float x, float y, const TRGB& rgb, int delayMs) {
  ::EmitChipDestroySpark2(x, y, rgb, delayMs);
}

void TLevelEffects::EmitChipRemoveSpark(float x, float y, const TRGB& rgb, int delayMs) {
  ::EmitChipRemoveSpark(x, y, rgb, delayMs);
}

void TLevelEffects::CreateScoreParticle(int points, float x, float y, int delayMs) {
  ::CreateScoreParticle(points, x, y, nullptr, delayMs);
}

void TLevelEffects::CreateChainCaption(int length, float x, float y) { ::CreateNumberAndTextParticle(length, 9, x, y); }

// Works on tileParticleList alone; particles held in other lists are not advanced by this call.
void TLevelEffects::UpdateTileParticles() { ::UpdateParticles(&tileParticleList); }
void TLevelEffects::DrawTileParticles() { ::DrawParticles(&tileParticleList); }

// Flying cash and charges, ghosts.

void TLevelEffects::CreateFlyingCash(int x, int y) { ::CreateFlyingCash(x, y); }

// The returned pointer is dropped, so a slot that is already full simply gets no charge and the
// board is not told.
void TLevelEffects::CreateFlyingRes(int x, int y, const std::shared_ptr<TChipData>& type, int slot) {
  ::CreateFlyingRes(x, y, type, slot, 0);
}

std::shared_ptr<TChipFantom> TLevelEffects::CreateChipFantom(TChip& chip) { return ::CreateChipFantom(chip); }

// A ghost needs a position to travel to, so a cell without one ends it at once. The match length
// is written after moveTo, once the ghost has its target.
void TLevelEffects::SendFantomTo(TChipFantom& ghost, TTile& cell, int matchLength) {
  if (!cell.dim) {
    ghost.destroy();
    return;
  }
  ghost.moveTo(*cell.dim, cell.chip);
  ghost.iloscMatchy = matchLength;
}

void TLevelEffects::UpdateChipFantoms() { ::UpdateChipFantoms(); }
void TLevelEffects::DrawChipFantoms() { ::DrawChipFantoms(); }

// Falling-off chips.

std::shared_ptr<TOdpad> TLevelEffects::CreateOdpad(TTile& cell, int delay) { return ::CreateOdpad(cell, delay); }

// An ordinary fall-off with two fields changed before the board receives it: no tile shadow, and
// the erase flag set.
std::shared_ptr<TOdpad> TLevelEffects::CreateEraseOdpad(TTile& cell, int delay) {
  auto od = ::CreateOdpad(cell, delay);
  od->drawTilesShadow = 0;
  od->doEraseFinaly = 1;
  return od;
}

void TLevelEffects::CreateSendDownOdpad(TTile& cell) { ::CreateSendDownOdpad(cell, 0); }
void TLevelEffects::CreateVanishOdpad(TTile& cell) { ::CreateVanishOdpad(cell, 0); }

std::shared_ptr<TOdpad> TLevelEffects::CreateReplaceOdpad(TTile& cell, const std::shared_ptr<TChipData>& type) {
  return ::CreateReplaceOdpad(cell, type);
}

// True once no fall-off is listed, whichever of the create methods made it.
bool TLevelEffects::NoOdpady() const { return odpadList.empty(); }

// Carried chips.

std::shared_ptr<TFlyingChip> TLevelEffects::CreateFlyingChip(TTile& cell, int cx, int cy, float odl, float rot,
                                                             int delayMs) {
  // Listing happens here, so a carrier made by calling the free function directly would not pass
  // through this step. RemoveFlyingChip is the counterpart that takes it off again.
  auto carrier = ::CreateFlyingChip(cell, cx, cy, odl, rot, delayMs);
  flyingChipList.add(carrier);
  return carrier;
}

// Accepts null, and also a carrier that the chip has since swapped for another: the chip's link is
// cleared only if it still points to this one. That clearing stays last because the argument may
// be a reference to that very link, which would be null from then on.
void TLevelEffects::RemoveFlyingChip(const std::shared_ptr<TFlyingChip>& carrier) {
  if (!carrier) return;
  (void)flyingChipList.remove(carrier.get());
  if (carrier->chip && carrier->chip->_flyingChip == carrier) carrier->chip->_flyingChip = nullptr;
}

void TLevelEffects::OrbitFlyingChip(TFlyingChip& carrier, int startRot) {
  carrier.spec = 1;
  carrier.startRot = startRot;
}

// Built on the first call and kept until the program ends, so the raw pointer given to
// SetBoardEffects stays valid during play.
TLevelEffects& LevelEffects() {
  static TLevelEffects effects;
  return effects;
}

void InstallLevelEffects() { SetBoardEffects(&LevelEffects()); }
