#pragma once
// The single mouse of the program. Once a frame, before any screen logic, `update`
// samples the pointer and buttons, converts the position into virtual units and sets
// the press and hold fields that every screen, widget and the board then read in the
// same frame. A press or hold of the right button also counts as one of the left.
// The mouse also owns the game's own pointer images (cursors) and draws the current
// one on top of the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/TCursor.h"
#include "platform/Image.h"

class TDim;
class TParticle;

class TMouse {
 public:
  using ParticleList = std::vector<std::shared_ptr<TParticle>>;

  // The newest mouse becomes the one GetMouse returns.
  TMouse();
  virtual ~TMouse();
  TMouse(const TMouse&) = delete;
  TMouse& operator=(const TMouse&) = delete;

  // Per-frame updates: the normal one, and the short-click one (a press shorter than
  // 100 ms clicks on release, a longer one only holds). Each returns 1 when the
  // current cursor's animation advanced.
  virtual int updateSpec();
  virtual int update();
  // The mouse's particles, then the current cursor at (x, y) when `_v` is set.
  virtual void draw();
  virtual void show();
  virtual void hide();
  // Both edges inside.
  virtual int inRect(int ax, int ay, int w, int h) const;
  virtual int inDim(const TDim& d) const;
  // Adds a cursor and makes it current at once. From a file, frames > 1 loads the file
  // as a strip of that many equal cells, animated at timeDelta ms a frame.
  virtual void loadCursor(const std::string& id, const std::string& path, int hx, int hy,
                          int frames, int timeDelta);
  virtual void loadCursor(const std::string& id, const ImagePtr& image, int hx, int hy,
                          int frames, int timeDelta);
  // By id ignoring case; "paw" means the cursor the player chose. An unknown id keeps
  // the current cursor.
  virtual void setCursor(const std::string& id);
  // Forgets every pending press and held button, here and in the platform.
  virtual void clear();

  std::vector<std::unique_ptr<TCursor>> listaKursorow;
  int x = 0, y = 0;
  int px = 0, py = 0;
  int vx = 0, vy = 0;  // previous minus current: positive when moved left or up
  int leftPressed = 0;
  int rightPressed = 0;
  int leftHolded = 0;
  int rightHolded = 0;
  int middleHit = 0;
  int middleHold = 0;
  int lHoldTime = 0, rHoldTime = 0, _lastLHolded = 0, _lastRHolded = 0;
  int _v = 1;
  TCursor* cur = nullptr;  // owned by listaKursorow
  int _leftHolded = 0;
  int64_t _leftHoldedTime = 0;
  ImagePtr point;
  int actCurImgN = 0, wasHit = 0, mousePart = 0;
  // The mouse's own particles: nothing adds to them yet; the particle system plugs
  // its update and drawing in through the hooks below.
  ParticleList partsList;

  // Set by the owners of the settings and the particles at start-up. Unset, the game
  // counts as windowed, the chosen cursor as 0 and the particles are left alone.
  static std::function<bool()> fullScreenQuery;
  static std::function<int()> cursorNumberQuery;
  static std::function<void(ParticleList&)> particlesUpdate;
  static std::function<void(ParticleList&)> particlesDraw;

 private:
  void _readButtons();
  void _readPosition();
  void _clampToScreen();
  int _updateCursor();
  void _addCursor(const std::string& id, const ImagePtr& image, int hx, int hy, int maxFrames,
                  int timeDelta);
};

// The most recently created mouse (null when none is alive).
TMouse* GetMouse();

// The program's mouse, created by start-up.
extern std::unique_ptr<TMouse> mouse;
