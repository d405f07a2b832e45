#pragma once
// What the park asks of the tutorial, the comic dialogs and the awards. Their owners
// fill these at start-up; an unfilled one does nothing (no tip shows, no dialog is
// active, no award is given), so the park runs alone in tests and before they exist.
#include <functional>

class TEkran;

struct TParkHooks {
  std::function<void(TEkran*)> tutorialUpdateHook, tutorialDrawHook;
  std::function<void()> tutorialKill;
  std::function<bool()> tutorialTipShowing;
  std::function<void(TEkran*)> miniStoryUpdate, miniStoryDraw;
  std::function<bool()> miniStoryActive;
  std::function<void(int)> startDialogById;
  std::function<void(TEkran*)> awardParkCleared, awardParkRebuilt, awardParkDone;

  void tutorialUpdate(TEkran* s) const { if (tutorialUpdateHook) tutorialUpdateHook(s); }
  void tutorialDraw(TEkran* s) const { if (tutorialDrawHook) tutorialDrawHook(s); }
  void killTip() const { if (tutorialKill) tutorialKill(); }
  bool tipShowing() const { return tutorialTipShowing && tutorialTipShowing(); }
  void dialogsUpdate(TEkran* s) const { if (miniStoryUpdate) miniStoryUpdate(s); }
  void dialogsDraw(TEkran* s) const { if (miniStoryDraw) miniStoryDraw(s); }
  bool dialogActive() const { return miniStoryActive && miniStoryActive(); }
  void startDialog(int n) const { if (startDialogById) startDialogById(n); }
  void checkAwardParkCleared(TEkran* s) const { if (awardParkCleared) awardParkCleared(s); }
  void checkAwardParkRebuilt(TEkran* s) const { if (awardParkRebuilt) awardParkRebuilt(s); }
  void checkAwardParkDone(TEkran* s) const { if (awardParkDone) awardParkDone(s); }
};

TParkHooks& ParkHooks();
