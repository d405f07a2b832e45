/*
 * Declares the adapter through which board code reaches the effects without knowing their classes.
 * InstallLevelEffects hands the shared instance to the board, after which the board's calls arrive
 * through the virtual methods below. The class has no fields of its own: particles, fall-offs and
 * carriers live in lists kept elsewhere.
 */
#pragma once
// The effects the board raises, answered by this folder's effect classes: particles of
// every kind, chip ghosts, falling-off chips, chips carried by suction and rotation,
// flying cash and power-up charges.
#include "board/TBoardEffects.h"

class TLevelEffects : public TBoardEffects {
 public:
  // The width and height are ignored; only kind and position shape the effect.
  void EmitPlateParticles(int kind, float x, float y, float w, float h) override;
  void EmitChainBreakParticles(float x, float y) override;
  void EmitChangeGlow(float x, float y, const TRGB& rgb) override;
  void Particle(const TBoardParticle& p) override;
  void EmitLineSparks(int x1, int y1, int x2, int y2, int delayMs) override;
  void EmitCrossFireSparks(int x1, int y1, int x2, int y2, int delayMs, int lifeMs) override;
  void EmitBombParticles(float x, float y, int delayMs, float size) override;
  void EmitBombTileSpark(float x, float y, const TRGB& rgb, int delayMs) override;
  void EmitBombTileSpark2(float x, float y, const TRGB& rgb, int delayMs) override;
  void EmitChipDestroySpark(float x, float y, const TRGB& rgb, int delayMs) override;
  void EmitChipDestroySpark2(float x, float y, const TRGB& rgb, int delayMs) override;
  void EmitChipRemoveSpark(float x, float y, const TRGB& rgb, int delayMs) override;
  void CreateScoreParticle(int points, float x, float y, int delayMs) override;
  void CreateChainCaption(int length, float x, float y) override;
  void UpdateTileParticles() override;
  void DrawTileParticles() override;

  void CreateFlyingCash(int x, int y) override;
  // Starts without delay, and does nothing for a slot outside 0 to 5 or one already full.
  void CreateFlyingRes(int x, int y, const std::shared_ptr<TChipData>& type, int slot) override;
  std::shared_ptr<TChipFantom> CreateChipFantom(TChip& chip) override;
  // Destroys the ghost instead when the cell has no position.
  void SendFantomTo(TChipFantom& ghost, TTile& cell, int matchLength) override;
  void UpdateChipFantoms() override;
  void DrawChipFantoms() override;
  std::shared_ptr<TOdpad> CreateOdpad(TTile& cell, int delay) override;
  // Like CreateOdpad, but without the tile shadow and with erasing at the end switched on.
  std::shared_ptr<TOdpad> CreateEraseOdpad(TTile& cell, int delay) override;
  void CreateSendDownOdpad(TTile& cell) override;
  void CreateVanishOdpad(TTile& cell) override;
  std::shared_ptr<TOdpad> CreateReplaceOdpad(TTile& cell, const std::shared_ptr<TChipData>& type) override;
  bool NoOdpady() const override;
  // The carrier is also put in the flying-chip list and stays there until removed, so pair this
  // with RemoveFlyingChip.
  std::shared_ptr<TFlyingChip> CreateFlyingChip(TTile& cell, int cx, int cy, float odl, float rot,
                                                int delayMs) override;
  void RemoveFlyingChip(const std::shared_ptr<TFlyingChip>& carrier) override;
  void OrbitFlyingChip(TFlyingChip& carrier, int startRot) override;
};

// The one instance, installed into the board with SetBoardEffects.
TLevelEffects& LevelEffects();
// Repeating the call is harmless, as it passes the same address again.
void InstallLevelEffects();
