#include "framework/FontCache.h"

#include "framework/Paths.h"
#include "framework/StringUtils.h"
#include "platform/Files.h"

namespace {

std::vector<TMyFont> cache;

std::string LanguageFontPath(const std::string& path) {
  if (languageCode != "jp") return path;
  // A bare file name stays relative instead of becoming "/bookman_jp.ttf".
  const std::string folder = ExtractDir(path);
  return folder.empty() ? "bookman_jp.ttf" : folder + "/bookman_jp.ttf";
}

}  // namespace

FontPtr GetFont(const std::string& path, int size) {
  const std::string url = LanguageFontPath(path);
  for (const TMyFont& entry : cache)
    if (entry.size == size && EqualsIgnoreCase(entry.url, url)) return entry.font;
  cache.push_back({url, size, LoadImageFont(url, size, true)});
  return cache.back().font;
}

const std::vector<TMyFont>& FontCacheEntries() { return cache; }
