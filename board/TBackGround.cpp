/*
 * Fills a global list with the numbered records of a data file and finds an entry by its id,
 * scanning from the front.
 */
#include "board/TBackGround.h"

#include "framework/Paths.h"
#include "framework/TKvdFile.h"

std::vector<BackGroundPtr> backgroundList;

namespace {
// Every level names its background by a small id; a few dozen pictures exist.
constexpr int MAX_BACKGROUNDS = 1000;
}  // namespace

void LoadBackgrounds() { LoadBackgrounds(*LoadKvdFile(dataRoot + "data/backgrounds.dat")); }

void LoadBackgrounds(const TKvdFile& file) {
  const int last = file.getLastRecord("backGrounds::i", 1, MAX_BACKGROUNDS);
  for (int k = 1; k <= last; ++k) {
    auto bg = std::make_shared<TBackGround>();
    // Records are numbered from 1: the third one's picture is read from backGrounds::back3::url
    // and prefixed with dataRoot.
    const std::string p = "backGrounds::back" + std::to_string(k);
    bg->url = dataRoot + file.getString(p + "::url");
    bg->id = file.getInt(p + "::id", -MAX_BACKGROUNDS, MAX_BACKGROUNDS);
    backgroundList.push_back(bg);
  }
}

BackGroundPtr GetBackground(int id) {
  for (const auto& bg : backgroundList)
    if (bg->id == id) return bg;
  return nullptr;
}
