#include "framework/TMouse.h"

#include <cstdio>

#include "framework/StringUtils.h"
#include "framework/TDim.h"
#include "framework/VirtualScreen.h"
#include "platform/Clock.h"
#include "platform/Input.h"

std::unique_ptr<TMouse> mouse;

std::function<bool()> TMouse::fullScreenQuery;
std::function<int()> TMouse::cursorNumberQuery;
std::function<void(TMouse::ParticleList&)> TMouse::particlesUpdate;
std::function<void(TMouse::ParticleList&)> TMouse::particlesDraw;

namespace {

TMouse* newestMouse = nullptr;

// A press shorter than this is a click in the short-click mode; a longer one a hold.
constexpr int64_t SHORT_CLICK_MS = 100;

constexpr int LAST_X = 1023, LAST_Y = 767;

}  // namespace

TMouse::TMouse() { newestMouse = this; }

TMouse::~TMouse() {
  if (newestMouse == this) newestMouse = nullptr;
}

TMouse* GetMouse() { return newestMouse; }

void TMouse::_readButtons() {
  leftPressed = MouseHit(1);
  rightPressed = MouseHit(2);
  leftHolded = MouseDown(1) ? 1 : 0;
  rightHolded = MouseDown(2) ? 1 : 0;
  if (rightPressed) leftPressed = 1;
  if (rightHolded) leftHolded = 1;
}

void TMouse::_readPosition() {
  px = x;
  py = y;
  x = static_cast<int>(VirtualMouseX());
  y = static_cast<int>(VirtualMouseY());
}

int TMouse::_updateCursor() { return cur ? cur->update() : 0; }

int TMouse::update() {
  wasHit = 0;
  _readButtons();
  middleHit = MouseHit(3);
  middleHold = MouseDown(3) ? 1 : 0;
  _readPosition();
  vx = px - x;
  vy = py - y;
  return _updateCursor();
}

int TMouse::updateSpec() {
  if (particlesUpdate) particlesUpdate(partsList);
  _readButtons();
  const int64_t now = MilliSecs();
  if (leftHolded) {
    leftPressed = 0;
    if (!_leftHolded) {
      _leftHolded = 1;
      _leftHoldedTime = now;
    }
    leftHolded = now - _leftHoldedTime > SHORT_CLICK_MS ? 1 : 0;
  } else if (_leftHolded) {
    // Just released: a short press is a click; exactly 100 ms is neither.
    leftHolded = 0;
    _leftHolded = 0;
    if (now - _leftHoldedTime < SHORT_CLICK_MS) leftPressed = 1;
  }
  _readPosition();
  if (fullScreenQuery && fullScreenQuery()) _clampToScreen();
  vx = px - x;
  vy = py - y;
  return _updateCursor();
}

void TMouse::_clampToScreen() {
  // Full screen has no window edge to stop the pointer: keep it on the virtual screen,
  // moving the real pointer with each correction.
  const auto clamp = [this](int& v, int last) {
    if (v >= 0 && v <= last) return;
    v = v < 0 ? 0 : last;
    MoveVirtualMouse(static_cast<float>(x), static_cast<float>(y));
  };
  clamp(x, LAST_X);
  clamp(y, LAST_Y);
}

void TMouse::draw() {
  if (particlesDraw) particlesDraw(partsList);
  if (_v && cur) cur->draw(static_cast<float>(x), static_cast<float>(y));
}

void TMouse::show() { _v = 1; }
void TMouse::hide() { _v = 0; }

int TMouse::inRect(int ax, int ay, int w, int h) const {
  return (ax <= x && x <= ax + w && ay <= y && y <= ay + h) ? 1 : 0;
}

int TMouse::inDim(const TDim& d) const {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  return (d.x <= fx && fx <= d.x + d.w && d.y <= fy && fy <= d.y + d.h) ? 1 : 0;
}

void TMouse::loadCursor(const std::string& id, const std::string& path, int hx, int hy,
                        int frames, int timeDelta) {
  ImagePtr single = LoadImage(path);
  if (!single) std::printf("Couldn't load cursor image: %s\n", path.c_str());
  ImagePtr strip;
  if (single && frames - 1 > 0) {
    const int cellWidth = single->width() / frames;
    // A strip narrower than its frame count falls back to the whole picture.
    if (cellWidth > 0) strip = LoadAnimImage(path, cellWidth, single->height(), 0, frames);
  }
  if (strip)
    _addCursor(id, strip, hx, hy, frames - 1, timeDelta);
  else
    _addCursor(id, single, hx, hy, 0, 0);
}

void TMouse::loadCursor(const std::string& id, const ImagePtr& image, int hx, int hy, int,
                        int) {
  // A ready image is always a single picture.
  _addCursor(id, image, hx, hy, 0, 0);
}

void TMouse::_addCursor(const std::string& id, const ImagePtr& image, int hx, int hy,
                        int maxFrames, int timeDelta) {
  auto c = std::make_unique<TCursor>();
  c->_id = id;
  c->_hx = hx;
  c->_hy = hy;
  c->_img = image;
  c->_maxFrames = maxFrames;
  c->_timeDelta = timeDelta;
  if (image) SetImageHandle(*image, static_cast<float>(hx), static_cast<float>(hy));
  cur = c.get();
  listaKursorow.push_back(std::move(c));
}

void TMouse::setCursor(const std::string& id) {
  std::string wanted = UpperCase(id);
  if (wanted == "PAW")
    wanted = "PAW" + std::to_string(cursorNumberQuery ? cursorNumberQuery() : 0);
  // No early exit: with several cursors of one id, the last loaded wins.
  for (const auto& c : listaKursorow)
    if (UpperCase(c->_id) == wanted) cur = c.get();
}

void TMouse::clear() {
  FlushMouse();
  leftPressed = 0;
  leftHolded = 0;
  rightPressed = 0;
  rightHolded = 0;
}
