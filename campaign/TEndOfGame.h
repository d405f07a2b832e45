#pragma once
// The end roll: the credits rising over a picture, over and over, until the player
// clicks or presses Enter, space or Escape; the screen then fades out by its alpha.
#include <memory>
#include <string>
#include <vector>

#include "framework/TEkran.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "shell/dialogs/TCreditData.h"

class TEndOfGame : public TEkran {
 public:
  TEndOfGame();

  ImagePtr img;
  std::vector<CreditDataPtr> lista;  // the credits table's lines, as the credits screen has them
  float y = CREDIT_ROLL_START_Y;
  FontPtr font1, font2, font3;

  void setup() override;
  void _drawBack();
  void _drawCredits();
  void _updateMove();
  void prepare();
  // Runs the roll until it is dismissed and faded out; 0.
  int mainLoop();
  void update() override;
  void draw() override;
  // The keys and the click that end the roll, asked once a frame.
  void _updateKeys();
  bool over() const { return alpha == 0 && dAlpha == 0; }
};

extern std::unique_ptr<TEndOfGame> endOfGame;
