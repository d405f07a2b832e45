/*
 * Builds the two award lists, one per hero, and plugs FindAward into the campaign's look-ups.
 * LoadAwards reads the documents and passes them to LoadAwardsFrom, which pairs each award's id
 * with its lines of text.
 */
#include "campaign/TAwards.h"

#include <algorithm>

#include "framework/Paths.h"
#include "framework/TKvdFile.h"
#include "framework/TTxtFile.h"

std::vector<AwardPtr> awardsFemale;
std::vector<AwardPtr> awardsMale;

namespace {

AwardPtr Make(int id, const TTxtFile& txt, int name, int descr) {
  auto a = std::make_shared<TAward>();
  a->id = id;
  a->title = GetTxtLine(txt, name);
  a->descr = GetTxtLine(txt, descr);
  return a;
}

}  // namespace

void LoadAwardsFrom(const TKvdFile& file, const TTxtFile& female, const TTxtFile& male) {
  // Emptied first so that a second load replaces the lists instead of doubling them.
  awardsFemale.clear();
  awardsMale.clear();
  // A negative count reads as 0 and 250 as 100, which bounds the loop whatever the file says.
  const int n = std::clamp(static_cast<int>(file.getFloat("awards::i")), 0, MAX_AWARDS);
  for (int i = 1; i <= n; ++i) {
    const std::string key = "awards::award" + std::to_string(i) + "::";
    const int id = static_cast<int>(file.getFloat(key + "id"));
    const int name = static_cast<int>(file.getFloat(key + "name"));
    const int descr = static_cast<int>(file.getFloat(key + "descr"));
    awardsMale.push_back(Make(id, female, name, descr));
    awardsFemale.push_back(Make(id, male, name, descr));
  }
  CampaignTables().getAwardById = FindAward;
}

void LoadAwards() {
  TKvdFile file;
  file.Load(dataRoot + "data/awards.dat");
  const TTxtFilePtr female = LoadTxtFile(dataRoot + "txt/awardsFemale.txt");
  const TTxtFilePtr male = LoadTxtFile(dataRoot + "txt/awardsMale.txt");
  // An empty table stands in for a text file that did not load, since LoadAwardsFrom takes
  // references and a null pointer must not be dereferenced.
  const TTxtFilePtr none = TxtFileFromText("");
  LoadAwardsFrom(file, female ? *female : *none, male ? *male : *none);
}

AwardPtr FindAward(int id, bool male) {
  for (const AwardPtr& a : male ? awardsMale : awardsFemale)
    if (a->id == id) return a;
  return nullptr;
}
