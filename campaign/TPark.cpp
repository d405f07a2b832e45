/*
 * Runs the park screen as a loop of its own. mainloop prepares a visit, repeats _frame until the
 * fade out is complete, cleans up in _leave and returns wynik, the name of the next step. Leaving
 * is only requested by goPlay or goMap: they set the result and the fade's target, and the frames
 * go on until the fade gets there. The objects belong to the active profile, which may be null, so
 * the methods that use it check first. Dialogs and the tutorial are reached through ParkHooks.
 */
#include "campaign/TPark.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "campaign/ParkHooks.h"
#include "campaign/TParkCloud.h"
#include "campaign/TProfileManager.h"
#include "framework/DrawHelpers.h"
#include "framework/FontCache.h"
#include "framework/FrameEnd.h"
#include "framework/Paths.h"
#include "framework/TDeltaTime.h"
#include "framework/TGlobalSnd.h"
#include "framework/TGui.h"
#include "framework/TKvdFile.h"
#include "framework/TMouse.h"
#include "framework/UpdateCommon.h"
#include "levelplay/TMainGame.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Input.h"
#include "shell/dialogs/TOptions.h"

std::unique_ptr<TPark> park;

TParkHooks& ParkHooks() {
  // Created on first use, so other code can fill in the hooks during start-up whatever the order
  // of the global objects.
  static TParkHooks hooks;
  return hooks;
}

namespace {

constexpr int KEY_C = 67;
constexpr const char* PARK = "gfx/gui/park/";

ImagePtr Picture(const std::string& name) { return LoadImageChecked(dataRoot + PARK + name); }

void At(const ImagePtr& img, float x, float y) {
  // A missing picture is skipped here and counts as 0 wide and high in W and H, so the layout sums
  // still work without it.
  if (img) DrawImage(*img, x, y);
}

int W(const ImagePtr& img) { return img ? img->width() : 0; }
int H(const ImagePtr& img) { return img ? img->height() : 0; }

// Without options the volume counts as 0, and prepare then starts no ambient sound.
float EffectVolume() { return options ? options->soundVol : 0; }

}  // namespace

TPark::TPark() { id = "PARK"; }

// Looked up at each call instead of stored, so a change of profile is followed. The pointer is
// borrowed; the manager keeps ownership.
TProfile* TPark::player() const { return profileManager ? profileManager->profile.get() : nullptr; }

void TPark::setup() {
  _setupGFX();
  _setupClouds();
  _setupObjects();
  _setupCharAnims();
  parkAmbient = LoadSound(dataRoot + "sfx/soundfx/ambient1.ogg", false);
  // Captures this park and reads parkChannel when asked, so the answer follows the channel from
  // visit to visit. It must not be called once the park is destroyed.
  TGlobalSnd::ambientChannel = [this] { return parkChannel; };
  id = "PARK";
}

void TPark::_setupGFX() {
  sky = Picture("sky.jpg");
  back = Picture("back.png");
  panelUp = Picture("panelUp.png");
  panelDown = Picture("panelDown.png");
  firstPlan = Picture("first.png");
  leaves = Picture("leaves.png");
  leaves2 = Picture("podprzycisk.png");
  panelik = Picture("panelik.png");
  buyImg = Picture("buyButton.png");
  used = Picture("used.png");
  if (used) MidHandleImage(*used);
  Gui = LoadGui(dataRoot + PARK + "park.gui");
  priceFont = GetFont(dataRoot + "gfx/fonts/orvel.ttf", 20);
  for (int i = 0; i < 3; ++i) TParkButton::cash[i] = Picture("cash" + std::to_string(i) + ".png");
  // Picture 0 has its handle at its right edge and so lies to the left of the drawing point; 1 and
  // 2 have theirs at the left edge and lie to the right.
  if (TParkButton::cash[0]) SetImageHandle(*TParkButton::cash[0], static_cast<float>(TParkButton::cash[0]->width()), 2);
  if (TParkButton::cash[1]) SetImageHandle(*TParkButton::cash[1], 0, 2);
  if (TParkButton::cash[2]) SetImageHandle(*TParkButton::cash[2], 0, -3);
}

void TPark::_setupClouds() {
  for (int i = 0; i < 4; ++i) TParkCloud::images[i] = Picture("cloud" + std::to_string(i) + ".png");
  TParkCloud::Setup();
}

void TPark::_setupObjects() {
  if (const TKvdFilePtr f = LoadKvdFile(dataRoot + "data/parkObjects.dat")) LoadParkObjects(*f);
}

void TPark::_prepareSelf() {
  // Starts fully faded with the target at clear. fade alone being 1 doesn't end the loop in
  // mainloop, which also needs dFade to be 1.
  dFade = 0;
  fade = 1;
  alpha = dAlpha = 1;
  wynik = "MAPA";
  ClearParticles();
  butPanelA = dButPanelA = 0;
  smokeParts.clear();
  if (TProfile* p = player()) p->gameType = "PARK";
}

void TPark::prepare() {
  charsList.clear();
  justEndedEtap = -1;
  overButton = nullptr;
  lastButtonsCount = 0;
  // Has to come before the sound starts below, because the first volume depends on the fade set
  // here.
  _prepareSelf();
  _prepareAvailableButtons();
  _prepareChars();
  if (TGlobalSnd* snd = GetGlobalSnd()) snd->playMyMusic("park");
  AutoSave();
  // A visit that never reached its end leaves no channel behind.
  if (parkChannel) StopChannel(parkChannel);
  parkChannel = 0;
  if (parkAmbient && EffectVolume() != 0) {
    // The sound is cued, given its volume and only then resumed, so it isn't heard at another
    // volume first. With fade at 1 it begins silent, and update raises it as the picture clears.
    parkChannel = CueSound(parkAmbient);
    SetChannelVolume(parkChannel, EffectVolume() * (1 - fade));
    ResumeChannel(parkChannel);
  }
  _prepareDelta();
}

std::string TPark::mainloop() {
  // The loop compares floats exactly, so _updateFade has to bring fade to exactly 1, not just near
  // it.
  prepare();
  while (!(fade == 1 && dFade == 1)) _frame();
  _leave();
  return wynik;
}

void TPark::_frame() {
  Cls();
  update();
  draw();
  EndFrame(false, true);
  // Clicks are read after the frame has been shown. PLAY is tested first, so at most one of the
  // two requests is made in a frame.
  if (CanMoveOn() && Gui) {
    if (Gui->clickedItem("PLAY"))
      goPlay();
    else if (Gui->clickedItem("MAP"))
      goMap();
  }
  if (!developerMode) return;
  TProfile* p = player();
  // From here on the keys work in developer mode only.
  if (p && KeyHit(KEY_C)) p->allCash += DEV_CASH;
  if (p && KeyHit(Key::SPACE)) {
    // Builds the next object not yet in the park; rubbish is left to the offers.
    for (const ParkObjPtr& o : ParkCatalogue())
      if (!o->toClean && !p->QUEST_HaveParkObject(o)) {
        BuyObject(o);
        // One object for each key press: the search stops at the first one built, since buying
        // changes what the profile has.
        break;
      }
  }
}

void TPark::_leave() {
  // The picked object and button belong to this visit; dropping them keeps the next one from
  // starting with something selected.
  pickedObj = nullptr;
  pickedPer = dPickedPer = 0;
  pickedButton = nullptr;
  if (parkChannel && ChannelPlaying(parkChannel)) StopChannel(parkChannel);
  // A stopped channel's number may be given to another sound: forget it.
  parkChannel = 0;
  FinishFlyingButtons();
  ClearParticles();
  ParkHooks().killTip();
  // The check for additional levels is made only on the way to the map, not when leaving to play.
  if (TProfile* p = player(); p && wynik == "MAPA") p->QUEST_CheckUnlockingAnyAdditionals();
}

void TPark::goPlay() {
  // Objects still appearing are completed before the fade starts. The screen doesn't close here:
  // frames go on until fade reaches 1, and wynik is read after that.
  FinishBuilding();
  dFade = 1;
  wynik = "CHECK_WHERE_TO_GO_FROM_PARK";
}

void TPark::goMap() {
  FinishBuilding();
  dFade = 1;
  wynik = "MAPA";
}

void TPark::FinishBuilding() {
  TProfile* p = player();
  if (!p) return;
  // Rubbish removes itself from the list during its update.
  const std::vector<ParkObjPtr> items = p->parkItems;
  for (const ParkObjPtr& o : items) {
    // Jumps to the end of the object's own fade and runs one update, so that what it does on
    // arrival happens now: an object at 0.4 on its way to 1 is set to 1 first.
    o->alpha = o->dAlpha;
    o->update(*this);
  }
}

void TPark::update() {
  UpdateCommon(0);
  _updateMiniStory();
  ParkHooks().tutorialUpdate(this);
  _updateAlpha();
  // The fade moves before the channel volume is set at the end, so sound and picture use the same
  // value in a frame.
  _updateFade();
  UpdateParticles();
  _updateGui();
  _updateObjects();
  _updatePicked();
  _updateActiveButtons();
  _updateButtonsPanel();
  // The option is read again each frame, so a changed setting is heard at once. With fade 0.25 and
  // an effect volume of 0.8 the channel gets 0.75 * 0.8 = 0.6.
  if (parkChannel && ChannelPlaying(parkChannel)) SetChannelVolume(parkChannel, (1 - fade) * EffectVolume());
}

void TPark::_updateMiniStory() { ParkHooks().dialogsUpdate(this); }

void TPark::_updateObjects() {
  TProfile* p = player();
  if (!p) return;
  // Copied because an object may take itself off the profile's list during its update, which would
  // upset a loop over the list itself. The copy also keeps that object alive until the loop is
  // done.
  const std::vector<ParkObjPtr> items = p->parkItems;
  for (const ParkObjPtr& o : items) o->update(*this);
}

void TPark::draw() {
  // Drawn from back to front, so the order decides what covers what; the fade comes last to lie
  // over everything, the tutorial included.
  _drawBack();
  _drawObjects();
  _drawCharacters();
  DrawParticles(&smokeParts);
  DrawParticles();
  _drawPanel();
  _drawButtons();
  _drawMiniStory();
  _drawGui();
  ParkHooks().tutorialDraw(this);
  _drawFade();
}

void TPark::_drawClouds() { TParkCloud::drawAll(); }

void TPark::_drawBack() {
  ResetHudDrawState();
  At(sky, 0, 0);
  _drawClouds();
  // Aligned with the bottom of the 768 pixel high screen: a picture 600 high is drawn at y 168.
  At(back, 0, static_cast<float>(768 - H(back)));
}

void TPark::_drawObjects() {
  // The objects' draw calls fill this list, and the pictures are drawn after sorting, so depth
  // doesn't depend on the order in which things were bought.
  drawObjects.clear();
  if (TProfile* p = player())
    for (const ParkObjPtr& o : p->parkItems) o->draw(*this);
  // Equal positions keep the order the pictures were added in.
  std::stable_sort(drawObjects.begin(), drawObjects.end(), SortFunction);
  for (const TDrawObj& d : drawObjects) d.draw();
  // Drawn after the sorted pictures, so the marked object shows even behind others, but still
  // under the foreground. Rubbish is not marked, nor is anything while an object is picked or a
  // dialog runs.
  if (overButton && !pickedObj && overButton->po && !overButton->po->toClean && !ParkHooks().dialogActive())
    overButton->po->drawOver(*this);
  SetAlpha(1);
  At(firstPlan, static_cast<float>(1024 - W(firstPlan)), static_cast<float>(768 - H(firstPlan)));
}

void TPark::_drawMyText(const std::string& text, float x, float y) {
  SetColor(0, 0, 0);
  // A shadow two pixels down and right and four diagonal copies make a half transparent dark edge;
  // the coloured text goes on top. The colour is white again afterwards, but the alpha stays at
  // the park's.
  SetAlpha(0.5f * alpha);
  DrawText(text, x + 2, y + 2);
  for (int dx : {-1, 1})
    for (int dy : {-1, 1}) DrawText(text, x + static_cast<float>(dx), y + static_cast<float>(dy));
  SetColor(254, 241, 174);
  SetAlpha(alpha);
  DrawText(text, x, y);
  SetColor(255, 255, 255);
}

void TPark::_drawPanel() {
  ResetHudDrawState();
  At(panelUp, static_cast<float>(512 - W(panelUp) / 2), 0);
  const float h = static_cast<float>(H(panelDown));
  // Turns butPanelA into a sine slide. At 1 the offset is 0 and the panel stands fully in view; at
  // 0 it is the full height, which puts the panel at y 768, just off the screen. Halfway, a panel
  // 100 high is lowered by about 71.
  const float slide = std::sin(90 * (1 - butPanelA) * std::numbers::pi_v<float> / 180);
  At(panelDown, static_cast<float>(512 - W(panelDown) / 2), 768 - h + h * slide);
  At(leaves, static_cast<float>(1024 - W(leaves)), static_cast<float>(768 - H(leaves) - 15));
  At(leaves2, -5, static_cast<float>(768 - H(leaves) + 5));
  TProfile* p = player();
  // The counters borrow their pictures and digits from the level game, so without it or a profile
  // only the panels and leaves are drawn.
  if (!mainGame || !p) return;
  SetAlpha(alpha);
  At(mainGame->scoreimg, 570, 14);
  At(mainGame->levelImg, 190, 14);
  mainGame->drawImgText(std::to_string(p->nrLevelu), 190 + W(mainGame->levelImg) + 10, 15, 0);
  mainGame->drawImgText(std::to_string(p->allCash), 390, 15, 1);
  mainGame->drawImgText(std::to_string(p->score), 570 + W(mainGame->scoreimg) + 10, 15, 0);
  SetAlpha(1);
}

void TPark::_drawCharacters() {
  // By index: nothing joins while drawing, but the list is the park's to change.
  for (size_t i = 0; i < charsList.size(); ++i) {
    // Held by its own pointer, so a character that leaves the list during its update still exists
    // for the draw call. Movement happens here, not in TPark::update, so characters advance once
    // per drawing.
    const CharPtr c = charsList[i];
    c->update();
    c->draw();
  }
}

void TPark::_drawMiniStory() { ParkHooks().dialogsDraw(this); }
