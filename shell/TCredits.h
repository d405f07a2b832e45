#pragma once
// The credits: the lines of the credits table roll upwards over their background,
// drawn over the options screen that opened them, and start again from below once
// the last line has left the top. A click, Enter, Space or Escape closes them.
#include <memory>
#include <vector>

#include "platform/Font.h"
#include "platform/Image.h"
#include "framework/TEkran.h"
#include "shell/dialogs/TCreditData.h"

class TCredits : public TEkran {
 public:
  TCredits();

  ImagePtr img;
  std::vector<CreditDataPtr> lista;
  float y = CREDIT_ROLL_START_Y;
  FontPtr font1, font2, font3;

  void setup() override;
  virtual void _drawBack();
  virtual void _drawCredits();
  void draw() override;
  virtual void _updateMove();
  void update() override;
  virtual void prepare();
  virtual int mainLoop();
  virtual void _frame();
  virtual void _controlInput();
};

extern std::unique_ptr<TCredits> credits;
