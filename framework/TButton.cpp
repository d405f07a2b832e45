/*
 * Builds, updates and draws buttons whose behaviour is chosen by _typ: plain images, strips of
 * state cells, animated strips and captions. CreateFromList reads a GUI block and hands it to the
 * matching factory, which loads the image or takes the font and computes the box. On each update,
 * updateMe turns the flags _over, _clicked, _holded and _a into targets, fades or animation
 * changes, and draw shows the result. Scale and alpha approach their targets in steps multiplied
 * by frameFactor. Drawing settings are global, so draw resets scale and colour when it ends.
 */
#include "framework/TButton.h"

#include <cstdlib>

#include "framework/Paths.h"
#include "framework/ReportError.h"
#include "framework/StringUtils.h"
#include "framework/TDeltaTime.h"
#include "framework/TPxlFont.h"
#include "platform/Draw.h"

namespace {

// Step of scale or alpha per update at frameFactor 1: a full fade from 0 to 1 takes 20 updates.
constexpr float EASE_STEP = 0.05f;

// The caption as characters (UTF-8 code points), each its own string.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> out;
  // NextCodePoint moves past at least one byte, so a stray byte becomes a string of its own and
  // the loop still ends.
  for (size_t pos = 0; pos < text.size();) {
    size_t start = pos;
    NextCodePoint(text, pos);
    out.push_back(text.substr(start, pos - start));
  }
  return out;
}

// Measures with the font at scale 1 and leaves the current font as it was.
template <typename F>
auto WithFont(const FontPtr& font, F measure) {
  FontPtr previous = GetImageFont();
  if (font) SetImageFont(font);
  // The result is held while the old font is put back, so the measuring function must return a
  // value; callers with nothing to give return 0.
  auto result = measure();
  SetImageFont(previous);
  return result;
}

ButtonPtr NewButton(const std::string& name, int x, int y, int visible, int active, int typ) {
  auto b = std::make_shared<TButton>();
  b->_id = name;
  b->_v = visible;
  b->_a = active;
  b->_class = GuiKind::BUTTON;
  b->_typ = typ;
  b->dim = NewDim(x, y);
  return b;
}

// An image strip of `cells` equal cells along dir (0 side by side, 1 stacked), with
// each cell's handle at its centre and the box centred on the position.
void LoadStrip(TButton& b, const std::string& path, int cells, int dir) {
  b._dir = dir;
  // The whole image is loaded first just to learn its size, which fixes the cell size for the
  // second load. A 200 by 50 strip of 4 cells with dir 0 gives cells of 50 by 50 with the handle
  // at 25, 25. Without cells or a loaded image the box shrinks to a point.
  auto whole = LoadImage(dataRoot + path);
  if (whole && cells > 0) {
    int cw = dir ? whole->width() : whole->width() / cells;
    int ch = dir ? whole->height() / cells : whole->height();
    b._image = LoadAnimImage(dataRoot + path, cw, ch, 0, cells);
    if (b._image) SetImageHandle(*b._image, static_cast<float>(cw / 2), static_cast<float>(ch / 2));
  }
  auto& d = *b.dim;
  int cw = b._image ? b._image->width() : 0, ch = b._image ? b._image->height() : 0;
  d.x1 = d.x - static_cast<float>(cw / 2);
  d.y1 = d.y - static_cast<float>(ch / 2);
  d.x2 = d.x + static_cast<float>(cw / 2);
  d.y2 = d.y + static_cast<float>(ch / 2);
  d.w = static_cast<float>(cw);
  d.h = static_cast<float>(ch);
  b._loadDimX = d.x;
  b._loadDimY = d.y;
}

ImagePtr LoadCentred(const std::string& path) {
  auto img = LoadImage(dataRoot + path, ImageFlags::DEFAULT);
  if (img) MidHandleImage(*img);
  return img;
}

void SetImageBox(TButton& b) {
  // For an image button CountDims sets only the corners, so width and height are filled in here.
  b.CountDims();
  if (b._image) {
    b.dim->w = static_cast<float>(b._image->width());
    b.dim->h = static_cast<float>(b._image->height());
  }
}

}  // namespace

TButton::TButton() { dim = std::make_shared<TDim>(); }

ButtonPtr CreateSimpleButton(const std::string& name, const ImagePtr& image, int x, int y, int visible, int active) {
  auto b = NewButton(name, x, y, visible, active, ButtonType::SIMPLE);
  b->_image = image;
  SetImageBox(*b);
  b->_loadDimX = b->dim->x;
  b->_loadDimY = b->dim->y;
  return b;
}

ButtonPtr CreateSimpleButton(const std::string& name, const std::string& path, int x, int y, int visible, int active) {
  return CreateSimpleButton(name, LoadCentred(path), x, y, visible, active);
}

ButtonPtr CreateTextSpecButton2(const std::string& name, const std::string& path, const std::string& caption,
                                const FontPtr& font, int x, int y, const RGBPtr& colour, const RGBPtr& outline,
                                int visible, int active, float dw, float dh) {
  auto b = NewButton(name, x, y, visible, active, ButtonType::TEXT_SPEC2);
  b->_image = LoadCentred(path);
  SetImageBox(*b);
  b->_txt = caption;
  b->_font = font;
  b->rgb = colour;
  b->outLine = outline;
  // These offsets move only the caption, with fractions cut off; the box keeps the image's size.
  b->dimAdX = static_cast<int>(dw);
  b->dimAdY = static_cast<int>(dh);
  b->_pomRememberX = x;
  b->_pomRememberY = y;
  return b;
}

ButtonPtr CreateAnimButton(const std::string& name, const std::string& path, int x, int y, const std::string& schema,
                           int dir, int visible, int active) {
  auto b = NewButton(name, x, y, visible, active, ButtonType::ANIM);
  if (Trim(schema).empty()) ReportError("Nieprawidlowy schemat :" + schema);
  // The schema must be read before the strip is loaded, because its highest frame number decides
  // into how many cells the strip is cut.
  b->interpretujSchemat(schema, dir);
  LoadStrip(*b, path, b->frames, dir);
  return b;
}

ButtonPtr CreateBlendButton(const std::string& name, const std::string& path, int x, int y, int dir, int visible,
                            int active) {
  auto b = NewButton(name, x, y, visible, active, ButtonType::BLEND);
  LoadStrip(*b, path, 2, dir);
  // The second cell starts invisible and fades in while the pointer is over the button.
  b->_buttonAlpha = 0;
  return b;
}

ButtonPtr CreateFStepButton(const std::string& name, const std::string& path, int x, int y, int dir, int visible,
                            int active) {
  auto b = NewButton(name, x, y, visible, active, ButtonType::FSTEP);
  LoadStrip(*b, path, 4, dir);
  b->_buttonAlpha = 0;
  return b;
}

ButtonPtr CreateFStepBlendButton(const std::string& name, const std::string& path, int x, int y, int dir, int visible,
                                 int active) {
  auto b = NewButton(name, x, y, visible, active, ButtonType::FSTEP_BLEND);
  LoadStrip(*b, path, 4, dir);
  b->_buttonAlpha = 0;
  b->_old4StepB = b->_new4StepB = 0;
  // Both layers start on cell 0 at full alpha, so no fade runs until the state changes.
  b->_oldAlpha = b->_newAlpha = 1.0f;
  return b;
}

ButtonPtr CreateTextButton(const std::string& name, const std::string& caption, const FontPtr& font, int x, int y,
                           const RGBPtr& colour, const RGBPtr& outline, int visible, int active, float dx, float dy) {
  auto b = NewButton(name, x, y, visible, active, ButtonType::TEXT);
  // The caption itself is drawn only when a colour is present, so a missing one becomes white.
  b->rgb = colour ? colour : NewRGB(255, 255, 255);
  b->_txt = caption;
  b->_font = font;
  b->outLine = outline;
  b->_overAdX = dx;
  b->_overAdY = dy;
  b->CountDims();
  b->_loadDimX = b->dim->x;
  b->_loadDimY = b->dim->y;
  return b;
}

ButtonPtr CreateTextSpecButton1(const std::string& name, const std::string& caption, const FontPtr& font, int x,
                                int y, const RGBPtr& colour, const RGBPtr& outline, int visible, int active) {
  auto b = NewButton(name, x, y, visible, active, ButtonType::TEXT_SPEC1);
  b->rgb = colour ? colour : NewRGB(255, 255, 255);
  b->_txt = caption;
  b->_font = font;
  b->outLine = outline;
  b->_chrN = 0;
  // The height of O stands for the whole caption in countDims2 and in drawing, so it must be
  // measured before the box is computed.
  WithFont(font, [&] {
    b->_textWidth = static_cast<float>(TextWidth("O"));
    b->_textHeight = static_cast<float>(TextHeight("O"));
    return 0;
  });
  b->_textScale.assign(Characters(caption).size(), 1.0f);
  b->countDims2();
  return b;
}

ButtonPtr TButton::CreateFromList(const std::string& name, const GuiEntries& entries, TGui* gui) {
  std::string typ = GuiValue(entries, "TYP", "SIMPLE_BUTTON");
  auto pos = GuiNumbers(entries, "POSITION", 2);
  int x = pos[0], y = pos[1];
  std::string gfx = GuiValue(entries, "GFX");
  // Cells lie side by side when DIR is absent or H; another value means stacked.
  int dir = GuiHasKey(entries, "DIR") && GuiValue(entries, "DIR") != "H" ? 1 : 0;
  int visible = GuiFlag(entries, "VISIBLE"), active = GuiFlag(entries, "ACTIVE");

  bool textType = typ == "TEXT_BUTTON" || typ == "TEXT_SPEC_BUTTON1" || typ == "TEXT_SPEC_BUTTON2";
  std::string txt;
  FontPtr font;
  RGBPtr colour, outline;
  if (textType) {
    txt = GuiText(entries, "TXT");
    font = GuiFont(entries, gui);
    colour = GuiColour(entries, "RGB");
    // A null outline makes draw skip the outlining pass.
    outline = GuiValue(entries, "OUTLINE") == "NONE" ? nullptr : GuiColour(entries, "OUTLINE");
  }

  if (typ == "ANIM_BUTTON") return CreateAnimButton(name, gfx, x, y, GuiValue(entries, "SCHEMAT"), dir, visible, active);
  if (typ == "SIMPLE_BUTTON") return CreateSimpleButton(name, gfx, x, y, visible, active);
  if (typ == "FSTEP_BUTTON") return CreateFStepButton(name, gfx, x, y, 0, visible, active);
  if (typ == "FSTEP_BLEND_BUTTON") return CreateFStepBlendButton(name, gfx, x, y, 0, visible, active);
  if (typ == "BLEND_BUTTON") return CreateBlendButton(name, gfx, x, y, dir, visible, active);
  if (typ == "TEXT_BUTTON") {
    auto ad = GuiNumbers(entries, "OVERAD", 2);
    return CreateTextButton(name, txt, font, x, y, colour, outline, visible, active, static_cast<float>(ad[0]),
                            static_cast<float>(ad[1]));
  }
  if (typ == "TEXT_SPEC_BUTTON2") {
    auto ad = GuiNumbers(entries, "ADDDIM", 2);
    return CreateTextSpecButton2(name, gfx, txt, font, x, y, colour, outline, visible, active,
                                 static_cast<float>(ad[0]), static_cast<float>(ad[1]));
  }
  if (typ == "TEXT_SPEC_BUTTON1") return CreateTextSpecButton1(name, txt, font, x, y, colour, outline, visible, active);
  ReportError("Unknown button type : '" + typ + "' !");
  // Callers must be ready for null when the type is unknown.
  return nullptr;
}

// The box of a TEXT button is centred on its measured caption. Other types take it from the
// image's size and handle, so a handle in the middle gives a centred box.
void TButton::CountDims() {
  auto& d = *dim;
  if (_typ == ButtonType::TEXT) {
    WithFont(_font, [&] {
      d.w = static_cast<float>(TextWidth(_txt));
      d.h = static_cast<float>(TextHeight(_txt));
      return 0;
    });
    d.x1 = d.x - d.w / 2;
    d.y1 = d.y - d.h / 2;
    d.x2 = d.x + d.w / 2;
    d.y2 = d.y + d.h / 2;
    return;
  }
  // Without an image the box shrinks to its point.
  float hx = _image ? _image->handleX : 0, hy = _image ? _image->handleY : 0;
  d.x1 = d.x - hx;
  d.y1 = d.y - hy;
  d.x2 = d.x1 + (_image ? static_cast<float>(_image->width()) : 0);
  d.y2 = d.y1 + (_image ? static_cast<float>(_image->height()) : 0);
}

void TButton::countDims2() {
  auto& d = *dim;
  d.w = WithFont(_font, [&] {
    float w = 0;
    // The 3 pixels are the gap drawMyTextSpec leaves after a character: two characters 10 wide
    // give 26.
    for (const auto& c : Characters(_txt)) w += static_cast<float>(TextWidth(c) + 3);
    return w;
  });
  d.h = static_cast<float>(static_cast<int>(_textHeight));
  d.x1 = d.x - d.w / 2;
  // The box stands above the position, because draw moves up by half the text height and
  // drawMyTextSpec by another half.
  d.y1 = d.y - d.h;
  d.x2 = d.x + d.w / 2;
  d.y2 = d.y;
}

void TButton::setDeltaTime(int ms, int index) {
  if (index >= 0 && index < TAnimData::MAX_ANIMS) _animData.frameDelta[index] = ms;
}

// Reads bracketed names, each followed by its frame numbers, and numbers go to the latest name.
// [NORMAL(500)] 1 2 [OVER(100)] 3 4 gives NORMAL frames 1 and 2 at 500 ms, OVER frames 3 and 4 at
// 100 ms, and sets frames to 4.
void TButton::interpretujSchemat(const std::string& schema, int dir) {
  _dir = dir;
  _activeFlag = _overFlag = _unactiveFlag = 0;
  int current = -1;
  // Blank parts have to go, because IsAllDigits accepts empty text and would turn them into frame
  // 0.
  for (const auto& part : DropEmptyParts(SplitString(schema, " ", "[", "]"))) {
    std::string p = Trim(part);
    if (IsAllDigits(p)) {
      // A frame number before any name has no animation to go to.
      if (current >= 0) _animData.addFrame(current, std::atoi(p.c_str()));
      continue;
    }
    // Without exactly one time in parentheses the animation keeps 500 ms and the whole part is its
    // name.
    int ms = 500;
    std::string name = p;
    auto times = ExtractTags(p, '(', ')', 1);
    if (times.size() == 1) {
      ms = std::atoi(Trim(times[0]).c_str());
      name = Trim(StripTags(p, '(', ')', 1));
    }
    current = _animData.dodajNazwe(name);
    setDeltaTime(ms, current);
    std::string upper = UpperCase(name);
    if (upper == "ACTIVE") {
      // The flags tell which optional states the schema has, so sprawdzAnimacje does not ask for
      // an absent one and cause a report.
      _activeFlag = 1;
      _animActive = current;
    } else if (upper == "OVER") {
      _overFlag = 1;
      _animOver = current;
    } else if (upper == "UNACTIVE") {
      _unactiveFlag = 1;
      _animUnActive = current;
    } else if (upper == "NORMAL") {
      _animNormal = current;
    }
  }
  bool hasNormal = false;
  for (const auto& n : _animData.animName) hasNormal = hasNormal || n == "NORMAL";
  if (!hasNormal) ReportError("Blad! Nie okreslono znacznika animacji [NORMAL] w schemacie:" + schema);
  frames = _animData.liczbaKlatek();
  // Starting comes last, since it needs the name's index and frame time.
  playAnim("NORMAL");
}

void TButton::playAnim(const std::string& name) {
  aktAnim = _animData.getAnimByName(name);
  aktFrame = 0;
  _wykonano = 0;
  // animTime is the moment the next frame is due, not a duration.
  _animData.animTime = static_cast<int64_t>(MilliSecsF()) + _animData.frameDelta[aktAnim];
}

void TButton::sprawdzAnimacje() {
  // A state without a tag keeps index 0, so it may coincide with the animation at 0:
  // the first matching rule decides.
  if (aktAnim == _animActive) {
    // A click animation runs to its end before giving way to OVER or NORMAL. Without an OVER tag
    // it repeats while the pointer stays on the button.
    if (_wykonano) {
      if (!_over)
        playAnim("NORMAL");
      else if (_overFlag)
        playAnim("OVER");
    }
    if (!_a && _unactiveFlag) playAnim("UNACTIVE");
  } else if (aktAnim == _animOver) {
    if (!_over) playAnim("NORMAL");
    if (_clicked && _activeFlag) playAnim("ACTIVE");
    // Each playAnim replaces the one before, so the last check that applies wins and being
    // inactive beats a click.
    if (!_a && _unactiveFlag) playAnim("UNACTIVE");
  } else if (aktAnim == _animNormal) {
    if (_clicked && _activeFlag) playAnim("ACTIVE");
    if (_over && _overFlag) playAnim("OVER");
    if (!_a && _unactiveFlag) playAnim("UNACTIVE");
  } else if (aktAnim == _animUnActive) {
    // _a is looked at only after a full cycle, so a button made active again may keep this
    // animation until the cycle ends.
    if (_wykonano) playAnim(!_a ? "UNACTIVE" : "NORMAL");
  } else {
    if (_wykonano) playAnim("NORMAL");
    if (!_a && _unactiveFlag) playAnim("UNACTIVE");
  }
}

void TButton::animUpdate() {
  auto now = static_cast<int64_t>(MilliSecsF());
  if (now < _animData.animTime) return;
  // Counting from now means that after a long pause the animation moves on by one frame instead of
  // racing to catch up.
  _animData.animTime = now + _animData.frameDelta[aktAnim];
  ++aktFrame;
  // With three frames the positions are 0, 1 and 2; the step to 3 wraps to 0 and marks the cycle
  // as done for the next sprawdzAnimacje. An animation without frames is done at its first step.
  if (aktFrame > _animData.maxFrames[aktAnim] - 1) {
    aktFrame = 0;
    _wykonano = 1;
  }
}

// Swells one character at a time while the pointer is over the caption. The whole part of _chrN
// selects the character and the fraction is its phase: with _bigText 1, phases 0.25 and 0.75 both
// give scale 1.25, once growing and once shrinking.
void TButton::_updateWave() {
  auto chars = Characters(_txt);
  _textScale.assign(chars.size(), 1.0f);
  if (!_over) {
    _chrN = 0;
    return;
  }
  const float length = static_cast<float>(chars.size());
  _chrN += 0.08f * frameFactor;
  if (_chrN > length) _chrN = 0;
  size_t i = static_cast<size_t>(_chrN);
  // Swelling a blank would show nothing, so the wave moves on to the next character.
  if (i < chars.size() && chars[i] == " ") _chrN += 1;
  // The wave may stand just past the last character: nothing is scaled then.
  i = static_cast<size_t>(_chrN);
  if (i >= chars.size()) return;
  float d = _chrN - static_cast<float>(i);
  if (d < 0.5f)
    _textScale[i] = 1 + d * _bigText;
  else if (d == 0.5f)
    _textScale[i] = 1.5f + 0.5f * _bigText;
  else
    _textScale[i] = 1.5f - (d - 0.5f) * _bigText;
}

// Picks the strip cell: 0 normal, 1 pointer over, 2 over and pressed, 3 inactive. _over is tested
// first, so cell 3 appears only when it is off.
int TButton::_stateCell() const {
  if (_over && (_clicked || _holded)) return 2;
  if (_over) return 1;
  return _a ? 0 : 3;
}

void TButton::updateMe(int, int) {
  switch (_typ) {
    case ButtonType::SIMPLE:
    case ButtonType::TEXT_SPEC2:
      _dButtonScale = _over ? 1.1f : 1.0f;
      // A click drops the scale to 1 and lets it grow again, which is visible as a dip in the
      // glow.
      if (_clicked) _buttonScale = 1.0f;
      break;
    case ButtonType::TEXT:
      _dButtonScale = _over ? 1.1f : 1.0f;
      if (_clicked || _holded) _buttonScale = 1.0f;
      break;
    case ButtonType::ANIM:
      sprawdzAnimacje();
      animUpdate();
      break;
    case ButtonType::BLEND:
      _dButtonAlpha = _over ? 1.0f : 0.0f;
      // updateScaleAndAlpha takes another step toward the same target afterwards, so wzr is not
      // the whole fade speed.
      _buttonAlpha = StepToward(_buttonAlpha, _dButtonAlpha, wzr * frameFactor);
      break;
    case ButtonType::FSTEP_BLEND: {
      float wanted = static_cast<float>(_stateCell());
      if (wanted != _new4StepB) {
        // The previous cell stays below at full alpha while the new one fades in over it. A change
        // during a fade starts again, with the half-shown cell as the lower layer.
        _old4StepB = _new4StepB;
        _newAlpha = 0;
        _new4StepB = wanted;
      }
      _newAlpha = std::min(1.0f, _newAlpha + EASE_STEP * frameFactor);
      break;
    }
    case ButtonType::TEXT_SPEC1:
      _updateWave();
      break;
    default:
      break;
  }
  updateScaleAndAlpha();
}

void TButton::updateScaleAndAlpha() {
  _buttonScale = StepToward(_buttonScale, _dButtonScale, EASE_STEP * frameFactor);
  _buttonAlpha = StepToward(_buttonAlpha, _dButtonAlpha, EASE_STEP * frameFactor);
}

// x is the centre of the first character, since half the scaled width is subtracted when drawing.
// The advance ignores the swelling, so neighbouring characters keep their places.
void TButton::drawMyTextSpec(const std::string& text, float x, float y) {
  auto chars = Characters(text);
  for (size_t i = 0; i < chars.size(); ++i) {
    float s = i < _textScale.size() ? _textScale[i] : 1.0f;
    SetScale(s, s);
    float w = static_cast<float>(TextWidth(chars[i]));
    DrawText(chars[i], x - w * s / 2, y - _textHeight * s / 2);
    x += w + 3;
  }
}

void TButton::draw(float ox, float oy) {
  const float px = dim->x + ox, py = dim->y + oy;
  const float a = _alpha, s = _scale;
  SetAlpha(a * _buttonAlpha);
  SetScale(s * _buttonScale, s * _buttonScale);
  SetWidgetColour(rgb);
  SetBlend(Blend::ALPHA);

  auto drawCell = [&](int cell, float alpha) {
    // This also catches cell -1, which results when an animation has no frame at the position.
    if (!_image || cell < 0 || cell >= _image->frames()) return;
    SetAlpha(alpha);
    DrawImage(*_image, px, py, cell);
  };
  auto glow = [&](float alpha) {
    if (!_image) return;
    SetBlend(Blend::LIGHT);
    SetAlpha(alpha);
    DrawImage(*_image, px, py, 0);
    SetBlend(Blend::ALPHA);
  };
  auto outlined = [&](float tx, float ty, auto drawCaption) {
    // Four copies shifted diagonally by one pixel form the outline, so it has to be drawn before
    // the caption that covers their middle.
    if (!outLine) return;
    SetColor(outLine->r, outLine->g, outLine->b);
    drawCaption(tx - 1, ty - 1);
    drawCaption(tx + 1, ty - 1);
    drawCaption(tx - 1, ty + 1);
    drawCaption(tx + 1, ty + 1);
  };
  auto caption = [&](float tx, float ty) { DrawText(_txt, tx, ty); };

  switch (_typ) {
    case ButtonType::SIMPLE:
      SetScale(s, s);
      drawCell(0, a);
      // _buttonScale does not resize the image here; its excess over 1 is the strength of the
      // light pass, 0.1 at scale 1.1.
      if (_buttonScale > 1) glow(_buttonScale - 1);
      SetAlpha(1);
      break;
    case ButtonType::ANIM:
      SetScale(s, s);
      // Schema frames count from 1, strip cells from 0.
      drawCell(_animData.frameAt(aktAnim, aktFrame) - 1, a);
      break;
    case ButtonType::BLEND:
      SetScale(s, s);
      drawCell(0, a);
      drawCell(1, a * _buttonAlpha);
      break;
    case ButtonType::FSTEP:
      SetScale(s, s);
      drawCell(_stateCell(), a);
      break;
    case ButtonType::FSTEP_BLEND:
      SetScale(s, s);
      drawCell(static_cast<int>(_old4StepB), a * _oldAlpha);
      drawCell(static_cast<int>(_new4StepB), a * _newAlpha);
      break;
    case ButtonType::TEXT: {
      SetAlpha(a);
      SetScale(s, s);
      if (_font) SetImageFont(_font);
      // The cast puts the caption on a whole pixel: at scale 1 and no offset, x 100 and width 51
      // give 100 - 25 = 75.
      float tx = static_cast<float>(static_cast<int>(dim->x - (TextWidth(_txt) / 2) * s + ox));
      float ty = static_cast<float>(static_cast<int>(dim->y - (TextHeight(_txt) / 2) * s + oy));
      if (_textShadow) {
        SetColor(0, 0, 0);
        SetAlpha(0.4f * a);
        caption(tx + 1, ty + 1);
        SetAlpha(a);
      }
      outlined(tx, ty, caption);
      if (rgb) {
        SetColor(rgb->r, rgb->g, rgb->b);
        caption(tx, ty);
        if (_buttonScale != 0) {
          SetBlend(Blend::LIGHT);
          // The light pass uses twice the excess over 1, so scale 1.1 gives 0.2 of the button's
          // alpha.
          SetAlpha((_buttonScale - 1) * 2 * a);
          caption(tx, ty);
        }
      }
      SetAlpha(a);
      SetBlend(Blend::ALPHA);
      break;
    }
    case ButtonType::TEXT_SPEC2: {
      SetAlpha(a);
      SetScale(s, s);
      if (_font) SetImageFont(_font);
      SetColor(255, 255, 255);
      drawCell(0, a);
      if (_buttonScale > 1) glow(a * (_buttonScale - 1));
      SetAlpha(a);
      float tx = static_cast<float>(static_cast<int>(dim->x - TextWidth(_txt) * s / 2 + ox + dimAdX));
      float ty = static_cast<float>(static_cast<int>(dim->y - TextHeight(_txt) * s / 2 + oy + dimAdY));
      outlined(tx, ty, caption);
      if (rgb) {
        SetColor(rgb->r, rgb->g, rgb->b);
        caption(tx, ty);
        if (_buttonScale > 1) {
          SetBlend(Blend::LIGHT);
          SetAlpha(a * (_buttonScale - 1));
          caption(tx, ty);
        }
      }
      SetAlpha(a);
      SetBlend(Blend::ALPHA);
      break;
    }
    case ButtonType::TEXT_SPEC1: {
      SetAlpha(a);
      SetScale(s * _buttonScale, s * _buttonScale);
      if (_font) SetImageFont(_font);
      float tx = static_cast<float>(static_cast<int>(dim->x - (TextWidth(_txt) / 2) * _buttonScale * s + ox));
      float ty = static_cast<float>(static_cast<int>(dim->y - (TextHeight(_txt) / 2) * _buttonScale * s + oy));
      auto spec = [&](float x, float y) { drawMyTextSpec(_txt, x, y); };
      outlined(tx, ty, spec);
      // The outline pass may have left its own colour selected, so the caption colour is set
      // again.
      SetWidgetColour(rgb);
      spec(tx, ty);
      break;
    }
    default:
      break;
  }
  SetScale(1, 1);
  SetColor(255, 255, 255);
}

// Shows the button as a gauge filled from the bottom, with fill from 0 to 1. At height 40 and fill
// 0.25 the source begins at row 30 and a piece 10 high is drawn at the bottom of the box.
void TButton::drawAsPowerUp(int, const RGBPtr&, float alpha, float fill) {
  // Cell 3 is needed below, hence at least four cells. At fill 0 the extra pixel of height would
  // still leave a yellow line.
  if (!_image || _image->frames() < 4 || fill == 0) return;
  const float W = static_cast<float>(_image->width()), H = static_cast<float>(_image->height());
  const float left = dim->x - static_cast<float>(_image->width() / 2);
  const float top = dim->y + H * (1 - fill) - static_cast<float>(_image->height() / 2);
  SetScale(1, 1);
  SetBlend(Blend::LIGHT);
  SetAlpha(alpha);
  SetColor(255, 255, 0);
  // Repeating the light pass strengthens the yellow. The piece starts one pixel higher than the
  // normal cell drawn afterwards, which leaves a bright rim at the fill level.
  for (int i = 0; i < 4; ++i)
    DrawSubImageRect(*_image, left, top - 1, W, H * fill + 1, 0, H * (1 - fill), W - 1, H * fill + 1, 3);
  SetBlend(Blend::ALPHA);
  SetAlpha(alpha);
  SetColor(255, 255, 255);
  DrawSubImageRect(*_image, left, top, W, H * fill, 0, H * (1 - fill), W, H * fill, 0);
}
