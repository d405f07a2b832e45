#pragma once
// One line of a comic dialog: who says it, the text in a speech bubble, an optional
// picture beside it, and how far it has risen into view.
#include <string>

#include "platform/Image.h"

class TTalk {
 public:
  virtual ~TTalk() = default;

  std::string txt;
  int player = 0;  // 0 the companion, 1 the player's hero, 2 the witch
  int fontN = 0;
  int adX = 0, adY = 0;
  int imgAdX = 0, imgAdY = 0;
  int width = 0;
  ImagePtr img;
  float showPer = 0, dShowPer = 0;
  float h = 0;  // half the height of the wrapped text

  // Advances the line's fade and draws speaker, bubble, picture and text.
  virtual void draw();
  // How far a picture is lowered below its shown place.
  virtual float CountVY(const ImagePtr& image) const;
};
