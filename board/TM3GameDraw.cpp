#include <algorithm>

#include "board/TBoardEffects.h"
#include "board/TM3Frame.h"
#include "board/TM3Game.h"
#include "framework/Paths.h"
#include "platform/Draw.h"
#include "platform/Input.h"

// The board's drawing passes. Each pass sets the drawing state it needs; the order is
// what puts the frame under the chips, the chains over the chests and the flying
// pairs over the resting chips.

namespace {
void PlainState() {
  SetColor(255, 255, 255);
  SetAlpha(1);
  SetBlend(Blend::ALPHA);
  SetScale(1, 1);
  SetRotation(0);
}
}  // namespace

void TM3Game::drawBack() { _drawBackGround(); }

void TM3Game::_drawBackGround() {
  PlainState();
  if (!level) return;
  if (!level->backImg) level->loadBackGround();  // tried once: a failure is remembered
  if (level->backImg) DrawImage(*level->backImg, 0, 0);
}

void TM3Game::draw() {
  if (!level) return;
  _drawTiles();
  _drawRamka();
  _drawChips();
  _drawChests();
  _drawOverChips();
  _drawPaires();
  _drawLevelChains();
  _drawChain();
  _drawOverImg();
  BoardEffects().DrawChipFantoms();
  _drawDebug();
}

void TM3Game::drawEDITOR() {
  if (!level) return;
  _drawTiles();
  _drawChips_EDITOR();
  _drawChests();
  _drawLevelChains();
  _drawRamka();
}

void TM3Game::_drawTiles() {
  SetBlend(Blend::ALPHA);
  for (const auto& cell : level->tile)
    if (cell) cell->draw(false);
  BoardEffects().DrawTileParticles();
}

void TM3Game::_drawRamka() {
  SetBlend(Blend::ALPHA);
  if (!level->ramka.empty()) DrawLevelFrames(*level);
}

// In GROUP mode the hovered group of three or more shakes in its highlighted look.
void TM3Game::_drawChips() {
  SetBlend(Blend::ALPHA);
  std::vector<ChipPtr> group;
  if (matchType == GROUP && overTile) {
    auto found = getMatchedChips(overTile);
    if (found && found->size() >= 3) group.assign(found->begin(), found->end());
  }
  for (const auto& cell : level->tile) {
    if (!cell || !cell->chip) continue;
    if (cell->dim && std::find(group.begin(), group.end(), cell->chip) != group.end())
      cell->chip->drawLIghtnedGroup(cell->dim->x, cell->dim->y);
    else
      cell->drawChip();
  }
}

void TM3Game::_drawChipsGroup() {
  for (const auto& cell : level->tile)
    if (cell) cell->drawChip();
}

void TM3Game::_drawChips_EDITOR() {
  for (const auto& cell : level->tile)
    if (cell) cell->drawChip_EDITOR();
}

void TM3Game::_drawChests() {
  SetBlend(Blend::ALPHA);
  for (const auto& cell : level->tile)
    if (cell && cell->chest) cell->_drawChest();
}

void TM3Game::_drawLightened(const std::vector<ChipPtr>& chips) {
  for (const ChipPtr& chip : chips)
    if (chip && chip->tile && chip->tile->dim) chip->drawLIghtned1(chip->tile->dim->x, chip->tile->dim->y);
}

void TM3Game::_drawPaires() {
  SetBlend(Blend::ALPHA);
  for (const M3ParaPtr& pair : listaPar) {
    if (pair->c1) pair->c1->drawNormalSpec();
    if (pair->c2 && pair->c2 != pair->c1) pair->c2->drawNormalSpec();
  }
}

void TM3Game::_drawLevelChains() {
  for (const auto& cell : level->tile)
    if (cell) cell->drawChain();
}

void TM3Game::_drawChain() {
  if (matchType != CHAIN || zaznaczone.empty()) return;
  const TTile* first = zaznaczone.front() ? zaznaczone.front()->tile : nullptr;
  if (!first || !first->dim) return;
  float px = static_cast<int>(first->dim->x), py = static_cast<int>(first->dim->y);
  for (size_t k = 0; k < zaznaczone.size(); ++k) {
    const ChipPtr& chip = zaznaczone[k];
    if (!chip || !chip->tile || !chip->tile->dim) continue;
    SetAlpha(0.4f);
    SetBlend(Blend::LIGHT);
    chip->drawChain();
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetBlend(Blend::ALPHA);
    if (k == 0) continue;
    const float x = chip->tile->dim->x, y = chip->tile->dim->y;
    drawMyLine(px, py, x, y, 1);
    px = static_cast<int>(x);
    py = static_cast<int>(y);
  }
  SetBlend(Blend::ALPHA);
  SetAlpha(1);
}

float TM3Game::lineAngle(float x1, float y1, float x2, float y2) {
  const int dx = x2 > x1 ? 1 : x2 < x1 ? -1 : 0;
  const int dy = y2 > y1 ? 1 : y2 < y1 ? -1 : 0;
  // Indexed by (dy + 1) * 3 + (dx + 1): up-left, up, up-right, left, same, right, ...
  static const float angles[9] = {135, -180, -135, 90, 0, -90, 45, 0, -45};
  return angles[(dy + 1) * 3 + (dx + 1)];
}

// The segment is not stretched: a diagonal link uses the same picture as a straight one.
void TM3Game::drawMyLine(float x1, float y1, float x2, float y2, float alpha) {
  if (!linia) return;
  const float cx = x1 + (x2 - x1) / 2, cy = y1 + (y2 - y1) / 2;
  SetScale(1, 1);
  SetBlend(Blend::ALPHA);
  SetRotation(lineAngle(x1, y1, x2, y2) + 180);
  SetColor(0, 0, 0);
  SetAlpha(0.5f * alpha);
  DrawImage(*linia, cx + 2, cy + 2);
  SetColor(255, 255, 255);
  SetAlpha(alpha);
  DrawImage(*linia, cx, cy);
  SetRotation(0);
  SetScale(1, 1);
}

// Developer mode, key D held: a red square on every chip that lost its cell link.
void TM3Game::_drawDebug() {
  if (!developerMode || !KeyDown(68)) return;
  SetColor(255, 0, 0);
  SetAlpha(0.5f);
  SetBlend(Blend::ALPHA);
  for (const auto& cell : level->tile)
    if (cell && cell->chip && !cell->chip->tile && cell->dim) DrawRect(cell->dim->x - 20, cell->dim->y - 20, 40, 40);
  PlainState();
}
