// The profile's files: "profile.dat" in its fixed key order, "questlevel.lvl", and
// reading them back with every id resolved through the campaign tables.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "board/TLevel.h"
#include "campaign/TLevelManager.h"
#include "campaign/TProfile.h"
#include "framework/StringUtils.h"
#include "framework/TKvdFile.h"
#include "levelplay/TMainGame.h"
#include "platform/Files.h"
#include "framework/Paths.h"

namespace {

std::string N(int k) { return std::to_string(k); }

// Reads a list length and keeps it within 0 to most, since the loaders loop that many times. With
// most 1000, 5000 is reported and becomes 1000, while -3 silently becomes 0.
int Count(const TKvdFile& f, const std::string& key, int most) {
  const int n = static_cast<int>(f.getFloat(key));
  if (n > most) {
    TKvdFile::errorMsg(f._path + " : " + key + " " + N(n) + " capped at " + N(most));
    return most;
  }
  return std::max(0, n);
}

// The cast cuts any fraction towards zero: 2.9 reads 2.
int Int(const TKvdFile& f, const std::string& key) { return static_cast<int>(f.getFloat(key)); }

// A decimal part of a level string; a part that is not a number reads 0.
int Part(const std::vector<std::string>& parts, size_t k) {
  // A missing part also reads 0, and a number followed by other text keeps its leading digits:
  // "12x" reads 12.
  return k < parts.size() ? static_cast<int>(std::strtol(parts[k].c_str(), nullptr, 10)) : 0;
}

}  // namespace

// Building the document also writes the unfinished board when questLevelPath is not empty; pass an
// empty path to get the document alone. The key spellings differ in letter case from those in
// ProfileFromKvd ("Profile::score" here, "profile::score" there), so the pair relies on key
// look-up ignoring case.
std::shared_ptr<TKvdFile> TProfile::toKvd(const std::string& questLevelPath) {
  auto f = NewKvdFile();
  // Whole numbers go through float, which holds them exactly up to 16,777,216.
  auto num = [&f](const std::string& key, int v) { f->setFloat(key, static_cast<float>(v)); };
  f->setString("profile::name", name);
  num("Profile::nrLevelu", nrLevelu);
  num("Profile::nrStage", nrStageu);
  num("Profile::score", score);
  f->setString("Profile::gameType", gameType);
  f->setString("Profile::gameMode", gameMode);
  f->setString("Profile::matchType", matchType);
  num("Profile::ulozone", ulozone);
  num("profile::hero", hero);
  num("profile::allCash", allCash);
  num("profile::byloStory2", byloStory2);
  num("profile::byloStory3", byloStory3);
  num("profile::byloStory4", byloStory4);
  num("profile::byloShowParkInfo", byloShowParkInfo);
  num("profile::byloBoughtInPark", byloBoughtInPark);
  num("profile::isKupioneRaz", isKupioneRaz);
  num("Profile::questLevel", questLevel ? 1 : 0);
  if (questLevel) {
    // The board is written first, so a profile that names it always finds one.
    if (!questLevelPath.empty()) questLevel->save(questLevelPath);
    // Kept only together with an unfinished level, and written as 0 when there is no main game.
    num("Profile::levelTime", mainGame ? mainGame->levelTime : 0);
  }
  num("Profile::tutorial::tips", static_cast<int>(lekcjeTutoriala.size()));
  // k rises only for tips that are written, so the keys run from tip1 without gaps, as the reader
  // expects. The park, award and dialog lists are numbered the same way.
  int k = 0;
  for (const TipPtr& t : lekcjeTutoriala)
    if (t) f->setString("profile::tutorial::tip" + N(++k), t->id);
  _saveLevelDatas(*f);
  _savePark(*f);
  _saveAwards(*f);
  _savePowerUpsUse(*f);
  _saveDialogs(*f);
  return f;
}

bool TProfile::save() {
  // Without a save folder (a test that set none) there is nowhere to write.
  if (saveRoot.empty()) return false;
  const std::string folder = folderPath();
  // The folder is named by the profile's id, so a new or renamed profile gets its folder at its
  // first save.
  if (FileType(folder) == PathType::None) {
    CreateFolder(folder);
    GrantFolderAccess(folder);
  }
  // toKvd finishes first, board included, and only then is "profile.dat" written; its result is
  // the one returned.
  return toKvd(folder + "/questlevel.lvl")->save(filePath());
}

// Stages and levels are keyed by their place in the list, counted from 1, and carry their real ids
// as values. Level 3 with score 1200, time 95 and 2 stars, first in its stage, is stored under
// level1 as "3|1200|95|2". _loadLevelDatas reads the parts by position, so their order must match
// there.
void TProfile::_saveLevelDatas(TKvdFile& f) const {
  f.setFloat("profile::stages::i", static_cast<float>(stagesData.size()));
  int k = 0;
  for (const ProfileStagePtr& s : stagesData) {
    const std::string key = "profile::stages::stage" + N(++k) + "::";
    f.setFloat(key + "id", static_cast<float>(s->id));
    f.setFloat(key + "levels", static_cast<float>(s->levels.size()));
    f.setFloat(key + "additionalUnlocked", static_cast<float>(s->additionalUnlocked));
    f.setFloat(key + "additionalStart", static_cast<float>(s->additionalStart));
    int j = 0;
    for (const TProfileLevel& l : s->levels)
      f.setString(key + "level" + N(++j), N(l.id) + "|" + N(l.score) + "|" + N(l.time) + "|" + N(l.stars));
  }
}

// Only the id of an item is kept; its fade state is not, and _loadPark makes fresh items from the
// ids.
void TProfile::_savePark(TKvdFile& f) const {
  f.setFloat("profile::park::i", static_cast<float>(parkItems.size()));
  int k = 0;
  for (const ParkObjPtr& o : parkItems)
    if (o) f.setFloat("profile::park::item" + N(++k), static_cast<float>(o->id));
}

void TProfile::_saveAwards(TKvdFile& f) const {
  f.setFloat("profile::awards::i", static_cast<float>(awards.size()));
  int k = 0;
  for (const AwardPtr& a : awards)
    if (a) f.setFloat("profile::awards::award" + N(++k), static_cast<float>(a->id));
}

void TProfile::_savePowerUpsUse(TKvdFile& f) const {
  // These keys count from 0, unlike the lists, which count from 1.
  for (int k = 0; k < 6; ++k) f.setFloat("profile::powerUpsUse::powerUp" + N(k), static_cast<float>(powerUpsUse[k]));
}

void TProfile::_saveDialogs(TKvdFile& f) const {
  f.setFloat("profile::dialogs::i", static_cast<float>(miniStorys.size()));
  int k = 0;
  for (const DialogPtr& d : miniStorys)
    if (d) f.setFloat("profile::dialogs::dial" + N(++k), static_cast<float>(d->id));
}

// The file counts as broken when its text yields no "profile" group, which is also the case for an
// empty file. A path that is missing, is no file or cannot be read takes the other branch and
// nothing is renamed.
ProfilePtr LoadProfile(const std::string& path) {
  auto f = std::make_shared<TKvdFile>();
  std::string bytes;
  const std::string resolved = ResolvePath(path);
  if (FileType(resolved) == PathType::File && LoadFileBytes(resolved, bytes)) {
    f->loadFromText(DecodeFileText(bytes), path);
    if (!f->_grupa->getGroup("profile")) {
      // A broken file is kept for the player rather than saved over by an empty profile.
      const std::string aside = resolved + ".bad";
      std::rename(resolved.c_str(), aside.c_str());
      TKvdFile::errorMsg("Uszkodzony profil odlozony jako : " + aside);
      // Starts from a new document rather than f, so nothing half-read from the broken file enters
      // the profile.
      ProfilePtr p = ProfileFromKvd(*NewKvdFile(), path);
      p->loadedFromBadFile = 1;
      return p;
    }
  } else {
    f->Load(path);  // reports the missing file
  }
  return ProfileFromKvd(*f, path);
}

// Fills a new profile from the document. The plain fields come first because later steps use them:
// _loadAwards picks each award by iAmMale(), which needs hero already set. Ids the campaign tables
// do not know are left out of the lists, so they are gone from the file after the next save.
ProfilePtr ProfileFromKvd(const TKvdFile& f, const std::string& path) {
  auto p = std::make_shared<TProfile>();
  p->name = f.getString("Profile::name");
  p->url = path;
  p->nrLevelu = Int(f, "profile::nrLevelu");
  p->nrStageu = Int(f, "profile::nrStage");
  p->puzzles = Int(f, "profile::puzzles");
  p->score = Int(f, "profile::score");
  p->gameType = f.getString("profile::gameType");
  p->gameMode = f.getString("profile::gameMode");
  p->matchType = f.getString("profile::matchType");
  p->byloStory2 = Int(f, "profile::byloStory2");
  p->byloStory3 = Int(f, "profile::byloStory3");
  p->byloStory4 = Int(f, "profile::byloStory4");
  p->byloShowParkInfo = Int(f, "profile::byloShowParkInfo");
  // The read above has already replaced the member's default, so an empty value must be set back
  // here.
  if (p->matchType.empty()) p->matchType = "SWAP";
  p->hero = Int(f, "profile::hero");
  p->allCash = Int(f, "profile::allCash");
  p->isKupioneRaz = Int(f, "profile::isKupioneRaz");
  // The flag alone decides whether the board is loaded; a "questlevel.lvl" left from an earlier
  // save is ignored when it is 0.
  if (Int(f, "profile::questLevel") != 0)
    p->questLevel = LoadLevel(ExtractDir(path) + "/questlevel.lvl", mainGame ? mainGame->m3Game.get() : nullptr,
                              "SWAP");
  const int tips = Count(f, "profile::tutorial::tips", TProfile::MAX_LIST);
  for (int k = 1; k <= tips; ++k) {
    const std::string id = f.getString("profile::tutorial::tip" + N(k));
    if (TipPtr t = GetTipById(id))
      p->lekcjeTutoriala.push_back(t);
    else
      std::printf("NOT LOADED TIP %s\n", id.c_str());
  }
  p->_loadLevelDatas(f);
  p->_loadPark(f);
  p->_loadAwards(f);
  p->_loadPowerUpsUse(f);
  p->_loadDialogs(f);
  return p;
}

// Rebuilds the stage records, with the first record winning wherever a stage or a level appears
// twice. Skipped records do not stop the loop, so the ones after them still load.
void TProfile::_loadLevelDatas(const TKvdFile& f) {
  stagesData.clear();
  const int n = Count(f, "profile::stages::i", MAX_STAGE_RECORDS);
  for (int k = 1; k <= n; ++k) {
    const std::string key = "profile::stages::stage" + N(k) + "::";
    auto s = std::make_shared<TProfileStage>();
    s->id = Int(f, key + "id");
    s->stage = levelManager ? levelManager->getStageData(s->id) : nullptr;
    // A record of no campaign stage (or a second one of a stage) has nothing to show.
    if (!s->stage || getProfileStageData(s->id)) continue;
    s->additionalUnlocked = Int(f, key + "additionalUnlocked");
    s->additionalStart = Int(f, key + "additionalStart");
    const int m = Count(f, key + "levels", MAX_LEVEL_RECORDS);
    for (int j = 1; j <= m; ++j) {
      const std::string text = f.getString(key + "level" + N(j));
      if (text.empty()) continue;
      const std::vector<std::string> parts = SplitString(text, "|");
      // Fewer than four parts are accepted and filled with zeros: "3|1200" becomes level 3 with
      // score 1200, time 0 and no stars. A fifth part rejects the whole entry.
      if (parts.empty() || parts.size() > 4) continue;
      // Stars are forced into 0 to 3, so a stored 7 counts as 3; the other parts are taken as
      // read.
      TProfileLevel l{Part(parts, 0), Part(parts, 1), Part(parts, 2), std::clamp(Part(parts, 3), 0, 3)};
      if (s->getLevel(l.id)) continue;
      s->levels.push_back(l);
    }
    stagesData.push_back(s);
  }
}

void TProfile::_loadPark(const TKvdFile& f) {
  parkItems.clear();
  const int n = Count(f, "profile::park::i", MAX_LIST);
  for (int k = 1; k <= n; ++k)
    if (ParkObjPtr o = NewParkItem(Int(f, "profile::park::item" + N(k)))) parkItems.push_back(o);
  // An object a later purchase replaced goes.
  std::vector<ParkObjPtr> kept;
  // Each item is tested against the full list, not against kept, so neither file order nor chains
  // matter. If B removes A and C removes B, only C stays, although B itself is dropped.
  for (const ParkObjPtr& o : parkItems) {
    bool replaced = false;
    for (const ParkObjPtr& other : parkItems)
      if (other != o && other->removes == o->id)
        replaced = true;
    if (!replaced) kept.push_back(o);
  }
  parkItems = kept;
}

void TProfile::_loadAwards(const TKvdFile& f) {
  awards.clear();
  const int n = Count(f, "profile::awards::i", MAX_LIST);
  // The award is looked up by id and hero together, so the same saved id may give a different
  // award object for the girl and the boy.
  for (int k = 1; k <= n; ++k)
    if (AwardPtr a = GetAwardById(Int(f, "profile::awards::award" + N(k)), iAmMale())) awards.push_back(a);
}

void TProfile::_loadPowerUpsUse(const TKvdFile& f) {
  for (int k = 0; k < 6; ++k) powerUpsUse[k] = Int(f, "profile::powerUpsUse::powerUp" + N(k));
}

void TProfile::_loadDialogs(const TKvdFile& f) {
  miniStorys.clear();
  const int n = Count(f, "profile::dialogs::i", MAX_LIST);
  for (int k = 1; k <= n; ++k)
    if (DialogPtr d = GetDialogById(Int(f, "profile::dialogs::dial" + N(k)))) miniStorys.push_back(d);
}
