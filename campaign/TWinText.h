#pragma once
// One animated line of the win screen's gold summary: it flies along a curve that
// overshoots its place and settles (labels drop in from above, values rise from
// below), fading in as it goes; sent back (dPer 0) it flies out the way it came.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Font.h"
#include "platform/Image.h"

class TWinText {
 public:
  virtual ~TWinText() = default;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, mx = 0, my = 0;
  float per = 0, p = 0, dPer = 1.0f;
  float x = 0, y = 0, alpha = 0, rot = 0;
  int r = 255, g = 255, b = 255;
  std::string txt;
  int64_t time = 0;  // clock value from which the line is active
  int tf = 0;        // font kind: 0 title, 1 data, 2 total, 3 small, 4 gold
  ImagePtr myImg;    // icon after the text
  int typ = 0;       // 0 standard motion, 1 gold motion (the same)

  virtual void draw();
  virtual void _updateStandard();
  virtual void _updateGold();
  virtual void update();

  static void drawAll();
  static void updateAll();
};
using WinTextPtr = std::shared_ptr<TWinText>;

// The summary's lines, in drawing order.
extern std::vector<WinTextPtr> winTextList;

// What the lines draw with, set by the win screen: the five fonts by kind, the coins
// icon (drawn 8 pixels further right) and the vertical offset of the summary.
struct TWinTextStyle {
  FontPtr fonts[5];
  ImagePtr coinsImg;
  int addY = 0;
};
extern TWinTextStyle winTextStyle;

// A label: from (x, y - 300) over (x, y + 100) to (x, y), white, from now + delay.
WinTextPtr NewWinLabelLine(const std::string& text, int fontKind, int x, int y, int delayMs, const ImagePtr& icon);
// A value: from (x, y + 300) over (x, y - 100) to (x, y), yellow, no icon.
WinTextPtr NewWinValueLine(const std::string& text, int fontKind, int x, int y, int delayMs);
