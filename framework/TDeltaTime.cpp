/*
 * Measures the time between updates and turns it into the factor that motion is multiplied by.
 * UpdateDelta updates the shared timer, copies its delta into frameFactor and then polls events,
 * so code that follows reads one value. Timers made by Create are co-owned by a list until
 * Destroy.
 */
#include "framework/TDeltaTime.h"

#include <algorithm>
#include <limits>

#include "platform/Clock.h"
#include "platform/Display.h"

namespace {

// The list is built on first use, so Create can already fill it while deltaTime below is being
// initialised.
std::vector<std::shared_ptr<TDeltaTime>>& TimerList() {
  static std::vector<std::shared_ptr<TDeltaTime>> list;
  return list;
}

}  // namespace

double MilliSecsF() { return static_cast<double>(MilliSecs()); }

std::shared_ptr<TDeltaTime> TDeltaTime::Create(float rate) {
  auto timer = std::make_shared<TDeltaTime>();
  timer->SetFPS(rate);
  TimerList().push_back(timer);
  return timer;
}

const std::vector<std::shared_ptr<TDeltaTime>>& TDeltaTime::timers() { return TimerList(); }

// The list may hold the last reference, so no member may be touched after the erase.
void TDeltaTime::Destroy() {
  auto& list = TimerList();
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](const std::shared_ptr<TDeltaTime>& t) { return t.get() == this; }),
             list.end());
}

// The first update after creation reports the whole clock value as elapsed time;
// the screens' settling step absorbs it.
void TDeltaTime::Update() {
  CurrTime = MilliSecs();
  ElapsedTime = static_cast<int>(std::min<int64_t>(CurrTime - OldTime, std::numeric_limits<int>::max()));
  OldTime = CurrTime;
  if (CheckTime < CurrTime) {
    CheckTime = CurrTime + 1000;
    CurrFps = FPSCounter;
    FPSCounter = 0;
  } else {
    ++FPSCounter;
  }
}

int TDeltaTime::FPS() const { return CurrFps; }

// At a rate of 60 the target is 16.67 ms, so 50 elapsed ms give 3; a rate of 0 gives 0.
float TDeltaTime::CurrDelta() const {
  return dDelta != 0 ? static_cast<float>(ElapsedTime) / dDelta : 0.0f;
}

void TDeltaTime::SetFPS(float rate) {
  dFps = rate;
  dDelta = rate != 0 ? 1000.0f / rate : 0.0f;
}

std::shared_ptr<TDeltaTime> deltaTime = TDeltaTime::Create(60);
float frameFactor = 1.0f;

void UpdateDelta() {
  deltaTime->Update();
  frameFactor = deltaTime->CurrDelta();
  PollSystem();
}
