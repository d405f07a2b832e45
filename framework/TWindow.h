#pragma once
// Containers and windows: a container holds child widgets placed relative to its
// corner; a window is a container drawn as a themed nine-piece frame.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/TGuiObject.h"
#include "framework/TSimpleEntry.h"
#include "framework/TTheme.h"

class TGui;

class TControl : public TGuiObject {
 public:
  TControl() { _class = GuiKind::CONTAINER; }
  void draw(float ox, float oy) override { rysujObiekty(ox, oy); }
  void updateMe(int ox, int oy) override { updateObiekty(static_cast<float>(ox), static_cast<float>(oy)); }
  // Children are drawn whether visible or not, at the container's corner.
  virtual void rysujObiekty(float ox, float oy);
  virtual void updateObiekty(float ox, float oy);
  virtual void dodajObiekt(const GuiObjectPtr& child);

  std::vector<GuiObjectPtr> listaObiektow;
  ThemePtr theme;
};

class TWindow : public TControl {
 public:
  TWindow() { _class = GuiKind::WINDOW; }
  void draw(float ox, float oy) override;
  void updateMe(int ox, int oy) override { updateObiekty(static_cast<float>(ox), static_cast<float>(oy)); }
  // Edge and middle scales from the frame images and the box size.
  virtual void obliczSkale();

  static std::shared_ptr<TWindow> CreateFromList(const std::string& name, const GuiEntries& entries, TGui* gui);

  std::string title;
  std::array<float, 4> skala{};
  float incX = 0, decX = 0, incY = 0, decY = 0;
};
using WindowPtr = std::shared_ptr<TWindow>;

// Screen size the centring flags of CreateWindow use.
extern int guiScreenWidth, guiScreenHeight;

// A null theme means the latest theme created.
std::shared_ptr<TWindow> CreateWindow(const std::string& name, int x, int y, int w, int h, ThemePtr theme,
                                      int centreX, int centreY, int visible, int active);
