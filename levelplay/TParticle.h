#pragma once
// Particles: every short-lived picture of the game (sparks, glows, smoke, dust, broken
// tile pieces, floating numbers, captions). A particle travels along a quadratic curve
// from its start to its end point while its alpha, scale and rotation move from start
// to end values over a life in milliseconds, after an optional delay. It ages on the
// millisecond clock inside the draw pass of its list, not per frame, and takes itself
// out of its list when its life is over.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/TDim.h"
#include "platform/Image.h"

class TParticle;
using ParticlePtr = std::shared_ptr<TParticle>;
// A list of particles; the same type as the mouse's own particle list.
using TParticleList = std::vector<ParticlePtr>;

// Blend codes of the particles: alpha blending and additive light.
inline constexpr int PARTICLE_ALPHA = 3;
inline constexpr int PARTICLE_LIGHT = 4;

// The base particle: a picture of the general table.
class TParticle {
 public:
  // The clock starts at 0 on the virtual test clock, so 0 cannot mean "not yet born".
  static constexpr int64_t UNBORN = -1;

  virtual ~TParticle() = default;

  float startA = 0, startS = 0, startR = 0;
  float a = 0, da = 0;
  float s = 0, ds = 0;
  float r = 0, dr = 0;
  int n = 0;                  // index into the class's own image table
  std::optional<TRGB> rgb;    // none draws white
  float x = 0, y = 0;
  int blend = PARTICLE_LIGHT;
  int64_t startTime = 0;
  int64_t bornTime = UNBORN;  // clock of the first update at or after startTime
  int lifeTime = 1;           // ms
  float lifePer = 0;          // 0 to 1
  float x1 = 0, y1 = 0;
  float x2 = 0, y2 = 0;
  float per = 0;
  float mx = 0, my = 0;       // control point of the path
  int _line = 0;              // debug: also draw the straight line start to end
  TParticleList* list = nullptr;  // the list that holds the particle (not owning)
  int SpecAlphaChange = 0;    // 1: alpha reaches da at half life and returns

  // The general image table, from "data/particles.dat"; replaced whole by each setup.
  static std::vector<ImagePtr> images;
  static void setup();

  // The steps of one update, in order.
  virtual void _updateTime(int64_t now);
  virtual void _updateAlpha();
  virtual void _updateScale();
  virtual void _updatePosition();  // the rotation, despite the name
  virtual void _updateMove();      // the position along the curve
  // Nothing happens before startTime.
  virtual void update();
  virtual void draw();
  // Takes the particle out of its list (safe while the list is being walked).
  virtual void destroy();

  bool waiting() const;  // the clock is still below startTime

 protected:
  // The update steps in order, the rotation only when turning; false while waiting.
  bool _age(bool turning);
  // Blend, rotation, colour, alpha and scale of this particle's drawing.
  void _setDrawState(float scaleX, float scaleY) const;
  void _drawDebugLine() const;
};

// The default list, and the list of broken tile layers drawn beneath the chips.
extern TParticleList particleList;
extern TParticleList tileParticleList;

// Fills a particle's path, values and timing (start time = clock + delay) and appends
// it to the list (none: particleList). Shared by CreateParticle and the generators.
void PlaceParticle(const ParticlePtr& p, int n, float x1, float y1, float x2, float y2, float mx,
                   float my, const std::optional<TRGB>& rgb, float startA, float endA, float startS,
                   float endS, float startR, float endR, int blend, int delayMs, int lifeMs,
                   TParticleList* list);

// A particle of image n of the general table.
ParticlePtr CreateParticle(int n, float x1, float y1, float x2, float y2, float mx, float my,
                           const std::optional<TRGB>& rgb, float startA, float endA, float startS,
                           float endS, float startR, float endR, int blend, int delayMs, int lifeMs,
                           TParticleList* list = nullptr);

// Advances and draws every particle of the list (none: particleList), then leaves the
// drawing state white, unrotated, alpha-blended, unscaled and opaque. Particles that
// leave or join the list meanwhile are safe: those joining are drawn from the next pass.
void DrawParticles(TParticleList* list = nullptr);
// Particles age only while drawn; this exists for the screens' update steps.
void UpdateParticles(TParticleList* list = nullptr);
// Hands the mouse its particle update and drawing; start-up calls it once.
void InstallMouseParticles();
// Drops every particle of the list (none: particleList).
void ClearParticles(TParticleList* list = nullptr);
