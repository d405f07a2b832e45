/*
 * Edits and draws a single line of typed text. updateMe takes at most one character from the input
 * per call, changes the UTF-8 string _txt and runs the caret's blink timer; draw then shows the
 * text with the caret behind it. Length is counted in code points, not bytes, both for the limit
 * and for deleting.
 */
#include "framework/TTextEntry.h"

#include "framework/StringUtils.h"
#include "framework/TDeltaTime.h"
#include "framework/TPxlFont.h"
#include "framework/TextLayout.h"
#include "platform/Draw.h"
#include "platform/Input.h"

std::shared_ptr<TTextEntry> CreateTextEntry(const std::string& name, const FontPtr& font, int x, int y, float w,
                                            int maxChars, const RGBPtr& colour, int visible, int active) {
  auto e = std::make_shared<TTextEntry>();
  e->dim = NewDim(x, y);
  e->_font = font;
  // Measuring works on the current image font, so the entry's font is set for a moment and the
  // previous one restored. Without a font the caret takes its size from the current one.
  FontPtr previous = GetImageFont();
  if (font) SetImageFont(font);
  e->dim->h = static_cast<float>(TextHeight("A"));
  e->_curWidth = static_cast<float>(TextWidth("A"));
  e->_curHeight = static_cast<float>(TextHeight("A"));
  SetImageFont(previous);
  e->dim->w = w;
  e->_trigger = 1;
  e->_czas = static_cast<int64_t>(MilliSecsF()) + e->_interwal;
  e->_maxZnakow = maxChars;
  e->_v = visible;
  e->_a = active;
  e->_id = name;
  e->_class = GuiKind::TEXT_ENTRY;
  e->rgb = colour;
  return e;
}

std::shared_ptr<TTextEntry> TTextEntry::createFromList(const std::string& name, const GuiEntries& entries, TGui* gui) {
  auto parts = SplitString(StripQuotes(GuiValue(entries, "POSITION")), " ");
  auto pos = GuiNumbers(entries, "POSITION", 3);
  float w = parts.size() >= 3 ? static_cast<float>(pos[2]) : 300.0f;
  // WIDTH is the limit in characters; the width in pixels is the third number of POSITION, 300
  // when left out.
  int width = GuiHasKey(entries, "WIDTH") ? std::atoi(GuiValue(entries, "WIDTH").c_str()) : 25;
  return CreateTextEntry(name, GuiFont(entries, gui), pos[0], pos[1], w, width, GuiColour(entries, "RGB"),
                         GuiFlag(entries, "VISIBLE"), GuiFlag(entries, "ACTIVE"));
}

void TTextEntry::updateMe(int, int) {
  int c = GetChar();
  if (c == Key::BACKSPACE) {
    size_t n = CodePointCount(_txt);
    // Removes a whole code point, so a letter of two bytes goes at once. The test for n > 0
    // matters because n is unsigned and n - 1 would wrap round.
    if (n > 0) _txt = SubstrCodePoints(_txt, 0, n - 1);
  } else if (c == Key::ENTER) {
    _clicked = 1;
  } else if (c >= 32 && c != 127 && static_cast<int>(CodePointCount(_txt)) < _maxZnakow) {
    // Other control codes (Esc, Tab, ...) are keys, not text.
    AppendUtf8(_txt, static_cast<uint32_t>(c));
  }
  auto now = static_cast<int64_t>(MilliSecsF());
  if (now > _czas) {
    // The next deadline counts from now, not from the old one: with 300 ms and a deadline of 1000,
    // a late call at 1700 toggles once and waits until after 2000.
    _czas = now + _interwal;
    _trigger = !_trigger;
  }
}

void TTextEntry::draw(float ox, float oy) {
  SetScale(_scale, _scale);
  SetAlpha(_alpha);
  SetWidgetColour(rgb);
  if (_font) SetImageFont(_font);
  const int x = static_cast<int>(ox + dim->x), y = static_cast<int>(oy + dim->y);
  std::string shown = _txt;
  if (TextWidth(_txt) >= dim->w)
    shown = DrawTextTruncated(_txt, x, y, dim->w);
  else
    DrawText(_txt, static_cast<float>(x), static_cast<float>(y));
  // The caret follows the width of `shown`, not of _txt, so it stays by the visible text when the
  // line is truncated.
  if (_trigger && _a)
    DrawRect(ox + dim->x + static_cast<float>(TextWidth(shown)) + 2, oy + dim->y, _curWidth, _curHeight);
}
