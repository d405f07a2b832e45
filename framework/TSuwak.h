#pragma once
// A vertical scroll bar built from code: up and down buttons, a track and a thumb that
// can be dragged; the position count sets the thumb's length.
#include <memory>
#include <string>

#include "framework/TGuiObject.h"
#include "framework/TTheme.h"

class TSuwak : public TGuiObject {
 public:
  TSuwak() { _class = GuiKind::SCROLL_BAR; }
  void draw(float ox, float oy) override;
  void updateMe(int ox, int oy) override;
  // Length of one position and the thumb's middle scale.
  virtual void obliczSkale();
  virtual void updateSuwak(int ox, int oy);
  // Follows the pointer's vertical movement while dragged, within the track.
  virtual void wyznaczPozycjeY(int oy);
  virtual void drawSuwak(float ox, float oy);

  int ilosc = 0;
  int ySuwaka = 0;
  float dlugosc = 0;
  float skala = 0;
  int _dir = 0;
  ThemePtr theme;
  int _over1 = 0, _over2 = 0;
  int _clicked1 = 0, _clicked2 = 0;
  int _holded1 = 0, _holded2 = 0;
  int _suwakHolded = 0;
  int _suwakOver = 0;

 private:
  int _buttonCell(int over, int clicked, int holded) const;
};
using SuwakPtr = std::shared_ptr<TSuwak>;

std::shared_ptr<TSuwak> CreateSuwak(const std::string& name, int x, int y, int height, int count, ThemePtr theme);
