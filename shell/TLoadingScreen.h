#pragma once
// The loading screen: its five steps run the one-time set-up of every screen and data
// table in a fixed order while the progress picture fills from left to right, one
// step (one drawn frame) at a time; at the end the main menu's background fades in
// over it. It is made before the language is read, so its own files are the English
// ones.
#include <memory>
#include <string>

#include "platform/Font.h"
#include "platform/Image.h"
#include "framework/TEkran.h"

class TLoadingScreen : public TEkran {
 public:
  // Steps beyond the effects and tracks of the sound list; the five steps tick
  // effects + 44 times, so the picture is full with exactly 10 tracks.
  static constexpr int FIXED_STEPS = 34;
  static constexpr float PROGRESS_X = 512, PROGRESS_Y = 675;

  TLoadingScreen();

  ImagePtr back;
  ImagePtr img;
  ImagePtr logo;
  ImagePtr rib;
  FontPtr font;
  int p = 0;
  int maxProgress = 0;
  std::string txt;

  virtual void _drawBack();
  virtual void _drawProgress();
  virtual void PART1();
  virtual void PART2();
  virtual void PART3();
  virtual void PART4();
  virtual void PART5();
  // One step done: the bar moves on and a whole frame is drawn.
  virtual void progress();
  virtual void drawMe();
  // The main menu's background fades in over the finished loading screen.
  virtual void ShowEnd();
  void draw() override;
  void update() override;

  // The share of the picture shown, 0 to 1 whatever the step count.
  float progressShare() const;

 private:
  void _loadOwnFiles();
  void _track(int n);
};

// The small picture the loading loads and nothing draws.
extern ImagePtr pointImage;
