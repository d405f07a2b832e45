/*
 * Draws a comic talk: a speaker's portrait, a speech bubble, and an optional picture and wrapped
 * text inside it. The parts rise into place and fade in together, driven by showPer, which draw
 * itself moves towards dShowPer; it should therefore run once per frame. The speaker chosen by
 * player decides the side, and the active profile decides which portraits are used.
 */
#include "campaign/TTalk.h"

#include <cmath>

#include "campaign/ActiveProfile.h"
#include "campaign/TMiniStory.h"
#include "framework/TDeltaTime.h"
#include "framework/TextLayout.h"
#include "platform/Draw.h"

namespace {
float SinD(float deg) { return static_cast<float>(std::sin(deg * M_PI / 180.0)); }

// The portrait of the hero given, when the profile's stage and that hero have one.
const ImagePtr* Portrait(const TProfile* p, int hero) {
  if (!p) return nullptr;
  // Stages 1 to 5 map to rows 0 to 4; a stage or hero outside the table gives no portrait, and
  // DrawAt then draws nothing.
  const int s = p->nrStageu - 1;
  if (s < 0 || s >= 5 || hero < 0 || hero > 1) return nullptr;
  return &comicPortraits[s][hero];
}

void DrawAt(const ImagePtr* img, float x, float y) {
  if (img && *img) DrawImage(**img, x, y);
}
}  // namespace

// How far below its place the image still is: its full height at showPer 0, nothing at 1. A height
// of 200 at one third gives 100, as the sine of 30 degrees is 0.5.
float TTalk::CountVY(const ImagePtr& image) const {
  if (!image) return 0;
  return (1 - SinD(90 * showPer)) * static_cast<float>(image->height());
}

void TTalk::draw() {
  if (showPer < dShowPer) {
    showPer += 0.05f * frameFactor;
    // Overshoot snaps to 1 here and to 0 below, not to dShowPer, so dShowPer has to be 0 or 1 for
    // the movement to settle.
    if (showPer > dShowPer) showPer = 1;
  }
  if (showPer > dShowPer) {
    showPer -= 0.05f * frameFactor;
    if (showPer < dShowPer) showPer = 0;
  }
  SetScale(1, 1);
  SetRotation(0);
  SetBlend(Blend::ALPHA);
  SetAlpha(SinD(90 * showPer));
  SetColor(255, 255, 255);
  const TProfile* p = ActiveProfile();
  const int hero = p ? p->hero : 0;
  const float bubbleVY = CountVY(comicBubble);
  if (player == 1) {
    const ImagePtr* me = Portrait(p, hero);
    DrawAt(me, 200, 768 + CountVY(me ? *me : nullptr));
    // Mirrors the bubble for the speaker on the left; the scale is put back so that the picture
    // and text are not mirrored too.
    SetScale(-1, 1);
    DrawAt(&comicBubble, 280, 450 + bubbleVY);
    SetScale(1, 1);
  } else if (player == 2) {
    DrawAt(&comicWitch, 837, 768 + CountVY(comicWitch));
    DrawAt(&comicBubble, 750, 450 + bubbleVY);
  } else if (player == 0) {
    const ImagePtr* other = Portrait(p, 1 - hero);
    DrawAt(other, 837, 768 + CountVY(other ? *other : nullptr));
    DrawAt(&comicBubble, 750, 450 + bubbleVY);
  }
  // The point of the bubble image taken to lie at its drawing position. With a bubble 600 wide,
  // the text centre before adX is 280 + 377 - 300 = 357 on the left and 750 - 377 + 300 = 673 on
  // the right.
  const int hx = 377, hy = 228;
  const int halfW = comicBubble ? comicBubble->width() / 2 : 0;
  const int halfH = comicBubble ? comicBubble->height() / 2 : 0;
  if (img) {
    const int dx = static_cast<int>(-hx + halfW + imgAdX);
    const int dy = static_cast<int>(-hy + halfH + bubbleVY + imgAdY);
    if (player != 0)
      DrawImage(*img, static_cast<float>(280 - dx), static_cast<float>(dy + 450));
    else
      DrawImage(*img, static_cast<float>(750 + dx), static_cast<float>(dy + 450));
  }
  const FontPtr& f = comicFonts[fontN >= 0 && fontN < 3 ? fontN : 0];
  SetImageFont(f);
  SetColor(0, 0, 0);
  const int cx = player == 1 ? 280 + hx - halfW + adX : 750 - hx + halfW + adX;
  const int cy = 460 - hy + halfH + adY;
  // bubbleVY is added so the text rises with the bubble.
  DrawWrappedText(txt, cx - width / 2, static_cast<int>(cy - BUBBLE_LIFT - h + bubbleVY), static_cast<float>(width),
                  "CENTER", -1, f, 1);
  SetColor(255, 255, 255);
}
