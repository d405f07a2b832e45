#pragma once
// The park: the screen on which the player spends the cash won in the levels. Rubbish
// is cleaned away and buildings, trees and decorations are bought in nine rounds of
// four offers; each object fades in or out throwing dust, some smoke or sparkle while
// they stand, and people, birds and clouds bring the scene to life. One instance lives
// for the run; the screen flow runs `mainloop` for "PARK". The screen steps are in
// TPark.cpp, the offers, rounds and buying in TParkOffers.cpp, the figures in
// TParkFigures.cpp.
#include <memory>
#include <string>
#include <vector>

#include "campaign/TBirdChar.h"
#include "campaign/TChar.h"
#include "campaign/TParkButton.h"
#include "campaign/TParkObj.h"
#include "framework/TEkran.h"
#include "levelplay/TParticle.h"
#include "platform/Audio.h"
#include "platform/Font.h"
#include "platform/Image.h"

class TProfile;
class TManChar;

class TPark : public TEkran {
 public:
  static constexpr int ROUNDS = 9;       // parkEtap 9 and above: every round done
  static constexpr int OFFERS = 4;
  static constexpr int OFFER_X[OFFERS] = {320, 425, 530, 635};
  static constexpr int OFFER_DELAY[OFFERS] = {500, 700, 900, 1100};
  static constexpr int ROUND_OFFERS[ROUNDS][OFFERS] = {
      {7, 6, 8, 12},    {9, 10, 14, 13},  {16, 15, 26, 22}, {19, 20, 23, 27}, {24, 25, 21, 32},
      {29, 28, 31, 30}, {42, 41, 43, 33}, {44, 37, 38, 34}, {36, 39, 40, 35}};
  static constexpr int DEV_CASH = 50000;

  TPark();

  TParticleList smokeParts;
  std::vector<ParkButtonPtr> activeButtons;
  std::vector<CharPtr> charsList;
  float overPer = 0, dOverPer = 1;
  ImagePtr sky, back, panelUp, panelDown, firstPlan, leaves, leaves2, panelik, buyImg, used;
  SoundPtr parkAmbient;
  Channel parkChannel = 0;
  ParkObjPtr pickedObj;
  ParkButtonPtr pickedButton;
  float pickedPer = 0, dPickedPer = 0;
  FontPtr priceFont;
  float butPanelA = 0, dButPanelA = 0;
  std::vector<TDrawObj> drawObjects;
  int panelikX = 0, panelikY = 0;
  int isBuyOver = 0;
  ParkButtonPtr overButton;
  int lastButtonsCount = 0;
  int justEndedEtap = -1;

  // Set-up, once.
  void setup() override;
  virtual void _setupClouds();
  virtual void _setupGFX();
  virtual void _setupObjects();
  virtual void _setupCharAnims();
  // The figures.
  CharPtr CreateChildChar(int x, int y, float s);
  CharPtr CreateBoyChar();
  CharPtr CreateManChar();
  CharPtr CreateManChar2();
  CharPtr CreateWomanDogChar();
  CharPtr CreateWomanChar2();
  CharPtr CreateWomanChar();
  std::shared_ptr<TBirdChar> CreateBirdChar(float baseScale, int side, float speed, int y);
  // Drawing.
  void draw() override;
  virtual void _drawClouds();
  virtual void _drawBack();
  virtual void _drawObjects();
  virtual void _drawMyText(const std::string& text, float x, float y);
  virtual void _drawPanel();
  virtual void _drawBuyPanel();
  virtual void _drawButtons();
  virtual void _drawCharacters();
  virtual void _drawMiniStory();
  // The frame update.
  void update() override;
  virtual void _updateActiveButtons();
  virtual void _updateObjects();
  virtual void _updateButtonsPanel();
  virtual void _updateMiniStory();
  virtual void _updatePicked();
  // Rounds.
  virtual int FinishedEtap(int round, int id) const;
  virtual void CheckUsage();
  virtual void HideAllButtons();
  virtual void _prepareEtap(int round);
  virtual void _prepareAvailableButtons();
  virtual void CheckFlyingButtons();
  virtual void FinishFlyingButtons();
  // The figures of a visit.
  virtual void _prepareBirdPack(int dir, int delay);
  virtual void _prepareBirdPackRandom(int dir);
  virtual void _prepareChars();
  // The visit.
  virtual void _prepareSelf();
  virtual void prepare();
  // Runs the park until its fade-out ends; "MAPA" or "CHECK_WHERE_TO_GO_FROM_PARK".
  virtual std::string mainloop();
  // One frame: clear, update, draw, frame end, then the buttons and developer keys.
  virtual void _frame();
  virtual void _leave();
  virtual void goPlay();
  virtual void goMap();
  virtual int CanMoveOn() const;
  virtual void FinishBuilding();
  // Picking and buying.
  virtual void PickObj(const ParkObjPtr& obj, const ParkButtonPtr& button);
  virtual void BuyOk();
  virtual void BuyObject(const ParkObjPtr& obj);
  static bool SortFunction(const TDrawObj& a, const TDrawObj& b) { return a.position < b.position; }

  // A button that has slid away leaves the list (safe while the list is walked).
  void removeButton(const TParkButton* button);
  // The characters that join when the round is completed during a visit.
  void addJoiningChars(int round);
  TProfile* player() const;
};

// The park, created by the start-up.
extern std::unique_ptr<TPark> park;
