// The park's offers: the rounds and their buttons, picking, the buy panel and buying.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "campaign/ParkHooks.h"
#include "campaign/TPark.h"
#include "campaign/TProfile.h"
#include "framework/TDeltaTime.h"
#include "framework/TGlobalSnd.h"
#include "framework/TMouse.h"
#include "levelplay/TMainGame.h"
#include "platform/Clock.h"
#include "platform/Draw.h"

namespace {

// Change per update when frameFactor is 1: a step of 0.05 crosses the range 0 to 1 in about 20
// updates, PANEL_STEP's 0.025 in about 40.
constexpr float PICK_STEP = 0.05f;
constexpr float PULSE_STEP = 0.05f;
constexpr float PANEL_STEP = 0.025f;
constexpr int HIDE_MS = 200;

// The objects whose fade-end dialogs belong to each round; round 0 leaves out 7,
// which has a dialog of its own, and round 7 has none.
const std::vector<int> ROUND_GROUPS[TPark::ROUNDS] = {
    {6, 8, 12}, {9, 10, 13, 14}, {16, 15, 26, 22}, {19, 20, 23, 27}, {24, 25, 21, 32},
    {29, 28, 31, 30}, {42, 41, 43, 33}, {}, {36, 39, 40, 35}};

void Sound(const std::string& id) {
  if (TGlobalSnd* snd = GetGlobalSnd()) snd->playMySound(id, 1.0f);
}

}  // namespace

// Only the round most recently stored by CheckUsage can match. With justEndedEtap 0, object 8
// gives 1 for round 0, while every object gives 0 for round 7, whose group is empty.
int TPark::FinishedEtap(int round, int objId) const {
  if (round < 0 || round >= ROUNDS || justEndedEtap != round) return 0;
  const std::vector<int>& g = ROUND_GROUPS[round];
  return std::find(g.begin(), g.end(), objId) != g.end() ? 1 : 0;
}

int TPark::CanMoveOn() const {
  const TProfile* p = player();
  return p && p->isKupioneRaz ? 1 : 0;
}

// Slot i of the round takes its x and delay from the same index of OFFER_X and OFFER_DELAY, so an
// object without a button picture leaves a gap rather than shifting the others.
void TPark::_prepareEtap(int round) {
  for (int i = 0; i < OFFERS; ++i) {
    const ParkObjPtr obj = GetParkObjById(ROUND_OFFERS[round][i]);
    if (obj && obj->button) activeButtons.push_back(CreateParkButton(obj->button, OFFER_X[i], obj, OFFER_DELAY[i]));
  }
}

// Works in a loop with CheckFlyingButtons, which calls back here after raising parkEtap, until a
// round has an unused button or the rounds run out.
void TPark::_prepareAvailableButtons() {
  activeButtons.clear();
  const TProfile* p = player();
  if (p && p->parkEtap >= 0 && p->parkEtap < ROUNDS) _prepareEtap(p->parkEtap);
  CheckFlyingButtons();
}

void TPark::CheckFlyingButtons() {
  TProfile* p = player();
  if (!p || p->parkEtap >= ROUNDS) return;
  // all_of is also true for an empty list, so a round that produced no buttons is passed over like
  // a completed one.
  if (!std::all_of(activeButtons.begin(), activeButtons.end(), [](const ParkButtonPtr& b) { return b->used; }))
    return;
  // A round already complete is skipped at once, and so on up the rounds.
  if (p->parkEtap == ROUNDS - 1) {
    activeButtons.clear();
    return;
  }
  ++p->parkEtap;
  _prepareAvailableButtons();
}

void TPark::removeButton(const TParkButton* button) {
  std::erase_if(activeButtons, [button](const ParkButtonPtr& b) { return b.get() == button; });
}

void TPark::_updateActiveButtons() {
  // Taken before the refill below, so _updateButtonsPanel still sees the old count in the update
  // where the list runs empty.
  lastButtonsCount = static_cast<int>(activeButtons.size());
  TProfile* p = player();
  if (activeButtons.empty()) {
    if (p) ++p->parkEtap;
    _prepareAvailableButtons();
    return;
  }
  overButton = nullptr;
  // Each update receives the park and may change activeButtons through it. The copy keeps this
  // loop valid and its buttons alive.
  const std::vector<ParkButtonPtr> buttons = activeButtons;
  for (const ParkButtonPtr& b : buttons)
    if (b->update(*this)) overButton = b;
  const TMouse* m = GetMouse();
  if (m && m->leftPressed && overButton && !overButton->bought) {
    PickObj(overButton->po, overButton);
    Sound("buildClick");
  }
}

void TPark::_updateButtonsPanel() {
  dButPanelA = !activeButtons.empty() || lastButtonsCount != 0 ? 1.0f : 0.0f;
  butPanelA = MoveToward(butPanelA, dButPanelA, PANEL_STEP * frameFactor);
}

// Opens the buy panel for an offer, or closes it when the same object is picked again. While a tip
// shows, only the first button is accepted.
void TPark::PickObj(const ParkObjPtr& obj, const ParkButtonPtr& button) {
  TProfile* p = player();
  if (!p || !obj || !button) return;
  if (ParkHooks().tipShowing() && (activeButtons.empty() || activeButtons.front() != button)) return;
  // Tested before the used and cash checks, so an open panel can still be closed when its offer
  // could no longer be picked.
  if (SameParkObj(obj.get(), pickedObj.get())) {
    dPickedPer = 0;
    // pickedButton stays set, because the closing panel still draws it; _updatePicked drops it at
    // the end.
    pickedObj = nullptr;
    return;
  }
  if (button->used) return;
  if (p->allCash < obj->cena) {
    button->zatrzas();
    return;
  }
  if (obj->id == 7) p->byloShowParkInfo = 1;
  pickedObj = obj;
  pickedButton = button;
  pickedPer = 0;
  panelikX = static_cast<int>(button->x);
  panelikY = static_cast<int>(button->y);
  dPickedPer = 1;
}

void TPark::_updatePicked() {
  const float before = pickedPer;
  pickedPer = MoveToward(pickedPer, dPickedPer, PICK_STEP * frameFactor);
  // True only in the update that finishes closing. Opening raises pickedPer, and a panel resting
  // at 0 no longer falls below its earlier value. The equality needs MoveToward to land exactly on
  // its target.
  if (pickedPer < before && pickedPer == dPickedPer) {
    pickedObj = nullptr;
    pickedButton = nullptr;
  }
  overPer = MoveToward(overPer, dOverPer, PULSE_STEP * frameFactor);
  // Turning the target round on arrival makes overPer swing between 0 and 1 without end.
  if (overPer == dOverPer) dOverPer = dOverPer == 0 ? 1.0f : 0.0f;
  TMouse* m = GetMouse();
  isBuyOver = 0;
  // The buy picture reacts only once the panel is fully open, so the offset here is the full 110
  // at which _drawBuyPanel then draws it.
  if (pickedPer == 1 && pickedButton && buyImg && m &&
      m->inRect(panelikX + static_cast<int>(110 * pickedPer), panelikY + 5, buyImg->width(), buyImg->height()))
    isBuyOver = 1;
  if (isBuyOver && m->leftPressed) {
    // BuyOk buys whatever overButton holds, and the mouse is now over the panel rather than the
    // offer, so the picked button is put there first.
    overButton = pickedButton;
    BuyOk();
    dPickedPer = 0;
    // Consumes the press, so later readers of the mouse state do not act on it again.
    m->leftPressed = 0;
  }
}

void TPark::BuyOk() {
  TProfile* p = player();
  const ParkButtonPtr b = overButton;
  if (!p || !b || !b->po) return;
  // The price was affordable when the offer was picked; never let the cash go below 0.
  if (p->allCash < b->po->cena) {
    b->zatrzas();
    return;
  }
  // Must be set before CheckUsage below, or the last purchase of a round would not end it.
  b->used = 1;
  p->allCash -= b->po->cena;
  b->po->generateBuildingParticles();
  BuyObject(b->po);
  b->CheckIfBought();
  b->bought = 1;
  CheckUsage();
  if (TGlobalSnd* snd = GetGlobalSnd()) {
    if (b->po->toClean)
      snd->playCleaning();
    else
      snd->playBuilding();
  }
  Sound("Coin 1");
}

// Changes only the park list and the purchase flag; the cash is taken by BuyOk. An object with
// toClean set fades its own item out and adds nothing. Otherwise the item named by removes fades
// out and the new one fades in, unless one with that id is already listed.
void TPark::BuyObject(const ParkObjPtr& obj) {
  TProfile* p = player();
  if (!obj || !p) return;
  p->isKupioneRaz = 1;
  auto fadeOut = [p](int objId) {
    for (const ParkObjPtr& o : p->parkItems)
      if (o->id == objId) o->dAlpha = 0;
  };
  if (obj->toClean) {
    fadeOut(obj->id);
    return;
  }
  if (obj->removes != 0) fadeOut(obj->removes);
  if (std::any_of(p->parkItems.begin(), p->parkItems.end(), [&](const ParkObjPtr& o) { return o->id == obj->id; }))
    return;
  // The profile's own item, so it fades in whatever another park did with the object.
  const ParkObjPtr item = NewParkItem(obj->id);
  if (!item) return;
  item->alpha = 0;
  item->dAlpha = 1;
  p->parkItems.push_back(item);
}

// Ends the round once no active button is unused. The buttons then hide one by one, and
// FinishFlyingButtons moves to the next round.
void TPark::CheckUsage() {
  if (std::any_of(activeButtons.begin(), activeButtons.end(), [](const ParkButtonPtr& b) { return !b->used; }))
    return;
  TProfile* p = player();
  if (!p) return;
  justEndedEtap = p->parkEtap;
  addJoiningChars(p->parkEtap);
  HideAllButtons();
}

void TPark::HideAllButtons() {
  const int64_t now = MilliSecs();
  for (size_t i = 0; i < activeButtons.size(); ++i) {
    // Staggers the hiding: the first button gets now + 200 ms, the second now + 400, the third now
    // + 600.
    activeButtons[i]->time = now + HIDE_MS + HIDE_MS * static_cast<int64_t>(i);
    activeButtons[i]->Hide();
  }
}

// Drops the buttons whose dp has reached 0. The round number rises only when the last one is gone,
// so the next offers never mix with leaving ones.
void TPark::FinishFlyingButtons() {
  std::erase_if(activeButtons, [](const ParkButtonPtr& b) { return b->dp == 0; });
  if (!activeButtons.empty()) return;
  if (TProfile* p = player()) ++p->parkEtap;
  _prepareAvailableButtons();
}

void TPark::_drawButtons() {
  for (const ParkButtonPtr& b : activeButtons) b->draw(*this);
  if (pickedPer != 0) _drawBuyPanel();
}

void TPark::_drawBuyPanel() {
  ResetHudDrawState();
  if (panelik) {
    const float w = static_cast<float>(panelik->width()), h = static_cast<float>(panelik->height());
    // The left edge on screen stays fixed while the panel's right end appears first. With w 200
    // and pickedPer 0.25, sx is 150 and the last 50 pixels are drawn.
    const float sx = std::trunc(w - w * pickedPer);
    if (w - sx > 0)
      DrawSubImageRect(*panelik, static_cast<float>(panelikX + 45), static_cast<float>(panelikY + 1), w - sx, h, sx, 0,
                       w - sx, h);
  }
  if (buyImg) {
    const float bx = static_cast<float>(panelikX) + 110 * pickedPer, by = static_cast<float>(panelikY + 5);
    DrawImage(*buyImg, bx, by);
    if (isBuyOver) {
      SetBlend(Blend::LIGHT);
      SetAlpha(0.25f);
      DrawImage(*buyImg, bx, by);
      SetBlend(Blend::ALPHA);
      SetAlpha(1);
    }
  }
  // Drawn again last, so the button lies over the panel coming out from it.
  if (pickedButton) pickedButton->draw(*this);
}
