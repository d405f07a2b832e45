#pragma once
// A cloud over the map. Pictures 0 and 1 ride a wide arc across the sky (x holds the
// angle), the others drift to the right and come round again.
#include <memory>

#include "platform/Image.h"

class TMapCloud {
 public:
  static constexpr int PICTURES = 5;
  static ImagePtr images[PICTURES];  // loaded by the map
  static constexpr float ARC_FROM = 65, ARC_TO = 110;

  float x = 0, y = 0;
  float ax = 0;  // drift per frame
  int n = 0;

  virtual ~TMapCloud() = default;
  virtual void drawRotated();
  virtual void draw();
};
using MapCloudPtr = std::shared_ptr<TMapCloud>;

// Not added to any list.
MapCloudPtr CreateMapCloud(int n, float x, float y);
