#pragma once
// The recurring particle effects, each built on the clock of the moment it is called:
// broken plates, score numbers and captions, chain pieces, sparkles, glows, bomb rings,
// line and cross-fire sparks, chip sparks and building dust. A list argument of none
// means the default particle list. Every effect is a fixed, small number of particles
// with a fixed life, so a list is empty again once the longest life has passed.
#include <optional>

#include "framework/TDim.h"
#include "levelplay/TParticle.h"
#include "levelplay/TTextParticle.h"

// The 16 pieces of a broken layer (kinds 1, 2) or chest (kinds 3, 4); layer pieces go to
// tileParticleList, drawn beneath the chips.
void EmitPlateParticles(int kind, float x, float y);
std::shared_ptr<TScoreParticle> CreateScoreParticle(int points, float x, float y,
                                                    TParticleList* list = nullptr, int delayMs = 0);
std::shared_ptr<TNumberAndTextParticle> CreateNumberAndTextParticle(int number, int caption, float x,
                                                                    float y, TParticleList* list = nullptr);
// Captions below 4 show nothing and give none.
std::shared_ptr<TTextParticle> CreateCaptionParticle(int caption, float x, float y,
                                                     TParticleList* list = nullptr);
void EmitChainBreakParticles(float x, float y);
void EmitStageParticle(float x, float y);
void EmitMenuSparkle(float x, float y);
// The colour is not used: the glow is white.
void EmitChangeGlow(float x, float y, int delayMs, const std::optional<TRGB>& colour,
                    TParticleList* list = nullptr);
void EmitBombParticles(float x, float y, int delayMs, const std::optional<TRGB>& rgb,
                       TParticleList* list, float k);
void EmitLineSparks(int x1, int y1, int x2, int y2, int delayMs);
// (x2, y2) is not used: the spark rises from (x, y).
void EmitRisingSpark(float x, float y, float x2, float y2, int delayMs);
void EmitCrossFireSparks(int x1, int y1, int x2, int y2, int delayMs, int lifeMs);
void EmitLineSparksBlue(int x1, int y1, int x2, int y2, int delayMs);
void EmitChipDestroySpark(float x, float y, const TRGB& rgb, int delayMs);
void EmitChipDestroySpark2(float x, float y, const TRGB& rgb, int delayMs);
void EmitChipRemoveSpark(float x, float y, const TRGB& rgb, int delayMs);
void EmitChipRemoveSpark2(float x, float y, const TRGB& rgb, int delayMs);
void EmitBombTileSpark(float x, float y, const TRGB& rgb, int delayMs);
void EmitBombTileSpark2(float x, float y, const TRGB& rgb, int delayMs);
void EmitBuildingParticle(float x, float y, TParticleList* list = nullptr);
