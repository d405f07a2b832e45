#pragma once
// The end roll: the credits rising over a picture, over and over, until the player
// clicks or presses Enter, space or Escape; the screen then fades out by its alpha.
#include <memory>
#include <string>
#include <vector>

#include "framework/TEkran.h"
#include "platform/Font.h"
#include "platform/Image.h"

// One line of the roll: its text (the font sign taken off) and its font.
struct TEndRollLine {
  std::string txt;
  FontPtr font;
};

// The roll's lines from a credits table: empty lines are skipped; "#" takes the second
// font and "$" the third, the sign removed; any other line the first. A line keeps its
// last character.
std::vector<TEndRollLine> EndRollLines(const std::vector<std::string>& table, const FontPtr& plain,
                                       const FontPtr& hash, const FontPtr& dollar);

class TEndOfGame : public TEkran {
 public:
  TEndOfGame();

  ImagePtr img;
  std::vector<TEndRollLine> lista;
  float y = 768;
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
