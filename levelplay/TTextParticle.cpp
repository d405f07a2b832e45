/*
 * Draws captions and numbers from tables of images. przeliczWpis() turns a value into tab, a list
 * of image indices, and has to run before a number can show; an empty tab draws no digits. The
 * number classes' draw() sets the scale first, then walks tab from left to right, moving a cursor
 * by the same advances that countWidth() adds up.
 */
#include "levelplay/TTextParticle.h"

#include "levelplay/EffectMath.h"
#include "levelplay/ParticleImages.h"
#include "platform/Draw.h"

// Each class declares its own images, hiding the base's table, so the bare name means a different
// table depending on whose method uses it.
std::vector<ImagePtr> TTextParticle::images;
std::vector<ImagePtr> TScoreParticle::images;
std::vector<ImagePtr> TNumberParticle::images;

namespace {

// Width that entry k of tab takes: a gap counts as wide as the digit 0.
float EntryAdvance(const std::vector<ImagePtr>& table, int k, float wsp, float digitScale) {
  const int image = k == TScoreParticle::GAP ? 0 : k;
  // With wsp and digitScale both 0.65, a digit 100 pixels wide advances 42.25, less than its drawn
  // 65, so neighbours overlap.
  return static_cast<float>(TableImageWidth(table, image)) * wsp * digitScale;
}

float RowWidth(const std::vector<ImagePtr>& table, const std::vector<int>& tab, float wsp,
               float digitScale) {
  float sum = 0;
  for (int k : tab) sum += EntryAdvance(table, k, wsp, digitScale);
  return sum;
}

// Draws the row from the cursor and returns the cursor after its last entry. Every
// advance is multiplied by advanceScale; a gap advances only when gapsAdvance is set.
float DrawRow(const std::vector<ImagePtr>& table, const std::vector<int>& tab, float cursor,
              float y, float wsp, float digitScale, float advanceScale, bool gapsAdvance) {
  for (int k : tab) {
    if (k == TScoreParticle::GAP) {
      if (gapsAdvance) cursor += EntryAdvance(table, k, wsp, digitScale) * advanceScale;
      continue;
    }
    if (const TImage* img = TableImage(table, k)) DrawImage(*img, cursor, y);
    cursor += EntryAdvance(table, k, wsp, digitScale) * advanceScale;
  }
  return cursor;
}

}  // namespace

std::vector<int> DigitTab(const std::string& text) {
  std::vector<int> tab;
  for (char c : text) tab.push_back(c >= '0' && c <= '9' ? c - '0' : 0);
  return tab;
}

void TTextParticle::update() {
  if (_age(false)) _updatePer();
}

void TTextParticle::_updatePer() {
  // At p 0, px is 1 and py 1.2; the factor 1 - p shrinks both swings until at p 1 the scale is
  // plain s.
  p = lifePer;
  px = 1 + Effects::SinD(900.0 * p) * 0.8f * (1 - p);
  py = 1 + Effects::CosD(720.0 * p) * 0.2f * (1 - p);
}

void TTextParticle::draw() {
  if (waiting()) return;
  _setDrawState(s * px, s * py);
  if (const TImage* img = TableImage(images, n)) DrawImage(*img, x, y);
  _drawDebugLine();
}

void TScoreParticle::przeliczWpis(int value) {
  std::string text("+");
  text += std::to_string(value);
  tab.clear();
  // 250 becomes 10, 2, 5, 0: index 10 is the plus sign, behind the ten digits.
  for (char c : text) {
    if (c == '+')
      tab.push_back(PLUS);
    else if (c == ' ')
      tab.push_back(GAP);
    else
      tab.push_back(DigitTab(std::string(1, c))[0]);
  }
}

float TScoreParticle::countWidth() const { return RowWidth(images, tab, wspX, DIGIT_SCALE); }

void TScoreParticle::draw() {
  if (waiting()) return;
  _setDrawState(s * DIGIT_SCALE, s * DIGIT_SCALE);
  DrawRow(images, tab, x - countWidth() / 2, y, wspX, DIGIT_SCALE, 1, true);
  _drawDebugLine();
}

void TNumberParticle::przeliczWpis(int value) { tab = DigitTab(std::to_string(value)); }

float TNumberParticle::countWidth() const { return RowWidth(images, tab, wspX, DIGIT_SCALE); }

void TNumberParticle::draw() {
  if (waiting()) return;
  _setDrawState(s * DIGIT_SCALE, s * DIGIT_SCALE);
  DrawRow(images, tab, x - countWidth() / 2, y, wspX, DIGIT_SCALE, 1, false);
  _drawDebugLine();
}

void TNumberAndTextParticle::przeliczWpis(int value) { tab = DigitTab(std::to_string(value)); }

void TNumberAndTextParticle::draw() {
  if (waiting()) return;
  _setDrawState(s * DIGIT_SCALE, s * DIGIT_SCALE);
  // countWidth() leaves s out while the advances include it, so for a given x a changing s moves
  // the row's end but not its start.
  const float end = DrawRow(TScoreParticle::images, tab, x - countWidth() / 2, y, wspX, DIGIT_SCALE, s, true);
  if (const TImage* caption = TableImage(TTextParticle::images, n)) DrawImage(*caption, end + 50 * s, y);
  _drawDebugLine();
}
