// The in-game screen's heads-up display: the draw passes, the panels with level,
// cash and score, the score bar and stars, the clock, the match-type sign, the hints
// and the small pulsing values the cells read.
#include <algorithm>
#include <cmath>

#include "board/TTile.h"
#include "framework/Paths.h"
#include "framework/TDeltaTime.h"
#include "framework/TGlobalSnd.h"
#include "framework/TGui.h"
#include "framework/TMouse.h"
#include "levelplay/TChipFantom.h"
#include "levelplay/TFireWork.h"
#include "levelplay/TFlyingCash.h"
#include "levelplay/TFlyingChip.h"
#include "levelplay/TFlyingNapis.h"
#include "levelplay/TFlyingRes.h"
#include "levelplay/TFlyingTile.h"
#include "levelplay/TLevelHost.h"
#include "levelplay/TLightning.h"
#include "levelplay/TMainGame.h"
#include "levelplay/TOdpad.h"
#include "levelplay/TParticle.h"
#include "platform/Clock.h"
#include "platform/Draw.h"
#include "platform/Font.h"
#include "platform/Input.h"

namespace {

// Takes degrees, the unit used for fades and arrow angles here. SinDeg(90 * p) turns a steady p
// from 0 to 1 into a movement that starts fast and settles: p = 0.5 already gives about 0.71.
float SinDeg(float d) { return static_cast<float>(std::sin(d * M_PI / 180.0)); }
float CosDeg(float d) { return static_cast<float>(std::cos(d * M_PI / 180.0)); }

void Plain(float alpha = 1) { ResetHudDrawState(alpha); }

// A missing picture is skipped here, and W and H report 0 for it, so layout code can place
// pictures without testing each one first.
void At(const ImagePtr& img, float x, float y) {
  if (img) DrawImage(*img, x, y);
}

int W(const ImagePtr& img) { return img ? img->width() : 0; }
int H(const ImagePtr& img) { return img ? img->height() : 0; }

bool TimedGame() { return LevelHost().GameMode() == "TIMED"; }

// A share of a step between two thresholds; a step of no width counts as reached.
float Share(float s, float from, float to) {
  // Has to come before the division below, which would divide by zero when two thresholds are
  // equal.
  if (to <= from) return s > from ? 1.0f : 0.0f;
  // With s = 150, from = 100 and to = 200 this gives 0.5; scores outside the step stay at 0 or 1.
  return std::clamp((s - from) / (to - from), 0.0f, 1.0f);
}

}  // namespace

// Colour, alpha, blend, rotation and scale persist between draw calls, so code that changes them
// resets them here; otherwise the next picture would inherit a tint, a fade or a scale.
void ResetHudDrawState(float alpha) {
  SetColor(255, 255, 255);
  SetAlpha(alpha);
  SetBlend(Blend::ALPHA);
  SetRotation(0);
  SetScale(1, 1);
}

// Adds the points first, then grants at most one star. The position arguments are unused, and
// without a level nothing is scored.
void TMainGame::addScore(int /*x*/, int /*y*/, int points) {
  if (!level) return;
  level->score += points;
  if (level->stars >= 3) return;
  // A star still on its way counts as earned.
  int b = level->stars;
  // Takes the highest star already granted or still flying, so the same threshold is not rewarded
  // twice.
  for (const StarEffectPtr& e : starEffectsList) b = std::max(b, e->adding);
  if (b >= 3) return;
  const int thresholds[3] = {actLd.score1, actLd.score2, actLd.score3};
  // Strictly above the next threshold; one star per call at most.
  if (level->score <= thresholds[b]) return;
  // Counts on from b, not from the old star count: with stars = 1 and star 2 still in flight, b is
  // 2 and this grants star 3.
  level->stars = b + 1;
  // Restarts the cross-fade in _drawPanele, which goes from the old star picture to the new one as
  // starsA rises to 1.
  starsA = 0;
  EmitFireworkStars(level->stars == 3 ? 823.0f : 750.0f, 20);
}

// Gives the filled share of the bar's width. The star count picks the section and the score picks
// the place inside it, so the fill follows the granted stars and not the score alone.
float TMainGame::scoreBarFraction() const {
  const float Wd = pasek ? static_cast<float>(pasek->width()) : 300.0f;
  if (!level || Wd <= 0) return 0;
  const float s = static_cast<float>(level->score);
  const float s1 = static_cast<float>(actLd.score1), s2 = static_cast<float>(actLd.score2),
              s3 = static_cast<float>(actLd.score3);
  float f = 1;
  switch (level->stars) {
    // The section ends are pixel positions on the bar, hence the division by its width. On a
    // 300-pixel bar, half of score1 gives 0.5 * 166 / 300, about 0.28.
    case 0: f = Share(s, 0, s1) * 166 / Wd; break;
    case 1: f = (166 + Share(s, s1, s2) * 60) / Wd; break;
    // The last section takes whatever width is left after pixel 240: on a 300-pixel bar, halfway
    // from score2 to score3 gives (240 + 30) / 300 = 0.9.
    case 2: f = (240 + (Wd - 240) * Share(s, s2, s3)) / Wd; break;
    default: f = 1; break;
  }
  return std::clamp(f, 0.0f, 1.0f);
}

float TMainGame::timeFraction() const {
  // A level without a time limit shows a full clock.
  if (!level || level->maxCzas <= 0) return 1;
  // Both values are cast before dividing, since whole-number division would drop the fraction; the
  // clamp keeps extra time from overfilling the clock.
  return std::clamp(static_cast<float>(level->czas) / static_cast<float>(level->maxCzas), 0.0f, 1.0f);
}

// Draws a number with one picture per digit, advancing by each picture's own width. A nonzero
// centre makes x the middle of the text instead of its left edge.
void TMainGame::drawImgText(const std::string& text, int x, int y, int centre) {
  // A character that is not a digit maps to 0, which keeps the index into nImg within range; it is
  // then drawn as the digit 0.
  auto digit = [](char c) { return (c >= '0' && c <= '9') ? c - '0' : 0; };
  float px = static_cast<float>(x);
  if (centre) {
    // The widths are summed before anything is drawn, because the start position depends on the
    // whole text. The sum stays in _centerWid after the call.
    _centerWid = 0;
    for (char c : text) _centerWid += static_cast<float>(W(nImg[digit(c)]));
    px -= _centerWid / 2;
  }
  for (char c : text) {
    const int d = digit(c);
    At(nImg[d], px, static_cast<float>(y + nAddY[d]));
    px += static_cast<float>(W(nImg[d]));
  }
}

void TMainGame::draw() {
  struct Pass {
    const char* name;
    void (*draw)(TMainGame&);
  };
  // Table order is painting order, so later passes cover earlier ones. _drawTimingOverlay reads 18
  // entries of allTimes and allObjects, one per pass here, so adding or removing a pass means
  // changing that count as well.
  static const Pass passes[] = {
      {"_drawBack()", [](TMainGame& g) { g._drawBack(); }},
      {"_drawGame()", [](TMainGame& g) { g._drawGame(); }},
      {"_drawGUI()", [](TMainGame& g) { g._drawGUI(); }},
      {"_drawFlyingTiles()", [](TMainGame&) { DrawFlyingTiles(); }},
      {"_drawOdpady()", [](TMainGame&) { DrawOdpady(); }},
      {"_drawParticles()", [](TMainGame&) { DrawParticles(); }},
      {"_drawParticles( blast )", [](TMainGame& g) { DrawParticles(&g.blastList); }},
      {"_drawParticles( numbers )", [](TMainGame& g) { DrawParticles(&g.numbersList); }},
      {"_drawFlyingCash()", [](TMainGame&) { DrawFlyingCash(); }},
      {"_drawArrows()", [](TMainGame& g) { g._drawArrows(); }},
      {"_drawFlyingResources()", [](TMainGame&) { DrawFlyingRes(); }},
      {"_drawFlyingNapisy()", [](TMainGame&) { DrawFlyingNapisy(); }},
      {"_drawTrybImg()", [](TMainGame& g) { g._drawTrybImg(); }},
      {"_drawBonusImg()",
       [](TMainGame& g) {
         if (g.tryb != 0) return;
         if (TMouse* m = GetMouse()) m->draw();
       }},
      {"_drawAwards()", [](TMainGame&) {}},
      {"_drawStarEffects()", [](TMainGame& g) { g._drawStarEffects(); }},
      {"_drawFireWorks()", [](TMainGame&) { DrawFireworks(); }},
      {"_drawTutorialTip()",
       [](TMainGame& g) {
         // The hook may be unset, so it is tested before the call. The targeting tip on the next
         // line does not depend on the state and is drawn over everything else in the table.
         if ((g.state == "NORMAL" || g.state == "WIN") && LevelTutorialHooks().draw) LevelTutorialHooks().draw(&g);
         g._drawAdditionalTip();
       }},
  };
  drawTime = MilliSecs();
  int i = 0;
  for (const Pass& pass : passes) {
    const int64_t t0 = MilliSecs();
    pass.draw(*this);
    allTimes[i] = static_cast<int>(MilliSecs() - t0);
    allObjects[i] = pass.name;
    ++i;
  }
  // The last pass may leave any draw state behind, so it is reset before the overlay and whatever
  // is drawn after this method.
  Plain();
  if (developerMode && KeyDown('0')) _drawTimingOverlay();
}

void TMainGame::_drawTimingOverlay() {
  Plain();
  SetImageFont(systemFont);
  DrawText("DRAW: " + std::to_string(MilliSecs() - drawTime), 10, 10);
  DrawText("UPDATE: " + std::to_string(updateTime), 10, 20);
  for (int i = 0; i < 18; ++i)
    DrawText(allObjects[i] + " " + std::to_string(allTimes[i]), 10, static_cast<float>(30 + 10 * i));
}

// Each star's draw() also decides when the star is finished, so the erase that follows relies on
// the gone flags as they stand after drawing.
void TMainGame::_drawStarEffects() {
  // A copy: a star that finishes leaves the list while it is drawn.
  const std::vector<StarEffectPtr> stars = starEffectsList;
  for (const StarEffectPtr& e : stars) e->draw();
  std::erase_if(starEffectsList, [](const StarEffectPtr& e) { return e->gone; });
  Plain();
}

void TMainGame::_drawBack() {
  Plain();
  if (m3Game) m3Game->drawBack();
}

void TMainGame::_drawGame() {
  // The mark has to be set before the board draws. _updateTileOverClear wipes the marks during the
  // update, so the hovered cell is marked again for this frame.
  if (m3Game && m3Game->overTile) m3Game->overTile->oznaczony = 1;
  if (m3Game) {
    m3Game->draw();
    m3Game->drawDebug();
  }
  Plain();
  DrawFlyingChips();
  // A true result from draw() means the lightning is over, and the pointer is dropped so that it
  // is not drawn again.
  if (lightning && lightning->draw()) lightning = nullptr;
  if (hintInfo) _drawHintInfo();
}

// Paints from back to front: the corner pictures, the panels, the power-ups, the clock, the type
// buttons and then the Gui, with a reset around the Gui because it shares the draw state.
void TMainGame::_drawGUI() {
  Plain();
  At(podPrzycisk, static_cast<float>(1023 - W(podPrzycisk)), static_cast<float>(767 - H(podPrzycisk)));
  At(podPrzycisk2, -10, static_cast<float>(770 - H(podPrzycisk2)));
  _drawPanele();
  _drawPowerUps();
  _drawTime();
  for (const TTypeButton& b : typeButton) b.draw();
  Plain();
  if (Gui) Gui->draw();
  Plain();
}

void TMainGame::_drawPanele() {
  Plain();
  At(panelUp, static_cast<float>(512 - W(panelUp) / 2), 0);
  At(panelDown, static_cast<float>(512 - W(panelDown) / 2), static_cast<float>(768 - H(panelDown)));
  At(pasekDno, 545, 0);
  // The fill goes between the bar's background and its frame, so the frame covers its edges.
  _drawScoreLine();
  Plain();
  At(pasekRamka, 545, 0);
  At(scoreimg, 570, 12);
  At(levelImg, 190, 14);
  const int nr = LevelHost().LevelNumber();
  drawImgText(std::to_string(nr), 190 + W(levelImg) + 10, 15, 0);
  // The panels and the level number can be shown without a level; everything below reads from it.
  if (!level) return;
  drawImgText(std::to_string(level->cashCollected + level->coinsCollected), 390, 15, 1);
  drawImgText(std::to_string(level->score), 570 + W(scoreimg) + 10, 14, 0);
  const int n = std::clamp(level->stars, 0, 3);
  if (n == 0) return;
  auto star = [&](int i, float a, float x) {
    SetAlpha(a);
    At(starImg[i], x, 23);
  };
  // Once the fade is complete a single picture is enough. Until then the older star fades out by 1
  // - starsA while the newer one fades in.
  if (starsA >= 1) {
    star(n - 1, 1, n == 3 ? 825.0f : 750.0f);
  } else if (n == 1) {
    star(0, starsA, 750);
  } else if (n == 2) {
    star(0, 1 - starsA, 750);
    star(1, starsA, 750);
  } else {
    star(1, 1 - starsA, 750);
    star(2, starsA, 825);
  }
  SetAlpha(1);
}

void TMainGame::_drawScoreLine() {
  if (!pasek) return;
  Plain();
  const float f = scoreBarFraction();
  const float w = static_cast<float>(pasek->width()) * f, h = static_cast<float>(pasek->height());
  // Cuts the picture at width w instead of squeezing it, so its pattern keeps its proportions as
  // the bar grows.
  if (w > 0) DrawSubImageRect(*pasek, 546, 1, w, h, 0, 0, w, h);
}

void TMainGame::_drawTime() {
  if (!TimedGame() || !level) return;
  const float d = SinDeg(90 * alpha);
  // Slides the clock in from the right edge as alpha rises: X is 1024 at alpha 0 and 944 at alpha
  // 1.
  const float X = 1024 - 80 * d;
  const float Ht = static_cast<float>(H(timeLine));
  // The remaining time as whole pixels of timeLine, cut from the bottom. With Ht = 400 and half
  // the time left, K is 200 and the lower 200 rows are drawn from y = 255.
  const float K = std::floor(Ht * timeFraction());
  if (KeyHit('N')) level->czas += 5;
  Plain(d);
  At(timePodklad, X + 36, 50);
  if (timeLine && K > 0)
    DrawSubImageRect(*timeLine, X + 41, 55 + Ht - K, static_cast<float>(timeLine->width()), K, 0, Ht - K,
                     static_cast<float>(timeLine->width()), K);
  if (K > 25) At(timeBar, X + 40, 55 + Ht - K);
  At(timeGlass, X + 42, 54);
  At(timePanel, X + 24, 525);
  Plain();
}

void TMainGame::_drawTrybImg() {
  // A znakPer of 0 means the sign is hidden. Otherwise the same eased value drives both its alpha
  // and its size.
  if (znakPer == 0 || !m3Game) return;
  const float d = SinDeg(90 * znakPer);
  Plain(d);
  SetRotation(1);
  SetScale(d, d);
  // The clamp keeps an unexpected match type from indexing outside the three pictures.
  At(trybImg[std::clamp(m3Game->matchType, 0, 2)], 512, 384);
  Plain();
}

void TMainGame::_drawHintInfo() {
  // Swap hints are shown by the arrows instead, so there is nothing to light here.
  if (!hintInfo || !m3Game || m3Game->matchType == TM3Game::SWAP) return;
  // The hinted chain or group, lit and joined by a line through its chips.
  TTile* prev = nullptr;
  for (const ChipPtr& chip : hintInfo->zaznaczone) {
    TTile* cell = chip ? chip->tile : nullptr;
    if (!cell || !cell->dim) continue;
    SetBlend(Blend::LIGHT);
    SetColor(255, 255, 255);
    SetAlpha(0.5f * hintInfo->a);
    cell->drawChip();
    if (m3Game->matchType == TM3Game::CHAIN && prev) {
      SetBlend(Blend::ALPHA);
      SetAlpha(hintInfo->a);
      DrawLine(prev->dim->x, prev->dim->y, cell->dim->x, cell->dim->y);
    }
    // Updated only for cells that were drawn, so a skipped chip does not break the line: it runs
    // from the last drawn cell to the next one.
    prev = cell;
  }
  Plain();
}

void TMainGame::_drawArrows() {
  for (TArrow& a : arrows) a.draw();
  Plain();
}

namespace {
// A hint the board can show: a swap needs both of its cells, a chain or group its chips.
bool ShowableHint(const MatchInfoPtr& h, int matchType) {
  if (!h || h->maxMatch <= 0) return false;
  if (matchType == TM3Game::SWAP) return h->tile1 && h->tile2 && h->tile1->dim && h->tile2->dim;
  return !h->zaznaczone.empty();
}
}  // namespace

// Works as a switch: a call while a chain hint or swap arrows are showing puts them away,
// otherwise it looks for a new hint. Each path with a board also moves hintTime on.
void TMainGame::showHint() {
  const int64_t now = MilliSecs();
  if (!m3Game) return;
  if (hintInfo && m3Game->matchType == TM3Game::CHAIN) {
    hideHint();
    hintTime = now + hintDelay;
    hintInfo = nullptr;
    return;
  }
  hintInfo = m3Game->_noMatchLeft();
  if (!ShowableHint(hintInfo, m3Game->matchType)) {
    hintInfo = nullptr;
    hintTime = now + hintDelay;
    return;
  }
  if (m3Game->matchType == TM3Game::SWAP) {
    // Arrows still on the board mean this call is a dismissal. They get a target alpha of 0, and
    // _updateArrows removes them once they have faded.
    if (!arrows.empty()) {
      for (TArrow& a : arrows) a.dA = 0;
      hintTime = now + hintDelay;
      hintInfo = nullptr;
      return;
    }
    createHintArrows(static_cast<int>(hintInfo->tile1->dim->x), static_cast<int>(hintInfo->tile1->dim->y),
                     static_cast<int>(hintInfo->tile2->dim->x), static_cast<int>(hintInfo->tile2->dim->y));
  }
  hintTime = now + 4000;
}

// Unlike showHint, this replaces a hint that is showing. Old arrows fade while new ones appear,
// and hintInfo is cleared for a swap because the arrows carry the hint.
void TMainGame::showHint2() {
  if (!m3Game) return;
  hintInfo = m3Game->_noMatchLeft();
  if (!ShowableHint(hintInfo, m3Game->matchType)) hintInfo = nullptr;
  if (hintInfo && m3Game->matchType == TM3Game::SWAP) {
    for (TArrow& a : arrows) a.dA = 0;
    createHintArrows(static_cast<int>(hintInfo->tile1->dim->x), static_cast<int>(hintInfo->tile1->dim->y),
                     static_cast<int>(hintInfo->tile2->dim->x), static_cast<int>(hintInfo->tile2->dim->y));
    hintInfo = nullptr;
  }
  hintTime = MilliSecs() + hintDelay;
}

void TMainGame::hideHint() {
  hintTime = MilliSecs() + hintDelay;
  hintInfo = nullptr;
  for (TArrow& a : arrows) a.dA = 0;
}

void TMainGame::createArrow(int n, int x, int y, int rot) {
  TArrow arrow;
  arrow.n = n;
  arrow.x = static_cast<float>(x);
  arrow.y = static_cast<float>(y);
  arrow.rot = static_cast<float>(rot);
  arrows.push_back(arrow);
}

int TMainGame::isMatch() {
  if (!m3Game) return 0;
  const MatchInfoPtr m = m3Game->_noMatchLeft_SWAP();
  return m && m->maxMatch > 2;
}

// Places an arrow 40 pixels from each cell towards the other and 10 pixels to the side, so the
// pair does not overlap. For cells (100, 200) and (150, 200) the arrows land at (140, 210), turned
// 90 degrees, and (110, 190), turned 270.
void TMainGame::createHintArrows(int x1, int y1, int x2, int y2) {
  const float a1 = static_cast<float>(std::atan2(y2 - y1, x2 - x1) * 180.0 / M_PI);
  const float a2 = static_cast<float>(std::atan2(y1 - y2, x1 - x2) * 180.0 / M_PI);
  auto make = [&](int n, int x, int y, float a) {
    createArrow(n, static_cast<int>(x + 10 * CosDeg(a + 90) + 40 * CosDeg(a)),
                static_cast<int>(y + 10 * SinDeg(a + 90) + 40 * SinDeg(a)), static_cast<int>(a + 90));
  };
  make(1, x1, y1, a1);
  make(0, x2, y2, a2);
}

void TMainGame::_updateArrows() {
  for (TArrow& a : arrows) {
    if (state != "NORMAL") a.dA = 0;
    a.update();
  }
  // Both values must be 0: an arrow with a == 0 and a nonzero dA is just starting to fade in and
  // has to stay.
  arrows.erase(std::remove_if(arrows.begin(), arrows.end(), [](const TArrow& a) { return a.a == 0 && a.dA == 0; }),
               arrows.end());
}

void TMainGame::_updateOzn() {
  // Turns the target round once it is reached, so oznP swings between 0 and 1. The comparison is
  // exact and relies on MoveToward landing on the target itself.
  if (oznP == dOznP) dOznP = dOznP == 0 ? 1.0f : 0.0f;
  oznP = MoveToward(oznP, dOznP, 0.02f * frameFactor);
}

void TMainGame::_updateZnak() {
  // byloZnak makes this a one-time trigger; without it, a later request to hide the sign would be
  // overruled on the next update.
  if (!byloZnak && MilliSecs() > znakTime) {
    dZnakPer = 1;
    byloZnak = 1;
  }
  znakPer = MoveToward(znakPer, dZnakPer, (dZnakPer > znakPer ? 0.04f : 0.08f) * frameFactor);
}

void TMainGame::_updateHper() {
  if (dAlpha == 0 || alpha == 1) hper = MoveToward(hper, dhper, 0.02f * frameFactor);
  // The interface stays invisible until hper is exactly 1 and then fades in by 0.05 a step, about
  // 20 steps at a frameFactor of 1.
  if (hper != 1) guiAlpha = 0;
  else guiAlpha = std::min(1.0f, guiAlpha + 0.05f * frameFactor);
}

void TMainGame::_updateEfPer() {
  efPer = MoveToward(efPer, dEfPer, 0.05f * frameFactor);
  if (efPer == dEfPer) dEfPer = dEfPer == 0 ? 1.0f : 0.0f;
}

void TMainGame::_updatePuzzleBlask() {
  if (!m3Game || MilliSecs() <= blaskPuzzliTime) return;
  for (const ChipPtr& chip : m3Game->getAllChips())
    if (chip && chip->cd && chip->cd->puzzleChip) chip->blaskTime = 0;
  // Sets the next round 20 seconds ahead, so puzzle chips have their blaskTime reset together and
  // not on each update.
  blaskPuzzliTime = MilliSecs() + 20000;
}

void TMainGame::_updateToolTips() {
  // Eases towards the targets from the previous update; the mouse tests below set new targets that
  // take effect next time. Without a mouse the old targets stand.
  for (int i = 0; i < 17; ++i) toolTipA[i] = MoveToward(toolTipA[i], dToolTipA[i], 0.05f * frameFactor);
  TMouse* m = GetMouse();
  if (!m) return;
  dToolTipA[0] = m->inRect(900, 0, 120, 47) ? 1.0f : 0.0f;
  dToolTipA[1] = m->inRect(940, 50, 85, 47) ? 1.0f : 0.0f;
  dToolTipA[2] = m->inRect(5, 700, 60, 60) ? 1.0f : 0.0f;
}

void TMainGame::StopBlysk() {
  if (!m3Game) return;
  if (level)
    for (const TilePtr& cell : level->tile)
      if (cell) cell->StopBlysk();
  m3Game->blyskTime = MilliSecs() + 500000;
  m3Game->poblyskTime = MilliSecs() + 30000;
  m3Game->blyskA = m3Game->dBlyskA = 0;
}

std::string TMainGame::getCutString(int n, int w) {
  std::string s = std::to_string(n);
  if (static_cast<int>(s.size()) >= w - 1) return s;
  return std::string(static_cast<size_t>(w) - s.size(), '0') + s;
}

std::string TMainGame::getTimeString(int seconds) {
  auto two = [](int v) {
    std::string out(v < 10 ? "0" : "");
    out += std::to_string(v);
    return out;
  };
  // Minutes are not wrapped into hours: 125 seconds give "02:05" and 6000 give "100:00".
  return two(seconds / 60) + ":" + two(seconds % 60);
}
