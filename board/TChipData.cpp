#include "board/TChipData.h"

#include <algorithm>

#include "framework/Paths.h"
#include "framework/PictureReport.h"
#include "framework/TKvdFile.h"
#include "platform/Random.h"
#include "platform/System.h"

namespace {
// No field of a type record (id, frame count, cell size in pixels, colour) comes near
// a million; a number beyond it is a broken file and reads as 0.
constexpr int MAX_FIELD = 1000000;
}  // namespace

bool TChipData::proper() const { return id < 100 && puzzleChip == 0; }

bool TChipData::isBonus() const { return id > 100; }

TRGB TChipData::getRGB() const {
  auto jitter = [](int v) { return std::clamp(v + Rand(-15, 15), 0, 255); };
  TRGB out;
  out.b = jitter(rgb.b);
  out.g = jitter(rgb.g);
  out.r = jitter(rgb.r);
  return out;
}

ChipDataPtr ReadChipData(const TKvdFile& file, int n, bool withBonusKeys) {
  auto cd = std::make_shared<TChipData>();
  const std::string p = "chips::chip" + std::to_string(n);
  auto num = [&](const std::string& key, int index = 0) {
    return file.getInt(p + key, -MAX_FIELD, MAX_FIELD, 0, index);
  };
  cd->id = num("::id");
  cd->frames = num("::frames");
  cd->frameW = num("::framesDim", 0);
  cd->frameH = num("::framesDim", 1);
  cd->url = dataRoot + file.getString(p + "::gfx");
  cd->puzzleChip = num("::puzzleChip");
  cd->isCoin = num("::isCoin");
  cd->ilosc = num("::ilosc");
  cd->rgb = TRGB(num("::rgb", 0), num("::rgb", 1), num("::rgb", 2));
  if (withBonusKeys) {
    cd->bonusId = num("::BonusId");
    cd->moc = num("::Moc");
    cd->typ = file.getString(p + "::Typ");
  }
  // A missing key reads as 0, which counts; only a negative value keeps the -1.
  if (int res = num("::res"); res >= 0) cd->res = res;

  const int flags = ImageFlags::FILTERED | ImageFlags::MIPMAPPED;
  cd->gfx = cd->frames < 2 ? LoadImage(cd->url, flags)
                           : LoadAnimImage(cd->url, cd->frameW, cd->frameH, 0, cd->frames, flags);
  if (!cd->gfx)
    Notify(PictureLoadReport("CHIP", cd->url));
  else
    MidHandleImage(*cd->gfx);
  return cd;
}
