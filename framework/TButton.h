#pragma once
// The clickable widget of every layout file, in eight types: image buttons that glow,
// cross-fade or step through four state cells, an image button driven by a named
// animation schema, and three caption buttons (shadowed, with a letter wave, or over an
// image). The base does the hit test; `updateMe` turns hover, click and hold into the
// type's visual state once a frame and `draw` draws it.
#include <memory>
#include <string>
#include <vector>

#include "framework/TAnimData.h"
#include "framework/TGuiObject.h"
#include "framework/TSimpleEntry.h"
#include "platform/Font.h"
#include "platform/Image.h"

class TGui;

// Button types (`_typ`).
namespace ButtonType {
inline constexpr int SIMPLE = 0;
inline constexpr int ANIM = 1;
inline constexpr int BLEND = 2;
inline constexpr int FSTEP = 3;
inline constexpr int TEXT = 4;
inline constexpr int TEXT_SPEC1 = 5;
inline constexpr int FSTEP_BLEND = 6;
inline constexpr int TEXT_SPEC2 = 8;
}  // namespace ButtonType

class TButton : public TGuiObject {
 public:
  TButton();

  void draw(float ox, float oy) override;
  // The box from the caption (TEXT_BUTTON) or the image (the others).
  void countDims() override { CountDims(); }
  void countDims2() override;
  virtual void CountDims();

  // Animation schema and state (ANIM_BUTTON)
  virtual void setDeltaTime(int ms, int index);
  virtual void interpretujSchemat(const std::string& schema, int dir);
  virtual void sprawdzAnimacje();
  virtual void animUpdate();
  virtual void playAnim(const std::string& name);

  void updateMe(int ox, int oy) override;
  virtual void updateScaleAndAlpha();
  // Draws the image as a meter filled to `fill` (0..1); needs a strip of 4 cells.
  virtual void drawAsPowerUp(int level, const RGBPtr& colour, float alpha, float fill);
  // The caption letter by letter, each at its own wave scale.
  virtual void drawMyTextSpec(const std::string& text, float x, float y);

  // A BUTTON block: the button of its TYP, or null (reported) for an unknown type.
  static std::shared_ptr<TButton> CreateFromList(const std::string& name, const GuiEntries& entries, TGui* gui);

  ImagePtr _image;
  FontPtr _font;
  int _typ = ButtonType::SIMPLE;
  int _dir = 0;
  RGBPtr outLine;
  TAnimData _animData;
  int frames = 0;
  int aktAnim = 0;
  int aktFrame = 0;
  int _activeFlag = 0, _overFlag = 0, _unactiveFlag = 0;
  int _animNormal = 0, _animActive = 0, _animOver = 0, _animUnActive = 0;
  float _buttonAlpha = 1.0f, _dButtonAlpha = 1.0f;
  float _buttonScale = 1.0f, _dButtonScale = 1.0f;
  std::string _txt;
  // One scale per caption character; follows the caption's length.
  std::vector<float> _textScale;
  float _chrN = 0;
  int _wykonano = 0;
  float _textWidth = 0, _textHeight = 0;
  float _bigText = 2.0f;
  float _old4StepB = 0, _new4StepB = 0;
  float _oldAlpha = 0, _newAlpha = 0;
  int _textShadow = 1;
  int dimAdX = 0, dimAdY = 0;
  int _pomRememberX = 0, _pomRememberY = 0;

 private:
  void _updateWave();
  int _stateCell() const;
};
using ButtonPtr = std::shared_ptr<TButton>;

// Factories; an image path is loaded below the data root.
ButtonPtr CreateSimpleButton(const std::string& name, const std::string& path, int x, int y, int visible, int active);
ButtonPtr CreateSimpleButton(const std::string& name, const ImagePtr& image, int x, int y, int visible, int active);
ButtonPtr CreateTextSpecButton2(const std::string& name, const std::string& path, const std::string& caption,
                                const FontPtr& font, int x, int y, const RGBPtr& colour, const RGBPtr& outline,
                                int visible, int active, float dw, float dh);
ButtonPtr CreateAnimButton(const std::string& name, const std::string& path, int x, int y, const std::string& schema,
                           int dir, int visible, int active);
ButtonPtr CreateBlendButton(const std::string& name, const std::string& path, int x, int y, int dir, int visible,
                            int active);
ButtonPtr CreateFStepButton(const std::string& name, const std::string& path, int x, int y, int dir, int visible,
                            int active);
ButtonPtr CreateFStepBlendButton(const std::string& name, const std::string& path, int x, int y, int dir, int visible,
                                 int active);
ButtonPtr CreateTextButton(const std::string& name, const std::string& caption, const FontPtr& font, int x, int y,
                           const RGBPtr& colour, const RGBPtr& outline, int visible, int active, float dx, float dy);
ButtonPtr CreateTextSpecButton1(const std::string& name, const std::string& caption, const FontPtr& font, int x,
                                int y, const RGBPtr& colour, const RGBPtr& outline, int visible, int active);
