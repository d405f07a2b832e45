#pragma once
// Chain lightning of the random-removal power-up: it hops from its start to one chip
// after another, 50 ms apart. Each hop is drawn as two jagged, flickering bolts that
// grow from the previous point to the chip, stay for a while and then fade from their
// start to their end; when a bolt has faded its chip is destroyed and a layer of its
// cell breaks. The chain advances in its draw, once per frame its screen draws it.
#include <cstdint>
#include <memory>
#include <vector>

#include "board/TChip.h"
#include "platform/Image.h"

class TLGVector {
 public:
  float x = 0, y = 0;
  virtual ~TLGVector() = default;
  virtual void Move(float angle, float distance);
};

class TLGLine {
 public:
  virtual ~TLGLine() = default;
  TLGVector p1, p2;
  float thick = 0;
  float odx = 0, ody = 0;
  float rot = 0;
  float odl = 0;
  float a = 0, da = 0;
  int r = 0, g = 0, b = 0;
  virtual void draw();
};

class TLightningBolt {
 public:
  virtual ~TLightningBolt() = default;
  std::vector<TLGLine> lines;
  ChipPtr chip;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  float odx = 0, ody = 0;
  float _thick = 0;
  float rot = 0, sideRot = 0;
  int64_t stepTime = 0;
  float n = 0, e = 0;
  float w = 0;
  int _r = 0, _g = 0, _b = 0;
  int red = 0, green = 0, blue = 0;
  float length = 0;
  TLGVector firstPoint;
  int64_t lifeTime = 0;

  virtual float CountAlpha(int i) const;
  virtual void draw();
  virtual void CreateBasicInfo(float ax, float ay, float bx, float by, int r, int g, int b);
  virtual void RandomizeMe();
  // The sorted random positions along the bolt at which it bends.
  virtual std::vector<float> CreateInitialization(float thick, int r, int g, int b);
  virtual void CreateBasicLine(float thick, int r, int g, int b);
  bool faded() const { return e >= static_cast<float>(lines.size()); }
};
using LightningBoltPtr = std::shared_ptr<TLightningBolt>;

class TLightning {
 public:
  virtual ~TLightning() = default;
  std::vector<ChipPtr> chips;
  std::vector<LightningBoltPtr> lightnings;
  int startX = 0, startY = 0;
  int64_t timeToNext = 0;
  ChipPtr actChip;
  int wyn = 0;
  int life = 0;

  // One frame of the chain; 1 once no bolt is left.
  virtual int draw();
  // A hop when one is due.
  virtual int update();
};
using LightningPtr = std::shared_ptr<TLightning>;

LightningPtr CreateLightning(int x, int y, const std::vector<ChipPtr>& chips);
LightningBoltPtr CreateLightningBolt(int x1, int y1, int x2, int y2, float thick, int r, int g, int b, int lifeMs,
                                     const ChipPtr& chip);
TLGVector NewLGVector(int x, int y);
TLGLine NewLGLine(const TLGVector& p1, const TLGVector& p2, float thick, int r, int g, int b);
void LoadLightningImages(const std::string& path0, const std::string& path1, const std::string& path2);

// The bolt colours follow the hero (0 her, 1 him); the campaign installs the hero's
// source through fantomHero.
extern ImagePtr lightningImages[3];
