/*
 * Swaps the game's global campaign state for a small made-up one before each test and puts the old
 * state back afterwards. SetUp keeps the save paths, the look-up tables and the park catalogue,
 * points the paths into a temporary folder, loads a level manager from text and fills the lists
 * with records that carry little but an id. The look-ups then search those lists, so a test can
 * change a list and see the effect at once. A derived fixture calls this SetUp before its own work
 * and this TearDown after it.
 */
#pragma once
// A campaign world for the tests: a save root of its own, a small campaign structure
// read from text, and the park, award, tip and dialog tables filled with bare records.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "campaign/CampaignTables.h"
#include "campaign/TLevelManager.h"
#include "campaign/TProfile.h"
#include "framework/TKvdFile.h"
#include "framework/TTxtFile.h"
#include "framework/Paths.h"
#include "tests/platform/TempFolder.h"
#include "tests/shell/ShellTestSupport.h"

// Stage 1: three normal levels and one additional; stage 2: two levels; stage 3: one.
inline constexpr const char* SMALL_CAMPAIGN = R"(stages {
	i = 3
	stage1 {
		position = 300, 420
		levels = 4
		title = 1
		level1 = "data/levels/level-1.lvl", "100 200 300"
		level2 = "data/levels/level-2.lvl", "100 200 300"
		level3 = "data/levels/level-4.lvl", "100 200 300"
		level4 = "data/levels/level-8.lvl", "100 200 300 add"
	}
	stage2 {
		position = 500, 300
		levels = 2
		title = 2
		level1 = "data/levels/level-11.lvl", "100 200 300"
		level2 = "data/levels/level-3.lvl", "100 200 300"
	}
	stage3 {
		levels = 1
		title = 3
		level1 = "data/levels/level-5.lvl", "100 200 300"
	}
}
)";

class CampaignFixture : public testing::Test {
 protected:
  void SetUp() override {
    savedRoot = saveRoot;
    savedFolder = profilesFolder;
    savedList = profilesListPath;
    // The three paths build on each other in this order, and the folder keeps its closing slash
    // because file names are added straight to it.
    saveRoot = scratch.path() + "/Lumbrise";
    profilesFolder = saveRoot + "/Profiles/";
    profilesListPath = profilesFolder + "profiles.dat";
    std::filesystem::create_directories(profilesFolder);
    useCampaign(SMALL_CAMPAIGN);
    for (int id = 1; id <= 44; ++id) park.push_back(Make<TParkObj>(id));
    for (int id = 1; id <= 18; ++id) {
      male.push_back(Make<TAward>(id));
      female.push_back(Make<TAward>(id));
    }
    for (const char* id : {"FIRST-SWAP", "PARK-BUY", "TIMED"}) {
      auto t = std::make_shared<TTutorialTip>();
      t->id = id;
      tips.push_back(t);
    }
    for (int id = 1; id <= 14; ++id) dialogs.push_back(Make<TDialog>(id));
    TCampaignTables& t = CampaignTables();
    // A full copy, taken before the functions below are replaced through the reference t; TearDown
    // could not restore them otherwise.
    saved = t;
    savedCatalogue = ParkCatalogue();
    // The catalogue gets its own list but shares the records with park, so a change to a record is
    // seen through both.
    ParkCatalogue() = park;
    // These functions hold this fixture's pointer, so they must not stay in the global tables once
    // the test object is gone.
    t.getAwardById = [this](int id, bool isMale) { return Find(isMale ? male : female, id); };
    t.getTipById = [this](const std::string& id) -> TipPtr {
      for (const TipPtr& tip : tips)
        if (tip->id == id) return tip;
      return nullptr;
    };
    t.getDialogById = [this](int id) { return Find(dialogs, id); };
    t.reloadTips = [this] { return tips; };
    t.reloadDialogs = [this] { return dialogs; };
    t.setStageViewShowLevels = [this](int on) { showLevels = on; };
  }
  void TearDown() override {
    CampaignTables() = saved;
    ParkCatalogue() = savedCatalogue;
    levelManager.reset();
    saveRoot = savedRoot;
    profilesFolder = savedFolder;
    profilesListPath = savedList;
  }
  // May be called again during a test: the new manager replaces the earlier one whole, so no
  // stages carry over. The three text lines are the stage titles, which the campaign text picks by
  // number.
  void useCampaign(const std::string& text) {
    TKvdFile f;
    f.loadFromText(text, "data/stages.dat");
    levelManager = std::make_unique<TLevelManager>();
    levelManager->loadFrom(f, *TxtFileFromText("Old Town\nCastle\nGarden\n"));
  }
  template <class T>
  static std::shared_ptr<T> Make(int id) {
    auto r = std::make_shared<T>();
    r->id = id;
    return r;
  }
  // Returns the first record with the id, or null if there is none. The list must not hold empty
  // pointers, as each one is read unchecked.
  template <class T>
  static std::shared_ptr<T> Find(const std::vector<std::shared_ptr<T>>& list, int id) {
    for (const auto& r : list)
      if (r->id == id) return r;
    return nullptr;
  }

  TempFolder scratch;
  std::string savedRoot, savedFolder, savedList;
  TCampaignTables saved;
  std::vector<ParkObjPtr> park, savedCatalogue;
  // The ids of a park list: a profile holds items of its own, not the catalogue's.
  static std::vector<int> Ids(const std::vector<ParkObjPtr>& items) {
    std::vector<int> ids;
    for (const ParkObjPtr& o : items) ids.push_back(o->id);
    return ids;
  }
  std::vector<AwardPtr> male, female;
  std::vector<TipPtr> tips;
  std::vector<DialogPtr> dialogs;
  // Stays -1 until the stage view function is called, then holds the last value passed to it.
  int showLevels = -1;
};
