#include "ScriptedPlayer.h"

#include <algorithm>
#include <map>
#include <vector>

#include "board/TLevel.h"
#include "board/TM3Game.h"
#include "board/TMatchInfo.h"
#include "board/TTile.h"
#include "framework/VirtualScreen.h"
#include "levelplay/TEmitter.h"
#include "levelplay/TFlyingRes.h"
#include "levelplay/TMainGame.h"
#include "levelplay/TOdpad.h"
#include "platform/Input.h"

namespace {

// Where the panel draws the power-up buttons, as the player sees them: the first
// button's top-left corner and the step to the next one.
constexpr float SLOT_X = 180, SLOT_Y = 670, SLOT_STEP = 118;
// Quiet frames before the player acts, and frames a move may take to show.
constexpr int THINK_FRAMES = 3, TAKE_FRAMES = 30;

bool Plain(const TTile* cell) {
  // A chip that a power-up may aim at: an ordinary chip, not the level's goal.
  return cell && cell->exists() && cell->chip && cell->chip->cd && cell->chip->cd->id < 100 &&
         !cell->chip->cd->puzzleChip && !cell->chip->cd->isCoin;
}

// Layers still to break under a cell (a bare cell is type 1).
int Layers(const TTile* cell) { return cell && cell->typeId() > 1 ? cell->typeId() - 1 : 0; }

}  // namespace

ScriptedPlayer::ScriptedPlayer(TMainGame& g) : game(g), thinkFrames(THINK_FRAMES) {}

void ScriptedPlayer::playWeaker(double share, int think, uint32_t seed) {
  randomShare = share;
  thinkFrames = std::max(1, think);
  draws.seed(seed);
}

bool ScriptedPlayer::quiet() const {
  return game.m3Game && game.m3Game->_nothingIsHappening() && odpadList.empty() && emitterList.empty();
}

void ScriptedPlayer::_pointAt(float x, float y) {
  const TVirtualLayout& layout = CurrentVirtualLayout();
  InputMouseMove(layout.windowX(x), layout.windowY(y));
  // The mouse reads the pixel's virtual position truncated, so the script's whole units.
  if (onInput) onInput("move " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)));
}
void ScriptedPlayer::_pointAt(const TTile* cell) { _pointAt(cell->dim->x, cell->dim->y); }
void ScriptedPlayer::_press() {
  InputMouseButton(1, true);
  if (onInput) onInput("down 1");
}
void ScriptedPlayer::_release() {
  InputMouseButton(1, false);
  if (onInput) onInput("up 1");
}
void ScriptedPlayer::_wait(int frames) {
  for (int i = 0; i < frames; ++i) steps.push_back([] {});
}

std::string ScriptedPlayer::_describe(const TTile* cell) const {
  return "[" + std::to_string(cell->r) + "," + std::to_string(cell->c) + "]";
}

void ScriptedPlayer::onFlip() {
  if (watching >= 0) {
    if (!quiet()) {
      watching = -1;
      ignoredInARow = 0;
    } else if (++watching > TAKE_FRAMES) {
      watching = -1;
      ++ignoredMoves;
      ++ignoredInARow;
    }
  }
  if (!steps.empty()) {
    const std::function<void()> step = steps.front();
    steps.pop_front();
    step();
    return;
  }
  if (!game.level || !game.m3Game || game.state != "NORMAL" || !quiet() || watching >= 0) {
    idle = 0;
    return;
  }
  if (++idle < thinkFrames) return;
  idle = 0;
  if (_queuePowerUp()) return;
  MatchInfoPtr hint = game.m3Game->_noMatchLeft();
  // Raw draws of the generator, which the standard fixes to the bit (its distributions
  // it does not), so a seed plays the same on every machine.
  if (randomShare > 0 && hint && hint->maxMatch > 0 && static_cast<double>(draws()) < randomShare * 4294967296.0)
    if (MatchInfoPtr random = _randomMove()) hint = random;
  // No move left: the screen flushes and refills the board by itself.
  if (!hint || hint->maxMatch == 0) return;
  _queueMove(*hint);
}

void ScriptedPlayer::_queueMove(const TMatchInfo& hint) {
  ++moves;
  std::vector<const TTile*> cells;
  const int mode = game.m3Game->matchType;
  if (mode == TM3Game::SWAP) {
    cells = {hint.tile1, hint.tile2};
  } else if (mode == TM3Game::CHAIN) {
    for (const ChipPtr& chip : hint.zaznaczone) cells.push_back(chip->tile);
  } else {
    cells = {hint.tile1 ? hint.tile1 : hint.zaznaczone.front()->tile};
  }
  lastMove.clear();
  for (const TTile* c : cells) lastMove += _describe(c);
  // Drag (or draw) from the first cell through the others, a frame on each.
  const TTile* first = cells.front();
  steps.push_back([this, first] { _pointAt(first); });
  steps.push_back([this] { _press(); });
  for (size_t i = 1; i < cells.size(); ++i) {
    const TTile* c = cells[i];
    steps.push_back([this, c] { _pointAt(c); });
    _wait(1);
  }
  steps.push_back([this] {
    _release();
    watching = 0;
  });
}

MatchInfoPtr ScriptedPlayer::_randomMove() {
  TM3Game& board = *game.m3Game;
  const TLevel& lv = *game.level;
  std::vector<MatchInfoPtr> legal;
  for (const TilePtr& t : lv.tile) {
    TTile* cell = t.get();
    if (!cell || !cell->exists()) continue;
    if (board.matchType == TM3Game::SWAP) {
      for (TTile* other : {lv.getTile(cell->r, cell->c + 1), lv.getTile(cell->r + 1, cell->c)}) {
        if (!other || !other->exists() || board._swapValue(cell, other) == 0) continue;
        auto swap = std::make_shared<TMatchInfo>();
        swap->tile1 = cell;
        swap->tile2 = other;
        swap->maxMatch = 1;
        legal.push_back(swap);
      }
      continue;
    }
    if (board.matchType == TM3Game::CHAIN && cell->chest) continue;
    const auto chips = board.matchType == TM3Game::CHAIN ? board.getMatchedChipsChain(cell) : board.getMatchedChips(cell);
    if (!chips || chips->size() < 3) continue;
    auto move = std::make_shared<TMatchInfo>();
    move->tile1 = move->tile2 = cell;
    move->zaznaczone = *chips;
    move->maxMatch = static_cast<int>(chips->size());
    legal.push_back(move);
  }
  if (legal.empty()) return nullptr;
  return legal[draws() % legal.size()];
}

bool ScriptedPlayer::_queuePowerUp() {
  if (game.tryb != 0) return false;
  for (int k = 0; k < 6; ++k) {
    if (!game.isCharged(k)) continue;
    TTile* target = _target(k);
    const bool aimed = k == 0 || k == 1 || k == 4 || k == 5;
    if (aimed && !target) continue;
    const ImagePtr& img = game.powerUpImg[game.heroIndex()][k][0];
    const float x = SLOT_X + SLOT_STEP * k + (img ? img->width() / 2.0f : 30);
    const float y = SLOT_Y + (img ? img->height() / 2.0f : 30);
    ++powerUpsFired;
    steps.push_back([this, x, y] { _pointAt(x, y); });
    _wait(1);
    steps.push_back([this, k] {
      if (game.overPowerUp != k && problem.empty())
        problem = "the pointer over power-up " + std::to_string(k) + "'s button is not over it (over " +
                  std::to_string(game.overPowerUp) + ")";
      _press();
    });
    steps.push_back([this] { _release(); });
    if (aimed) _queueAimedClick(target);
    _wait(1);
    steps.push_back([this, k] {
      if (game.isCharged(k) && problem.empty())
        problem = "power-up " + std::to_string(k) + " was fired but its charge was not spent";
    });
    return true;
  }
  return false;
}

void ScriptedPlayer::_queueAimedClick(TTile* target) {
  _wait(1);
  steps.push_back([this, target] { _pointAt(target); });
  _wait(2);
  steps.push_back([this] { _press(); });
  steps.push_back([this] { _release(); });
  steps.push_back([this, target] {
    if (game.tryb != 0 && problem.empty())
      problem = "a power-up aimed at " + _describe(target) + " stayed in targeting mode " + std::to_string(game.tryb);
  });
}

TTile* ScriptedPlayer::_target(int slot) const {
  const TLevel& lv = *game.level;
  TTile* best = nullptr;
  int bestValue = -1;
  auto consider = [&](TTile* cell, int value) {
    if (value > bestValue) {
      bestValue = value;
      best = cell;
    }
  };
  if (slot == 0) {
    // The hammer: the cell with the most layers left.
    for (const TilePtr& t : lv.tile)
      if (Plain(t.get())) consider(t.get(), Layers(t.get()));
  } else if (slot == 1) {
    // Cross fire: the cell whose diagonals cross the most layers.
    for (const TilePtr& t : lv.tile) {
      if (!Plain(t.get())) continue;
      int sum = 0;
      for (const TTile* c : game.createTilesListForCrossFireX(t->r, t->c)) sum += Layers(c);
      consider(t.get(), sum);
    }
  } else if (slot == 4 || slot == 5) {
    // Vanish and change-some: the kind that lies on the most layers (change-some
    // turns other chips into it, so lines of it form where they count).
    std::map<int, int> onLayers;
    for (const TilePtr& t : lv.tile)
      if (Plain(t.get())) onLayers[t->chip->cd->id] += 1 + 4 * Layers(t.get());
    for (const TilePtr& t : lv.tile)
      if (Plain(t.get())) consider(t.get(), onLayers[t->chip->cd->id]);
  }
  return best;
}
