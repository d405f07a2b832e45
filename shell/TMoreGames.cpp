/*
 * Runs a sliding row of game pictures as its own loop: mainLoop reloads everything through
 * prepare, then updates, draws and reads input each frame until the screen has faded to black. The
 * chosen game is the one in slot ind, an index that stays put after loading. A slide moves p
 * towards dP, the drawing turns p into offsets, and check then rotates the entries by one and lays
 * the slots out again, so position, scale and alpha belong to slots, not to games. Keys and
 * buttons only set the targets dP and dFade; the next update acts on them.
 */
#include "shell/TMoreGames.h"

#include <algorithm>
#include <cmath>

#include "framework/FrameEnd.h"
#include "framework/Paths.h"
#include "framework/StringUtils.h"
#include "framework/TDeltaTime.h"
#include "framework/TKvdFile.h"
#include "framework/TMouse.h"
#include "framework/UpdateCommon.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Input.h"
#include "platform/System.h"
#include "shell/FlowStates.h"

std::function<bool(const std::string&)> TMoreGames::urlOpener = OpenURL;

namespace {

constexpr float STEP = 0.05f;
constexpr int SETTLE_UPDATES = 100;
constexpr float PI = 3.14159265358979f;

// `value` moved `step` towards `target`, landing on it exactly.
float Toward(float value, float target, float step) {
  // The clamp matters as much as the step: from 0.98 towards 1 by 0.05 gives exactly 1, and both
  // check and the loop's exit test compare with exact values.
  if (value < target) return std::min(value + step, target);
  if (value > target) return std::max(value - step, target);
  return value;
}

ImagePtr CentredImage(const std::string& path) {
  ImagePtr img = LoadImage(path);
  if (img) MidHandleImage(*img);
  return img;
}

}  // namespace

// An index outside the row counts as no picture, so _prev and _next can ask about the neighbour of
// ind without a bounds test of their own.
bool TMoreGames::hasPicture(int i) const {
  return i >= 0 && i < static_cast<int>(games.size()) && games[static_cast<size_t>(i)].img != nullptr;
}

void TMoreGames::setup() {
  games.clear();
  ind = 0;
  p = dP = 0;
  over = nullptr;
  // Always a GUI, loaded or empty: the loop asks it every frame.
  gui = NewGui();
  back = CentredImage(dataRoot + "gfx/gui/more/back.jpg");
  // Without the background the row stays empty and the GUI has no buttons loaded; hasPicture is
  // then false for every slot, and Escape still leaves the screen.
  if (!back) return;
  TKvdFile file;
  file.Load(dataRoot + "data/MORE_GAMES.dat");
  const int n = std::clamp(static_cast<int>(file.getFloat("games::i")), 0, MAX_GAMES);
  // Empty slots pad both sides so that the rotation never brings a picture round from the other
  // end. With 3 games there are 10 slots: pictures in 5 to 7, empty ones in 0 to 4 and 8 to 9. Two
  // moves left put the last game in slot 5, and _prev then finds slot 6 empty and stops.
  ind = n + 2;
  games.assign(static_cast<size_t>(2 * n + 4), TGameCom{});
  for (int k = 1; k <= n; ++k) {
    const std::string key = "games::game" + std::to_string(k);
    TGameCom& g = games[static_cast<size_t>(ind + k - 1)];
    g.img = CentredImage(dataRoot + StripQuotes(file.getString(key + "::gfx")));
    g.id = static_cast<int>(file.getFloat(key + "::id"));
    g.url = Trim(StripQuotes(file.getString(key + "::url")));
  }
  gui = LoadGui(dataRoot + "gfx/gui/more/more.gui");
  if (!gui) gui = NewGui();
  readImg[0] = CentredImage(dataRoot + "gfx/gui/more/read.png");
  readImg[1] = CentredImage(dataRoot + "gfx/gui/more/read2.png");
  createTabs();
}

void TMoreGames::createTabs() {
  const int n = static_cast<int>(games.size());
  if (ind < 0 || ind >= n) return;
  TGameCom& chosen = games[static_cast<size_t>(ind)];
  chosen.s = 1;
  chosen.x = CHOSEN_X;
  chosen.a = 1;
  for (int i = ind + 1; i < n; ++i) {
    TGameCom& g = games[static_cast<size_t>(i)];
    // Each scale builds on the neighbour nearer to ind, so the loop must run outwards: 1, 0.8,
    // 0.64, at x 210, 410, 610. The first slot on the left gets scale 1.2, x -390 and alpha 0, so
    // a game leaving the row grows and fades as it goes.
    g.s = 0.8f * games[static_cast<size_t>(i - 1)].s;
    g.x = CHOSEN_X + 0.5f * SPACING * static_cast<float>(i - ind);
    g.a = 1;
  }
  for (int i = ind - 1; i >= 0; --i) {
    TGameCom& g = games[static_cast<size_t>(i)];
    g.s = 1.2f * games[static_cast<size_t>(i + 1)].s;
    g.x = CHOSEN_X - 1.5f * SPACING * static_cast<float>(ind - i);
    g.a = 0;
  }
}

// A slot's offset towards its neighbour's layout during a step: the right neighbour's
// while sliding right (p > 0), the left one's while sliding left; the end slot that
// has none stays. e eases the step in and out: sin of 90 degrees times the progress.
// `sign` is the offset's sign when sliding right (scale shrinks, x and alpha grow).
float TMoreGames::_slide(int i, float TGameCom::*field, float sign) const {
  const int n = static_cast<int>(games.size());
  const int j = p > 0 ? i + 1 : i - 1;
  if (p == 0 || i < 0 || i >= n || j < 0 || j >= n) return 0;
  const float e = std::sin(0.5f * PI * std::fabs(p));
  // The distance is unsigned, so the direction comes from sign and p alone. At p = -0.5 the slot
  // after ind has d = 200 and e about 0.71, which gives an x offset of about -141 and draws it
  // near 269 on its way to 210.
  const float d = std::fabs(games[static_cast<size_t>(i)].*field - games[static_cast<size_t>(j)].*field);
  return (p > 0 ? sign : -sign) * d * e;
}

float TMoreGames::getS(int i) const { return _slide(i, &TGameCom::s, -1); }
float TMoreGames::getA(int i) const { return _slide(i, &TGameCom::a, 1); }
float TMoreGames::getAX(int i) const { return _slide(i, &TGameCom::x, 1); }

void TMoreGames::_drawBack() {
  SetColor(255, 255, 255);
  SetBlend(Blend::ALPHA);
  SetAlpha(1);
  SetScale(1, 1);
  SetRotation(0);
  if (back) DrawImage(*back, 512, 384);
}

void TMoreGames::_drawGames() {
  const float yy = static_cast<float>(_yy);
  // Drawn from the far end, so that larger pictures cover the smaller ones to their right.
  for (int i = static_cast<int>(games.size()) - 1; i >= 0; --i) {
    const TGameCom& g = games[static_cast<size_t>(i)];
    if (!g.img) continue;
    const float c = g.s + getS(i);
    const float a = g.a + getA(i);
    const float x = g.x + getAX(i);
    SetBlend(Blend::ALPHA);
    SetScale(c, c);
    SetColor(0, 0, 0);
    SetAlpha(0.3f * a);
    DrawImage(*g.img, x + 10 * c, yy + 10 * c);
    SetColor(255, 255, 255);
    SetAlpha(a);
    DrawImage(*g.img, x, yy);
    if (readImg[0]) DrawImage(*readImg[0], x, yy + 160 * c);
    if (&g == over) {
      SetBlend(Blend::LIGHT);
      SetAlpha(0.1f * a);
      DrawImage(*g.img, x, yy);
      SetBlend(Blend::ALPHA);
      SetAlpha(a);
      if (readImg[1]) DrawImage(*readImg[1], x, yy + 160 * c);
    }
  }
  SetBlend(Blend::ALPHA);
  SetScale(1, 1);
  SetAlpha(1);
}

void TMoreGames::_drawGui() {
  if (gui) gui->draw();
}

void TMoreGames::_drawFade() {
  SetBlend(Blend::ALPHA);
  SetScale(1, 1);
  SetColor(0, 0, 0);
  SetAlpha(fade);
  DrawRect(0, 0, 1024, 768);
  SetColor(255, 255, 255);
  SetAlpha(1);
}

void TMoreGames::draw() {
  _drawBack();
  _drawGames();
  _drawGui();
  _drawFade();
}

void TMoreGames::moveAllLeft() {
  if (games.empty()) return;
  std::rotate(games.begin(), games.begin() + 1, games.end());
  createTabs();
}

void TMoreGames::moveAllRight() {
  if (games.empty()) return;
  std::rotate(games.rbegin(), games.rbegin() + 1, games.rend());
  createTabs();
}

void TMoreGames::check() {
  // Runs once p has reached its target. The rotation puts each entry in the slot it has just slid
  // to, and clearing p in the same step removes the offsets, so the picture doesn't jump.
  if (p == -1) moveAllLeft();
  else if (p == 1) moveAllRight();
  p = dP = 0;
}

void TMoreGames::_updateGames() {
  if (p != dP) {
    // At a frameFactor of 1 a slide takes about 20 updates.
    p = Toward(p, dP, STEP * frameFactor);
    if (p == dP) check();
  }
  // Cleared and set again after any rotation, so the pointer matches the slot that _drawGames
  // compares it with in the same frame.
  over = nullptr;
  if (!hasPicture(ind)) return;
  TMouse* m = GetMouse();
  if (!m) return;
  const TGameCom& g = games[static_cast<size_t>(ind)];
  const float w = static_cast<float>(g.img->width()) * g.s;
  const float h = static_cast<float>(g.img->height()) * g.s;
  // Pictures are drawn from their centre, so half the scaled size is taken off to get the corner.
  if (m->inRect(static_cast<int>(g.x - w / 2), static_cast<int>(static_cast<float>(_yy) - h / 2),
                static_cast<int>(w), static_cast<int>(h)))
    over = &g;
  if (over && m->leftPressed) {
    // An entry without a page opens nothing, and says nothing.
    if (!over->url.empty() && urlOpener) urlOpener(over->url);
    // The press is forgotten here, so one click can't open the page again on the next frame.
    FlushMouse();
    m->clear();
  }
}

void TMoreGames::_updateGui() {
  if (gui) gui->update();
}

void TMoreGames::_updateFade() { fade = Toward(fade, dFade, STEP * frameFactor); }

void TMoreGames::update() {
  UpdateCommon(0);
  _updateGames();
  _updateGui();
  _updateFade();
}

void TMoreGames::prepare() {
  setup();
  fade = 1;
  dFade = 0;
  for (int i = 0; i < SETTLE_UPDATES; ++i) UpdateDelta();
}

std::string TMoreGames::mainLoop() {
  prepare();
  // Both values are needed: the screen opens with fade at 1 too, but with dFade at 0, and would
  // otherwise end before its first frame.
  while (!(fade == 1 && dFade == 1)) {
    Cls();
    update();
    draw();
    EndFrame(false, true);
    if (KeyHit(Key::ESCAPE) > 0 || gui->clickedItem("EXIT")) dFade = 1;
    // The buttons are named for the direction the row moves, the keys for the game
    // that comes: "NEXT" and Left bring the next game, "PREV" and Right the previous.
    if (KeyDown(Key::LEFT) || gui->clickedItem("NEXT")) _prev();
    if (KeyDown(Key::RIGHT) || gui->clickedItem("PREV")) _next();
  }
  return std::string(FlowState::MAIN_MENU);
}

void TMoreGames::_prev() {
  // Refused during a slide, so a held key moves the row one whole game at a time.
  if (hasPicture(ind + 1) && !sliding()) dP = -1;
}

void TMoreGames::_next() {
  if (hasPicture(ind - 1) && !sliding()) dP = 1;
}
