#pragma once
// The lose screen, run over the half-dimmed, still animating in-game screen when the
// clock runs out: a panel with the message and RESTART and MAINMENU. The choice is
// answered once the screen has faded out again.
#include <memory>
#include <string>

#include "framework/TEkran.h"
#include "platform/Font.h"
#include "platform/Image.h"

class TLoseScreen : public TEkran {
 public:
  ImagePtr img;
  int toExit = 0;
  std::string txtInfo;
  FontPtr font;

  TLoseScreen();
  void setup() override;
  void draw() override;
  void update() override;
  void _drawBack();
  void _updateBack();
  void prepare();
  // "RESTART" or "MAIN-MENU".
  std::string mainLoop();
  void frame();
  void goMAIN_MENU();
  void goRESTART();
};

extern std::unique_ptr<TLoseScreen> loseScreen;
