/*
 * Builds the stages and their levels from two documents, one with the numbers and one with the
 * titles. setup leads to loadFrom, which numbers stages and levels from 1, and the getters look
 * records up by those ids. getQuestLevelData returns a pointer into a stage's own level vector, so
 * it holds only while that vector is unchanged.
 */
#include "campaign/TLevelManager.h"

#include <algorithm>

#include "framework/StringUtils.h"
#include "framework/TKvdFile.h"
#include "framework/TTxtFile.h"
#include "framework/Paths.h"

std::unique_ptr<TLevelManager> levelManager;

namespace {

int Capped(int n, int most, const std::string& what) {
  // With a limit of 64, a count of 70 is reported and becomes 64, while -3 becomes 0 without a
  // report.
  if (n > most) {
    TKvdFile::errorMsg("data/stages.dat : " + what + " " + std::to_string(n) + " capped at " +
                       std::to_string(most));
    return most;
  }
  return std::max(0, n);
}

// A threshold word as a decimal integer: 0 when it is not a number.
int Word(const std::vector<std::string>& words, size_t k) {
  // A missing word counts as 0, so a level may list fewer than three thresholds.
  if (k >= words.size()) return 0;
  return static_cast<int>(std::strtol(words[k].c_str(), nullptr, 10));
}

// Exactly the blank-separated words: a double blank makes an empty word, as authors
// of the file rely on when they count words.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(' ', start);
    if (at == std::string::npos) {
      words.push_back(text.substr(start));
      return words;
    }
    words.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

void TLevelManager::setup() { _setupQuestLevels(); }

void TLevelManager::_setupQuestLevels() {
  const TKvdFilePtr file = LoadKvdFile(dataRoot + "data/stages.dat");
  const TTxtFilePtr titles = LoadTxtFile(dataRoot + "txt/stages.txt");
  loadFrom(*file, *titles);
}

void TLevelManager::loadFrom(const TKvdFile& file, const TTxtFile& titles) {
  // Emptied first, so that a second load replaces the stages instead of adding to them.
  stages.clear();
  const int n = Capped(static_cast<int>(file.getFloat("stages::i")), MAX_STAGES, "stages");
  for (int i = 1; i <= n; ++i) {
    const std::string key = "stages::stage" + std::to_string(i) + "::";
    auto s = std::make_shared<TStageData>();
    s->id = i;
    s->posX = static_cast<int>(file.getFloat(key + "position", 0));
    s->posY = static_cast<int>(file.getFloat(key + "position", 1));
    const int m = Capped(static_cast<int>(file.getFloat(key + "levels")), MAX_LEVELS, "levels");
    // ileAdd is the number of all levels, additional ones included; ile, raised in the loop below,
    // leaves those out.
    s->ileAdd = m;
    s->title = GetTxtLine(titles, static_cast<int>(file.getFloat(key + "title")));
    for (int j = 1; j <= m; ++j) {
      const std::string levelKey = key + "level" + std::to_string(j);
      TLevelData ld;
      const std::vector<std::string> words = Words(file.getString(levelKey, 1));
      // Exactly four words make a level additional. The fourth is counted but its content is not
      // read, so even a trailing blank after three thresholds has this effect.
      if (words.size() == 4)
        ld.additional = 1;
      else
        ++s->ile;
      ld.id = j;
      ld.url = dataRoot + file.getString(levelKey, 0);
      ld.score1 = Word(words, 0);
      ld.score2 = Word(words, 1);
      ld.score3 = Word(words, 2);
      s->levels.push_back(ld);
    }
    stages.push_back(s);
  }
}

StageDataPtr TLevelManager::getStageData(int stage) const {
  for (const StageDataPtr& s : stages)
    if (s->id == stage) return s;
  return nullptr;
}

const TLevelData* TLevelManager::getQuestLevelData(int stage, int level) const {
  const StageDataPtr s = getStageData(stage);
  if (!s) return nullptr;
  for (const TLevelData& ld : s->levels)
    if (ld.id == level) return &ld;
  return nullptr;
}
