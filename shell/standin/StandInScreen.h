#pragma once
// Stand-in for a screen that is not built yet: an empty screen that fades in from
// black, shows its name, and on Enter (or a click) fades out with the result its real
// screen would give most often, on Escape with the way back to the main menu. It keeps
// the screen flow running end to end until the real screen replaces it.
#include <string>

#include "framework/TEkran.h"

class TStandInScreen : public TEkran {
 public:
  TStandInScreen(std::string name, std::string enterResult, std::string escapeResult);

  std::string enterResult;
  std::string escapeResult;

  void prepare();
  // Runs the screen until its fade-out ends; returns `wynik`.
  virtual std::string runLoop();
  void update() override;
  void draw() override;
};
