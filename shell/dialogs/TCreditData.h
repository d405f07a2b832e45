#pragma once
// One line of a rolling credits list: its text (the leading font sign removed) and the
// font it is drawn in. The credits screen and the end-of-game roll share it, and the
// way the list rolls.
#include <memory>
#include <string>
#include <vector>

#include "platform/Font.h"

class TTxtFile;

class TCreditData {
 public:
  TCreditData() = default;
  TCreditData(std::string text, FontPtr lineFont);
  virtual ~TCreditData() = default;

  std::string txt;
  FontPtr font;

  // Black at that alpha, centred on x = 512, its top at y.
  virtual void draw(float y, float alpha) const;
  // The height the line takes in the roll: its font's text height.
  int height() const;
};
using CreditDataPtr = std::shared_ptr<TCreditData>;

// The lines of a credits table: empty lines are skipped; a line starting with "#" takes
// the second font and one starting with "$" the third, the sign removed and a line
// end's carriage return with it (LF-only files keep their last letter); every other
// line stays whole in the first font.
std::vector<CreditDataPtr> BuildCreditList(const TTxtFile& table, const FontPtr& plain,
                                           const FontPtr& hash, const FontPtr& dollar);

// A rolling list starts at the bottom edge and, once its last line has left the top,
// comes back from below it; its lines stand this far apart.
inline constexpr float CREDIT_ROLL_START_Y = 768;
inline constexpr float CREDIT_ROLL_RESTART_Y = 800;
inline constexpr int CREDIT_LINE_GAP = 2;

// Draws the lines one under another from `top` (on whole pixels) and gives the y under
// the last one: below 0 once the whole list has left the top.
float DrawCreditRoll(const std::vector<CreditDataPtr>& lines, float top, float alpha);
