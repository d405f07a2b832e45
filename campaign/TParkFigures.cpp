// The park's figures: the animations, the factories of each person and bird, the
// paths the walkers follow, and who is in the park at each opening.
#include <cmath>
#include <string>
#include <vector>

#include "campaign/TManChar.h"
#include "campaign/TPark.h"
#include "campaign/TProfile.h"
#include "framework/Paths.h"
#include "platform/Clock.h"
#include "platform/Random.h"

namespace {

// One animation: its frames are numbered from 1 in the file names, and hx, hy is the handle set on
// each frame.
struct AnimRow {
  int id;
  const char* name;
  int frames;
  int hx, hy;
  bool small;  // drawn scaled down: filtered and mip-mapped
};

constexpr AnimRow ANIMS[] = {
    {1, "child", 5, 91, 118, false},      {2, "man-A", 8, 32, 56, false},   {3, "man-B", 8, 32, 56, false},
    {4, "girl-dog-A", 8, 32, 56, false},  {5, "girl-dog-B", 8, 32, 56, false},
    {6, "woman-A", 8, 32, 56, false},     {7, "woman-B", 8, 32, 56, false}, {8, "bird", 6, 46, 46, true},
    {9, "boy", 4, 30, 52, false}};

// One stretch of a path. Each leg begins at the point and with the s value where the previous one
// ended, and the last ends where the first begins; keep this when editing, or the walker jumps at
// the join.
struct Leg {
  int x1, y1, x2, y2, mx, my, side;
  float s1, s2, speed;
};

// The closed walking paths A to E, legs in walking order.
const std::vector<Leg> PATHS[] = {
    {{291, 508, 379, 429, 260, 460, 3, 0.8f, 0.7f, 0.0025f},
     {379, 429, 200, 452, 283, 462, 2, 0.7f, 0.6f, 0.003f},
     {200, 452, 291, 508, 232, 475, 1, 0.6f, 0.8f, 0.005f}},
    {{1080, 400, 925, 420, 976, 416, 0, 0.7f, 0.7f, 0.0025f},
     {925, 420, 930, 470, 937, 446, 1, 0.7f, 0.7f, 0.003f},
     {930, 470, 1080, 400, 963, 420, 3, 0.7f, 0.7f, 0.005f}},
    {{400, 661, 661, 650, 516, 660, 3, 0.9f, 1.0f, 0.005f},
     {661, 650, 500, 610, 590, 630, 2, 1.0f, 1.0f, 0.005f},
     {500, 610, 400, 661, 493, 626, 0, 1.0f, 0.9f, 0.01f}},
    {{180, 540, 293, 515, 226, 540, 3, 0.7f, 0.8f, 0.005f},
     {293, 515, 337, 600, 308, 572, 1, 0.8f, 0.7f, 0.005f},
     {337, 600, 180, 540, 240, 600, 2, 0.7f, 0.7f, 0.005f}},
    {{582, 384, 643, 412, 604, 391, 1, 0.5f, 0.6f, 0.005f},
     {643, 412, 694, 334, 658, 375, 3, 0.6f, 0.5f, 0.005f},
     {694, 334, 624, 337, 667, 337, 2, 0.5f, 0.5f, 0.005f},
     {624, 337, 582, 384, 598, 363, 0, 0.5f, 0.5f, 0.005f}},
};
// The values index PATHS, so both must keep the same order.
enum Path { A, B, C, D, E };

// Builds a walker with its own route parts, added in leg order. ad starts as ad1 so that the
// figure has an animation from the moment it is made.
std::shared_ptr<TManChar> Walker(int anim1, int anim2, Path path) {
  auto m = std::make_shared<TManChar>();
  m->ad1 = TCharAnimData::geTCharAnimDataById(anim1);
  m->ad2 = TCharAnimData::geTCharAnimDataById(anim2);
  m->ad = m->ad1;
  for (const Leg& l : PATHS[path])
    m->route.push_back(TRoutePart::CreateRoutePart(l.x1, l.y1, l.x2, l.y2, l.mx, l.my, l.side, l.s1, l.s2, l.speed));
  return m;
}

float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }

// Where and how fast a flock sets out: dir 1 flies right from beyond the left edge,
// -1 left from beyond the right edge.
struct FlockStart {
  float speed;
  int n, y0, x0;
  float s;
};

// Draws the random values both kinds of flock share. The base height y0 is 60 to 140; x0 is 1024
// to 1084, or -80 to -10 when dir is 1. s is only a sign, used for the side and for the spacing of
// the birds.
FlockStart StartFlock(int dir, int nMin, int nMax) {
  FlockStart f;
  f.speed = static_cast<float>(Rnd(0.2, 0.5));
  f.n = Rand(nMin, nMax);
  f.y0 = 100 + Rand(-40, 40);
  f.x0 = 1024 + Rand(0, 60);
  if (dir == 1) f.x0 = -10 - Rand(0, 70);
  f.s = Sign(static_cast<float>(dir));
  return f;
}

}  // namespace

// Fills the shared list that the factories search by id, so it has to run before any figure is
// made. Clearing first keeps a second call from adding every animation twice.
void TPark::_setupCharAnims() {
  CharAnims().clear();
  for (const AnimRow& row : ANIMS) {
    auto a = std::make_shared<TCharAnimData>();
    a->id = row.id;
    // Only the bird row is marked small: birds are made here with base scales of 0.1 to 0.5, far
    // below the size of their pictures.
    const int flags = row.small ? ImageFlags::DEFAULT : ImageFlags::MASKED;
    for (int f = 1; f <= row.frames; ++f) {
      ImagePtr img = LoadImage(dataRoot + "gfx/gui/park/anims/" + row.name + "-" + std::to_string(f) + ".png", flags);
      if (img) SetImageHandle(*img, static_cast<float>(row.hx), static_cast<float>(row.hy));
      // A frame that failed to load is still added, as null, so the frame count and the numbers of
      // later frames stay as the table gives them.
      a->img.push_back(img);
    }
    CharAnims().push_back(a);
  }
}

// The scale passed in is reduced by a fifth: 1.0 becomes 0.8, and the distant child's 0.2 becomes
// 0.16.
CharPtr TPark::CreateChildChar(int x, int y, float s) {
  auto c = std::make_shared<TChildChar>();
  c->ad = TCharAnimData::geTCharAnimDataById(1);
  c->x = static_cast<float>(x);
  c->y = static_cast<float>(y);
  c->scale = s * 0.8f;
  return c;
}

CharPtr TPark::CreateBoyChar() {
  auto c = std::make_shared<TChildChar>();
  c->ad = TCharAnimData::geTCharAnimDataById(9);
  c->x = 750;
  c->y = 610;
  c->scale = 0.8f;
  return c;
}

CharPtr TPark::CreateManChar() { return Walker(2, 3, A); }
CharPtr TPark::CreateManChar2() { return Walker(2, 3, B); }

// The walker is kept as a TManChar until dog is set, because the return type is the general
// CharPtr.
CharPtr TPark::CreateWomanDogChar() {
  auto m = Walker(4, 5, C);
  m->dog = 1;
  return m;
}

CharPtr TPark::CreateWomanChar2() { return Walker(6, 7, D); }
CharPtr TPark::CreateWomanChar() { return Walker(6, 7, E); }

// Side -1 starts the bird at 1100 and any other side at -100. The flock methods replace x and y
// afterwards, so these starting values count only for the single birds.
std::shared_ptr<TBirdChar> TPark::CreateBirdChar(float baseScale, int side, float speed, int y) {
  auto b = std::make_shared<TBirdChar>();
  b->ad = TCharAnimData::geTCharAnimDataById(8);
  b->y = static_cast<float>(y);
  b->side = static_cast<float>(side);
  b->baseScale = baseScale;
  b->speed = speed;
  b->x = side == -1 ? 1100.0f : -100.0f;
  return b;
}

// Builds a V flock of 7 or 9 birds, all with one speed and one start time so the shape holds. With
// dir 1, x0 = -30, y0 = 100 and n = 3, the leader is at (-30, 100), the upper arm at (-45, 93),
// (-60, 86), (-75, 79), and the lower arm mirrors it at 107, 114, 121.
void TPark::_prepareBirdPack(int dir, int delay) {
  const FlockStart f = StartFlock(dir, 3, 4);
  const float speed = f.speed, s = f.s;
  const int n = f.n, y0 = f.y0, x0 = f.x0;
  const int64_t start = MilliSecs() + delay;
  auto add = [&](float x, float y) {
    const std::shared_ptr<TBirdChar> b = CreateBirdChar(0.1f, static_cast<int>(s), speed, y0);
    b->x = x;
    b->y = y;
    b->startTime = start;
    // A random first frame keeps the birds from flapping in step.
    b->actFrame = Rand(0, b->frameCount() - 1);
    charsList.push_back(b);
  };
  // The leader and the upper arm, then the lower arm: a V of 2n + 1 birds.
  float x = static_cast<float>(x0);
  for (int i = 0; i <= n; ++i) {
    add(x, static_cast<float>(y0 - 7 * i));
    x = std::trunc(x - 15 * s);
  }
  // The lower arm begins one step behind the leader and at i = 1, so the leader is not added
  // twice.
  x = std::trunc(static_cast<float>(x0) - 15 * s);
  for (int i = 1; i <= n; ++i) {
    add(x, static_cast<float>(y0 + 7 * i));
    x = std::trunc(x - 15 * s);
  }
}

// Builds a loose flock of n + 1 birds, 6 to 9, scattered over 50 pixels across and 80 down. They
// share one speed and one start, one to three whole seconds from now.
void TPark::_prepareBirdPackRandom(int dir) {
  const FlockStart f = StartFlock(dir, 5, 8);
  const float speed = f.speed, s = f.s;
  const int n = f.n, y0 = f.y0, x0 = f.x0;
  const int64_t start = MilliSecs() + 1000 * Rand(1, 3);
  for (int i = 0; i <= n; ++i) {
    const std::shared_ptr<TBirdChar> b = CreateBirdChar(0.1f, static_cast<int>(s), speed, y0);
    b->x = static_cast<float>(x0 + Rand(30, 80));
    b->y = static_cast<float>(y0 + Rand(-30, 50));
    b->startTime = start;
    b->actFrame = Rand(0, b->frameCount() - 1);
    charsList.push_back(b);
  }
}

// Rebuilds the figures from nothing for a visit. Every case sends one flock from each side, and
// the default takes three of the seven draws. Without a profile the round counts as 0 and only
// birds appear.
void TPark::_prepareChars() {
  charsList.clear();
  charsList.push_back(CreateBirdChar(0.5f, 1, 2.0f, 80));
  charsList.push_back(CreateBirdChar(0.3f, -1, 1.0f, 130));
  switch (Rand(0, 6)) {
    case 0: _prepareBirdPack(-1, 3000); _prepareBirdPackRandom(1); break;
    case 1: _prepareBirdPackRandom(-1); _prepareBirdPack(1, 4000); break;
    case 2: _prepareBirdPack(1, 0); _prepareBirdPackRandom(-1); break;
    case 3: _prepareBirdPack(-1, 0); _prepareBirdPackRandom(1); break;
    default: _prepareBirdPackRandom(-1); _prepareBirdPackRandom(1); break;
  }
  const TProfile* p = player();
  const int e = p ? p->parkEtap : 0;
  // A figure tied to round r is added when parkEtap is above r. At parkEtap 5, for example, the
  // first man, the first woman and the woman with the dog are present, but not yet the boy.
  if (e > 1) charsList.push_back(CreateManChar());
  if (e > 3) charsList.push_back(CreateWomanChar());
  if (e > 5) {
    charsList.push_back(CreateBoyChar());
    charsList.push_back(CreateManChar2());
  }
  if (e > 6) {
    charsList.push_back(CreateChildChar(570, 510, 1.0f));
    charsList.push_back(CreateWomanChar2());
  }
  if (e > 4) charsList.push_back(CreateWomanDogChar());
  if (e > 7) charsList.push_back(CreateChildChar(500, 246, 0.2f));
}

// Must agree with the thresholds in _prepareChars: the figure added here for round r is the one
// added there for parkEtap above r. If they differ, a figure that joins during a visit is missing
// at the next one. Rounds 0, 2 and 8 bring nobody.
void TPark::addJoiningChars(int round) {
  switch (round) {
    case 1: charsList.push_back(CreateManChar()); break;
    case 3: charsList.push_back(CreateWomanChar()); break;
    case 4: charsList.push_back(CreateWomanDogChar()); break;
    case 5:
      charsList.push_back(CreateBoyChar());
      charsList.push_back(CreateManChar2());
      break;
    case 6:
      charsList.push_back(CreateChildChar(570, 510, 1.0f));
      charsList.push_back(CreateWomanChar2());
      break;
    case 7: charsList.push_back(CreateChildChar(500, 246, 0.2f)); break;
    default: break;
  }
}
