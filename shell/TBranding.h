#pragma once
// The splash screen before the loading: the partner pictures that exist, each fading
// in from black, standing for a moment and fading out; a click fades the current one
// out at once. It runs before the common per-frame update is served.
#include <deque>
#include <memory>

#include "platform/Image.h"
#include "framework/TEkran.h"

class TBranding : public TEkran {
 public:
  static constexpr int MAX_PICTURES = 10;
  static constexpr int SHOW_MS = 1500;

  TBranding();

  std::deque<ImagePtr> imgList;
  ImagePtr aktImg;
  int64_t time = 0;  // clock at which the current picture starts to fade out

  void setup() override;
  virtual void _updateTime();
  virtual void getNextImg();
  virtual void prepare();
  virtual int mainLoop();
  virtual void _frame();
  void draw() override;
  void update() override;
};
