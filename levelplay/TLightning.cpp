/*
 * Sends lightning from chip to chip and strikes each chip as its bolt fades. Drawing drives
 * everything: TLightning::draw calls update, which takes the next chip off the list about every 50
 * ms and adds two bolts to it, then draws the bolts and lands the hits. Each bolt is a row of
 * short lines that is rolled anew every 40 ms or so, appears from its start and later vanishes in
 * the same direction. Angles are in degrees.
 */
#include "levelplay/TLightning.h"

#include <algorithm>
#include <cmath>

#include "board/TTile.h"
#include "framework/TDeltaTime.h"
#include "levelplay/EffectMath.h"
#include "levelplay/TChipFantom.h"
#include "platform/Clock.h"
#include "platform/Draw.h"
#include "platform/Random.h"

ImagePtr lightningImages[3];

namespace {
// The widest sideways roll of a bolt point, and the share of a new roll taken per pixel since the
// previous point.
constexpr float SWAY = 80;
constexpr float JAGGEDNESS = 1.0f / 80;
}  // namespace

void TLGVector::Move(float angle, float distance) {
  x += distance * Effects::CosD(angle);
  y += distance * Effects::SinD(angle);
}

TLGVector NewLGVector(int x, int y) {
  TLGVector v;
  v.x = static_cast<float>(x);
  v.y = static_cast<float>(y);
  return v;
}

TLGLine NewLGLine(const TLGVector& p1, const TLGVector& p2, float thick, int r, int g, int b) {
  TLGLine l;
  l.p1 = p1;
  l.p2 = p2;
  l.thick = thick;
  l.odx = p2.x - p1.x;
  l.ody = p2.y - p1.y;
  l.rot = Effects::Atan2D(l.ody, l.odx);
  l.odl = std::sqrt(l.odx * l.odx + l.ody * l.ody);
  l.r = r;
  l.g = g;
  l.b = b;
  return l;
}

void TLGLine::draw() {
  // Eases the alpha by 0.2 per draw; a bolt sets a and da to the same value, so its lines show the
  // given alpha at once.
  a = a < da ? std::min(da, a + 0.2f) : std::max(da, a - 0.2f);
  // The alpha already set by the caller scales the line's own and is put back at the end, so it
  // does not compound from line to line.
  const float base = GetAlpha();
  SetColor(r, g, b);
  SetScale(thick, thick);
  SetRotation(0);
  SetAlpha(a * base);
  SetRotation(rot);
  if (lightningImages[0]) DrawImage(*lightningImages[0], p1.x, p1.y);
  SetScale(odl, thick);
  if (lightningImages[1]) DrawImage(*lightningImages[1], p1.x, p1.y);
  SetScale(1, 1);
  SetRotation(0);
  SetAlpha(base);
}

void LoadLightningImages(const std::string& path0, const std::string& path1, const std::string& path2) {
  const std::string paths[3] = {path0, path1, path2};
  for (int i = 0; i < 3; ++i) lightningImages[i] = LoadImage(paths[i]);
  const int h0 = lightningImages[0] ? lightningImages[0]->height() : 0;
  // Anchors the first picture at its right edge, so it ends at p1, while the others start there.
  // All use the first picture's half height, which lines them up only if the heights match.
  if (lightningImages[0]) SetImageHandle(*lightningImages[0], lightningImages[0]->width() - 1, h0 / 2);
  for (int i = 1; i < 3; ++i)
    if (lightningImages[i]) SetImageHandle(*lightningImages[i], 0, h0 / 2);
}

LightningBoltPtr CreateLightningBolt(int x1, int y1, int x2, int y2, float thick, int r, int g, int b, int lifeMs,
                                     const ChipPtr& chip) {
  auto bolt = std::make_shared<TLightningBolt>();
  bolt->chip = chip;
  bolt->lifeTime = MilliSecs() + lifeMs;
  bolt->CreateBasicInfo(x1, y1, x2, y2, r, g, b);
  bolt->CreateBasicLine(thick, r, g, b);
  return bolt;
}

void TLightningBolt::CreateBasicInfo(float ax, float ay, float bx, float by, int r, int g, int b) {
  x1 = ax;
  y1 = ay;
  x2 = bx;
  y2 = by;
  red = r;
  green = g;
  blue = b;
  odx = x2 - x1;
  ody = y2 - y1;
  length = std::sqrt(odx * odx + ody * ody);
  rot = Effects::Atan2D(ody, odx);
  sideRot = rot + 90;
  firstPoint = NewLGVector(static_cast<int>(x1), static_cast<int>(y1));
}

std::vector<float> TLightningBolt::CreateInitialization(float thick, int r, int g, int b) {
  _r = r;
  _g = g;
  _b = b;
  _thick = thick;
  // One inner point per 10 pixels: 200 pixels give 20 points and so 21 lines. Below 10 pixels
  // there are none, and the bolt is a single straight line.
  std::vector<float> positions(static_cast<size_t>(std::max(0, static_cast<int>(length / 10))));
  for (float& p : positions) p = static_cast<float>(Rnd(0, 1));
  // Positions closer than a thousandth count as equal.
  std::stable_sort(positions.begin(), positions.end(),
                   [](float p, float q) { return static_cast<int>(1000 * (p - q)) < 0; });
  return positions;
}

void TLightningBolt::CreateBasicLine(float thick, int r, int g, int b) {
  const std::vector<float> positions = CreateInitialization(thick, r, g, b);
  std::vector<TLGLine> made;
  made.reserve(positions.size() + 1);
  TLGVector prev = firstPoint;
  float prevDisp = 0, prevPos = 0;
  for (float p : positions) {
    // Near points stay near in sway. A gap of 0.05 on a 400-pixel bolt is 20 pixels, so scale is
    // 0.25; a roll of 40 after a sway of 0 then becomes 10.
    const float scale = (p - prevPos) * (length * JAGGEDNESS);
    // Tapers the sway over the last twentieth, so the bolt closes on its target without a jump: at
    // 0.98 the factor is 0.4.
    const float envelope = p > 0.95f ? 20 * (1 - p) : 1;
    float disp = static_cast<float>(Rand(static_cast<int>(-SWAY), static_cast<int>(SWAY)));
    disp = disp - (disp - prevDisp) * (1 - scale);
    disp *= envelope;
    TLGVector point = NewLGVector(static_cast<int>(x1 + p * (x2 - x1)), static_cast<int>(y1 + p * (y2 - y1)));
    point.Move(sideRot, disp);
    const float segThick = thick * (1 + static_cast<float>(Rnd(-0.5, 0.5)));
    const int d1 = Rand(-25, 25), d2 = Rand(-25, 25), d3 = Rand(-25, 25);
    made.push_back(NewLGLine(prev, point, segThick, r + d1, g + d2, b + d3));
    prev = point;
    prevPos = p;
    prevDisp = disp;
  }
  // The last line always ends on the target itself, with the plain thickness and one shift shared
  // by the three colours.
  const int k = Rand(-15, 15);
  made.push_back(NewLGLine(prev, NewLGVector(static_cast<int>(x2), static_cast<int>(y2)), thick, r + k, g + k, b + k));
  lines = std::move(made);
}

void TLightningBolt::RandomizeMe() {
  odx = x2 - x1;
  ody = y2 - y1;
  length = std::sqrt(odx * odx + ody * ody);
  rot = Effects::Atan2D(ody, odx);
  // Shifts from the stored base colour, not from _r, _g and _b, so repeated rolls do not drift
  // away from it.
  const int k = Rand(-25, 25);
  CreateBasicLine(_thick, red + k, green + k, blue + k);
}

float TLightningBolt::CountAlpha(int i) const {
  const float fi = static_cast<float>(i);
  if (fi <= e) return 0;
  if (fi <= n) return 1;
  if (fi < n + 1) return n + 1 - fi;
  return 0;
}

void TLightningBolt::draw() {
  const int64_t now = MilliSecs();
  if (now > stepTime) {
    stepTime = now + 40;
    RandomizeMe();
  }
  const float count = static_cast<float>(lines.size());
  // Only after its lifetime does the bolt start to vanish, from the start point towards the chip.
  if (now > lifeTime) e = std::min(count, e + 10 * frameFactor);
  n = std::min(count, n + 10 * frameFactor);
  SetColor(_r, _g, _b);
  SetBlend(Blend::LIGHT);
  for (size_t i = 0; i < lines.size(); ++i) {
    lines[i].a = lines[i].da = CountAlpha(static_cast<int>(i));
    lines[i].draw();
  }
  SetBlend(Blend::ALPHA);
  SetColor(255, 255, 255);
}

LightningPtr CreateLightning(int x, int y, const std::vector<ChipPtr>& chips) {
  auto l = std::make_shared<TLightning>();
  l->startX = x;
  l->startY = y;
  l->chips = chips;
  l->timeToNext = 0;  // long past: the first hop comes with the first update
  // Five chips give each bolt 250 ms, so longer chains hold their bolts longer.
  l->life = 20 * static_cast<int>(chips.size()) + 150;
  return l;
}

int TLightning::update() {
  const int64_t now = MilliSecs();
  if (now < timeToNext || chips.empty()) return 0;
  actChip = chips.front();
  // Taken off before it is checked, so a chip that has lost its cell is skipped and the next
  // update tries the following one without the 50 ms wait.
  chips.erase(chips.begin());
  if (!actChip || !actChip->tile || !actChip->tile->dim) return 0;
  const int px = static_cast<int>(actChip->tile->dim->x), py = static_cast<int>(actChip->tile->dim->y);
  const bool him = fantomHero && fantomHero() == 1;
  const TRGB c1 = him ? TRGB(0, 255, 255) : TRGB(0, 255, 0);
  const TRGB c2 = him ? TRGB(255, 0, 255) : TRGB(255, 255, 0);
  lightnings.push_back(CreateLightningBolt(startX, startY, px, py, 0.125f, c1.r, c1.g, c1.b, life, actChip));
  lightnings.push_back(CreateLightningBolt(startX, startY, px, py, 0.125f, c2.r, c2.g, c2.b, life, actChip));
  timeToNext = now + 50;
  // The next hop starts where this one landed.
  startX = px;
  startY = py;
  return 1;
}

int TLightning::draw() {
  wyn = update();
  // Loops over a copy because faded bolts are erased from lightnings on the way; the copy also
  // keeps them alive meanwhile.
  const std::vector<LightningBoltPtr> bolts = lightnings;
  for (const LightningBoltPtr& bolt : bolts) {
    bolt->draw();
    if (!bolt->faded()) continue;
    // The hit lands only on a chip still in its cell; one that has left the board
    // meanwhile takes no blow, and its old cell no layer break.
    if (TChip* chip = bolt->chip.get(); chip && chip->tile && chip->tile->chip.get() == chip) {
      // Fetched before destroy, which may change the chip's link to its cell. Both bolts of a hop
      // carry the same chip, so if the first hit empties the cell, the test above stops the
      // second.
      TTile* cell = chip->tile;
      chip->destroy(0);
      cell->matchHere(true);
    }
    lightnings.erase(std::find(lightnings.begin(), lightnings.end(), bolt));
  }
  return lightnings.empty() ? 1 : 0;
}
