#pragma once
// The campaign map: the painted town with its five stages, the park in the middle,
// traffic, clouds, birds and a rainbow. A reached stage shows its star slots and
// counter and opens its level picker (TStageView) when clicked; "play" starts the level
// the play choice picks, the park picture and "park" lead to the park. The flow runs it
// for "MAPA" and "SHOW-STAGE" (which first asks it to open the current stage's picker).
#include <memory>
#include <string>
#include <vector>

#include "campaign/TCar.h"
#include "campaign/TMapCloud.h"
#include "campaign/TProfile.h"
#include "campaign/TStagePosition.h"
#include "framework/TDim.h"
#include "framework/TEkran.h"
#include "platform/Font.h"
#include "platform/Image.h"

class TBirdChar;

class TMapa : public TEkran {
 public:
  static constexpr int STAGES = 5;
  static constexpr int FIRE_POINTS = 10;
  static constexpr int FIRE_MS = 15;
  // The park picture's hover rectangle and its centre.
  static constexpr int PARK_X = 365, PARK_Y = 250, PARK_W = 280, PARK_H = 180;
  static constexpr int PARK_CX = 500, PARK_CY = 347;
  // A control point x of this value makes a straight leg.
  static constexpr float STRAIGHT = -2500;
  static const char* const OUTLINE_FILES[STAGES];

  ImagePtr back, podklad;
  ImagePtr parkNormal[2], parkOver[2];
  ImagePtr roofs, tecza;
  std::vector<MapCloudPtr> myClouds;
  std::vector<CarPtr> carsList;
  std::vector<RoutePtr> routes;
  ImagePtr props[4];
  FontPtr starFont;
  std::vector<std::shared_ptr<TBirdChar>> birds;
  TStagePosition stagePosition[STAGES];
  int nextCar = 0;
  int isParkOver = 0;
  float rainbowA = 0, dRainbowA = 1;
  int showFire = 0;
  std::vector<TDim> levelsPoints;
  ProfileStagePtr overStage;
  int nextPart = 0;
  int _xx[FIRE_POINTS] = {791, 839, 939, 933, 884, 992, 852, 863, 933, 783};
  int _yy[FIRE_POINTS] = {101, 133, 159, 89, 95, 140, 70, 116, 89, 94};
  int byloStageView = 0;
  int lastRoute = 0;
  // Set when the loop has a result to end on.
  int _ended = 0;

  TMapa();

  void setup() override;
  void draw() override;
  void update() override;

  CarRoutePartPtr CreateRoutePart(int id, float x1, float y1, float x2, float y2, float mx, float my, float speed,
                                  std::vector<int> frames, float startScale, float endScale);
  void setupRoute1();
  void setupRoute2();
  void setupRoute3();
  void setupRoute4();
  void setupRoute5();
  void setupCarsRoutes();
  void _drawBack();
  void _drawStages();
  void _drawBirds();
  void _drawClouds();
  void _drawPark();
  void _drawCars();
  void _drawRoofs();
  void _drawRainbow();
  // Stage outline i (0 to 4) is under the mouse and the park is not; other i: none.
  int stageOver(int i) const;
  void _updateStages();
  void _updatePark();
  void _updateFire();
  void pickStage(const ProfileStagePtr& s);
  void _prepareCars();
  void _prepareBirds();
  void prepare();
  virtual std::string mainloop();
  // One pass of the loop: update, draw, frame end, then the clicks; 1 once it ended.
  int frame();
  int thereIsNotPlayedLevel();
  int thereIsNo3StarLevel();
  int FindUnplayedLevel(int flag);
  int FindLessStarLevel(int flag);
  void goPlay();
  void goPlayWithoutAdditional();
  void goPark();
  CarPtr addNewCar();
  RoutePtr GetRandomRoute();
  CarPtr CreateCar(int type, const RoutePtr& route);

 private:
  void _playChoice(int flag);
  void _afterPick(int picked);
};

// The active profile, or null.
TProfile* MapPlayer();

// The game's map, created by the start-up.
extern std::unique_ptr<TMapa> mapa;
