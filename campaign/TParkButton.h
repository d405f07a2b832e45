#pragma once
// One offer of the park's current round: a button showing a park object and its
// price. It rises from below the screen after its delay, shakes when the player cannot
// afford it, carries a mark once taken, and slides down and leaves the park's list
// when the round is over.
#include <cstdint>
#include <memory>

#include "campaign/TParkObj.h"
#include "platform/Image.h"

class TPark;

class TParkButton {
 public:
  static constexpr float SLIDE_STEP = 0.02f;
  static constexpr float SHAKE_STEP = 0.3f;
  static constexpr float SHAKE = 5;  // pixels each way

  ParkObjPtr po;
  ImagePtr img;
  int used = 0;
  float x = 0, y = 0;
  float p = 0, dp = 1;
  int bought = 0;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, mx = 0, my = 0;
  float trzas = 0, dTrzas = 0;
  int eCount = 0;
  float per = 0;
  int64_t time = 0;

  virtual ~TParkButton() = default;

  // A shake of two swings, with the "bad" sound.
  virtual void zatrzas();
  virtual void draw(TPark& screen);
  virtual float getShakeX() const;
  virtual float getShakeY() const;
  virtual void _updateZatrzas();
  // 1 when the pointer is over the button and it can be picked.
  virtual int update(TPark& screen);
  virtual void Hide();
  virtual void CheckIfBought();
  // Taken: a building the profile holds, or rubbish it no longer holds.
  int takenRule() const;

  // Type-wide pictures of the price tag: left cap, stretched middle, right cap.
  static ImagePtr cash[3];
};
using ParkButtonPtr = std::shared_ptr<TParkButton>;

ParkButtonPtr CreateParkButton(const ImagePtr& img, int x, const ParkObjPtr& obj, int delay);
