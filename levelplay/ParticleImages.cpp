/*
 * Fills the image tables that particles are drawn from; LoadParticleImages runs every setup and
 * needs dataRoot and languageCode set beforehand. A particle's image number is its index in a
 * table, so a picture that fails to load stays as a null entry instead of shifting the rest, and
 * TableImage answers null for it just as for a number out of range.
 */
#include "levelplay/ParticleImages.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/Paths.h"
#include "framework/TKvdFile.h"
#include "levelplay/TParticle.h"
#include "levelplay/TPlateParticle.h"
#include "levelplay/TTextParticle.h"
#include "platform/Files.h"
#include "platform/System.h"

namespace {

constexpr int SMOOTH = ImageFlags::FILTERED | ImageFlags::MIPMAPPED;
// A list asking for more entries than this is not a list of this game.
constexpr int MAX_ENTRIES = 1024;

ImagePtr LoadCentred(const std::string& path, int flags) {
  ImagePtr img = LoadImage(path, flags);
  if (img) MidHandleImage(*img);
  return img;
}

std::vector<ImagePtr> LoadDigits(const std::string& folder, bool withPlus) {
  std::vector<ImagePtr> table;
  for (int d = 0; d <= 9; ++d)
    table.push_back(LoadCentred(dataRoot + folder + std::to_string(d) + ".png", SMOOTH));
  // The plus sign follows the ten digits, at index 10.
  if (withPlus) table.push_back(LoadCentred(dataRoot + folder + "plus.png", SMOOTH));
  return table;
}

}  // namespace

const TImage* TableImage(const std::vector<ImagePtr>& table, int n) {
  if (n < 0 || n >= static_cast<int>(table.size())) return nullptr;
  return table[n].get();
}

// A missing picture counts as 0 wide, so callers need no null check of their own.
int TableImageWidth(const std::vector<ImagePtr>& table, int n) {
  const TImage* img = TableImage(table, n);
  return img ? img->width() : 0;
}

std::vector<ImagePtr> ReadParticleTable(const TKvdFile& file) {
  // The document stores the last index, not the count: 41 means 42 entries, and the fallback of -1
  // gives an empty table. The upper bound of 1023 keeps the table within MAX_ENTRIES.
  const int count = file.getInt("particles::i", -1, MAX_ENTRIES - 1, -1) + 1;
  std::vector<ImagePtr> table(count);
  for (int i = 0; i < count; ++i) {
    const std::string path = file.getString("particles::p" + std::to_string(i));
    table[i] = LoadCentred(dataRoot + path, SMOOTH);
    if (table[i]) continue;
    // A file that is there but broken is not reported as missing.
    if (FileType(dataRoot + path) == PathType::File)
      Notify("PARTICLE IMG COULD NOT BE READ: " + path);
    else
      Notify("NO PARTICLE IMG: " + path);
  }
  return table;
}

void TParticle::setup() { images = ReadParticleTable(*LoadKvdFile(dataRoot + "data/particles.dat")); }

void TTextParticle::setup() {
  // The position here is the caption number, so entries must not be reordered.
  static const char* const files[] = {"/excellent.png", "/great.png",    "/spectacular.png",
                                      "/terrific.png",  "/go.png",       "/level_complited.png",
                                      "/noMatch.png",   "/ready.png",    "/times_up.png",
                                      "/matched.png"};
  images.clear();
  for (const char* f : files)
    images.push_back(LoadCentred(dataRoot + "gfx/captions/" + languageCode + f, SMOOTH));
}

void TScoreParticle::setup() { images = LoadDigits("gfx/particles/cyfry/", true); }

void TNumberParticle::setup() { images = LoadDigits("gfx/particles/cyfry1/", false); }

void TPlateParticle::setupPlates() {
  // EmitPlateParticles picks a strip by kind - 1, so this order must hold.
  static const char* const files[] = {"gfx/tiles/tile2.png", "gfx/tiles/tile3.png", "gfx/tiles/chest.png",
                                      "gfx/tiles/chest1.png"};
  images.clear();
  for (const char* f : files) {
    // Each file is cut into CELLS frames of CELL by CELL pixels, one per broken piece.
    ImagePtr strip = LoadAnimImage(dataRoot + f, CELL, CELL, 0, CELLS);
    if (strip) MidHandleImage(*strip);
    images.push_back(strip);
  }
}

void LoadParticleImages() {
  TParticle::setup();
  TPlateParticle::setupPlates();
  TScoreParticle::setup();
  TNumberParticle::setup();
  TTextParticle::setup();
}
