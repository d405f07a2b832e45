#pragma once
// Particles that show captions and numbers: a caption that wobbles as it rises, the
// "+points" score of a destroyed chip, a plain number, and a number followed by a
// caption (the chain length). Their rotation never changes.
#include <string>
#include <vector>

#include "levelplay/TParticle.h"

// A caption image that wobbles horizontally and vertically, dying away over its life.
class TTextParticle : public TParticle {
 public:
  float px = 0, py = 0;  // horizontal and vertical wobble factors
  float p = 0;

  // The ten caption images of the language folder.
  static std::vector<ImagePtr> images;
  static void setup();

  void update() override;
  void draw() override;
  virtual void _updatePer();
};

// "+" and the points, in overlapping digit images.
class TScoreParticle : public TTextParticle {
 public:
  static constexpr float DIGIT_SCALE = 0.65f;  // applies to every digit drawn
  static constexpr int PLUS = 10;
  static constexpr int GAP = -1;

  float wspX = 0.65f;  // advance between digits, as a part of a digit's drawn width
  std::vector<int> tab;

  // Digits 0 to 9 and the plus sign.
  static std::vector<ImagePtr> images;
  static void setup();

  virtual void przeliczWpis(int value);
  virtual float countWidth() const;
  void draw() override;

};

// A plain number in the second digit set. Nothing in the game creates one.
class TNumberParticle : public TTextParticle {
 public:
  float wspX = 0.65f;
  std::vector<int> tab;

  static constexpr float DIGIT_SCALE = 0.65f;
  static std::vector<ImagePtr> images;
  static void setup();

  virtual void przeliczWpis(int value);
  virtual float countWidth() const;
  void draw() override;
};

// A number (score digits, no plus sign) followed by caption image n, both scaled by s.
class TNumberAndTextParticle : public TScoreParticle {
 public:
  void przeliczWpis(int value) override;
  void draw() override;
};

// Digit values of the characters of text; a character that is no digit gives 0.
std::vector<int> DigitTab(const std::string& text);
