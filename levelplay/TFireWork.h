#pragma once
// One spark of a firework: it flies out, falls under gravity, spins and fades. The
// score line and the win screen fire rings of them for each new star.
#include <cstdint>
#include <memory>

#include "framework/TDim.h"
#include "levelplay/EffectList.h"
#include "platform/Image.h"

class TFireWork : public TListedEffect {
 public:
  int64_t time = 0;
  float x = 0, y = 0;
  float ax = 0, ay = 0;
  float ady = 0, adx = 0;
  TRGB rgb;
  float a = 1;
  int n = 0;
  float rot = 0;

  virtual void draw();
  virtual void update();
  virtual void destroy();
  static void updateAll();
  static void drawAll();

  static TEffectList<TFireWork> fireworkList;
  static ImagePtr images[4];
};
using FireWorkPtr = std::shared_ptr<TFireWork>;

FireWorkPtr CreateFirework(float x, float y, float ax, float ay, const TRGB& rgb);
void EmitFireworkStars(float x, float y);
void EmitFireworkBurst(float x, float y);
void UpdateFireworks();
void DrawFireworks();
void LoadFireworkImages();
