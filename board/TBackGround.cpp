#include "board/TBackGround.h"

#include "framework/Paths.h"
#include "framework/TKvdFile.h"

std::vector<BackGroundPtr> backgroundList;

void LoadBackgrounds() { LoadBackgrounds(*LoadKvdFile(dataRoot + "data/backgrounds.dat")); }

void LoadBackgrounds(const TKvdFile& file) {
  const int n = static_cast<int>(file.getFloat("backGrounds::i"));
  for (int k = 1; k <= n; ++k) {
    auto bg = std::make_shared<TBackGround>();
    const std::string p = "backGrounds::back" + std::to_string(k);
    bg->url = dataRoot + file.getString(p + "::url");
    bg->id = static_cast<int>(file.getFloat(p + "::id"));
    backgroundList.push_back(bg);
  }
}

BackGroundPtr GetBackground(int id) {
  for (const auto& bg : backgroundList)
    if (bg->id == id) return bg;
  return nullptr;
}
