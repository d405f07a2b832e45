/*
 * Launches rings of firework sparks and moves, fades and draws them. The two Emit functions pass
 * ring a lambda that creates each spark and chooses its colour and picture, and CreateFirework
 * puts it in the shared fireworkList. UpdateFireworks and DrawFireworks then walk that list until
 * each spark has faded and removed itself. LoadFireworkImages has to fill the pictures before
 * anything shows.
 */
#include "levelplay/TFireWork.h"

#include "board/BoardSound.h"
#include "framework/Paths.h"
#include "framework/TDeltaTime.h"
#include "levelplay/EffectMath.h"
#include "platform/Clock.h"
#include "platform/Draw.h"
#include "platform/Random.h"

TEffectList<TFireWork> TFireWork::fireworkList;
ImagePtr TFireWork::images[4];

FireWorkPtr CreateFirework(float x, float y, float ax, float ay, const TRGB& rgb) {
  auto f = std::make_shared<TFireWork>();
  f->x = x;
  f->y = y;
  f->ax = ax;
  f->ay = ay;
  f->rgb = rgb;
  // The spark stays at full strength for half a second to a second, and only then starts to fade.
  f->time = MilliSecs() + Rand(500, 1000);
  // The downward pull differs a little from spark to spark, so a ring loses its perfect shape as
  // it falls.
  f->ady = static_cast<float>(Rnd(0.03, 0.05));
  TFireWork::fireworkList.add(f);
  return f;
}

void TFireWork::update() {
  const float f = frameFactor;
  // The position moves by the old speed before gravity changes it.
  x += ax * f;
  y += ay * f;
  ax += adx * f;
  ay += ady * f;
  rot += 3 * f;
  if (MilliSecs() <= time) return;
  // At a frameFactor of 1 the fade takes about 20 updates.
  a -= 0.05f * f;
  if (a < 0) {
    a = 0;
    destroy();
  }
}

void TFireWork::destroy() { const auto keep = fireworkList.remove(this); }

void TFireWork::draw() {
  SetBlend(Blend::LIGHT);
  SetAlpha(a);
  SetRotation(rot);
  SetColor(rgb.r, rgb.g, rgb.b);
  SetScale(0.5f, 0.5f);
  if (n >= 0 && n < 4 && images[n]) DrawImage(*images[n], x, y);
}

void TFireWork::updateAll() {
  fireworkList.forEach([](TFireWork& f) { f.update(); });
}

void TFireWork::drawAll() {
  fireworkList.forEach([](TFireWork& f) { f.draw(); });
  // Each spark leaves its own blend, colour, scale and rotation set, so they are put back once
  // after the whole list.
  SetBlend(Blend::ALPHA);
  SetAlpha(1);
  SetRotation(0);
  SetScale(1, 1);
  SetColor(255, 255, 255);
}

namespace {
// A ring of 36 sparks at 1, 11, ..., 351 degrees, 2 to 3 pixels a frame.
template <class Style>
void ring(float x, float y, Style style) {
  // Played once for the ring, not for each spark.
  BoardSound::playMySound("fireWork");
  for (int phi = 1; phi <= 351; phi += 10) {
    const float d = static_cast<float>(Rnd(2, 3));
    style(x, y, d * Effects::CosD(phi), d * Effects::SinD(phi));
  }
}
}  // namespace

void EmitFireworkStars(float x, float y) {
  ring(x, y, [](float px, float py, float ax, float ay) {
    auto f = CreateFirework(px, py, ax, ay, TRGB(255, 255, 255));
    // Picks between the two star pictures, with index 3 the likelier.
    f->n = Rand(0, 2) == 2 ? 2 : 3;
  });
}

void EmitFireworkBurst(float x, float y) {
  ring(x, y, [](float px, float py, float ax, float ay) {
    const int r1 = Rand(0, 25), r2 = Rand(0, 25);
    static const int colours[6][3] = {{1, 0, 0}, {1, 2, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 2}, {1, 0, 2}};
    const int* k = colours[Rand(0, 5)];
    // Code 0 switches a channel off, while 1 and 2 add r1 or r2 to 230. With r1 = 10 and r2 = 20
    // the row {1, 2, 0} gives (240, 250, 0), a bright yellow.
    auto part = [&](int code) { return code == 0 ? 0 : 230 + (code == 1 ? r1 : r2); };
    auto f = CreateFirework(px, py, ax, ay, TRGB(part(k[0]), part(k[1]), part(k[2])));
    f->n = 2;
  });
}

void UpdateFireworks() { TFireWork::updateAll(); }
void DrawFireworks() { TFireWork::drawAll(); }

void LoadFireworkImages() {
  static const char* names[4] = {"gfx/particles/3.png", "gfx/particles/1.png", "gfx/particles/star.png",
                                 "gfx/particles/star2.png"};
  for (int i = 0; i < 4; ++i) {
    TFireWork::images[i] = LoadImage(dataRoot + names[i], ImageFlags::DEFAULT);
    // The handle goes to the centre so that the sparks spin in place.
    if (TFireWork::images[i]) MidHandleImage(*TFireWork::images[i]);
  }
}
