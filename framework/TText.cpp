/*
 * Builds and draws a block of wrapped text, made from plain arguments by CreateText or from a
 * layout block by createFromList. Measuring in countH and drawing in draw pass the same text,
 * width, font and _adW to the shared layout functions. draw also writes the resulting height to
 * dim->h, so that field is filled only once the text has been drawn. The alignment is kept as a
 * code and turned back into a name for the layout call.
 */
#include "framework/TText.h"

#include "framework/Paths.h"
#include "framework/StringUtils.h"
#include "framework/TPxlFont.h"
#include "framework/TTxtFile.h"
#include "framework/TextLayout.h"
#include "platform/Draw.h"

namespace {
// Width used when a block gives none, far wider than a line of text should reach.
constexpr float NO_WRAP = 10000000.0f;
}

std::shared_ptr<TText> CreateText(const std::string& name, const std::string& text, int x, int y, float w,
                                  const FontPtr& font, const std::string& align, int visible, int active) {
  auto t = std::make_shared<TText>();
  t->dim = NewDim(x, y);
  t->dim->w = w;
  t->_id = name;
  t->_v = visible;
  t->_a = active;
  t->_txt = text;
  t->_font = font;
  std::string a = Trim(UpperCase(align));
  // An unknown or empty name becomes LEFT here, whereas setAlign keeps the current alignment.
  t->_align = a == "RIGHT" ? TText::RIGHT : a == "CENTER" ? TText::CENTER : a == "JUSTIFY" ? TText::JUSTIFY : TText::LEFT;
  t->_class = GuiKind::TEXT;
  return t;
}

std::shared_ptr<TText> TText::createFromList(const std::string& name, const GuiEntries& entries, TGui* gui) {
  auto parts = SplitString(StripQuotes(GuiValue(entries, "POSITION")), " ");
  auto pos = GuiNumbers(entries, "POSITION", 3);
  // The raw parts are counted because GuiNumbers pads to three: "10 20" would otherwise read as a
  // width of 0.
  float w = parts.size() >= 3 ? static_cast<float>(pos[2]) : NO_WRAP;
  auto t = CreateText(name, GuiText(entries, "TXT"), pos[0], pos[1], w, GuiFont(entries, gui),
                      GuiValue(entries, "ALIGN"), GuiFlag(entries, "VISIBLE"), GuiFlag(entries, "ACTIVE"));
  t->rgb = GuiColour(entries, "RGB");
  t->_shadow = GuiHasKey(entries, "SHADOW") ? 1 : 0;
  t->shRGB = t->_shadow ? GuiColour(entries, "SHADOW") : NewRGB(255, 255, 255);
  // A SHADOW of -1 makes GuiColour return null; the shadow is then white, not switched off.
  if (!t->shRGB) t->shRGB = NewRGB(255, 255, 255);
  return t;
}

std::string TText::odczytajTekst(const std::string& reference) {
  auto parts = SplitString(reference.substr(1, reference.size() - 2), "|");
  std::string file = parts.empty() ? "" : parts[0];
  int line = parts.size() > 1 ? std::atoi(parts[1].c_str()) : 0;
  return GetTxtLine(LoadTxtFile(dataRoot + file), line);
}

void TText::setAlign(const std::string& name) {
  std::string a = UpperCase(name);
  if (a == "LEFT") _align = LEFT;
  if (a == "RIGHT") _align = RIGHT;
  if (a == "CENTER") _align = CENTER;
  if (a == "JUSTIFY") _align = JUSTIFY;
}

std::string TText::alignName() const {
  switch (_align) {
    case RIGHT: return "RIGHT";
    case CENTER: return "CENTER";
    case JUSTIFY: return "JUSTIFY";
    default: return "LEFT";
  }
}

// Sets the global drawing scale and leaves it set.
int TText::countH() {
  SetScale(_scale, _scale);
  return MeasureWrappedText(_txt, dim->w, _font, static_cast<int>(_adW));
}

void TText::draw(float ox, float oy) {
  // A text declared without a colour draws white.
  SetWidgetColour(rgb);
  // A fully transparent text skips the layout, so dim->h keeps its earlier value.
  if (_alpha == 0) return;
  SetAlpha(_alpha);
  SetScale(_scale, _scale);
  const std::string align = alignName();
  const int x = static_cast<int>(ox + dim->x), y = static_cast<int>(oy + dim->y);
  if (_shadow && shRGB) {
    SetColor(shRGB->r, shRGB->g, shRGB->b);
    // The shadow goes first, so that the text covers it, and the text colour must be set again
    // afterwards.
    DrawWrappedText(_txt, x + 1, y + 1, dim->w, align, _adh, _font, static_cast<int>(_adW));
    SetWidgetColour(rgb);
  }
  int h = DrawWrappedText(_txt, x, y + (_align == CENTER ? 1 : 0), dim->w, align, _adh, _font, static_cast<int>(_adW));
  dim->h = static_cast<float>(h);
}
