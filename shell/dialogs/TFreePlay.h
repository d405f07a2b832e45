#pragma once
// The free-play screen: set up at start-up but opened by nothing in the game. It has
// no layout or picture of its own, so it shows the screen beneath and leaves on
// "MENU" or Escape.
#include <memory>
#include <string>

#include "platform/Image.h"
#include "framework/TEkran.h"

class TFreePlay : public TEkran {
 public:
  TFreePlay();

  ImagePtr img;
  int toExit = 0;

  void setup() override;
  virtual void _drawBack();
  void draw() override;
  void update() override;
  virtual void prepare(TEkran* caller);
  virtual std::string mainLoop(TEkran* caller);
  virtual void _frame();
  virtual void _controlGUI();
};

extern std::unique_ptr<TFreePlay> freePlay;
