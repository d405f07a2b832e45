#pragma once
// An oscillating counter: v moves toward dv by vSpeed per frame (scaled by the frame
// factor) and, with the ping-pong flag, turns back between 0 and 1; perSin and perCos
// follow v as sine and cosine in degrees.
#include <memory>

class TZqCounter {
 public:
  float v = 0;
  float dv = 0;
  float vSpeed = 0.05f;
  int switchFlag = 0;  // ping-pong between 0 and 1
  float perSin = 0;
  float sinValue = 90;  // degrees per unit of v
  float perCos = 0;
  float cosValue = 90;

  void update();
  void setValue(float f);       // target
  void setStartValue(float f);  // current value
  void setSpeed(float f);       // absolute value of f
};

std::shared_ptr<TZqCounter> CreateCounter(float start, float target, int switchFlag);
