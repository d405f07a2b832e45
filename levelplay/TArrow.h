#pragma once
// A pulsing pointer arrow: it fades in, bobs along its own axis and fades out. The
// in-game hints use it, and so do the tutorial tips, whose arrows may follow a chip.
// The picture points up at rotation 0.
#include <memory>

#include "platform/Image.h"

class TChip;

// What an arrow tells the one that placed it: the chip it follows was used up by a
// power-up, so whatever it pointed out is over.
class TArrowOwner {
 public:
  virtual ~TArrowOwner() = default;
  virtual void arrowChipUsed() = 0;
};

// The two arrow pictures, centred: [0] "arrow.png", [1] "arrow2.png".
extern ImagePtr arrowImages[2];
// Loads them once; later calls keep the pictures already loaded.
void LoadArrowImages();

class TArrow {
 public:
  virtual ~TArrow() = default;

  float x = 0, y = 0;
  float p = 0, dP = 1.0f;  // pulse phase and its target
  float a = 0, dA = 1.0f;
  float rot = 0;
  int ay = 0;
  int n = 0;                      // which picture
  std::weak_ptr<TChip> myObject;  // the chip it follows, when it follows one
  TArrowOwner* myTip = nullptr;   // lives at least as long as its arrows

  virtual void draw();
  virtual void update();
  // Where the arrow stands this frame: its own point, or above the chip it follows.
  void basePoint(float& bx, float& by) const;
};
