#pragma once
// The lock of one additional level flying off its cell when the levels unlock: it
// waits until its start time, then jumps up, turns and falls while fading out.
#include <cstdint>
#include <memory>

#include "platform/Image.h"

class TLock {
 public:
  TLock();
  virtual ~TLock() = default;

  int64_t startTime = 0;
  float x = 0, y = 0;
  int startX = 0, startY = 0;
  float alpha = 1;
  float ax = 0, ay = -1;
  float rot = 0, adRot = 5;
  int sgrot = 0;  // 0 becomes -1 at the first draw

  virtual void draw(const TImage& picture);
};
using LockPtr = std::shared_ptr<TLock>;
