/*
 * Loads the park catalogue, copies items out of it for a profile, and runs each item's fade, dust,
 * smoke and dialogs. Drawing mostly queues pictures with a position in the park's draw list, so
 * the pictures of different objects can be sorted together. A fade starts when alpha and dAlpha
 * differ; update closes the gap, and the frame of arrival sets off the award checks and dialogs.
 * Rubbish that has reached 0 then removes itself from the active profile.
 */
#include "campaign/TParkObj.h"

#include <algorithm>
#include <cstdio>

#include "campaign/ParkHooks.h"
#include "campaign/TPark.h"
#include "campaign/TProfileManager.h"
#include "framework/Paths.h"
#include "framework/TDeltaTime.h"
#include "framework/TKvdFile.h"
#include "levelplay/ParticleGenerators.h"
#include "levelplay/TMainGame.h"
#include "platform/Clock.h"
#include "platform/Draw.h"
#include "platform/Random.h"

namespace {

TProfile* Player() { return profileManager ? profileManager->profile.get() : nullptr; }

// The file's numbers are read as floats and cut toward zero, so a missing minus or fraction is not
// rounded here.
int Int(const TKvdFile& f, const std::string& key, int index = 0) {
  return static_cast<int>(f.getFloat(key, index));
}

// Used as r0 together with 360 - r0, this gives a turn from 0 to 360 or from 360 to 0, so puffs
// spin either way.
float Turn() { return Rand(0, 1) ? 360.0f : 0.0f; }

// All three points of the particle are the same, so the sparkle turns on the spot instead of
// travelling.
void Sparkle(int x, int y) {
  const TRGB colour = Rand(0, 1) ? TRGB(0, 255, 255) : TRGB(255, 0, 255);
  const float endR = Rand(0, 1) ? 360.0f : -360.0f;
  const ParticlePtr p = CreateParticle(Rand(9, 11), static_cast<float>(x), static_cast<float>(y),
                                       static_cast<float>(x), static_cast<float>(y), static_cast<float>(x),
                                       static_cast<float>(y), colour, 0, 0.5f, 0.35f, 0.35f, 0, endR,
                                       PARTICLE_LIGHT, 0, 7000 + Rand(0, 2000));
  if (p) p->SpecAlphaChange = 1;
}

}  // namespace

// The list is created on first use, so it does not depend on the order in which globals are set
// up.
std::vector<ParkObjPtr>& ParkCatalogue() {
  static std::vector<ParkObjPtr> catalogue;
  return catalogue;
}

// Objects, pictures and their keys are numbered from 1 in the file: obj1, gfx1, drawXY1. Both
// counts are clamped, so a negative or huge number in the file cannot run the loops out of bounds.
void LoadParkObjects(const TKvdFile& f) {
  std::vector<ParkObjPtr>& catalogue = ParkCatalogue();
  catalogue.clear();
  const int n = std::clamp(Int(f, "objects::i"), 0, MAX_PARK_OBJECTS);
  for (int i = 1; i <= n; ++i) {
    const std::string p = "objects::obj" + std::to_string(i);
    auto o = std::make_shared<TParkObj>();
    const int k = std::clamp(Int(f, p + "::objects"), 0, MAX_PARK_PICTURES);
    o->id = Int(f, p + "::id");
    o->cena = Int(f, p + "::price");
    o->removes = Int(f, p + "::removes");
    const std::string buttonPath = f.getString(p + "::button");
    if (!buttonPath.empty()) o->button = LoadImage(dataRoot + buttonPath);
    o->toClean = Int(f, p + "::toClean");
    o->better = Int(f, p + "::better");
    for (int j = 1; j <= k; ++j) {
      const std::string j1 = std::to_string(j);
      const std::string path = f.getString(p + "::gfx" + j1);
      ImagePtr picture = LoadImage(dataRoot + path);
      if (!picture) std::printf("NO FILE: %s%s   id = %d\n", dataRoot.c_str(), path.c_str(), o->id);
      // A missing picture is stored as null rather than skipped: img, dim and position are read
      // with the same index and must stay equally long.
      o->img.push_back(picture);
      o->dim.push_back(NewDim(Int(f, p + "::drawXY" + j1, 0), Int(f, p + "::drawXY" + j1, 1)));
      o->position.push_back(Int(f, p + "::position" + j1));
    }
    catalogue.push_back(o);
  }
}

ParkObjPtr GetParkObjById(int id) {
  for (const ParkObjPtr& o : ParkCatalogue())
    if (o->id == id) return o;
  return nullptr;
}

ParkObjPtr NewParkItem(int id) {
  const ParkObjPtr o = GetParkObjById(id);
  if (!o) return nullptr;
  // The copy shares pictures and dims with the catalogue object through their pointers, so moving
  // a dim through an item would move it everywhere. Alpha, timers and smoke are its own. Both
  // alphas are 1, so a caller that wants a fade-in must lower alpha itself.
  auto item = std::make_shared<TParkObj>(*o);
  item->alpha = item->dAlpha = 1;
  item->dymTime = item->partTime = item->specPartTime = 0;
  item->smokeParts.clear();
  return item;
}

// Compares ids because an item and its catalogue object are different instances. Two nulls do not
// count as the same.
bool SameParkObj(const TParkObj* a, const TParkObj* b) { return a && b && a->id == b->id; }

void TDrawObj::draw() const {
  if (!img) return;
  ResetHudDrawState(alpha);
  DrawImage(*img, x, y);
}

TDrawObj TDrawObj::CreateObj(const ImagePtr& img, float x, float y, float alpha, TParkObj* obj, int position) {
  TDrawObj d;
  d.img = img;
  d.x = x;
  d.y = y;
  d.alpha = alpha;
  d.obj = obj;
  d.position = position;
  return d;
}

// The queued entries keep a plain pointer to this object, so they must be dropped before the
// object goes.
void TParkObj::_drawNormal(TPark& screen) {
  for (size_t j = 0; j < img.size(); ++j)
    screen.drawObjects.push_back(TDrawObj::CreateObj(img[j], dim[j]->x, dim[j]->y, alpha, this, position[j]));
}

void TParkObj::_drawNormal2(TPark& screen) {
  // The pulse gives way to the object's own alpha while a dialog is active.
  const float a = ParkHooks().dialogActive() ? alpha : screen.overPer;
  for (size_t j = 0; j < img.size(); ++j)
    screen.drawObjects.push_back(TDrawObj::CreateObj(img[j], dim[j]->x, dim[j]->y, a, this, position[j]));
}

void TParkObj::drawOver(TPark& screen) {
  for (size_t j = 0; j < img.size(); ++j)
    TDrawObj::CreateObj(img[j], dim[j]->x, dim[j]->y, screen.overPer, this, position[j]).draw();
}

void TParkObj::draw(TPark& screen) {
  if (alpha == 0) return;
  // Smoke is drawn at once while the pictures are only queued, so it lies behind whatever the list
  // draws later.
  DrawParticles(&smokeParts);
  // Rubbish that is picked, or hovered while nothing is, pulses: it is what would go.
  const TParkObj* shown = screen.pickedObj ? screen.pickedObj.get() : (screen.overButton ? screen.overButton->po.get() : nullptr);
  if (toClean && SameParkObj(shown, this))
    _drawNormal2(screen);
  else
    _drawNormal(screen);
}

void TParkObj::update(TPark& screen) {
  // Fifty float steps of 0.02 fall a hair short of 1: the slack lands the fiftieth.
  const float step = FADE_STEP * frameFactor + FADE_SLACK;
  if (alpha < dAlpha) {
    alpha = MoveToward(alpha, dAlpha, step);
    // Reached once per fade: on the next frame alpha equals dAlpha and neither branch runs.
    if (alpha == dAlpha) {
      CheckMiniStory2(screen);
      // The purchase that completes the park need not remove anything, so its
      // appearing checks the building awards too.
      ParkHooks().checkAwardParkRebuilt(&screen);
      ParkHooks().checkAwardParkDone(&screen);
    }
  } else if (alpha > dAlpha) {
    alpha = MoveToward(alpha, dAlpha, step);
    if (alpha == dAlpha) {
      ParkHooks().checkAwardParkRebuilt(&screen);
      ParkHooks().checkAwardParkDone(&screen);
      CheckMiniStory(screen);
    }
  }
  const int64_t now = MilliSecs();
  if (alpha != dAlpha && now > partTime) {
    generateBuildingParticles();
    partTime = now + DUST_MS;
  }
  switch (id) {
    case MAGIC: _updateMagic(); break;
    case CABIN:
    case CABIN_BETTER: _updateCabinSmoke(); break;
    case SHOP:
    case SHOP_BETTER: _updateShopSmoke(screen); break;
    case MAGIC_TREE: _updateMagicTree(); break;
    default: break;
  }
  // The dialogs and the other award checks have run by now, with the item still in the park; the
  // cleared check must come after the removal to see the park without it. destroy may release this
  // object, so no member is used after it.
  if (toClean && alpha == 0 && dAlpha == 0) {
    destroy();
    ParkHooks().checkAwardParkCleared(&screen);
  }
}

// Adds a light grey puff at most every 300 ms to the object's own list, which draw skips once
// alpha is 0. The shop's puffs go to the park's list instead.
void TParkObj::_updateCabinSmoke() {
  const int64_t now = MilliSecs();
  if (now <= dymTime) return;
  dymTime = now + 300;
  const int g = Rand(200, 255);
  const float r0 = Turn();
  CreateParticle(Rand(12, 13), 683, 234, static_cast<float>(693 + Rand(70, 84)), -100, 700, 0, TRGB(g, g, g), 0.25f,
                 0.5f, 0.25f, 1, r0, 360 - r0, PARTICLE_ALPHA, 0, 5000, &smokeParts);
}

void TParkObj::_updateShopSmoke(TPark& screen) {
  const int64_t now = MilliSecs();
  if (now <= dymTime) return;
  dymTime = now + 100;
  const int g = Rand(200, 255);
  const float r0 = Turn();
  CreateParticle(Rand(12, 13), static_cast<float>(648 + Rand(-8, 8)), static_cast<float>(490 + Rand(-8, 2)),
                 static_cast<float>(648 + Rand(50, 100)), 350, 700, 400, TRGB(g, g, g), 0.75f, 0, 0.1f, 1, r0,
                 360 - r0, PARTICLE_ALPHA, 0, 7000, &screen.smokeParts);
}

// Shares specPartTime with _updateMagicTree; the switch on id runs only one of them for an object.
void TParkObj::_updateMagic() {
  const int64_t now = MilliSecs();
  if (now <= specPartTime) return;
  specPartTime = now + 500;
  for (int i = 0; i < 2; ++i) Sparkle(Rand(0, 124), Rand(160, 204));
}

void TParkObj::_updateMagicTree() {
  const int64_t now = MilliSecs();
  if (now <= specPartTime) return;
  specPartTime = now + 500;
  for (int i = 0; i < 2; ++i) Sparkle(856 + Rand(0, 160), 300 + Rand(0, 90));
}

// Matches by address, not id, so exactly this item goes. Without a profile nothing happens.
void TParkObj::destroy() {
  TProfile* p = Player();
  if (!p) return;
  std::erase_if(p->parkItems, [this](const ParkObjPtr& o) { return o.get() == this; });
}

void TParkObj::generateBuildingParticles() {
  for (size_t j = 0; j < img.size(); ++j) {
    if (!img[j]) continue;
    // The handle is subtracted to find the picture's corner: x 300 with handle 20 and width 100
    // gives dust from 280 to 380.
    const float left = dim[j]->x - img[j]->handleX, top = dim[j]->y - img[j]->handleY;
    const float right = left + static_cast<float>(img[j]->width());
    const float bottom = top + static_cast<float>(img[j]->height());
    for (int i = 0; i < DUST_PER_PICTURE; ++i)
      EmitBuildingParticle(static_cast<float>(Rand(static_cast<int>(left), static_cast<int>(right))),
                           static_cast<float>(Rand(static_cast<int>(top), static_cast<int>(bottom))));
  }
}

// The tests are independent, so one object can ask for several dialogs: 7 asks for 2, and for 3 as
// well when it completes round 0.
void TParkObj::CheckMiniStory(TPark& screen) {
  const auto start = [](int n) { ParkHooks().startDialog(n); };
  if (id == 7) start(2);
  if (screen.FinishedEtap(0, id)) start(3);
  if (screen.FinishedEtap(1, id)) start(4);
  if (id == 6) start(10);
  if (id == 14) start(9);
}

void TParkObj::CheckMiniStory2(TPark& screen) {
  const auto start = [](int n) { ParkHooks().startDialog(n); };
  // Pairs of round and dialog: completing round 2 starts dialog 5, and so on.
  static constexpr int ROUND_DIALOGS[][2] = {{2, 5}, {3, 6}, {4, 7}, {6, 8}, {8, 14}};
  for (const auto& rd : ROUND_DIALOGS)
    if (screen.FinishedEtap(rd[0], id)) start(rd[1]);
  TProfile* p = Player();
  if (p && p->QUEST_ParkCleared()) start(11);
  if (p && p->QUEST_ParkRebuild()) start(13);
  // Object 31 is offered in round 5; its dialog is left out when it is the one that completes the
  // round.
  if (id == 31 && !screen.FinishedEtap(5, id)) start(12);
}
