#pragma once
// A block of word-wrapped text of a TEXT block: alignment, optional shadow, and the
// box height taken from the last drawing.
#include <memory>
#include <string>

#include "framework/TGuiObject.h"
#include "framework/TSimpleEntry.h"
#include "platform/Font.h"

class TGui;

class TText : public TGuiObject {
 public:
  // Alignment codes of `_align`.
  static constexpr int RIGHT = 0, LEFT = 1, CENTER = 2, JUSTIFY = 3;

  void draw(float ox, float oy) override;
  void updateMe(int, int) override {}
  // "LEFT", "RIGHT", "CENTER", "JUSTIFY" (any case); another name changes nothing.
  virtual void setAlign(const std::string& name);
  // The height the text block takes in the box width.
  virtual int countH();
  std::string alignName() const;

  static std::shared_ptr<TText> createFromList(const std::string& name, const GuiEntries& entries, TGui* gui);
  // A [file|n] reference: line n of the text table file (below the data root, in the
  // language folder).
  static std::string odczytajTekst(const std::string& reference);

  int _align = LEFT;
  std::string _txt;
  float _adh = 0;
  float _adW = 0;
  FontPtr _font;
  int _shadow = 0;
  RGBPtr shRGB;
};
using TextPtr = std::shared_ptr<TText>;

std::shared_ptr<TText> CreateText(const std::string& name, const std::string& text, int x, int y, float w,
                                  const FontPtr& font, const std::string& align, int visible, int active);
