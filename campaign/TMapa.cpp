/*
 * Runs the campaign map: the stages to pick, the way to the park, the play button and the moving
 * scenery. mainloop calls prepare and then frame until a choice has faded the map out, and returns
 * wynik, the name of the next screen. A stage click or a pending goToStageView opens the stage
 * picker as a nested loop, while goPlay looks for a level itself. Both ways set the player's level
 * in the profile before the map leaves. Some scenery, such as cars, clouds and rainbow, moves
 * during drawing, so skipping draw would also stop it.
 */
#include "campaign/TMapa.h"

#include <algorithm>
#include <cstdio>

#include "campaign/TLevelManager.h"
#include "campaign/TProfileManager.h"
#include "campaign/TStageView.h"
#include "framework/FontCache.h"
#include "framework/FrameEnd.h"
#include "framework/Paths.h"
#include "framework/TDeltaTime.h"
#include "framework/TGui.h"
#include "framework/TGuiObject.h"
#include "framework/TMouse.h"
#include "framework/UpdateCommon.h"
#include "levelplay/ParticleGenerators.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Input.h"
#include "platform/Random.h"

std::unique_ptr<TMapa> mapa;

const char* const TMapa::OUTLINE_FILES[TMapa::STAGES] = {"data/oldTownPoly.dat", "data/castlePoly.dat",
                                                         "data/chinaPoly.dat", "data/museumPoly.dat",
                                                         "data/cityPoly.dat"};

namespace {

constexpr int KEY_F = 70;
constexpr int FIRE_DELAY_MS = 100;

ImagePtr Centred(const std::string& path, int flags = ImageFlags::DEFAULT) {
  ImagePtr img = LoadImage(dataRoot + path, flags);
  if (img) MidHandleImage(*img);
  return img;
}

ImagePtr Plain(const std::string& path) { return LoadImage(dataRoot + path); }

int Now() { return static_cast<int>(MilliSecs()); }

}  // namespace

// Null without a profile manager or an active profile, so a caller has to test it.
TProfile* MapPlayer() { return profileManager && profileManager->profile ? profileManager->profile.get() : nullptr; }

TMapa::TMapa() { id = "MAPA"; }

void TMapa::setup() {
  Gui = LoadGui(dataRoot + "gfx/gui/mapa/mapa.gui");
  if (!Gui) Gui = NewGui();
  back = Plain("gfx/gui/mapa/back.jpg");
  podklad = Plain("gfx/gui/mapa/podprzycisk.png");
  for (int i = 0; i < 2; ++i) {
    parkNormal[i] = Centred("gfx/gui/mapa/park" + std::string(i ? "New" : "Old") + "0.png");
    parkOver[i] = Centred("gfx/gui/mapa/park" + std::string(i ? "New" : "Old") + "1.png");
  }
  roofs = Plain("gfx/gui/mapa/roofs.png");
  tecza = Plain("gfx/gui/mapa/rainbow.png");
  starFont = GetFont(dataRoot + "gfx/fonts/Orvel.ttf", 42);
  // These pictures are static members shared by all clouds and cars, which skip drawing while
  // their picture is null.
  for (int n = 0; n < TMapCloud::PICTURES; ++n)
    TMapCloud::images[n] = Centred("gfx/gui/mapa/cloud" + std::to_string(n) + ".png");
  for (int t = 0; t < TCar::TYPES; ++t)
    for (int d = 0; d < TCar::DIRECTIONS; ++d)
      TCar::images[t][d] = Centred("gfx/gui/mapa/cars/" + std::to_string(t) + "_" + std::to_string(d) + ".png",
                                   ImageFlags::FILTERED | ImageFlags::MIPMAPPED);
  TProfileStage::starImage = Centred("gfx/gui/mapa/star.png");
  TProfileStage::starFont = starFont;
  // Outline i belongs to the stage with id i + 1.
  for (int i = 0; i < STAGES; ++i)
    if (!stagePosition[i].loadFromFile(dataRoot + OUTLINE_FILES[i]))
      std::printf("%s: no stage outline\n", OUTLINE_FILES[i]);
  // Both lists are emptied so that a repeated setup starts afresh; an empty carsList also makes
  // _prepareCars put new cars on the map.
  routes.clear();
  setupCarsRoutes();
  carsList.clear();
}

// --- Opening and the loop ---

void TMapa::prepare() {
  // The map opens fully faded with 0 as its target. The opposite target, dFade 1, is what a choice
  // sets to leave.
  dFade = 0;
  fade = 1;
  alpha = dAlpha = 1;
  wynik.clear();
  _ended = 0;
  TProfile* p = MapPlayer();
  if (p) {
    for (const ProfileStagePtr& s : p->stagesData) s->CountData();
    // Unlocking appends records: walk by index over the list as it grows.
    for (size_t i = 0; i < p->stagesData.size(); ++i) {
      // An appended record is reached by this same loop, so stages already passed in a row unlock
      // one after another.
      const int stageId = p->stagesData[i]->id;
      if (p->QUEST_PassedStage(stageId)) p->QUEST_UnlockStage(stageId + 1);
    }
    if (p->QUEST_AbsolutelyLastLevel()) {
      p->goToStageView = 0;
      // An unlock the picker will not show now must not be shown later by another stage.
      if (stageView) stageView->showLevels = 0;
    }
    p->gameType = "MAPA";
  }
  // For pictures 0 and 1 the first coordinate is an angle on the arc, here 65 and 80, and y is not
  // used; for the others both are pixels.
  myClouds = {CreateMapCloud(0, 65, 140), CreateMapCloud(1, 80, 176), CreateMapCloud(2, 150, 660),
              CreateMapCloud(4, 505, 709)};
  _prepareBirds();
  _prepareCars();
}

void TMapa::_prepareCars() {
  // Cars from an earlier visit stay where they are. New ones are all added before the first
  // Randomize, because it compares a car's leg with those of the others in the list.
  if (!carsList.empty()) return;
  for (int i = 0; i < 3; ++i) addNewCar();
  for (const CarPtr& c : carsList) c->Randomize(carsList);
}

std::string TMapa::mainloop() {
  prepare();
  byloStageView = 0;
  while (!frame()) {
  }
  return wynik;
}

// Returns 1 when the loop should end, which needs both fade and dFade at 1: a fade of 1 with dFade
// 0 is the opening and goes on.
int TMapa::frame() {
  Cls();
  update();
  draw();
  EndFrame(false, true);
  TProfile* p = MapPlayer();
  if (!byloStageView && p && p->goToStageView) {
    // Set even when no record is found, so the picker opens by itself at most once per visit.
    byloStageView = 1;
    fade = 1;
    dFade = 0;
    const ProfileStagePtr record = p->getProfileStageData(p->nrStageu);
    if (stageView && record) {
      stageView->toFade = 1;
      _afterPick(stageView->mainLoop(record));
    }
  }
  if (Gui && Gui->clickedItem("play")) goPlay();
  TMouse* m = GetMouse();
  if ((Gui && Gui->clickedItem("park")) || (m && m->leftPressed && isParkOver)) goPark();
  // A due time of 0 has already passed, so _drawCars adds a car at its next call.
  if (developerMode && KeyHit(Key::SPACE)) nextCar = 0;
  return fade == 1 && dFade == 1 ? 1 : 0;
}

void TMapa::_afterPick(int picked) {
  // 0 means that no level was picked, and the map simply goes on.
  if (!picked) return;
  dFade = 1;
  if (TProfile* p = MapPlayer()) p->QUEST_loadActLevel();
  wynik = "MAIN-GAME";
}

void TMapa::pickStage(const ProfileStagePtr& s) {
  // A stage opened by a click also uses up the automatic opening of this visit.
  byloStageView = 1;
  if (stageView && s) _afterPick(stageView->mainLoop(s));
}

// --- Update ---

void TMapa::update() {
  UpdateCommon(0);
  _updateFade();
  _updatePark();
  _updateAlpha();
  UpdateParticles();
  // Before the GUI's own update: setting a widget's state clears its hover and click.
  TProfile* p = MapPlayer();
  // The park counts as open once the first stage record holds at least one level.
  const bool parkOpen = p && !p->stagesData.empty() && !p->stagesData.front()->levels.empty();
  if (Gui)
    if (GuiObjectPtr item = Gui->getItem("park")) item->setState(parkOpen, parkOpen);
  _updateGui();
  _updateStages();
  _updateFire();
  if (KeyHit(KEY_F)) showFire = !showFire;
}

void TMapa::_updatePark() {
  isParkOver = 0;
  TProfile* p = MapPlayer();
  TMouse* m = GetMouse();
  if (p && !p->stagesData.empty() && !p->stagesData.front()->levels.empty() && m &&
      m->inRect(PARK_X, PARK_Y, PARK_W, PARK_H))
    isParkOver = 1;
}

int TMapa::stageOver(int i) const {
  TMouse* m = GetMouse();
  // The park has precedence: while the mouse is over it, no stage counts as hovered.
  if (i < 0 || i >= STAGES || !m || isParkOver) return 0;
  return stagePosition[i].contains(m->x, m->y);
}

void TMapa::_updateStages() {
  overStage = nullptr;
  TProfile* p = MapPlayer();
  // Stages react only when the map is fully visible, so no click can open the picker during a fade
  // in either direction.
  if (!p || fade > 0) return;
  // Where outlines overlap, the last record under the mouse wins.
  for (const ProfileStagePtr& s : p->stagesData) {
    s->update();
    // A record of an id the map has no outline for is never hovered.
    if (stageOver(s->id - 1)) overStage = s;
  }
  TMouse* m = GetMouse();
  // The click reaches a stage only while Gui's _over is empty, which keeps a button above an
  // outline from triggering both.
  if (overStage && m && m->leftPressed && (!Gui || Gui->_over.empty())) pickStage(overStage);
}

void TMapa::_updateFire() {
  // At most one burst every FIRE_MS. Each burst passes four upright lines per fire point: for a
  // point at y 600 they start between 585 and 615 and end between 550 and 570.
  if (!showFire || Now() < nextPart) return;
  nextPart = Now() + FIRE_MS;
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i < FIRE_POINTS; ++i) {
      const int x = _xx[i] + Rand(-5, 5);
      EmitLineSparks(x, _yy[i] + Rand(-15, 15), x, _yy[i] - Rand(30, 50), FIRE_DELAY_MS);
    }
}

// --- Drawing ---

void TMapa::draw() {
  // The order is the depth: roofs cover cars and park, clouds pass over the birds, and the fade
  // goes last to cover everything.
  _drawBack();
  _drawCars();
  _drawPark();
  _drawRoofs();
  _drawRainbow();
  _drawBirds();
  _drawClouds();
  _drawStages();
  _drawGui();
  DrawParticles();
  _drawFade();
}

void TMapa::_drawBack() {
  SetColor(255, 255, 255);
  SetAlpha(1);
  SetBlend(Blend::ALPHA);
  SetRotation(0);
  SetScale(1, 1);
  if (back) DrawImage(*back, 0, 0);
  if (podklad) {
    const float w = static_cast<float>(podklad->width()), h = static_cast<float>(podklad->height());
    DrawImage(*podklad, 1024 - w, 768 - h);
    // With a negative scale the picture extends leftwards from x = w, so the mirrored copy fills 0
    // to w in the left corner.
    SetScale(-1, 1);
    DrawImage(*podklad, w, 768 - h);
    SetScale(1, 1);
  }
  if (props[0])
    for (const TDim& d : levelsPoints) DrawImage(*props[0], d.x, d.y);
}

void TMapa::_drawCars() {
  // addNewCar sets the next due time itself, so at most one car joins per frame here.
  if (Now() > nextCar) addNewCar();
  for (size_t i = 0; i < carsList.size(); ++i) {
    carsList[i]->update();
    carsList[i]->draw();
  }
  // Cars whose route ran out leave after the pass, not during it.
  carsList.erase(std::remove_if(carsList.begin(), carsList.end(), [](const CarPtr& c) { return c->gone != 0; }),
                 carsList.end());
}

void TMapa::_drawPark() {
  TProfile* p = MapPlayer();
  // Each picture array has two entries, old and new, so the number is forced into 0..1.
  const int k = p ? std::clamp(p->GetHouseImageNumber(), 0, 1) : 0;
  const ImagePtr& img = isParkOver ? parkOver[k] : parkNormal[k];
  SetColor(255, 255, 255);
  SetAlpha(1);
  if (img) DrawImage(*img, PARK_CX, PARK_CY);
}

void TMapa::_drawRoofs() {
  if (roofs) DrawImage(*roofs, 0, 180);
}

void TMapa::_drawRainbow() {
  // rainbowA swings between 0 and 1, and reaching the target turns the target round; one way takes
  // about 100 units of frameFactor. The opacity thus goes from 0.3 to 0.5, with up to 0.1 more
  // from the LIGHT pass.
  rainbowA = MoveToward(rainbowA, dRainbowA, 0.01f * frameFactor);
  if (rainbowA == dRainbowA) dRainbowA = dRainbowA > 0 ? 0.0f : 1.0f;
  if (!tecza) return;
  SetColor(255, 255, 255);
  SetAlpha(0.3f + 0.2f * rainbowA);
  DrawImage(*tecza, 672, 48);
  SetBlend(Blend::LIGHT);
  SetAlpha(0.1f * rainbowA);
  DrawImage(*tecza, 672, 48);
  SetBlend(Blend::ALPHA);
  SetAlpha(1);
}

void TMapa::_drawClouds() {
  for (const MapCloudPtr& c : myClouds) c->draw();
  SetRotation(0);
}

void TMapa::_drawStages() {
  TProfile* p = MapPlayer();
  if (!p) return;
  for (const ProfileStagePtr& s : p->stagesData) s->draw();
  SetColor(255, 255, 255);
  SetAlpha(1);
}

// --- Play choice ---

int TMapa::thereIsNotPlayedLevel() { return 0; }

int TMapa::thereIsNo3StarLevel() {
  TProfile* p = MapPlayer();
  return p ? p->moveToLevelBelowThreeStars() : 0;
}

int TMapa::FindUnplayedLevel(int flag) {
  TProfile* p = MapPlayer();
  if (!p || !levelManager) return 0;
  // Stages are searched in campaign order. One without a record is taken as new: its record is
  // created and level 1 chosen, whatever flag says. Otherwise flag goes to GetFirstUnplayed, 1
  // from goPlay and 0 from goPlayWithoutAdditional.
  for (const StageDataPtr& st : levelManager->stages) {
    const ProfileStagePtr r = p->getProfileStageData(st->id);
    if (!r) {
      p->getProfileStageData_WithCreation(st->id);
      p->nrStageu = st->id;
      p->nrLevelu = 1;
      p->QUEST_loadActLevel();
      return 1;
    }
    if (r->AllLevelsDone()) continue;
    const int k = r->GetFirstUnplayed(flag);
    // Level 0 or one past the stage would load nothing and replay a stale level.
    if (k > 0 && k <= static_cast<int>(st->levels.size())) {
      p->nrStageu = st->id;
      p->nrLevelu = k;
      p->QUEST_loadActLevel();
      return 1;
    }
  }
  return 0;
}

// Looks for a level to improve among stages that have a record but not all stars. It only sets the
// stage and level numbers; loading is left to _playChoice.
int TMapa::FindLessStarLevel(int flag) {
  TProfile* p = MapPlayer();
  if (!p || !levelManager) return 0;
  for (const StageDataPtr& st : levelManager->stages) {
    const ProfileStagePtr r = p->getProfileStageData(st->id);
    if (!r || r->AllStars()) continue;
    const int k = r->FindLessStars(flag);
    if (k <= 0) continue;
    p->nrStageu = st->id;
    p->nrLevelu = k;
    return 1;
  }
  return 0;
}

void TMapa::_playChoice(int flag) {
  // Unplayed levels come before those lacking stars. If neither search finds one, the stage and
  // level numbers stay as they were and that level is loaded again.
  if (!FindUnplayedLevel(flag)) FindLessStarLevel(flag);
  if (TProfile* p = MapPlayer()) p->QUEST_loadActLevel();
  dFade = 1;
  wynik = "MAIN-GAME";
}

void TMapa::goPlay() { _playChoice(1); }
void TMapa::goPlayWithoutAdditional() { _playChoice(0); }

void TMapa::goPark() {
  // The answer is returned only after the fade-out, when frame sees fade reach 1.
  dFade = 1;
  wynik = "PARK";
}

// --- Cars ---

CarPtr TMapa::addNewCar() {
  // The next car is due in 2, 3 or 4 seconds.
  nextCar = Now() + 2000 + 1000 * Rand(0, 2);
  const int type = Rand(0, TCar::TYPES - 1);
  return CreateCar(type, GetRandomRoute());
}

RoutePtr TMapa::GetRandomRoute() {
  if (routes.empty()) return nullptr;
  const int n = static_cast<int>(routes.size());
  RoutePtr r;
  // With one route, or every route of the last id, there is no other to wait for.
  const bool other = std::any_of(routes.begin(), routes.end(), [this](const RoutePtr& x) { return x->id != lastRoute; });
  do {
    // The draw runs from 1 to n, so with 3 routes the index is 0 to 2.
    r = routes[static_cast<size_t>(Rand(1, n) - 1)];
  } while (other && r->id == lastRoute);
  lastRoute = r->id;
  // A car erases legs as it drives, so it gets a copy; handing out the stored route would use it
  // up for later cars.
  return r->Copy();
}

CarPtr TMapa::CreateCar(int type, const RoutePtr& route) {
  auto c = std::make_shared<TCar>();
  c->typ = type;
  // A null route is accepted: the car's first update then sets gone, and _drawCars removes it
  // after that pass.
  c->actRoute = route;
  carsList.push_back(c);
  return c;
}
