/*
 * Draws a particle as one frame of a strip; a missing strip or out-of-range frame shows no
 * picture.
 */
#include "levelplay/TPlateParticle.h"

#include "levelplay/ParticleImages.h"
#include "platform/Draw.h"

std::vector<ImagePtr> TPlateParticle::images;

void TPlateParticle::draw() {
  if (waiting()) return;
  _setDrawState(s, s);
  const TImage* strip = TableImage(images, n);
  if (strip && frame >= 0 && frame < strip->frames()) DrawImage(*strip, x, y, frame);
  _drawDebugLine();
}
