#pragma once
// The four clouds drifting left to right over the park's sky, made once and drifting
// on across visits; each comes in again from the left.
#include <memory>
#include <vector>

#include "platform/Image.h"

class TParkCloud {
 public:
  float speed = 0;  // pixels per frame
  float x = 0, y = 0;
  int n = 0;        // picture 0..3

  void draw() const;
  void update();
  static void drawAll();
  // A new list of four clouds at random places and speeds.
  static void Setup();

  static std::vector<std::shared_ptr<TParkCloud>> clouds;
  static ImagePtr images[4];
};
