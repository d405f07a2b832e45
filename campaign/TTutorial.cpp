/*
 * Loads the tutorial tips from the data file into a shared list of templates and plays at most one
 * copy of a tip at a time. A screen's hook stores the screen in the tutorial and then updates or
 * draws it. While a tip plays, an update only advances that tip; otherwise it looks through the
 * active profile's pending tips and starts the first one whose screen and conditions match.
 * Starting a tip also takes it off the pending list. InstallTutorialHooks connects all this to the
 * park, the level screen and the campaign tables.
 */
#include "campaign/TTutorial.h"

#include <algorithm>

#include "campaign/ActiveProfile.h"
#include "campaign/CampaignTables.h"
#include "campaign/ParkHooks.h"
#include "campaign/TPark.h"
#include "framework/FontCache.h"
#include "framework/StringUtils.h"
#include "framework/TKvdFile.h"
#include "framework/TMouse.h"
#include "framework/TTxtFile.h"
#include "levelplay/TLevelHost.h"
#include "levelplay/TMainGame.h"
#include "framework/Paths.h"

std::vector<TutorialTipPtr> tutorialTips;
std::function<int(float& per)> tutorialParkPick;
std::unique_ptr<TTutorial> tutorial;

namespace {

// Clamped so that a bad count cannot drive the loops too far: with a limit of 64, a stored 70
// gives 64 and -1 gives 0.
int Count(const TKvdFile& f, const std::string& key, int limit) {
  return std::clamp(static_cast<int>(f.getFloat(key)), 0, limit);
}

// Numbering starts at 1. With the key "tutorial::tut3" the conditions come from
// "tutorial::tut3::conds" for the count, then "tutorial::tut3::condition1",
// "tutorial::tut3::condition2" and so on.
std::vector<std::string> Lines(const TKvdFile& f, const std::string& key, const std::string& countKey,
                               const std::string& lineKey) {
  std::vector<std::string> out;
  const int n = Count(f, key + countKey, MAX_TIP_LINES);
  for (int j = 1; j <= n; ++j) out.push_back(f.getString(key + lineKey + std::to_string(j)));
  return out;
}

}  // namespace

TTutorial::TTutorial() { id = "TUTORIAL"; }

void TTutorial::setup() {
  LoadArrowImages();
  font[0] = GetFont(dataRoot + "gfx/fonts/Orvel.ttf", 24);
  font[1] = GetFont(dataRoot + "gfx/fonts/Orvel.ttf", 20);
  font[2] = GetFont(dataRoot + "gfx/fonts/Orvel.ttf", 24);
  const TKvdFilePtr file = LoadKvdFile(dataRoot + "data/tutorial.dat");
  const TTxtFilePtr texts = LoadTxtFile(dataRoot + file->getString("tutorial::txtFile"));
  loadTips(*file, *texts);
}

void TTutorial::loadTips(const TKvdFile& file, const TTxtFile& texts) {
  tutorialTips.clear();
  const int n = Count(file, "tutorial::i", MAX_TUTORIAL_TIPS);
  for (int i = 1; i <= n; ++i) {
    const std::string key = "tutorial::tut" + std::to_string(i);
    auto tip = std::make_shared<TTutorialTip>();
    _setupTipStandards(*tip, file, key, texts);
    _setupTipConditions(*tip, file, key);
    _setupTipActions(*tip, file, key);
    _setupTipEraseConditions(*tip, file, key);
    tutorialTips.push_back(tip);
  }
}

void TTutorial::_setupTipStandards(TTutorialTip& tip, const TKvdFile& f, const std::string& key,
                                   const TTxtFile& texts) {
  tip.id = UpperCase(f.getString(key + "::id"));
  tip.showTitle = static_cast<int>(f.getFloat(key + "::showTitle"));
  tip.title = GetTxtLine(texts, static_cast<int>(f.getFloat(key + "::title")));
  tip.txt = GetTxtLine(texts, static_cast<int>(f.getFloat(key + "::txt")));
  tip.secondTxt = GetTxtLine(texts, static_cast<int>(f.getFloat(key + "::secondTxt")));
  // The table's answer for a line it does not have starts with "(": no second text.
  if (!tip.secondTxt.empty() && tip.secondTxt[0] == '(') tip.secondTxt.clear();
  // Upper case because update() compares it directly with the screen's id, which has to be in
  // capitals to match.
  tip.screen = UpperCase(f.getString(key + "::screen"));
  tip.heightAdd = f.getFloat(key + "::heightAdd");
}

void TTutorial::_setupTipConditions(TTutorialTip& tip, const TKvdFile& f, const std::string& key) {
  tip.conditions = TTutorialTip::compileConditions(Lines(f, key, "::conds", "::condition"));
}

void TTutorial::_setupTipActions(TTutorialTip& tip, const TKvdFile& f, const std::string& key) {
  tip.actions = TTutorialTip::compileActions(Lines(f, key, "::actions", "::action"));
}

void TTutorial::_setupTipEraseConditions(TTutorialTip& tip, const TKvdFile& f, const std::string& key) {
  tip.eraseConds = TTutorialTip::compileEraseConditions(Lines(f, key, "::eraseConds", "::eraseCondition"));
}

int TTutorial::bylTutorial(const std::string& tipId) const {
  const TProfile* p = ActiveProfile();
  return p ? p->QUEST_ByLTutorial(tipId) : 0;
}

// Ignores case. If two tips share an id, the one earlier in the list is returned; nullptr when
// none has it.
TutorialTipPtr TTutorial::getTipById(const std::string& tipId) const {
  const std::string want = UpperCase(tipId);
  for (const TutorialTipPtr& t : tutorialTips)
    if (UpperCase(t->id) == want) return t;
  return nullptr;
}

void TTutorial::startTutorial(const std::string& tipId) {
  if (!tipId.empty()) startTutorial(getTipById(tipId));
}

void TTutorial::startTutorial(const TutorialTipPtr& tip) {
  if (!tip) return;
  if (TMouse* m = GetMouse()) m->clear();
  if (mainGame) mainGame->hideHint();
  if (TProfile* p = ActiveProfile()) {
    // Removed at the start of the tip, not at its end, so a tip that is killed halfway does not
    // start again from this list. Every entry with the same id goes, and null entries with it.
    auto& pending = p->lekcjeTutoriala;
    const std::string want = UpperCase(tip->id);
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [&](const TipPtr& t) { return !t || UpperCase(t->id) == want; }),
                  pending.end());
  }
  // Played from a copy: the loaded tip keeps its whole script for the next start.
  actTip = std::make_shared<TTutorialTip>(*tip);
  actTip->reset();
  actTip->countDims();
}

void TTutorial::update() {
  if (actTip) {
    const TutorialTipPtr keep = actTip;  // the tip may end itself during its update
    keep->update(ekr);
    return;
  }
  TProfile* p = ActiveProfile();
  if (!p || !ekr) return;
  // A copy, because startTutorial erases from the profile's own list and goes on using the tip
  // reference this loop passed to it.
  const std::vector<TipPtr> pending = p->lekcjeTutoriala;
  for (const TipPtr& held : pending) {
    if (!held) continue;
    // The tip as loaded now; a profile loaded before the tips were reloaded may hold the
    // earlier load's.
    const TutorialTipPtr current = getTipById(held->id);
    const TutorialTipPtr& tip = current ? current : held;
    if (tip->screen == ekr->id && tip->check(ekr)) {
      startTutorial(tip);
      return;
    }
  }
}

void TTutorial::draw() {
  if (actTip) actTip->draw(ekr);
}

// Drops the tip at once, without a fade; it is not put back among the pending tips.
void TTutorial::Kill() { actTip = nullptr; }

void TutorialUpdateHook(TEkran* screen) {
  const TProfile* p = ActiveProfile();
  if (noTutorial || !p || !p->tutorialOn || !tutorial) return;
  tutorial->ekr = screen;
  tutorial->update();
}

void TutorialDrawHook(TEkran* screen) {
  const TProfile* p = ActiveProfile();
  if (!p || !p->tutorialOn || !tutorial) return;
  tutorial->ekr = screen;
  tutorial->draw();
}

// The tutorial's hooks read the global pointer at each call, so they can be installed before the
// tutorial exists.
void InstallTutorialHooks() {
  TCampaignTables& t = CampaignTables();
  t.getTipById = [](const std::string& tipId) { return tutorial ? tutorial->getTipById(tipId) : nullptr; };
  // setup() swaps in new templates; the playing tip, copied from the old ones, is then dropped.
  t.reloadTips = [] {
    if (!tutorial) return std::vector<TipPtr>{};
    tutorial->setup();
    tutorial->actTip = nullptr;
    return std::vector<TipPtr>(tutorialTips.begin(), tutorialTips.end());
  };
  // The park runs the tutorial too, and its picked offer answers "OBJ n".
  TParkHooks& parkHooks = ParkHooks();
  parkHooks.tutorialUpdateHook = [](TEkran* screen) { TutorialUpdateHook(screen); };
  parkHooks.tutorialDrawHook = [](TEkran* screen) { TutorialDrawHook(screen); };
  parkHooks.tutorialKill = [] {
    if (tutorial) tutorial->Kill();
  };
  parkHooks.tutorialTipShowing = [] { return tutorial && tutorial->actTip != nullptr; };
  // Leaves per alone when nothing is picked, so the caller sets it beforehand.
  tutorialParkPick = [](float& per) {
    if (!park || !park->pickedObj) return 0;
    per = park->pickedPer;
    return park->pickedObj->id;
  };
  TLevelTutorialHooks& h = LevelTutorialHooks();
  h.update = [](TEkran* screen) { TutorialUpdateHook(screen); };
  h.draw = [](TEkran* screen) { TutorialDrawHook(screen); };
  // Each call forces the erase and moves the fade one step, returning true while the tip is still
  // there. The local pointer keeps the tip alive when _updateAlpha clears actTip.
  h.endTip = [] {
    if (!tutorial || !tutorial->actTip) return false;
    const TutorialTipPtr tip = tutorial->actTip;
    tip->erase = 1;
    tip->_updateAlpha();
    return tutorial->actTip != nullptr;
  };
}
