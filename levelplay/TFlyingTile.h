#pragma once
// A board cell (its tile picture, chip and chest) carried along a curve: the cells fly
// in when a level begins and fall out when it is won. While a cell links to its flying
// tile the board does not draw the cell itself.
#include <cstdint>
#include <memory>

#include "levelplay/EffectList.h"

class TTile;

class TFlyingTile : public TListedEffect {
 public:
  TTile* tile = nullptr;  // not owning: the level owns its cells
  int drawWhenBeforeTime = 0;
  int64_t startTime = 0;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, mx = 0, my = 0;
  float x = 0, y = 0;
  float per = 0;
  float rot = 0;
  float reverse = 0;
  float speed = 0.01f;
  int rotate = 1;
  int byloBegin = 0;

  virtual void drawWhen();
  // Before the start time only drawWhen draws.
  virtual void draw();
  virtual void update();
  virtual void endFly();
  virtual void countPosition();
  virtual void setFlyInSimple(float dx, float dy);
  virtual void setFlyInSimple1(float x, float y);
  virtual void setFlyInSimple2(float x, float y);
  virtual void setFlyingRoute(float x1, float y1, float x2, float y2);
  virtual void setFlyingIn(float x, float y);
  virtual void setFlyingOut(float x, float y);

 private:
  float _tileX() const;
  float _tileY() const;
  void _drawChip(float alpha, float rotation);
};
using FlyingTilePtr = std::shared_ptr<TFlyingTile>;

extern TEffectList<TFlyingTile> flyingTileList;

// Links the new flying tile to the cell and lists it; the caller sets the route.
FlyingTilePtr CreateFlyingTile(TTile& tile);
void UpdateFlyingTiles();
void DrawFlyingTiles();
