/*
 * Serves fonts from one list shared by the whole program. GetFont maps the path for the language
 * first, then looks for the pair, and only on a miss loads the font, appends it and trims the
 * list. Since a miss can move or erase entries, references into FontCacheEntries() do not outlive
 * the next GetFont.
 */
#include "framework/FontCache.h"

#include <algorithm>

#include "framework/Paths.h"
#include "framework/StringUtils.h"
#include "platform/Files.h"

namespace {

std::vector<TMyFont> cache;
uint64_t requests = 0;

std::string LanguageFontPath(const std::string& path) {
  if (languageCode != "jp") return path;
  // A bare file name stays relative instead of becoming "/bookman_jp.ttf".
  const std::string folder = ExtractDir(path);
  return folder.empty() ? "bookman_jp.ttf" : folder + "/bookman_jp.ttf";
}

// A font that failed to load costs 0 bytes, so only the entry bound limits a run of missing files.
size_t Cost(const TMyFont& entry) { return entry.font ? entry.font->bytes() : 0; }

// Drops the entries asked for longest ago, never the newest, until the cache is
// within its bounds again.
void Trim() {
  size_t total = FontCacheBytes();
  while (cache.size() > 1 && (total > FONT_CACHE_BYTES || cache.size() > FONT_CACHE_ENTRIES)) {
    // The last entry is the one just added; leaving it out keeps even a single font above the byte
    // bound.
    auto oldest = std::min_element(cache.begin(), cache.end() - 1,
                                   [](const TMyFont& a, const TMyFont& b) { return a.lastUse < b.lastUse; });
    total -= Cost(*oldest);
    cache.erase(oldest);
  }
}

}  // namespace

FontPtr GetFont(const std::string& path, int size) {
  const std::string url = LanguageFontPath(path);
  for (TMyFont& entry : cache)
    if (entry.size == size && EqualsIgnoreCase(entry.url, url)) {
      entry.lastUse = ++requests;
      return entry.font;
    }
  cache.push_back({url, size, LoadImageFont(url, size, true), ++requests});
  FontPtr font = cache.back().font;
  Trim();
  return font;
}

const std::vector<TMyFont>& FontCacheEntries() { return cache; }

size_t FontCacheBytes() {
  size_t total = 0;
  for (const TMyFont& entry : cache) total += Cost(entry);
  return total;
}
