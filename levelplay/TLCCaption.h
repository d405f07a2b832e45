#pragma once
// The level-complete caption: it spins and grows in the middle of the screen, wobbles,
// then dips and leaves through the top edge; when the player goes on from the win
// screen it shrinks and fades where it stands. It advances in its draw, so it moves
// once per frame in which a screen draws it. TCaption is its text-caption base.
#include <memory>
#include <string>

#include "framework/TDim.h"
#include "platform/Font.h"
#include "platform/Image.h"

class TCaption {
 public:
  virtual ~TCaption() = default;
  FontPtr font;
  std::string txt;
  float x = 0, y = 0;
  float ax = 0, ay = 0;
  float s = 1, ds = 1, sSpeed = 0;
  float a = 1, da = 1, aSpeed = 0;
  TRGB rgb;

  virtual void draw();
  virtual void _updateAlpha();
  virtual void _updatePosition();
  virtual void _updateScale();
  virtual void _updateDestroy() {}
  virtual void update();
  virtual void destroy() {}
};

class TLCCaption : public TCaption {
 public:
  float x1 = 512, y1 = 384, mx = 512, my = 384, x2 = 512, y2 = 384;
  float per = 0;
  int state = 0;
  float alpha = 0;
  float rot = 0;
  float scaleX = 1, scaleY = 1;
  ImagePtr img;

  void draw() override;
  void update() override;
  virtual void _update0();
  virtual void _update1();
  virtual void _update2();
  virtual void _update3() {}
  virtual void _update4();
};
using LCCaptionPtr = std::shared_ptr<TLCCaption>;

// The caption picture; the caption table's loader may set it, otherwise the first
// caption made loads it from the language folder.
extern ImagePtr lcCaptionImage;

// Makes the caption, runs its first update and puts it into slot (the in-game
// screen's lcCaption), replacing the one held there.
void CreateLCCaption(LCCaptionPtr& slot);
