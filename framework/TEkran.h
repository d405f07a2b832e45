#pragma once
// Screen base: one full-screen loop with an overall alpha and a black fade that move
// toward their targets, an optional GUI, and the per-frame steps every screen
// combines in its own main loop. The screen ends by setting `wynik` and leaving its
// loop; the screen flow dispatches on that result.
#include <memory>
#include <string>

class TGui;
class TPixmap;

// Moves value toward target by step (a non-negative amount) without passing it, so a
// fade always lands exactly on its target and equality tests on it hold.
float MoveToward(float value, float target, float step);

class TEkran {
 public:
  TEkran() = default;
  virtual ~TEkran() = default;

  std::string id = "Screen Object";
  std::string wynik;
  int _exit = 0;
  float alpha = 1;
  float dAlpha = 1;
  float aSpeed = 0.05f;
  float fade = 0;
  float dFade = 0;
  float fSpeed = 0.05f;
  std::shared_ptr<TGui> Gui;
  int guiLocked = 0;
  TEkran* ekran = nullptr;  // the screen beneath a modal one; screens live for the run
  std::string state;

  // One-time loading, run by the loading screen.
  virtual void setup();
  // Drawing steps.
  virtual void _drawGui();
  virtual void _drawFade();
  virtual void _drawMouse();
  virtual void draw();
  // Per-frame steps, each scaled by the frame factor.
  virtual void _updateFade();
  virtual void _updateAlpha();
  virtual void _updateGui();
  virtual void update();
  // The screen drawn alone into a pixel map of the whole window.
  virtual std::shared_ptr<TPixmap> _getMyScreen();
  // Settles the frame timer so the first frame after a long load gets a normal factor.
  virtual void _prepareDelta();
  virtual void STANDARD_DATA();
  virtual void lockGui();
  virtual void unlockGui();
};
