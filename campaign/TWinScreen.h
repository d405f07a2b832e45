#pragma once
// The win screen, run over the in-game screen when a level is won: a panel grows in
// behind a lightning frame, the stars the level earned pop in with fireworks, and the
// gold summary of the level flies in. It shows the pay the campaign has just recorded
// ("SHOW"), waits for OK ("WAIT"), runs the award checks and takes everything away
// ("HIDE"), then fades to black.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "campaign/WinPayment.h"
#include "framework/TDim.h"
#include "framework/TEkran.h"
#include "levelplay/TLightning.h"
#include "platform/Font.h"
#include "platform/Image.h"

class TWinScreen : public TEkran {
 public:
  ImagePtr img, podkladka;
  int toExit = 0;
  ImagePtr coinImg, coinsImg;
  ImagePtr starImg[3][2];
  FontPtr titlefont, dataFont, totalFont, smallFont, goldFont;
  int64_t endStarsTime = 0, time = 0;
  int showCount = 0;
  int64_t starTime[3] = {};
  int starType[3] = {};
  float starPer[3] = {}, dStarPer[3] = {};
  int starBylo[3] = {};
  TDim starDim[3];
  int64_t fireTime = 0;
  float moveX = 40.0f;
  ImagePtr goldPanel, magicPanel;
  float guiAlpha = 0, dGuiAlpha = 0;
  std::string txtGold, txtScoreBonus, txtTimeBonus, txtGoldTotal, txtScore, txtTime, txtCoinsCollected;
  int addY = -50;
  float pRot[4] = {};
  TDim midDim[2][4];
  LightningBoltPtr midLight[4];
  LightningBoltPtr sideLight[2][4];
  float fade2 = 0, dFade2 = 0;
  float lightPer = 0;
  int addX = 40;
  float ImgOdl = 0;
  double showTime = 0;
  float panelShowTime = 1500.0f;
  // The pay shown: what the campaign recorded for the level just won.
  TWinPayment payment;
  int stars = 0;  // the level's stars, 0 to 3

  TWinScreen();
  void setup() override;
  void draw() override;
  void update() override;
  void _updateGUI();
  void _drawLights();
  void _drawBack();
  void _drawData();
  void _drawStars();
  void _drawFade2();
  void _updateBack();
  void _update_STATE_Show();
  void _update_STATE_Hide();
  void _updateState();
  void _updateEfekt();
  void _updateFade2();
  void _prepareSelf();
  void _prepareRelaxedMode();
  void _prepareTimedMode();
  void _prepareSummary();
  void _prepareEfekty();
  void prepare();
  // Runs until the screen has faded to black; "" then.
  std::string mainLoop();
  void frame();
  void goContinue();

 private:
  // One summary row: the label right-aligned at the shared edge, its value after it.
  struct Row {
    int y, delayMs;
    const std::string* label;
    int value, fontKind;
  };
  void _prepareRows(const std::vector<Row>& rows);
};

extern std::unique_ptr<TWinScreen> winScreen;
