#pragma once
// The feathers that drift down over the main menu: one is born every half second
// above the screen, turns and drifts while it fades in, and once fully shown fades out
// at half the speed and is gone.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Image.h"

class TLisc {
 public:
  static constexpr int PICTURES = 7;
  static constexpr int SPAWN_MS = 500;

  float x = 0, y = 0;
  float ax = 0, ay = 0;
  float rS = 0, r = 0;
  int n = 0;
  float a = 0, as = 0;

  virtual ~TLisc() = default;
  virtual void draw() const;
  // One frame's drift; false once the feather has faded out.
  virtual bool update();

  static std::vector<std::shared_ptr<TLisc>> list;
  static std::array<ImagePtr, PICTURES> images;
  static int64_t nextSpawn;

  // Loads the pictures: 0 to 2 turn about their centre, 3 to 6 about their corner.
  static void setup();
  static void updateAll();
  static void drawAll();
  static void createNew();
};
