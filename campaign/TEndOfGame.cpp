#include "campaign/TEndOfGame.h"

#include <cmath>

#include "framework/FontCache.h"
#include "framework/FrameEnd.h"
#include "framework/Paths.h"
#include "framework/TDeltaTime.h"
#include "framework/TMouse.h"
#include "framework/TTxtFile.h"
#include "framework/UpdateCommon.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Input.h"

std::unique_ptr<TEndOfGame> endOfGame;

TEndOfGame::TEndOfGame() { id = "END-OF-GAME"; }

void TEndOfGame::setup() {
  img = LoadImage(dataRoot + "gfx/gui/credits/back.jpg");
  font1 = GetFont(dataRoot + "gfx/fonts/bluehigh.ttf", 26);
  font2 = GetFont(dataRoot + "gfx/fonts/bluehigh.ttf", 42);
  font3 = GetFont(dataRoot + "gfx/fonts/bluehigh.ttf", 60);
  const TTxtFilePtr table = LoadTxtFile(dataRoot + "txt/credits.txt");
  lista = EndRollLines(table->txt, font1, font2, font3);
}

std::vector<TEndRollLine> EndRollLines(const std::vector<std::string>& table, const FontPtr& plain,
                                       const FontPtr& hash, const FontPtr& dollar) {
  std::vector<TEndRollLine> out;
  for (const std::string& line : table) {
    if (line.empty()) continue;
    if (line[0] == '#')
      out.push_back({line.substr(1), hash});
    else if (line[0] == '$')
      out.push_back({line.substr(1), dollar});
    else
      out.push_back({line, plain});
  }
  return out;
}

void TEndOfGame::prepare() {
  alpha = 0;
  dAlpha = 1;
  fade = dFade = 0;
  y = 768;
  _prepareDelta();
}

void TEndOfGame::_updateMove() { y -= frameFactor; }

void TEndOfGame::update() {
  UpdateCommon(0);
  _updateFade();
  _updateAlpha();
  _updateMove();
}

void TEndOfGame::_drawBack() {
  if (!img) return;
  SetBlend(Blend::ALPHA);
  SetColor(255, 255, 255);
  SetAlpha(alpha);
  SetScale(1, 1);
  SetRotation(0);
  DrawImage(*img, 0, 0);
}

void TEndOfGame::_drawCredits() {
  float yy = y;
  SetBlend(Blend::ALPHA);
  SetAlpha(alpha);
  SetColor(0, 0, 0);
  for (const TEndRollLine& line : lista) {
    SetImageFont(line.font);
    DrawText(line.txt, static_cast<float>(512 - TextWidth(line.txt) / 2), std::trunc(yy));
    yy += static_cast<float>(TextHeight(line.txt) + 2);
  }
  // The whole roll has gone above the top: it starts again from below.
  if (yy < 0) y = 800;
  SetColor(255, 255, 255);
}

void TEndOfGame::draw() {
  _drawBack();
  _drawCredits();
  _drawFade();
}

void TEndOfGame::_updateKeys() {
  TMouse* m = GetMouse();
  const bool clicked = m && m->leftPressed;
  const bool key = KeyHit(Key::ENTER) > 0 || KeyHit(Key::SPACE) > 0 || KeyHit(Key::ESCAPE) > 0;
  if (clicked || key) dAlpha = 0;
}

int TEndOfGame::mainLoop() {
  prepare();
  while (!over()) {
    Cls();
    update();
    draw();
    EndFrame(false, true);
    _updateKeys();
  }
  return 0;
}
