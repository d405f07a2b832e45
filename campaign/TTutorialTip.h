#pragma once
// One tutorial tip: start conditions, a small action script, erase conditions, and a
// dark band with a title and a text plus the arrows the script places. The loaded
// tips are templates; the tutorial plays a fresh copy of one each time it starts, so
// a tip is never used up for the next profile that reaches it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/TDim.h"
#include "levelplay/TArrow.h"
#include "platform/Font.h"
#include "platform/Image.h"

class TEkran;

using TWords = std::vector<std::string>;

// Word i read as a decimal integer; 0 when missing or not a number.
int WordInt(const TWords& words, size_t i);

class TTutorialTip : public TArrowOwner {
 public:
  std::string id;
  DimPtr dim;
  std::string autoID[2];
  DimPtr dim1, dim2;
  std::vector<TWords> conditions, actions, eraseConds;
  std::vector<TArrow> arrows;
  std::string screen;
  std::string title, txt, secondTxt;
  ImagePtr img;
  int showTitle = 0;
  float heightAdd = 0;
  float ady = 0;
  FontPtr font;
  ImagePtr back;
  DimPtr pomChain;
  float a = 0, dA = 0;
  int64_t time = 0;
  int erase = 0;
  float tx = 0, ty = 0, tw = 0, th = 0;
  float titleX = 0, titleY = 0;
  TWords actAction;
  float awaryjneTY = 0;
  float addYText = 0;

  TTutorialTip() = default;
  // A copy never shares arrows: each arrow points back at the tip that placed it.
  TTutorialTip(const TTutorialTip& other);
  TTutorialTip& operator=(const TTutorialTip&) = delete;

  void resetAction();
  void getNextAction();
  void createArrow(const TWords& words);
  int checkEraseCond_Mouse() const;
  int checkEraseCond(const TWords& words, TEkran* ekr) const;
  void _updateErase(TEkran* ekr);
  void _updateActions(TEkran* ekr);
  void _updateAlpha();
  void _updateArrows();
  void update(TEkran* ekr);
  void _drawBack();
  void _drawTxt() {}
  void _drawArrows();
  void draw(TEkran* ekr);
  static std::vector<TWords> compileConditions(const std::vector<std::string>& lines);
  static std::vector<TWords> compileActions(const std::vector<std::string>& lines);
  static std::vector<TWords> compileEraseConditions(const std::vector<std::string>& lines);
  int checkCond_matched(TEkran* ekr) const;
  int checkCondition(const TWords& words, TEkran* ekr) const;
  int check(TEkran* ekr) const;
  void reset();
  void countDims();
  // The text shown: the boy's text when there is one and the hero is not the girl.
  const std::string& shownText() const;

  void arrowChipUsed() override { erase = 1; }
};
using TutorialTipPtr = std::shared_ptr<TTutorialTip>;
