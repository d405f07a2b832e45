#include "board/TTileData.h"

#include "framework/Paths.h"
#include "framework/PictureReport.h"
#include "framework/TKvdFile.h"
#include "platform/Draw.h"
#include "platform/Files.h"
#include "platform/System.h"

namespace {
// No field of a type record (id, frame count, cell size in pixels, colour) comes near
// a million; a number beyond it is a broken file and reads as 0.
constexpr int MAX_FIELD = 1000000;
}  // namespace

void TTileData::draw(float x, float y, int frame, bool force) const {
  if ((id != 0 || force) && gfx) DrawImage(*gfx, x, y, frame);
}

void TTileData::loadGFx(int look) {
  if (look < 1 || look > 5) return;
  std::string path = url;
  if (look > 1) path = ExtractDir(url) + "/" + std::string(look - 1, '_') + StripDir(url);
  gfx = LoadImage(path);
  if (gfx) MidHandleImage(*gfx);
}

TileDataPtr ReadTileData(const TKvdFile& file, int n) {
  auto td = std::make_shared<TTileData>();
  const std::string p = "tiles::tile" + std::to_string(n);
  auto num = [&](const std::string& key, int index = 0) {
    return file.getInt(p + key, -MAX_FIELD, MAX_FIELD, 0, index);
  };
  td->id = num("::id");
  td->frames = num("::frames");
  td->frameW = num("::framesDim", 0);
  td->frameH = num("::framesDim", 1);
  td->url = dataRoot + file.getString(p + "::gfx");
  td->match = num("::match");
  const int flags = ImageFlags::FILTERED | ImageFlags::MIPMAPPED;
  td->gfx = td->frames < 2 ? LoadImage(td->url, flags)
                           : LoadAnimImage(td->url, td->frameW, td->frameH, 0, td->frames, flags);
  if (!td->gfx)
    Notify(PictureLoadReport("TILE", td->url));
  else
    MidHandleImage(*td->gfx);
  return td;
}
