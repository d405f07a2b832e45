#pragma once
// Frame timing: the frame timer turns each frame's elapsed milliseconds into the
// global frame factor (1.0 at 60 frames per second, 2.0 at 30) that scales every
// per-frame motion, fade and animation.
#include <cstdint>
#include <memory>
#include <vector>

// The millisecond clock as a double: it holds every integer millisecond exactly, so
// sums with integer times never lose whole milliseconds.
double MilliSecsF();

// A frame timer counting elapsed time between updates and frames per second. Clock
// values are 64-bit so a long-running game never wraps.
class TDeltaTime {
 public:
  int64_t OldTime = 0;
  int ElapsedTime = 0;
  float dFps = 0;
  float dDelta = 0;  // target frame time in ms
  int CurrFps = 0;
  int FPSCounter = 0;
  int64_t CurrTime = 0;
  int64_t CheckTime = 0;

  // A new timer for the rate, added to the list of all timers.
  static std::shared_ptr<TDeltaTime> Create(float rate);
  static const std::vector<std::shared_ptr<TDeltaTime>>& timers();
  void Destroy();  // takes the timer off the list

  void Update();
  int FPS() const;
  float CurrDelta() const;  // ElapsedTime / dDelta
  void SetFPS(float rate);
};

// The game's frame timer (60 frames per second) and the last frame's factor. The
// factor is never clamped: screens settle the timer after a long pause.
extern std::shared_ptr<TDeltaTime> deltaTime;
extern float frameFactor;

// Once per frame: updates deltaTime, sets frameFactor, polls the window's events.
void UpdateDelta();
