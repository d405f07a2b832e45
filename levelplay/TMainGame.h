#pragma once
// The in-game screen: the one screen on which a level is played. One instance lives
// for the whole run and is reused for every level; it is the board's host (the level
// state `state`: "BEGIN", "NORMAL", "WIN", ..., the score, coins and the counters it
// keeps), installed by its constructor. Its main loop runs the level from the board
// flying in until it is won, lost or left; the heads-up display lives in
// TMainGameHud.cpp and the power-ups in TMainGamePowerUps.cpp.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardStates.h"
#include "board/TBoardHost.h"
#include "board/TLevel.h"
#include "board/TM3Game.h"
#include "board/TMatchInfo.h"
#include "framework/TEkran.h"
#include "levelplay/TArrow.h"
#include "levelplay/TParticle.h"
#include "levelplay/TStarEffect.h"
#include "levelplay/TTypeButton.h"
#include "platform/Font.h"
#include "platform/Image.h"

class TTile;
class TLightning;
class TLCCaption;

// Milliseconds from the start of play, a hint or a hidden hint to the next hint.
extern int hintDelay;
// Seconds of play a match-type change blocks the next one.
extern float matchTypeChangeDelay;

// The current level's three star thresholds, from the campaign.
struct TStarThresholds {
  int score1 = 0, score2 = 0, score3 = 0;
};

// The in-game menu (the options screen over the level): "", "RESTART" or "MAIN-MENU".
extern std::function<std::string()> runInGameMenu;

class TMainGame : public TEkran, public TBoardHost {
 public:
  TMainGame();
  ~TMainGame() override;
  TMainGame(const TMainGame&) = delete;
  TMainGame& operator=(const TMainGame&) = delete;

  // The board's host.
  bool PlayIsNormal() const override { return state == GameState::NORMAL; }
  void AddScore(int x, int y, int points) override { addScore(x, y, points); }
  void UseCoin(TTile* cell) override { useCoin(cell); }
  int LevelTime() const override { return levelTime; }
  void SetLevelTime(int seconds) override { levelTime = seconds; }
  void NoteMatchTime() override { listaCzasow.push_back(std::to_string(levelTime)); }
  int ChangingMatchType() const override { return changingMatchType; }
  float Pulse() const override { return oznP; }
  void TileMatched() override { tileMatched = 1; }
  void ChainBroken() override { chainBroken = 1; }

  ImagePtr last2, last3;
  ImagePtr nImg[10];
  int nAddY[10] = {0, 0, 1, 1, 1, 1, 1, 1, 1, 1};
  ImagePtr timeBar, timePanel, timePodklad, timeLine, timeGlass, tick;
  std::vector<StarEffectPtr> starEffectsList;
  ChipDataPtr chipTab[6];  // the chip type that charges each power-up slot
  float powerUpShow[6][2] = {};
  ImagePtr powerUpImg[2][6][2];
  ImagePtr podPrzycisk, podPrzycisk2, podBonus, pasek, pasekDno, pasekRamka, panelUp, panelDown;
  ImagePtr starImg[3], trybImg[3], trybImgSmall[3];
  TTypeButton typeButton[3];
  TStarThresholds actLd;
  int tryb = 0;
  int checked = 0;
  int continueLevel = 0;
  int bonusUse[6] = {};
  int byloZnak = 0;
  std::shared_ptr<TLightning> lightning;
  LevelPtr level;
  std::shared_ptr<TM3Game> m3Game;
  int64_t secondTime = 0;
  MatchInfoPtr hintInfo;
  int64_t hintTime = 0;
  std::vector<TArrow> arrows;
  int puzzleCollected = 0;
  TParticleList blastList, numbersList;  // drawn in passes of their own
  float oznP = 0, dOznP = 0, hper = 0, dhper = 0, efPer = 0, dEfPer = 0, znakPer = 0, dZnakPer = 0,
        guiAlpha = 0;
  int64_t blaskPuzzliTime = 0;
  float bonusOA = 0, dBonusOA = 0;
  std::vector<ChipPtr> vanishList;
  int64_t vanishPartTime = 0;
  int64_t endTime = 0;
  int64_t znakTime = 0;
  std::string txtScore, txtTime, txtMatch[3], txtLevel, txtPuzzlesLeft, txtTilesLeft, txtNotAvailable,
      txtCharged, txtPicKTile1, txtPickTile2, txtPickTile3, txtPickTile4, txtReadyToUse, txtPowerUp[6],
      txtPowerUpOpis[6];
  FontPtr tipFont, timeFont, systemFont;
  int64_t partTime = 0;
  float toolTipA[17] = {}, dToolTipA[17] = {};
  std::vector<std::string> listaCzasow;
  int toExit = 0;
  int chainBroken = 0;
  int tileMatched = 0;
  int64_t secondTime2 = 0;
  int levelTime = 0;
  ImagePtr scoreimg, levelImg;
  float _centerWid = 0;
  float starsA = 0;
  int64_t timePartTime = 0;
  int buttonAddY = 5;
  int overPowerUp = -1;
  int64_t stateWinTime = 0;
  // The developer timing overlay: when the frame's drawing began, milliseconds of each
  // draw pass of the last frame and their names, and the last update's.
  int64_t drawTime = 0;
  int allTimes[20] = {};
  std::string allObjects[20];
  int updateTime = 0;
  float lastX1 = 0, lastY1 = 0, bonusX1 = 0, bonusY1 = 0, lastX2 = 0, lastY2 = 0, bonusX2 = 0, bonusY2 = 0,
        bonusRot = 0, bonusOdl = 50, bonusRotP = 0, dBonusRotP = 0;
  int64_t znakWaitTime = 0;
  std::shared_ptr<TLCCaption> lcCaption;
  int changingMatchType = 0;  // requested match type + 1 while the board is flushed
  std::vector<ChipPtr> chipsToDestroy;
  // The states the level passed through, oldest first, for the play log and tests.
  std::vector<std::string> stateTrail;
  // The result was recorded for this level (once, when the level is really over).
  int resultRecorded = 0;

  // One-time set-up.
  void setup() override;
  void _setupGUI();
  void _setupGame();
  void _setupTexts();

  // The flow's operations.
  void setLevel(const LevelPtr& lv);
  void setStartData();
  std::string mainLoop();
  void prepare();
  // One frame of the main loop, in its fixed order.
  void frame();
  void finish();
  void setState(const std::string& s);

  // The frame.
  void update() override;
  void draw() override;
  void _updateGUI();
  void _drawGUI();
  void _updateFromOtherScreen() {}

  // The level state machine and its steps.
  void _updateState();
  void _STATE_Begin();
  void _STATE_BEGIN1();
  void _STATE_Normal();
  void _STATE_WaitTryb();
  void _STATE_Win();
  void _STATE_win_end();
  void _STATE_next_level();
  void _updateTime();
  void WIN();
  void LOSE();
  void CHEATWIN();
  void goMENU();
  void ChangeMatchType(int k);
  void _prepareNapisy();
  void _prepareNapisy2();
  void sendAllToOdpady();
  void FireLightning(int x, int y, int n);
  void useCoin(TTile* cell);
  void _controlGUI();
  void _controlGame();
  void _controlKEYBOARD();
  // Every tile type of the board takes its pictures in look 1 to 5 (developer keys).
  void setTiles(int look);
  int isChainBroken() const { return chainBroken; }

  // Heads-up display, score and hints (TMainGameHud.cpp).
  void addScore(int x, int y, int points);
  void drawImgText(const std::string& text, int x, int y, int centre);
  float scoreBarFraction() const;
  float timeFraction() const;
  void _drawBack();
  void _drawGame();
  void _drawPanele();
  void _drawScoreLine();
  void _drawTime();
  void _drawTrybImg();
  void _drawHintInfo();
  void _drawArrows();
  void _drawStarEffects();
  void _drawTimingOverlay();
  void showHint();
  void showHint2();
  void hideHint();
  void createArrow(int n, int x, int y, int rot);
  void createHintArrows(int x1, int y1, int x2, int y2);
  // 1 when the board has a swap that lines up more than two chips.
  int isMatch();
  void _updateOzn();
  void _updateZnak();
  void _updateHper();
  void _updateEfPer();
  void _updateArrows();
  void _updatePuzzleBlask();
  void _updateToolTips();
  void StopBlysk();
  static std::string getCutString(int n, int w);
  static std::string getTimeString(int seconds);

  // Power-ups (TMainGamePowerUps.cpp).
  int heroIndex() const;
  int isCharged(int k) const;
  void ShowPowerUp(int k);
  // The place of power-up k (1 to 6) on the panel; null for any other k.
  DimPtr getPowerUpDim(int k) const;
  void useBonus(int k);
  void useBonus_hammer();
  void useBonus_bomba();
  void useBonus_losoweUsun();
  void useBonus_shuffle();
  void useBonus_zamienNiektore();
  void useBonus_VanishColor();
  void useHammerOnTile(TTile* cell);
  void useCrossFireOnTile(TTile* cell);
  void useVanishOnTile(TTile* cell);
  void useZamienOnTile(TTile* cell);
  int goodDim(int r, int c) const;
  std::vector<TTile*> createTilesListForCrossFireX(int r, int c) const;
  int vanishListNotGood(const std::vector<ChipPtr>& list, const ChipDataPtr& type) const;
  void _updatePowerUpsOver();
  void _updateTryb();
  void _updateTileOverClear();
  void _updateTileOver(TTile* cell);
  void _updateTileVanish(TTile* cell);
  void _updateTileZamien(TTile* cell);
  void _updateBonusParticles(float x, float y);
  void _updateBonusObw();
  void _updatePowerUpShow();
  void _preparePowerUps();
  void _drawPowerUps();
  void _drawPowerUpShowEffect(int k, float x, float y);
  void _drawAdditionalTip();

 private:
  void _prepareSelf();
  void _prepareTypeButtons();
  void _recordResult();
  void _refuseTarget();
  void _spendPowerUp(int k, bool countInLevel);
};

// The display's plain drawing state: white, opaque, alpha blending, no turn or scale.
void ResetHudDrawState(float alpha = 1);

// The game's in-game screen; set by the constructor, cleared by the destructor.
extern TMainGame* mainGame;
