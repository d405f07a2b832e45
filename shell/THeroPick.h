#pragma once
// The choice of the hero, the girl or the boy, before a new campaign, on a panel over
// the main menu. The layout shows the two figures as its buttons "her" and "his";
// a click on a figure or on its caption chooses. Answers 0 for her, 1 for him.
#include <array>
#include <memory>
#include <string>

#include "platform/Font.h"
#include "platform/Image.h"
#include "framework/TEkran.h"

class THeroPick : public TEkran {
 public:
  static constexpr int OVER_NONE = 0, OVER_HER = 1, OVER_HIM = 2;
  static constexpr float HER_X = 370, HIM_X = 680, CAPTION_Y = 570, AREA_Y = 555;
  static constexpr int AREA_MARGIN = 25;

  THeroPick();

  ImagePtr back;
  std::array<ImagePtr, 2> img;
  FontPtr titleFont, smallFont;
  std::string txtTitle, txtHer, txtHim;
  int overHero = -1;
  int wyn = 0;

  void setup() override;
  virtual void _drawBack();
  virtual void _drawPanel();
  virtual void _drawCaptions();
  void draw() override;
  virtual void _updateOverText();
  void update() override;
  virtual void prepare();
  virtual int mainLoop();
  virtual void _frame();
  virtual void _controlInput();
  virtual void goHim();
  virtual void goHer();
};

extern std::unique_ptr<THeroPick> heroPick;
