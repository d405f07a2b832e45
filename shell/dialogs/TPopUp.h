#pragma once
// The modal yes/no or information pop-up, drawn over the screen that opened it: the
// message centred on a panel, "yes" (or Enter) answers 1, "no" (or Escape) answers 0.
// Reached through ConfirmPopUp and InfoPopUp.
#include <memory>
#include <string>

#include "platform/Font.h"
#include "platform/Image.h"
#include "framework/TEkran.h"

class TPopUp : public TEkran {
 public:
  std::string txt;
  ImagePtr img;   // the panel of the pop-up shown
  ImagePtr img1;  // yes/no panel
  ImagePtr img2;  // information panel
  int wynik = 0;
  FontPtr _font;

  void setup() override;
  void draw() override;
  void update() override;
  // Places the message block so that it is centred on y 339.
  void oblicz();
  // mode 1: yes and no; mode 0: "no" hidden.
  void prepare(const std::string& text, TEkran* caller, int mode);
  int mainLoop(const std::string& text, TEkran* caller, int mode);
  // One frame of the loop: clear, update, draw, frame end, then the answers.
  void frame();
  void _controlAnswers();
};

// The game's pop-up, created by the start-up.
extern std::unique_ptr<TPopUp> popUp;

// 1 for yes, 0 for no (0 also when no pop-up was set up).
int ConfirmPopUp(const std::string& text, TEkran* caller);
int InfoPopUp(const std::string& text, TEkran* caller);
