#pragma once
// Stand-ins for the splash and loading screens: the loading steps run the one-time
// set-up of every screen that exists, in the real order, under a plain progress bar,
// and end with a short fade. The real loading and splash screens replace them.
#include "framework/TEkran.h"

class TLoadingScreen : public TEkran {
 public:
  int p = 0;
  int maxProgress = 15;  // the ticks of the five steps

  void PART1();
  void PART2();
  void PART3();
  void PART4();
  void PART5();
  void progress();
  void ShowEnd();
  void update() override;
  void draw() override;
};

class TBranding : public TEkran {
 public:
  int mainLoop();  // no partner pictures yet: nothing to show
};
