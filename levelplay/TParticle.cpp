#include "levelplay/TParticle.h"

#include <algorithm>

#include "framework/TMouse.h"
#include "levelplay/EffectMath.h"
#include "levelplay/ParticleImages.h"
#include "platform/Clock.h"
#include "platform/Draw.h"

std::vector<ImagePtr> TParticle::images;

TParticleList particleList;
TParticleList tileParticleList;

namespace {

// Lists whose draw pass is running. A particle leaving one of them only drops its link;
// the pass sweeps it out at the end, so the walk never sees the vector shift under it.
std::vector<const TParticleList*>& walkedLists() {
  static std::vector<const TParticleList*> lists;
  return lists;
}

bool beingWalked(const TParticleList* list) {
  const auto& lists = walkedLists();
  return std::find(lists.begin(), lists.end(), list) != lists.end();
}

TParticleList* orDefault(TParticleList* list) { return list ? list : &particleList; }

}  // namespace

bool TParticle::waiting() const { return MilliSecs() < startTime; }

void TParticle::_updateTime(int64_t now) {
  if (bornTime == UNBORN) bornTime = now;
  const int64_t elapsed = now - bornTime;
  // A life of 0 (or less) is over at once: drawn one time at its end values.
  if (lifeTime <= 0) {
    lifePer = 1;
    destroy();
    return;
  }
  lifePer = std::min(1.0f, static_cast<float>(elapsed) / static_cast<float>(lifeTime));
  if (elapsed > lifeTime) destroy();
}

void TParticle::_updateAlpha() {
  const float t = lifePer;
  if (SpecAlphaChange == 0)
    a = startA + (da - startA) * t;
  else if (t <= 0.5f)
    a = startA + (da - startA) * t / 0.5f;
  else
    a = startA + (da - startA) * (1 - (t - 0.5f) / 0.5f);
}

void TParticle::_updateScale() { s = startS + (ds - startS) * lifePer; }

void TParticle::_updatePosition() { r = startR + (dr - startR) * lifePer; }

void TParticle::_updateMove() {
  per = lifePer;
  x = Effects::Curve(x1, mx, x2, per);
  y = Effects::Curve(y1, my, y2, per);
}

bool TParticle::_age(bool turning) {
  const int64_t now = MilliSecs();
  if (now < startTime) return false;
  _updateTime(now);
  _updateAlpha();
  _updateScale();
  if (turning) _updatePosition();
  _updateMove();
  return true;
}

void TParticle::update() { _age(true); }

void TParticle::_setDrawState(float scaleX, float scaleY) const {
  SetBlend(blend);
  SetRotation(r);
  const TRGB colour = rgb.value_or(TRGB());
  SetColor(colour.r, colour.g, colour.b);
  SetAlpha(a);
  SetScale(scaleX, scaleY);
}

void TParticle::_drawDebugLine() const {
  if (!_line) return;
  SetScale(1, 1);
  SetRotation(0);
  SetAlpha(1);
  SetColor(255, 255, 255);
  DrawLine(x1, y1, x2, y2);
}

void TParticle::draw() {
  if (waiting()) return;
  _setDrawState(s, s);
  if (const TImage* img = TableImage(images, n)) DrawImage(*img, x, y);
  _drawDebugLine();
}

void TParticle::destroy() {
  TParticleList* from = list;
  if (!from) return;
  list = nullptr;
  if (beingWalked(from)) return;
  // Erasing may free this particle: nothing of it is touched afterwards.
  std::erase_if(*from, [this](const ParticlePtr& p) { return p.get() == this; });
}

void PlaceParticle(const ParticlePtr& p, int n, float x1, float y1, float x2, float y2, float mx,
                   float my, const std::optional<TRGB>& rgb, float startA, float endA, float startS,
                   float endS, float startR, float endR, int blend, int delayMs, int lifeMs,
                   TParticleList* list) {
  p->n = n;
  p->x = p->x1 = x1;
  p->y = p->y1 = y1;
  p->x2 = x2;
  p->y2 = y2;
  p->mx = mx;
  p->my = my;
  p->rgb = rgb;
  p->a = p->startA = startA;
  p->da = endA;
  p->s = p->startS = startS;
  p->ds = endS;
  p->r = p->startR = startR;
  p->dr = endR;
  p->blend = blend;
  p->startTime = MilliSecs() + delayMs;
  p->lifeTime = lifeMs;
  p->list = orDefault(list);
  p->list->push_back(p);
}

ParticlePtr CreateParticle(int n, float x1, float y1, float x2, float y2, float mx, float my,
                           const std::optional<TRGB>& rgb, float startA, float endA, float startS,
                           float endS, float startR, float endR, int blend, int delayMs, int lifeMs,
                           TParticleList* list) {
  auto p = std::make_shared<TParticle>();
  PlaceParticle(p, n, x1, y1, x2, y2, mx, my, rgb, startA, endA, startS, endS, startR, endR, blend,
                delayMs, lifeMs, list);
  return p;
}

void DrawParticles(TParticleList* list) {
  TParticleList& l = *orDefault(list);
  // The walk runs over the members present at its start; those added meanwhile wait
  // for the next pass, those that left are skipped and swept out afterwards.
  const TParticleList snapshot = l;
  walkedLists().push_back(&l);
  for (const ParticlePtr& p : snapshot) {
    if (p->list != &l) continue;
    p->update();
    p->draw();
  }
  walkedLists().pop_back();
  std::erase_if(l, [&l](const ParticlePtr& p) { return p->list != &l; });

  SetColor(255, 255, 255);
  SetRotation(0);
  SetBlend(PARTICLE_ALPHA);
  SetScale(1, 1);
  SetAlpha(1);
}

void UpdateParticles(TParticleList* /*list*/) {}

void InstallMouseParticles() {
  // The mouse's particles age inside their draw pass, like every particle list.
  TMouse::particlesUpdate = [](TMouse::ParticleList& l) { UpdateParticles(&l); };
  TMouse::particlesDraw = [](TMouse::ParticleList& l) { DrawParticles(&l); };
}

void ClearParticles(TParticleList* list) {
  TParticleList& l = *orDefault(list);
  for (const ParticlePtr& p : l)
    if (p->list == &l) p->list = nullptr;
  l.clear();
}
