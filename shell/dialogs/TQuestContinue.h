#pragma once
// The continue prompt over the main menu when the player has a campaign game saved:
// resume it, start a new one (after a question, since the saved game is lost), or go
// back. Answers "RESUME", "NEW" or "".
#include <memory>
#include <string>

#include "framework/TEkran.h"

class TQuestContinue : public TEkran {
 public:
  static constexpr float DIM = 0.5f;
  static constexpr float FADE2_SPEED = 0.05f;

  TQuestContinue();

  float fade2 = 0, dfade2 = 0;  // a second fade, moved but drawn by nothing
  std::string txtAreYouSure;

  void setup() override;
  virtual void _drawBack();
  void draw() override;
  virtual void _updateFade2();
  void update() override;
  virtual void prepare(TEkran* caller);
  virtual std::string mainLoop(TEkran* caller);
  virtual void _frame();
  virtual void _controlGUI();
  virtual void _controlKEYBOARD();
  virtual void goExit();
  virtual void goResume();
  virtual void goStartNew();

 protected:
  void _answer(const char* result);
};

// The same prompt for free play: no layout of its own, "new" without a question, and
// the default particles drawn over it. Nothing in the game opens it.
class TFreePlayContinue : public TQuestContinue {
 public:
  TFreePlayContinue();
  void setup() override;
  void draw() override;
  void _updateFade2() override;
  void goStartNew() override;
};

extern std::unique_ptr<TQuestContinue> questContinue;
extern std::unique_ptr<TFreePlayContinue> freePlayContinue;
