// The in-game screen's six power-ups: the panel, the charging flash, the selection,
// the four targeting modes with their cursors, previews and tip bar, and the effects.
#include <algorithm>
#include <cmath>

#include "board/TTile.h"
#include "framework/TDeltaTime.h"
#include "framework/TGlobalSnd.h"
#include "framework/TMouse.h"
#include "levelplay/EffectSparks.h"
#include "levelplay/ParticleGenerators.h"
#include "levelplay/TEmitter.h"
#include "levelplay/TLevelHost.h"
#include "levelplay/TMainGame.h"
#include "levelplay/TParticle.h"
#include "platform/Clock.h"
#include "platform/Draw.h"
#include "platform/Input.h"
#include "platform/Random.h"

namespace {

// Slot k starts at x = 180 + 118 * k, so slot 5 is at 770. Drawing, mouse tests and the orbiting
// sparks share these values and must move together.
constexpr int ICON_X = 180, ICON_Y = 670, SLOT_STEP = 118;

void Plain(float alpha = 1) { ResetHudDrawState(alpha); }

// Ends a use or a refusal: the click is spent here, not by the board.
void SpendClick() {
  if (TMouse* m = GetMouse()) {
    m->leftPressed = 0;
    m->clear();
  }
}

// False without a mouse. The use...OnTile methods run on each update while a cell is hovered, and
// this test is what holds them back until a click.
bool Pressed() {
  TMouse* m = GetMouse();
  return m && m->leftPressed;
}

// Checks each pointer on the way, so an empty cell simply counts as no puzzle. All four targeting
// power-ups refuse puzzle chips through this.
bool IsPuzzle(const TTile* cell) { return cell && cell->chip && cell->chip->cd && cell->chip->cd->puzzleChip; }

}  // namespace

int TMainGame::heroIndex() const {
  // Only the boy (1) has pictures of his own; anything else is the girl's.
  return LevelHost().Hero() == 1 ? 1 : 0;
}

// The range test comes before the array reads, so a bad k or a missing level gives 0.
int TMainGame::isCharged(int k) const {
  return level && k >= 0 && k < 6 && level->powerUp[k] >= powerUpThresholds[k];
}

// Here k runs from 1 to 6, unlike the zero-based k of the other power-up methods: k = 1 gives x =
// 225, and 0 or 7 gives null.
DimPtr TMainGame::getPowerUpDim(int k) const {
  static constexpr int PLACE_X[6] = {225, 345, 460, 575, 695, 815};
  if (k < 1 || k > 6) return nullptr;
  return NewDim(PLACE_X[k - 1], 650);
}

void TMainGame::ShowPowerUp(int k) {
  // Starts the flash at full value; _updatePowerUpShow then moves it towards the target held in
  // the second element.
  if (k >= 0 && k < 6) powerUpShow[k][0] = 1;
}

// Needs a level and a k from 0 to 5, as neither is tested here. The whole charge is used up, the
// host is told either way, and countInLevel decides whether the use is added to bonusUse.
void TMainGame::_spendPowerUp(int k, bool countInLevel) {
  level->powerUp[k] = 0;
  if (countInLevel) ++bonusUse[k];
  LevelHost().PowerUpUsed(k);
}

// Leaves tryb and the charge alone, so the player stays in the targeting mode and can click
// another cell.
void TMainGame::_refuseTarget() {
  if (globalSnd) globalSnd->playBadMatch();
  SpendClick();
}

void TMainGame::useBonus(int k) {
  // A bonus chip's emitter still running would share the board with the power-up.
  if (!emitterList.empty()) return;
  switch (k) {
    case 0: useBonus_hammer(); break;
    case 1: useBonus_bomba(); break;
    case 2: useBonus_losoweUsun(); break;
    case 3: useBonus_shuffle(); break;
    case 4: useBonus_zamienNiektore(); break;
    case 5: useBonus_VanishColor(); break;
    default: break;
  }
}

// These choose a targeting mode, or leave it when the same icon is clicked again. Mode numbers
// differ from slot numbers: slot 0 is mode 1, slot 1 is mode 3, slot 4 is mode 4 and slot 5 is
// mode 2. The charge is spent later, on the target click.
void TMainGame::useBonus_hammer() { tryb = tryb == 1 ? 0 : 1; }
void TMainGame::useBonus_bomba() { tryb = tryb == 3 ? 0 : 3; }
void TMainGame::useBonus_VanishColor() { tryb = tryb == 2 ? 0 : 2; }

void TMainGame::useBonus_zamienNiektore() {
  tryb = tryb == 4 ? 0 : 4;
  // Drops chips left from an earlier preview, so that _updateTileZamien picks a new random set.
  if (tryb == 4) vanishList.clear();
}

// Acts at once without a target, so the charge is spent right here and tryb is not touched.
void TMainGame::useBonus_losoweUsun() {
  if (globalSnd) {
    if (heroIndex()) globalSnd->playPiorun();
    else globalSnd->playMySound("boiling", 1.0f);
  }
  FireLightning(465, 720, 18);
  _spendPowerUp(2, true);
}

void TMainGame::useBonus_shuffle() {
  sendAllToOdpady();
  if (globalSnd) globalSnd->playMySound("shuffle" + std::to_string(Rand(1, 2)), 1.0f);
  // Passing false leaves bonusUse[3] unchanged, while the charge is still cleared and the host
  // still told.
  _spendPowerUp(3, false);
}

void TMainGame::_updatePowerUpsOver() {
  // Cleared on each update, so leaving the icons, or having no mouse, also ends the hover
  // highlight.
  overPowerUp = -1;
  TMouse* m = GetMouse();
  if (!m) return;
  const int h = heroIndex();
  for (int k = 0; k < 6; ++k) {
    const ImagePtr& img = powerUpImg[h][k][0];
    const int w = img ? img->width() : 100, ht = img ? img->height() : 100;
    if (m->inRect(ICON_X + SLOT_STEP * k, ICON_Y, w, ht)) overPowerUp = k;
  }
  // An uncharged icon does not take the click. A charged one spends it even when useBonus does
  // nothing because an emitter is running.
  if (m->leftPressed && overPowerUp >= 0 && isCharged(overPowerUp)) {
    useBonus(overPowerUp);
    // The click chose the power-up; the board must not take it as a move.
    SpendClick();
  }
}

// Tests the bounds before fetching the cell, so callers may pass coordinates off the board. Cells
// of type 0 are not accepted.
int TMainGame::goodDim(int r, int c) const {
  if (!level || !level->inside(r, c)) return 0;
  const TTile* cell = level->getTile(r, c);
  return cell && cell->typeId() != 0;
}

std::vector<TTile*> TMainGame::createTilesListForCrossFireX(int r, int c) const {
  std::vector<TTile*> out;
  if (!level) return out;
  // Larger than either side of the board, so each diagonal reaches the edge from any start.
  // goodDim drops positions outside, and a gap in the board does not stop a diagonal.
  const int n = 2 * level->rows * level->cols;
  for (int i = 0; i <= n; ++i) {
    const int cells[4][2] = {{r - i, c - i}, {r - i, c + i}, {r + i, c + i}, {r + i, c - i}};
    for (const auto& rc : cells)
      if (goodDim(rc[0], rc[1])) out.push_back(level->getTile(rc[0], rc[1]));
  }
  return out;
}

// Tells whether the list holds a chip of the given type. The preview list is drawn without the
// hovered type, so finding that type means the mouse has moved to another kind and the list must
// be drawn anew.
int TMainGame::vanishListNotGood(const std::vector<ChipPtr>& list, const ChipDataPtr& type) const {
  if (!type) return 0;
  for (const ChipPtr& chip : list)
    if (chip && chip->cd && chip->cd->id == type->id) return 1;
  return 0;
}

void TMainGame::useHammerOnTile(TTile* cell) {
  if (!cell || !Pressed()) return;
  // Comes before the sound and the spending, so a refused click costs nothing.
  if (IsPuzzle(cell)) return _refuseTarget();
  if (globalSnd) globalSnd->playHammerBreak();
  // The chest is tested first: while a cell has one, the blow goes to the chest and the chip is
  // left alone.
  if (cell->chest) {
    cell->destroyChest();
  } else if (cell->chip) {
    cell->chip->destroy(0);
    level->moveChipsUp(cell);
  } else {
    cell->matchHere(true);
  }
  SpendClick();
  tryb = 0;
  // Forgets a chip the player had picked before using the power-up, so the next click does not
  // complete a move begun earlier.
  m3Game->pickedTile = nullptr;
  _spendPowerUp(0, true);
}

void TMainGame::useCrossFireOnTile(TTile* cell) {
  if (!cell || !Pressed()) return;
  if (IsPuzzle(cell)) return _refuseTarget();
  const std::vector<TTile*> cells = createTilesListForCrossFireX(cell->r, cell->c);
  // Sparks run out along both diagonals, one cell further every 50 ms.
  for (int i = 1; i <= 20; ++i) {
    const int beams[4][2] = {{i, i}, {-i, i}, {-i, -i}, {i, -i}};
    for (const auto& b : beams) {
      // The bounds are tested before getTile because the beams reach 20 cells out, past the edge
      // of smaller boards.
      const TTile* t = level->inside(cell->r + b[0], cell->c + b[1]) ? level->getTile(cell->r + b[0], cell->c + b[1])
                                                                     : nullptr;
      if (t && t->dim)
        EmitLineSparks(static_cast<int>(t->dim->x), static_cast<int>(t->dim->y), static_cast<int>(t->dim->x),
                       static_cast<int>(t->dim->y), i * 50);
    }
  }
  for (TTile* t : cells) {
    if (t->chip && !t->chest) {
      const float dx = t->dim && cell->dim ? t->dim->x - cell->dim->x : 0;
      const float dy = t->dim && cell->dim ? t->dim->y - cell->dim->y : 0;
      // Stores the direction away from the clicked cell in degrees, and destroy() gets the
      // distance in whole pixels. A chip 60 right and 60 down gets 45 degrees and 84. The rotation
      // and destroy type are set before destroy() is called.
      t->chip->speCRot = static_cast<float>(std::atan2(dy, dx) * 180.0 / M_PI);
      t->chip->setDestroyType(4);
      t->chip->destroy(static_cast<int>(std::sqrt(dx * dx + dy * dy)));
    } else if (t->chest) {
      t->destroyChest();
    } else {
      t->matchHere(false);
    }
  }
  SpendClick();
  m3Game->pickedTile = nullptr;
  tryb = 0;
  _spendPowerUp(1, true);
  if (globalSnd) globalSnd->playCrossFireGuiPowerUp();
}

void TMainGame::useVanishOnTile(TTile* cell) {
  if (!cell || !cell->chip || !cell->chip->cd || !Pressed()) return;
  // A puzzle chip is the level's goal, a bonus chip fires rather than vanishes.
  if (IsPuzzle(cell)) return _refuseTarget();
  // Leaves without spending the click, the charge or the mode, so the press is still there for
  // whatever handles it next.
  if (cell->chip->cd->id > 100) return;
  // Looked up again at the click, because _updateTryb empties the list on each update and the
  // preview refills it at most once in 20 ms, so it can be empty here.
  vanishList = m3Game->getAllChipsLikeThisById(cell->chip->cd->id);
  for (const ChipPtr& chip : vanishList)
    if (chip) chip->vanish();
  vanishList.clear();
  SpendClick();
  if (globalSnd) globalSnd->playMySound("magic1", 1.0f);
  tryb = 0;
  m3Game->pickedTile = nullptr;
  _spendPowerUp(5, true);
}

void TMainGame::useZamienOnTile(TTile* cell) {
  if (!cell || !cell->chip || !cell->chip->cd || !Pressed()) return;
  if (IsPuzzle(cell)) return _refuseTarget();
  if (cell->chip->cd->id > 100) return;
  const ChipDataPtr type = cell->chip->cd;
  // Uses the set shown by the preview, so the chips that sparkled are the ones that change; up to
  // 30 new ones are requested only if there is none.
  if (vanishList.empty()) vanishList = m3Game->getRandomChipsWithout(30, type);
  for (const ChipPtr& chip : vanishList)
    if (chip) chip->replaceChipData(type);
  SpendClick();
  if (globalSnd) globalSnd->playMySound("magic2", 1.0f);
  tryb = 0;
  m3Game->pickedTile = nullptr;
  // Together with the charge reset and the host call below, this has the same effect as
  // _spendPowerUp(4, true).
  ++bonusUse[4];
  vanishList.clear();
  level->powerUp[4] = 0;
  LevelHost().PowerUpUsed(4);
}

void TMainGame::_updateTileOverClear() {
  if (!level) return;
  for (const TilePtr& cell : level->tile)
    if (cell) cell->oznaczony = 0;
}

void TMainGame::_updateTileOver(TTile* cell) {
  // In swap mode a chained cell is left unmarked; with the other match types the chain does not
  // matter.
  if (cell && cell->typeId() != 0 && (m3Game->matchType != TM3Game::SWAP || cell->chain == 0)) cell->oznaczony = 1;
}

void TMainGame::_updateTileVanish(TTile* cell) {
  if (!cell || cell->typeId() == 0 || !cell->chip || !cell->chip->cd) return;
  if (cell->chip->cd->puzzleChip || cell->chip->cd->id > 100) return;
  if (MilliSecs() <= vanishPartTime) return;
  // Limits the sparks to one burst per 20 ms whatever the frame rate. _updateTileZamien shares
  // this timer, which works because one mode runs at a time.
  vanishPartTime = MilliSecs() + 20;
  vanishList = m3Game->getAllChipsLikeThisById(cell->chip->cd->id);
  for (const ChipPtr& chip : vanishList)
    if (chip && chip->tile && chip->tile->dim)
      for (int i = 0; i < 3; ++i) {
        const int x = static_cast<int>(chip->tile->dim->x), y = static_cast<int>(chip->tile->dim->y);
        EmitLineSparksBlue(x, y, x, y, 0);
      }
}

void TMainGame::_updateTileZamien(TTile* cell) {
  if (!cell || cell->typeId() == 0 || !cell->chip || !cell->chip->cd || cell->chip->cd->id > 100) return;
  // Keeps the random set while it still fits the hovered type; a new draw on each update would
  // make the sparks jump about and the click change other chips. This runs before the timer test,
  // so the set is ready even when no sparks are due.
  if (vanishList.empty() || vanishListNotGood(vanishList, cell->chip->cd))
    vanishList = m3Game->getRandomChipsWithout(30, cell->chip->cd);
  if (MilliSecs() <= vanishPartTime) return;
  vanishPartTime = MilliSecs() + 20;
  for (const ChipPtr& chip : vanishList)
    if (chip && chip->tile && chip->tile->dim)
      for (int i = 0; i < 3; ++i) {
        const int x = static_cast<int>(chip->tile->dim->x), y = static_cast<int>(chip->tile->dim->y);
        EmitLineSparks(x, y, x, y, 0);
      }
}

// Runs the current mode once per update: clear the marks, set the cursor, draw the preview, then
// let the use...OnTile method look for a click. Those methods use level and m3Game unchecked and
// depend on the test at the top.
void TMainGame::_updateTryb() {
  if (!m3Game || !level) return;
  _updateTileOverClear();
  TMouse* m = GetMouse();
  const std::string hero = std::to_string(heroIndex());
  auto cursor = [&](const std::string& name) {
    if (m) m->setCursor(name);
  };
  // The targeting modes act only while the level is played.
  if (tryb != 0 && state != "NORMAL") tryb = 0;
  switch (tryb) {
    case 0:
      // Zero stands for "no earlier point" in _updateBonusParticles, so the next mode starts its
      // trails afresh instead of drawing a line from the last icon.
      lastX1 = lastY1 = lastX2 = lastY2 = 0;
      cursor("paw");
      return;
    case 1: {
      cursor("cur-0-" + hero);
      _updateBonusParticles(ICON_X, ICON_Y);
      // Replaces the board's own hovered cell with its wider choice for this mode; _drawGame later
      // marks whatever overTile holds.
      m3Game->overTile = m3Game->overTileAnyWithChips;
      _updateTileOver(m3Game->overTile);
      TTile* t = m3Game->_updateTileOver_BEZWZGLEDNIE2();
      if (t && t->chip) useHammerOnTile(t);
      return;
    }
    case 3: {
      cursor("cur-1-" + hero);
      m3Game->overTile = m3Game->overTileAnyWithChips;
      _updateBonusParticles(ICON_X + SLOT_STEP, ICON_Y);
      TTile* t = m3Game->overTileAnyWithChips;
      // Marks the cells the blast would reach, using the same list builder as useCrossFireOnTile,
      // so preview and effect agree.
      if (t && t->typeId() != 0)
        for (TTile* c : createTilesListForCrossFireX(t->r, t->c)) _updateTileOver(c);
      if (t) useCrossFireOnTile(t);
      return;
    }
    case 2:
      // The girl's pictures 2 and 3 are the other way round from the boy's: she has cur-3-0 here
      // and cur-2-0 in mode 4.
      cursor(heroIndex() ? "cur-2-1" : "cur-3-0");
      vanishList.clear();
      _updateBonusParticles(ICON_X + 5 * SLOT_STEP, ICON_Y);
      _updateTileVanish(m3Game->overTile);
      if (m3Game->overTile && m3Game->overTile->chip) useVanishOnTile(m3Game->overTile);
      return;
    case 4:
      cursor(heroIndex() ? "cur-3-1" : "cur-2-0");
      _updateBonusParticles(ICON_X + 4 * SLOT_STEP, ICON_Y);
      _updateTileZamien(m3Game->overTile);
      if (m3Game->overTile && m3Game->overTile->chip) useZamienOnTile(m3Game->overTile);
      return;
    default: cursor("paw"); return;
  }
}

// Moves two points round the icon in opposite directions while their distance swings between 25
// and 57 pixels, and leaves a trail of light behind each.
void TMainGame::_updateBonusParticles(float x, float y) {
  bonusRotP = MoveToward(bonusRotP, dBonusRotP, 0.02f * frameFactor);
  if (bonusRotP == dBonusRotP) dBonusRotP = dBonusRotP == 0 ? 1.0f : 0.0f;
  bonusRot += 5 * frameFactor;
  // At bonusRotP = 0.5 the distance is 25 + 16 = 41 pixels.
  bonusOdl = 25 + 32 * bonusRotP;
  const ImagePtr& icon = powerUpImg[heroIndex()][0][0];
  const float w = icon ? static_cast<float>(icon->width()) : 100;
  const float cx = x + w / 2, cy = y + w / 2;
  const float rad = static_cast<float>(bonusRot * M_PI / 180.0);
  bonusX1 = cx + bonusOdl * std::cos(rad);
  bonusY1 = cy + bonusOdl * std::sin(rad);
  bonusX2 = cx + bonusOdl * std::cos(-rad);
  bonusY2 = cy + bonusOdl * std::sin(-rad);
  // The first step has no earlier point, so the trail starts where the point is now and has no
  // length.
  if (lastX1 == 0 || lastY1 == 0) lastX1 = bonusX1, lastY1 = bonusY1;
  if (lastX2 == 0 || lastY2 == 0) lastX2 = bonusX2, lastY2 = bonusY2;
  if (bonusRot > 360) bonusRot -= 360;
  if (MilliSecs() > partTime) {
    partTime = MilliSecs() + 25;
    auto trail = [](float ax, float ay, float bx, float by, const TRGB& rgb) {
      for (int i = 1; i <= 5; ++i) {
        // Splits the way from the new point back to the last one into fifths, so the trail has no
        // gaps at speed: i = 3 covers 0.4 to 0.6 of it.
        const float t0 = (i - 1) / 5.0f, t1 = i / 5.0f;
        const float sx = ax + (bx - ax) * t0, sy = ay + (by - ay) * t0;
        const float ex = ax + (bx - ax) * t1, ey = ay + (by - ay) * t1;
        CreateParticle(0, sx, sy, ex, ey, ex, sy, rgb, 1, 0, 0.5f, 0.5f, 0, 360, Blend::LIGHT, 0, 500);
      }
    };
    trail(bonusX1, bonusY1, lastX1, lastY1, TRGB{0, 255, 255});
    trail(bonusX2, bonusY2, lastX2, lastY2, TRGB{255, 0, 255});
  }
  // Stored on each update, even when the 25 ms timer held the particles back, so a trail covers
  // just the latest step.
  lastX1 = bonusX1, lastY1 = bonusY1, lastX2 = bonusX2, lastY2 = bonusY2;
}

void TMainGame::_updateBonusObw() {
  bonusOA = MoveToward(bonusOA, dBonusOA, 0.05f * frameFactor);
  if (bonusOA == dBonusOA) dBonusOA = dBonusOA == 0 ? 1.0f : 0.0f;
}

void TMainGame::_updatePowerUpShow() {
  for (auto& show : powerUpShow) show[0] = MoveToward(show[0], show[1], 0.01f * frameFactor);
}

void TMainGame::_drawPowerUpShowEffect(int k, float x, float y) {
  const float v = powerUpShow[k][0];
  if (v == 0) return;
  // Fades in over the first 0.3 of v, holds, and fades out over the last 0.3: v = 0.15 gives 0.5,
  // v = 0.5 gives 1 and v = 0.85 gives 0.5 again.
  const float e = v < 0.3f ? v / 0.3f : (v <= 0.7f ? 1 : 1 - (v - 0.7f) / 0.3f);
  const ImagePtr& first = powerUpImg[0][0][0];
  const float cx = x + (first ? first->width() : 0) / 2.0f, cy = y + (first ? first->height() : 0) / 2.0f;
  SetScale(1, 1);
  SetAlpha(e * alpha);
  struct Layer {
    int glow;
    int r, g, b;
    float rot;
  };
  // Two pairs of glows turn against each other as v changes, with fixed offsets that keep them
  // apart. Each is painted twice, first normally and then with the light blend to brighten it.
  const Layer layers[4] = {{0, 0, 255, 255, 320 * v},
                           {1, 255, 0, 255, 45 - 320 * v},
                           {0, 0, 255, 255, 90 + 320 * v},
                           {1, 255, 0, 255, 135 - 320 * v}};
  for (const Layer& l : layers) {
    if (!glowImages[l.glow]) continue;
    SetColor(l.r, l.g, l.b);
    SetRotation(l.rot);
    for (int blend : {Blend::ALPHA, Blend::LIGHT}) {
      SetBlend(blend);
      DrawImage(*glowImages[l.glow], cx, cy);
    }
  }
  Plain(alpha);
}

void TMainGame::_drawPowerUps() {
  if (!level) return;
  const int h = heroIndex();
  for (int k = 0; k < 6; ++k) {
    const float x = static_cast<float>(ICON_X + SLOT_STEP * k), y = static_cast<float>(ICON_Y + buttonAddY);
    Plain();
    _drawPowerUpShowEffect(k, x, y);
    const ImagePtr& full = powerUpImg[h][k][0];
    const ImagePtr& empty = powerUpImg[h][k][1];
    if (isCharged(k)) {
      if (full) DrawImage(*full, x, y);
      if (k == overPowerUp && full) {
        SetBlend(Blend::LIGHT);
        SetAlpha(0.25f);
        DrawImage(*full, x, y);
        Plain();
      }
    } else {
      if (empty) DrawImage(*empty, x, y);
      if (full && powerUpThresholds[k] > 0) {
        // Multiplies before dividing so that whole numbers keep the share: a height of 100 with 7
        // of 20 collected gives 35, and the lower 35 rows of the full icon are laid over the empty
        // one.
        const int L = std::clamp(full->height() * level->powerUp[k] / powerUpThresholds[k], 0, full->height());
        if (L > 0)
          DrawSubImageRect(*full, x, y + full->height() - L, static_cast<float>(full->width()), static_cast<float>(L), 0,
                           static_cast<float>(full->height() - L), static_cast<float>(full->width()),
                           static_cast<float>(L));
      }
    }
    if (chipTab[k] && podBonus) {
      const float sx = static_cast<float>(240 + SLOT_STEP * k), w = static_cast<float>(podBonus->width()),
                  hh = static_cast<float>(podBonus->height());
      DrawImage(*podBonus, sx, 720);
      // A charged slot shows the tick; otherwise it shows the chip from chipTab at three quarters
      // of its size.
      if (isCharged(k)) {
        if (tick) DrawImage(*tick, sx + w / 2, 721 + hh / 2);
      } else if (chipTab[k]->gfx) {
        SetScale(0.75f, 0.75f);
        // A half-transparent black copy, 2 pixels right and down, is the shadow and has to be
        // drawn before the chip itself.
        SetColor(0, 0, 0);
        SetAlpha(0.5f);
        DrawImage(*chipTab[k]->gfx, sx + 2 + w / 2, 722 + hh / 2);
        SetColor(255, 255, 255);
        SetAlpha(1);
        DrawImage(*chipTab[k]->gfx, sx + w / 2, 720 + hh / 2);
      }
    }
    SetScale(1, 1);
  }
  Plain();
}

void TMainGame::_drawAdditionalTip() {
  const std::string* text = nullptr;
  // Picks the text by mode number; the text names do not follow those numbers. Mode 0 and any
  // other value draw nothing.
  switch (tryb) {
    case 1: text = &txtPicKTile1; break;
    case 2: text = &txtPickTile2; break;
    case 4: text = &txtPickTile3; break;
    case 3: text = &txtPickTile4; break;
    default: return;
  }
  TMouse* m = GetMouse();
  // Puts the bar in the half of the screen away from the mouse, so it does not cover the cells
  // being aimed at. Without a mouse it goes to the lower half.
  const float Y = m && m->y >= 384 ? 50.0f : 560.0f;
  Plain(0.5f);
  SetColor(0, 0, 0);
  DrawRect(0, Y, 1024, 80);
  SetImageFont(tipFont);
  const float b = Y + 39;
  const float tw = static_cast<float>(TextWidth(*text)), th = static_cast<float>(TextHeight(*text));
  SetAlpha(1);
  // Four black copies, one pixel off in each diagonal direction around (512, 1), form an outline;
  // the white text goes on top at that centre.
  const float outline[4][2] = {{511, 0}, {513, 0}, {511, 2}, {513, 2}};
  for (const auto& o : outline) DrawText(*text, o[0] - tw / 2, b - th / 2 + o[1]);
  SetColor(255, 255, 255);
  DrawText(*text, 512 - tw / 2, b - th / 2 + 1);
  // The font is part of the shared draw state but Plain() does not reset it, so it is put back
  // separately.
  SetImageFont(nullptr);
  Plain();
}
