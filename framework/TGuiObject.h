#pragma once
// Widget base of the GUI toolkit: id, visible and active flags, kind code, box, alpha
// and scale easing toward targets, colour, the pointer's hover, click and hold state,
// and an optional hotkey. `update` does the hit test and then the widget's own step.
#include <memory>
#include <string>

#include "framework/TDim.h"

// Kind codes of the widgets (`_class`).
namespace GuiKind {
inline constexpr int BUTTON = 0;
inline constexpr int TEXT_LIST = 1;
inline constexpr int WINDOW = 2;
inline constexpr int TEXT = 3;
inline constexpr int ANIMATION = 7;
inline constexpr int SCROLL_BAR = 8;
inline constexpr int TEXT_ENTRY = 9;
inline constexpr int MENU_BAR = 10;
inline constexpr int CONTAINER = 11;
}  // namespace GuiKind

class TGuiObject {
 public:
  TGuiObject();
  virtual ~TGuiObject() = default;

  // Position
  virtual void move(float dx, float dy);
  virtual void setPosition(int x, int y);
  // Visible and active set, hover and click cleared.
  virtual void clear();

  // Per frame: hit test, hotkey, the widget's own step, then easing.
  virtual void update(float ox, float oy);
  virtual void updateClass(int ox, int oy);
  virtual void updateParams();
  virtual void wygasAlpha();
  virtual void wygasScale();

  // Drawing: a red box outline for debugging; the widget itself.
  virtual void _drawFrame();
  virtual void draw(float ox, float oy);

  virtual void setKey(int code);
  virtual void setRGB(int r, int g, int b);
  virtual void setState(int visible, int active);
  virtual void countDims() {}
  virtual void countDims2() {}

  // The widget's own per-frame step (by kind in `updateClass`).
  virtual void updateMe(int ox, int oy);
  // True for the widgets that report a sub-item to the GUI (menu bar, list box).
  virtual bool isSelector() const { return false; }

  std::string _id;
  int _v = 1;
  int _a = 1;
  int _class = 0;
  DimPtr dim;
  float _alpha = 1.0f, _dAlpha = 1.0f;
  float _scale = 1.0f, _dScale = 1.0f;
  RGBPtr rgb;
  float _overAdX = 0, _overAdY = 0;
  int _over = 0;
  int _clicked = 0;
  int _holded = 0;
  float wzr = 0.03f;
  int _key = 0;
  float _loadDimX = 0, _loadDimY = 0;
};
using GuiObjectPtr = std::shared_ptr<TGuiObject>;

// The drawing colour of a widget's colour; white for a widget without one.
void SetWidgetColour(const RGBPtr& colour);
// Moves `value` toward `target` by `step`, never past it.
float StepToward(float value, float target, float step);
