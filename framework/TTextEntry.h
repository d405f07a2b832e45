#pragma once
// A one-line text input of a TEXTENTRY block: takes one typed character a frame,
// Backspace deletes, Enter reports the entry as clicked; a blinking block caret.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/TGuiObject.h"
#include "framework/TSimpleEntry.h"
#include "platform/Font.h"

class TGui;

class TTextEntry : public TGuiObject {
 public:
  void draw(float ox, float oy) override;
  void updateMe(int ox, int oy) override;
  virtual void setInterwal(int ms) { _interwal = ms; }
  virtual const std::string& getTxt() const { return _txt; }
  virtual void setTxt(const std::string& text) { _txt = text; }

  static std::shared_ptr<TTextEntry> createFromList(const std::string& name, const GuiEntries& entries, TGui* gui);

  std::string _txt;
  FontPtr _font;
  int _maxZnakow = 10;
  float _curWidth = 0, _curHeight = 0;
  int64_t _czas = 0;
  int _trigger = 0;
  int _interwal = 300;
};
using TextEntryPtr = std::shared_ptr<TTextEntry>;

std::shared_ptr<TTextEntry> CreateTextEntry(const std::string& name, const FontPtr& font, int x, int y, float w,
                                            int maxChars, const RGBPtr& colour, int visible, int active);
