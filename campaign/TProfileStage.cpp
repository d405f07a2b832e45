/*
 * Answers questions about one stage's progress by walking its level records. CountData stores its
 * totals in the record, so it has to run again after stars or additionalUnlocked change.
 */
#include "campaign/TProfileStage.h"

int TProfileStage::AllStars() const {
  for (const TProfileLevel& l : levels)
    if (l.stars < 3) return 0;
  return 1;
}

int TProfileStage::FindLessStars(int /*unused*/) const {
  for (int s = 0; s < 3; ++s)
    for (const TProfileLevel& l : levels)
      if (l.stars == s) return l.id;
  return 0;
}

int TProfileStage::countLevelsUpTo(int upTo) const {
  int n = 0;
  for (const TProfileLevel& l : levels)
    if (l.id >= 1 && l.id <= upTo) ++n;
  return n;
}

int TProfileStage::AllLevelsDone() const {
  if (!stage) return 0;
  const int limit = additionalStart ? stage->ileAdd : stage->ile;
  return countLevelsUpTo(limit) == limit ? 1 : 0;
}

// Takes the levels as won in order, so the number of records gives the next one: 4 records lead to
// level 5. The result is -1 if that level is additional, and 0 with no stage or none left.
int TProfileStage::GetFirstUnplayed(int includeAdditional) const {
  const int n = static_cast<int>(levels.size());
  if (includeAdditional) return n + 1;
  if (!stage) return 0;
  int position = 0;
  for (const TLevelData& ld : stage->levels) {
    ++position;
    if (position == n + 1) return ld.additional ? -1 : n + 1;
  }
  return 0;
}

// An unlock raises the maximum: 24 stars of 30 give 0.8, but 0.53 once 5 additional levels make it
// 45.
void TProfileStage::CountData() {
  stars = 0;
  for (const TProfileLevel& l : levels) stars += l.stars;
  int m = 0;
  if (stage) m = additionalUnlocked ? stage->ileAdd : stage->ile;
  // A stage of no levels has no share to earn.
  starPer = m > 0 ? static_cast<float>(stars) / static_cast<float>(3 * m) : 0.0f;
}

TProfileLevel* TProfileStage::getLevel(int levelId) {
  for (TProfileLevel& l : levels)
    if (l.id == levelId) return &l;
  return nullptr;
}

const TProfileLevel* TProfileStage::getLevel(int levelId) const {
  for (const TProfileLevel& l : levels)
    if (l.id == levelId) return &l;
  return nullptr;
}
