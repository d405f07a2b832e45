#pragma once
// The small pictures beside the in-game screen's lower left corner: one button per
// match type. The active type rests on the middle place at full size; the other two
// sit smaller and fill from the bottom while a type change is blocked, and fly along a
// curve to their new places when the type changes.
#include <string>

#include "platform/Image.h"

// The three places: place 2 holds the active type.
struct TypeButtonPlace {
  int x, y;
};
constexpr TypeButtonPlace TYPE_BUTTON_PLACE[3] = {{33, 632}, {46, 724}, {135, 733}};

class TTypeButton {
 public:
  int mt = 0;
  int x = 0, y = 0;
  int state = 0;  // 0 resting, 1 flying
  float power = 1;
  float p = 0;
  float s = 1;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, mx = 0, my = 0;
  ImagePtr img;

  // nextChangeTime: whole seconds still blocked; msToTick: ms to the next second.
  static float CountPower(int nextChangeTime, int msToTick);
  // One frame: readiness, scale, flight; 1 when it may be chosen and is under the pointer.
  int update(int nextChangeTime, int msToTick);
  int _updateOver() const;
  void _updateFly();
  void FlyTo(int tx, int ty);
  bool iAmFlyingToRightSpot() const;
  void draw() const;
};

TTypeButton CreateTypeButton(int mt, int x, int y, const ImagePtr& img);
