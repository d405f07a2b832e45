/*
 * Flies ghost pictures of matched chips to a target chip and turns that chip into a bonus on
 * arrival. CreateChipFantom lists a ghost at the chip's screen position, moveTo gives it a
 * destination, and UpdateChipFantoms advances it until giveBonus and destroy end it. A ghost whose
 * iloscMatchy is still 0 on arrival makes no bonus.
 */
#include "levelplay/TChipFantom.h"

#include "board/TM3Game.h"
#include "board/TTile.h"
#include "framework/TDeltaTime.h"
#include "levelplay/EffectMath.h"
#include "levelplay/TMainGame.h"
#include "platform/Draw.h"
#include "platform/Random.h"
#include "platform/System.h"

TEffectList<TChipFantom> fantomList;
std::function<int()> fantomHero;

namespace {
int heroNow() { return fantomHero ? fantomHero() : 0; }

// The chip's own board comes first; the in-game screen's board serves only when the chip has none.
TM3Game* boardOf(const ChipPtr& chip) {
  if (chip)
    if (TM3Game* g = chip->game()) return g;
  return mainGame && mainGame->m3Game ? mainGame->m3Game.get() : nullptr;
}
}  // namespace

// d from -2 to 0 counts as a small match, and in SWAP mode a random draw then picks between two
// ids. For example, SWAP with hero 0 and d = 1 gives 109, while CHAIN with the same values gives
// 102.
int BonusIdFor(int matchType, int hero, int d) {
  if (hero != 0 && hero != 1) return 0;
  const bool small = d >= -2 && d <= 0;
  if (matchType == TM3Game::SWAP) {
    if (hero == 0) return small ? (Rand(0, 1) == 1 ? 108 : 102) : d == 1 ? 109 : 103;
    return small ? (Rand(0, 2) != 0 ? 105 : 111) : d == 1 ? 112 : 106;
  }
  if (matchType != TM3Game::CHAIN && matchType != TM3Game::GROUP) return 0;
  if (hero == 0) return small ? 108 : d == 1 ? 102 : d == 2 ? 109 : 103;
  return small ? 111 : d == 1 ? 105 : d == 2 ? 112 : 106;
}

int BonusFallbackFor(int matchType, int hero, int pickedId) {
  if (pickedId == 0) return 0;
  // The one fallback that equals the picked id; elsewhere it is 103 for hero 0 and 106 for hero 1.
  if (matchType == TM3Game::SWAP && hero == 0 && pickedId == 102) return 102;
  return hero == 0 ? 103 : 106;
}

FantomPtr CreateChipFantom(TChip& chip) {
  if (chip.docelowyChip) return nullptr;
  auto ghost = std::make_shared<TChipFantom>();
  if (chip.cd) ghost->img = chip.cd->gfx;
  ghost->x = chip.screenX;
  ghost->y = chip.screenY;
  ghost->a = ghost->da = chip.a;
  ghost->s = ghost->ds = chip.sx;
  fantomList.add(ghost);
  return ghost;
}

void TChipFantom::moveTo(const TDim& dim, const ChipPtr& chip) {
  x1 = x;
  y1 = y;
  x2 = dim.x;
  y2 = dim.y;
  // The curve's middle point is set on the destination itself.
  mx = x2;
  my = y2;
  dChip = chip;
  per = 0;
  state = "MOVE";
  // A ghost of a chip that was never drawn has no place to start from.
  if (x1 == 0 && y1 == 0) destroy();
}

void TChipFantom::update() {
  if (state == "MOVE") _update_move();
}

void TChipFantom::_update_move() {
  // Progress grows by 0.05 a frame at a frameFactor of 1, so a flight lasts about 20 updates.
  per = Effects::Advance(per, 0.05f * frameFactor);
  x = Effects::Curve(x1, mx, x2, per);
  y = Effects::Curve(y1, my, y2, per);
  if (per < 1) return;
  if (iloscMatchy > 0) giveBonus(iloscMatchy);
  destroy();
}

void TChipFantom::giveBonus(int length) {
  // Of several ghosts sent to one chip only the first to arrive makes the bonus.
  if (!dChip || dChip->docelowyChip) return;
  TM3Game* g = boardOf(dChip);
  if (!g || !g->settings) return;
  const int type = g->matchType;
  // Modes other than SWAP and CHAIN read the group threshold, but BonusIdFor still gives 0 for an
  // unknown mode, so no bonus is made for it.
  const int threshold = type == TM3Game::SWAP    ? g->settings->swap_bonusMatch
                        : type == TM3Game::CHAIN ? g->settings->chain_bonusMatch
                                                 : g->settings->group_bonusMatch;
  const int hero = heroNow();
  const int picked = BonusIdFor(type, hero, length - threshold);
  const int fallbackId = BonusFallbackFor(type, hero, picked);
  ChipDataPtr fallback = fallbackId ? g->getBonusChipData(fallbackId) : nullptr;
  ChipDataPtr data = picked ? g->getBonusChipData(picked) : nullptr;
  // The fallback record steps in when the picked id has no record on this board.
  if (!data) data = fallback;
  if (!fallback) Notify("NO FUCKING WAY!");
  if (data) g->createBonusOnChip(dChip, data, false);
}

// The returned pointer keeps the ghost alive until this function ends, even if the list was its
// last owner.
void TChipFantom::destroy() { const auto keep = fantomList.remove(this); }

void TChipFantom::draw() {
  if (!img) return;
  SetAlpha(a);
  SetBlend(blend);
  SetScale(s, s);
  SetRotation(r);
  DrawImage(*img, x, y, 0);
}

void UpdateChipFantoms() {
  fantomList.forEach([](TChipFantom& g) { g.update(); });
}

void DrawChipFantoms() {
  fantomList.forEach([](TChipFantom& g) { g.draw(); });
}
