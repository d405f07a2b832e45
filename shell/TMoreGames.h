#pragma once
// The more-games screen: a carousel of game pictures read from "data/MORE_GAMES.dat".
// The chosen game stands large at the left, the following ones smaller to the right;
// the arrow keys or the two buttons slide the row one game on, and a click on the
// chosen picture opens its page in the desktop's browser. A plain screen with its own
// GUI and fade, reloaded at every opening; it always leaves to the main menu.
#include <functional>
#include <string>
#include <vector>

#include "framework/TGui.h"
#include "platform/Image.h"

// One slot of the carousel; a slot without a picture is empty.
class TGameCom {
 public:
  int id = 0;
  ImagePtr img;
  float x = 0;
  float w = 0;
  float s = 1;
  float a = 1;
  std::string url;
  void update() {}
};

class TMoreGames {
 public:
  virtual ~TMoreGames() = default;
  // More games than this in the file are not read: the screen has no use for them.
  static constexpr int MAX_GAMES = 100;
  static constexpr float CHOSEN_X = 210;
  static constexpr float SPACING = 400;

  // Opens a page in the desktop's browser; tests put in their own.
  static std::function<bool(const std::string& url)> urlOpener;

  GuiPtr gui;
  float fade = 0;
  float dFade = 0;
  ImagePtr back;
  std::vector<TGameCom> games;
  int ind = 0;
  float p = 0;
  float dP = 0;
  const TGameCom* over = nullptr;  // a slot of `games`, valid for the frame it was set
  int _yy = 340;
  ImagePtr readImg[2];

  // Loading and layout.
  void setup();
  void createTabs();
  // A slot's offsets while a slide is under way.
  float getS(int i) const;
  float getA(int i) const;
  float getAX(int i) const;

  // Drawing.
  void _drawBack();
  void _drawGames();
  void _drawGui();
  void _drawFade();
  void draw();

  // The slide and the frame.
  void moveAllLeft();
  void moveAllRight();
  void check();
  void _updateGames();
  void _updateGui();
  void _updateFade();
  void update();

  void prepare();
  virtual std::string mainLoop();
  void _prev();
  void _next();

 private:
  bool hasPicture(int i) const;
  float _slide(int i, float TGameCom::*field, float sign) const;
  bool sliding() const { return p != 0 || dP != 0; }
};
