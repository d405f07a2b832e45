#pragma once
// The choice of the timed or the relaxed game before a new campaign, over the main
// menu: the panel spins in, then its two buttons appear; there is no way out without
// a choice. The answer is "TIMED" or "RELAXED".
#include <memory>
#include <string>

#include "platform/Image.h"
#include "framework/TEkran.h"

class TModeSelection : public TEkran {
 public:
  static constexpr float FADE2_SPEED = 0.05f;
  static constexpr float DIM = 0.5f;

  TModeSelection();

  ImagePtr img;
  float fade2 = 0, dFade2 = 0;  // the panel's appearance, 0 to 1, and its target

  void setup() override;
  // Drawing steps: the menu beneath, the spinning panel.
  virtual void _drawBack();
  virtual void _drawPanel();
  void draw() override;
  // Per-frame steps.
  virtual void _updateState();
  virtual void _updateFade2();
  void update() override;
  // The loop: returns the chosen mode.
  virtual void prepare();
  virtual std::string mainloop();
  virtual void _frame();
  virtual void _controlGUI();
};

extern std::unique_ptr<TModeSelection> modeSelection;
