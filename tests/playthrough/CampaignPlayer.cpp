/*
 * Plays the campaign through its screens with mouse and character events, and keeps an account of
 * what the screens showed to compare with the saved profile. On each flip it names the screen that
 * is up, then runs one queued step; with the queue empty and the screen steady it picks the next
 * action, which queues more steps. Wins, purchases and awards enter the account as they are seen.
 * When a finished stage is noticed in the stage view, the profile on disk is read into a second
 * account and the two are compared as text. A problem, or the end of the last wanted stage,
 * empties the queue and asks the application to quit.
 */
#include "tests/playthrough/CampaignPlayer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "campaign/TGiveAward.h"
#include "campaign/TLevelManager.h"
#include "campaign/TLoseScreen.h"
#include "campaign/TMapa.h"
#include "campaign/TMiniStory.h"
#include "campaign/TPark.h"
#include "campaign/TParkButton.h"
#include "campaign/TProfileManager.h"
#include "campaign/TStageView.h"
#include "campaign/TTutorial.h"
#include "campaign/TTutorialTip.h"
#include "campaign/TWinScreen.h"
#include "framework/Paths.h"
#include "framework/StringUtils.h"
#include "framework/TGui.h"
#include "framework/TGuiObject.h"
#include "framework/TKvdFile.h"
#include "framework/TMouse.h"
#include "framework/VirtualScreen.h"
#include "levelplay/TMainGame.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "shell/Control.h"
#include "shell/THeroPick.h"
#include "shell/TMainMenu.h"
#include "shell/dialogs/TEnterText.h"
#include "shell/dialogs/TModeSelection.h"
#include "shell/dialogs/TPopUp.h"
#include "shell/dialogs/TQuestContinue.h"
#include "tests/playthrough/CampaignSupport.h"

namespace {

constexpr int FPS = 60;
// How long a screen may stay up without the player getting anywhere on it; a level gets
// its clock and the spare frames of the play-through besides.
constexpr long SCREEN_FRAMES = 90 * FPS;
// Twenty minutes at 60 frames a second, 72000 frames, counted from the last progress and not from
// the start of the level.
constexpr long LEVEL_FRAMES = 20 * 60 * FPS;
// Where a click changes nothing: beside the board in a level, the sky in the park.
constexpr float LEVEL_QUIET_X = 30, LEVEL_QUIET_Y = 300;
constexpr float PARK_QUIET_X = 512, PARK_QUIET_Y = 200;
// A screen is answered once it has stood this many frames: one that closes may be
// followed at once by another (a second award), as a person sees before clicking.
constexpr long STEADY_FRAMES = 5;
// This and the item count below seed the expected account; if a new profile starts with anything
// else, the first comparison with the saved file fails.
constexpr int START_CASH = 20;
constexpr int FIRST_PARK_ITEMS = 18;

// Null while there is no manager or no profile. The pointer does not own the profile, so it is
// fetched anew for each use.
TProfile* Player() { return profileManager ? profileManager->profile.get() : nullptr; }

std::string N(int k) { return std::to_string(k); }

// A set is walked in ascending order, so two accounts with the same ids give the same text
// whatever order the ids came in.
std::string Joined(const std::set<int>& ids) {
  std::string out;
  for (int id : ids) out += (out.empty() ? "" : " ") + N(id);
  return out;
}

}  // namespace

// ---- the account and the saved profile, in one text

std::set<int> CampaignAccount::ParkShown(const std::set<int>& items) {
  // What each catalogue object replaces, read once from the game folder's own file, so
  // that a process without the park loaded counts the same way.
  static const std::map<int, int> replaces = [] {
    std::map<int, int> out;
    TKvdFile f;
    f.Load(std::string(LUMBRISE_GAME_DIR) + "/data/parkObjects.dat");
    const int n = static_cast<int>(f.getFloat("objects::i"));
    for (int i = 1; i <= n; ++i) {
      const std::string key = "objects::obj" + N(i) + "::";
      // A "removes" of 0 means the object replaces nothing; ParkShown tests for it below.
      out[static_cast<int>(f.getFloat(key + "id"))] = static_cast<int>(f.getFloat(key + "removes"));
    }
    return out;
  }();
  // Erased from a copy while the full set is walked, so chains work: with 1, 2 and 3 held, 2
  // replacing 1 and 3 replacing 2, only 3 is left.
  std::set<int> kept = items;
  for (int id : items)
    if (const auto it = replaces.find(id); it != replaces.end() && it->second)
      kept.erase(it->second);
  return kept;
}

// Stages 1 to the given one each get a line, even without wins, as in "stage 1: 1=500/3 2=700/2"
// (level=score/stars). Cash, park and awards are totals, not limited to those stages. The kill
// test picks the levels out of the "stage" lines, so a change of format must be made there too.
std::string CampaignAccount::summary(int stage) const {
  std::ostringstream out;
  for (int s = 1; s <= stage; ++s) {
    out << "stage " << s << ":";
    if (const auto it = won.find(s); it != won.end())
      for (const auto& [level, r] : it->second)
        out << " " << level << "=" << r.score << "/" << r.stars;
    out << "\n";
  }
  out << "cash " << cash << "\npark " << Joined(ParkShown(park)) << "\nawards " << Joined(awards)
      << "\n";
  return out.str();
}

// Finds the active player's id in profiles.dat, reads that player's profile.dat into a fresh
// account and prints it with the same summary() as the expected one, so equal contents give equal
// text. The folder must end in a slash. Where a file, the id or the profile group is missing, the
// text is empty and loaded stays false.
std::string SavedProfileSummary(const std::string& folder, int stage, bool* loaded) {
  if (loaded) *loaded = false;
  TKvdFile list;
  if (!std::filesystem::exists(folder + "profiles.dat")) return "";
  list.Load(folder + "profiles.dat");
  const std::string id = list.getString("Profiles::ActProfile");
  const std::string path = folder + id + "/profile.dat";
  if (id.empty() || !std::filesystem::exists(path)) return "";
  TKvdFile f;
  f.Load(path);
  // A file that yields no "profile" group counts as unreadable; otherwise it would pass for a
  // profile without wins.
  if (!f._grupa || !f._grupa->getGroup("profile")) return "";
  if (loaded) *loaded = true;
  CampaignAccount saved;
  const int records = static_cast<int>(f.getFloat("profile::stages::i"));
  for (int k = 1; k <= records; ++k) {
    const std::string key = "profile::stages::stage" + N(k) + "::";
    const int s = static_cast<int>(f.getFloat(key + "id"));
    const int levels = static_cast<int>(f.getFloat(key + "levels"));
    for (int j = 1; j <= levels; ++j) {
      const std::vector<std::string> parts = SplitString(f.getString(key + "level" + N(j)), "|");
      // A level is kept as four fields: "3|1200|7|2" is read as level 3, score 1200 and 2 stars,
      // the third field being ignored. An entry with another number of fields is left out and then
      // shows up as a missing win.
      if (parts.size() != 4) continue;
      saved.won[s][std::atoi(parts[0].c_str())] = {std::atoi(parts[1].c_str()),
                                                   std::atoi(parts[3].c_str())};
    }
  }
  saved.cash = static_cast<int>(f.getFloat("profile::allCash"));
  const int items = static_cast<int>(f.getFloat("profile::park::i"));
  for (int k = 1; k <= items; ++k)
    saved.park.insert(static_cast<int>(f.getFloat("profile::park::item" + N(k))));
  const int awards = static_cast<int>(f.getFloat("profile::awards::i"));
  for (int k = 1; k <= awards; ++k)
    saved.awards.insert(static_cast<int>(f.getFloat("profile::awards::award" + N(k))));
  return saved.summary(stage);
}

// ---- the player

void CampaignPlayer::Watch::see(float alpha, float dAlpha) {
  // A screen that opens fades in from nothing; one that has closed rests at nothing.
  if (dAlpha == 1 && alpha < 1) open = true;
  // Only the two ends of the fade change the flag; in between it keeps its value, so a screen on
  // its way out still counts as open until it rests at nothing.
  if (alpha == 0 && dAlpha == 0) open = false;
}

CampaignPlayer::CampaignPlayer(CampaignOptions options) : opts(std::move(options)) {}
CampaignPlayer::~CampaignPlayer() = default;

// Takes a point in the game's own coordinates and moves the mouse to the matching window position.
void CampaignPlayer::_point(float x, float y) {
  const TVirtualLayout& layout = CurrentVirtualLayout();
  InputMouseMove(layout.windowX(x), layout.windowY(y));
}

// onFlip runs one step a flip, so each empty step is one frame of waiting.
void CampaignPlayer::_wait(int frames) {
  for (int i = 0; i < frames; ++i) steps.push_back([] {});
}

// Only queues the click. It takes 5 + settle flips: the move, two of waiting, the press, the
// release, then the settling. Press and release are separate steps so that the button is seen held
// for a frame.
void CampaignPlayer::_click(float x, float y, int settle) {
  steps.push_back([this, x, y] { _point(x, y); });
  _wait(2);
  steps.push_back([] { InputMouseButton(1, true); });
  steps.push_back([] { InputMouseButton(1, false); });
  _wait(settle);
}

// The middle of the widget is worked out now, but the click is played over later flips, so the
// widget must already have come to rest. A missing widget ends the run.
void CampaignPlayer::_clickWidget(const std::shared_ptr<TGui>& gui, const std::string& id,
                                  int settle) {
  const GuiObjectPtr item = gui ? gui->getItem(id) : nullptr;
  if (!item || !item->dim) {
    _problem("no widget \"" + id + "\" to click");
    return;
  }
  _click((item->dim->x1 + item->dim->x2) / 2, (item->dim->y1 + item->dim->y2) / 2, settle);
}

// The first problem ends the run: later ones are dropped, the remaining steps are thrown away and
// the application is asked to quit.
void CampaignPlayer::_problem(const std::string& text) {
  if (finished) return;
  if (log) log("PROBLEM " + text);
  finished = true;
  steps.clear();
  RequestAppTerminate();
}

// Finds the first level without a record in the profile, stage by stage. Once a stage's additional
// levels are unlocked they come before the next stage: with ile 10 and ileAdd 15, levels 11 to 15
// are wanted first. On false the two outputs are left as they were.
bool CampaignPlayer::_target(int& stage, int& level) const {
  TProfile* p = Player();
  if (!p || !levelManager) return false;
  for (int s = 1; s <= levelManager->stageCount(); ++s) {
    const StageDataPtr data = levelManager->getStageData(s);
    const ProfileStagePtr rec = p->getProfileStageData(s);
    if (!data) continue;
    const int limit = rec && rec->additionalUnlocked ? data->ileAdd : data->ile;
    for (int l = 1; l <= limit; ++l)
      if (!rec || !rec->getLevel(l)) {
        stage = s;
        level = l;
        return true;
      }
  }
  return false;
}

// Names the screen that wants an answer, or "busy" while one is moving. The watches remember state
// between flips, so all of them are fed before the first return. A screen object that is gone is
// fed zeros, which closes its watch; that is why an open watch lets the code below use the pointer
// unchecked.
std::string CampaignPlayer::_context() {
  award.see(giveAward ? giveAward->alpha : 0, giveAward ? giveAward->dAlpha : 0);
  popup.see(popUp ? popUp->alpha : 0, popUp ? popUp->dAlpha : 0);
  resume.see(questContinue ? questContinue->alpha : 0, questContinue ? questContinue->dAlpha : 0);
  modeChoice.see(modeSelection ? modeSelection->alpha : 0,
                 modeSelection ? modeSelection->dAlpha : 0);
  heroChoice.see(heroPick ? heroPick->alpha : 0, heroPick ? heroPick->dAlpha : 0);
  stageWindow.see(stageView ? stageView->alpha : 0, stageView ? stageView->dAlpha : 0);
  lose.see(loseScreen ? loseScreen->alpha : 0, loseScreen ? loseScreen->dAlpha : 0);
  players.see(profileManager ? profileManager->alpha : 0,
              profileManager ? profileManager->dAlpha : 0);
  nameEntry.see(enterText ? enterText->alpha : 0, enterText ? enterText->dAlpha : 0);

  const std::string state = UpperCase(flowState);
  // The pop-ups lie over every other screen.
  for (const auto& [watch, name] :
       {std::pair<Watch*, const char*>{&award, "award"}, {&popup, "question"}}) {
    // The award watch alone is not enough: without an award to show, the screen below is the one
    // to answer.
    if (watch == &award && !(giveAward && giveAward->award)) continue;
    if (watch->open)
      return watch->ready(watch == &award ? giveAward->alpha : popUp->alpha,
                          watch == &award ? giveAward->dAlpha : popUp->dAlpha)
                 ? name
                 : "busy";
  }
  // The dialogs are tested before the menu itself, and the name entry before the player list it is
  // opened from.
  if (state == "MAIN-MENU") {
    if (nameEntry.open)
      return nameEntry.ready(enterText->alpha, enterText->dAlpha) ? "name-entry" : "busy";
    if (players.open)
      return players.ready(profileManager->alpha, profileManager->dAlpha) ? "players" : "busy";
    if (resume.open)
      return resume.ready(questContinue->alpha, questContinue->dAlpha) ? "continue" : "busy";
    if (modeChoice.open)
      return modeChoice.ready(modeSelection->alpha, modeSelection->dAlpha) ? "mode-choice" : "busy";
    if (heroChoice.open)
      return heroChoice.ready(heroPick->alpha, heroPick->dAlpha) ? "hero-pick" : "busy";
    return mainMenu && mainMenu->acceptsInput() && mainMenu->introShare() >= 1 ? "menu" : "busy";
  }
  if (state == "STORY") return "story";
  if (state == "MAPA" || state == "SHOW-STAGE") {
    if (stageWindow.open && stageView->stage)
      return stageWindow.ready(stageView->alpha, stageView->dAlpha) ? "stage-view" : "busy";
    return mapa && mapa->fade == 0 && mapa->dFade == 0 ? "map" : "busy";
  }
  if (state == "PARK") {
    if (miniStory && miniStory->isActive()) return "park-dialog";
    return park && park->fade == 0 && park->dFade == 0 ? "park" : "busy";
  }
  if (state == "MAIN-GAME" && mainGame && mainGame->level) {
    if (lose.open) return lose.ready(loseScreen->alpha, loseScreen->dAlpha) ? "lose" : "busy";
    if (mainGame->state == "WIN-END")
      return winScreen && winScreen->state == "WAIT" && winScreen->guiAlpha == 1 ? "win" : "busy";
    return "level";
  }
  // Any other state counts as busy, so nothing is clicked until a known screen is up.
  return "busy";
}

void CampaignPlayer::_shoot(const std::string& context) {
  if (opts.shots.empty() || context == "busy") return;
  const std::string key = N(Player() ? Player()->nrStageu : 0) + "-" + context;
  // One picture for each pair of stage and screen. The key is taken before the grab, so a failed
  // picture is not tried again.
  if (!shot.insert(key).second) return;
  const auto frame = GrabBackBuffer();
  char name[32];
  std::snprintf(name, sizeof name, "%03d", shotsTaken + 1);
  std::filesystem::create_directories(opts.shots);
  // Stage 3's map as the seventh picture becomes "007-stage3-map.png". The number goes up only
  // when the file was written, which leaves no gaps.
  if (frame && SavePixmapPNG(*frame, opts.shots + "/" + name + "-stage" + key + ".png"))
    ++shotsTaken;
}

// The order matters: the screen is named on each flip, queued steps go first even if the screen
// has changed meanwhile, then the time limit is tested, and only then is a new action chosen.
void CampaignPlayer::onFlip(long frame) {
  frameNow = frame;
  if (finished) return;
  const std::string context = _context();
  if (context != lastContext) {
    lastContext = context;
    contextSince = frame;
    lastProgress = frame;
    _shoot(context);
    if (context == "story") {
      ++stories;
      if (log) log("STORY " + N(stories));
    }
  }
  if (!steps.empty()) {
    // Copied before it leaves the queue, since pop_front destroys the original.
    const std::function<void()> step = steps.front();
    steps.pop_front();
    step();
    return;
  }
  // A click without effect is simply repeated, as the same screen comes back here with an empty
  // queue. A settle of 30 makes a round of 36 flips, so about 150 tries fit into the 5400 frames
  // of a screen.
  const long allowed = context == "level" ? LEVEL_FRAMES : SCREEN_FRAMES;
  if (frame - lastProgress > allowed) {
    _problem("no way on from the " + context + " screen (flow state " + flowState + ") after " +
             N(static_cast<int>(frame - contextSince)) + " frames");
    return;
  }
  if (frame - contextSince < STEADY_FRAMES) return;
  _act(context, frame);
}

// The names must match those _context returns, and each branch relies on the checks made there in
// the same flip. Branches queue steps and do not wait for them.
void CampaignPlayer::_act(const std::string& context, long frame) {
  if (context == "award") {
    if (giveAward->award && log)
      log("AWARD " + N(giveAward->award->id) + " " + giveAward->award->title);
    if (giveAward->award) account.awards.insert(giveAward->award->id);
    ++awardsSeen;
    _click(512, 600);
  } else if (context == "question") {
    _clickWidget(popUp->Gui, "yes");
  } else if (context == "continue") {
    _clickWidget(questContinue->Gui, "resume");
  } else if (context == "mode-choice") {
    _clickWidget(modeSelection->Gui, LowerCaseName(opts.mode));
  } else if (context == "hero-pick") {
    _clickWidget(heroPick->Gui, opts.hero == 0 ? "her" : "his");
    // The new campaign's account: what every new campaign starts with.
    if (!started) {
      // Set once, so that a repeated click on the hero screen does not start the account again. A
      // process that goes on from an old save without this screen counts from an empty account.
      started = true;
      account = CampaignAccount();
      account.cash = START_CASH;
      for (int id = 1; id <= FIRST_PARK_ITEMS; ++id) account.park.insert(id);
    }
  } else if (context == "menu") {
    _menu();
  } else if (context == "players") {
    _players();
  } else if (context == "name-entry") {
    _nameEntry();
  } else if (context == "story") {
    _click(512, 384, 12);
  } else if (context == "map") {
    _map();
  } else if (context == "stage-view") {
    // The stage view saves as it opens: the profile on disk is the one to compare.
    _checkStages();
    // _checkStages may have ended the run, and then nothing more may be queued.
    if (!finished) _stageView();
  } else if (context == "park-dialog") {
    _click(PARK_QUIET_X, PARK_QUIET_Y, 25);
  } else if (context == "park") {
    _park();
  } else if (context == "level") {
    _level();
  } else if (context == "win") {
    _win();
  } else if (context == "lose") {
    ++losses;
    if (log) log("LOST stage " + N(Player()->nrStageu) + " level " + N(Player()->nrLevelu));
    // Twenty losses in the whole run are borne; the 21st ends it.
    if (losses > 20) {
      _problem("lost more than 20 levels");
      return;
    }
    _clickWidget(loseScreen->Gui, "RESTART");
  } else {
    // A screen on its way in or out.
    lastProgress = frame;
  }
}

namespace {

bool NewPlayerListed(const std::string& name) {
  if (!profileManager) return false;
  for (const ProfilePtr& p : profileManager->_profilesList)
    if (p && p->name == name) return true;
  return false;
}

}  // namespace

// The player to play as: made first in the player list when asked for.
void CampaignPlayer::_menu() {
  TProfile* p = Player();
  // Until the wanted player is the active one, the way leads through the player list; after that
  // the same menu gets PLAY.
  if (!opts.newPlayer.empty() && !(p && p->name == opts.newPlayer)) {
    _clickWidget(mainMenu->Gui, "manager", 30);
    return;
  }
  _clickWidget(mainMenu->Gui, "PLAY", 30);
}

void CampaignPlayer::_players() {
  // New, the name, then OK with the new player picked (it is, once made).
  if (opts.newPlayer.empty() || NewPlayerListed(opts.newPlayer)) {
    _clickWidget(profileManager->Gui, "OK", 30);
    return;
  }
  // Each opening of the name entry types the name from its first letter.
  typed = 0;
  _clickWidget(profileManager->Gui, "NEW", 30);
}

void CampaignPlayer::_nameEntry() {
  if (typed < opts.newPlayer.size()) {
    // One letter a call, with three frames between; "Ann" takes three calls and the fourth presses
    // OK. The cast keeps bytes above 127 from turning into negative codes.
    const int c = static_cast<unsigned char>(opts.newPlayer[typed++]);
    steps.push_back([c] { InputCharEvent(c); });
    _wait(3);
    return;
  }
  _clickWidget(enterText->Gui, "OK", 30);
}

// Reports and compares each stage once, when its last open level has been won, and ends the run
// when no wanted level is left. If the first level still to win is in stage 4, stages 1 to 3 are
// done.
void CampaignPlayer::_checkStages() {
  int stage = 0, level = 0;
  const bool more = _target(stage, level);
  const int done = more ? stage - 1 : (levelManager ? levelManager->stageCount() : 0);
  for (int s = 1; s <= std::min(done, opts.lastStage); ++s) {
    if (!checked.insert(s).second) continue;
    const TProfile* p = Player();
    const StageDataPtr data = levelManager->getStageData(s);
    const ProfileStagePtr rec = p ? p->getProfileStageData(s) : nullptr;
    int stars = 0;
    // Indexing may add an empty entry for the stage; summary() prints the same line with or
    // without it.
    for (const auto& [l, r] : account.won[s]) stars += r.stars;
    const int levels = static_cast<int>(account.won[s].size());
    std::ostringstream line;
    line << "STAGE " << s << "  " << opts.mode << "  levels " << levels << " of "
         << (data ? data->ileAdd : 0)
         << (rec && rec->additionalUnlocked ? " (additional open)" : "") << "  stars " << stars
         << "/" << 3 * levels << "  cash " << account.cash << "  park objects "
         << CampaignAccount::ParkShown(account.park).size() << "  awards " << account.awards.size()
         << "  stories " << stories << "  losses " << losses << "  frames " << frameNow;
    if (log) log(line.str());
    // The kill test turns the comparison off: its later runs go on from a save whose wins this
    // process never saw.
    if (!opts.checkStages) continue;
    bool loaded = false;
    const std::string saved = SavedProfileSummary(profilesFolder, s, &loaded);
    const std::string expected = account.summary(s);
    if (!loaded) {
      _problem("the saved profile cannot be read after stage " + N(s));
      return;
    }
    // The whole text is compared, so a difference in cash, park or awards fails as surely as one
    // in the levels.
    if (saved != expected) {
      _problem("after stage " + N(s) + " the saved profile holds\n" + saved +
               "where the screens showed\n" + expected);
      return;
    }
  }
  // Tested after the loop, so the last stage is still compared before the run ends.
  if (!more || stage > opts.lastStage) {
    if (log) {
      log("ACCOUNT " + OneLine(account.summary(opts.lastStage)));
      log("END " + N(frameNow) + " frames");
    }
    finished = true;
    steps.clear();
    RequestAppTerminate();
  }
}

void CampaignPlayer::_map() {
  int stage = 0, level = 0;
  if (!mapa) return;
  // With every level won, the last stage's view is opened for the last comparison.
  if (!_target(stage, level)) stage = levelManager ? levelManager->stageCount() : 1;
  // A point inside the stage's outline on the map, away from the park.
  const TStagePosition& outline = mapa->stagePosition[std::clamp(stage, 1, TMapa::STAGES) - 1];
  const StageDataPtr data = levelManager->getStageData(stage);
  // The park lies on the same map, so a point inside the stage's outline is of use only if it
  // misses the park's rectangle.
  auto usable = [&](int x, int y) {
    const bool overPark = x >= TMapa::PARK_X && x < TMapa::PARK_X + TMapa::PARK_W &&
                          y >= TMapa::PARK_Y && y < TMapa::PARK_Y + TMapa::PARK_H;
    return !overPark && PointInPolygon(x, y, outline.polyX, outline.polyY);
  };
  // The stage's own position is tried first. If it will not do, the outline's bounding box is
  // searched in steps of 4, row by row from the top left, and the first usable point is taken; if
  // there is none, the first position stays.
  int x = data ? data->posX : 0, y = data ? data->posY : 0;
  if (!usable(x, y) && !outline.polyX.empty()) {
    bool found = false;
    const auto [x0, x1] = std::minmax_element(outline.polyX.begin(), outline.polyX.end());
    const auto [y0, y1] = std::minmax_element(outline.polyY.begin(), outline.polyY.end());
    for (int yy = *y0; yy <= *y1 && !found; yy += 4)
      for (int xx = *x0; xx <= *x1 && !found; xx += 4)
        if (usable(xx, yy)) {
          x = xx;
          y = yy;
          found = true;
        }
  }
  _click(static_cast<float>(x), static_cast<float>(y), 30);
}

void CampaignPlayer::_stageView() {
  // The unlock of the additional levels ends in a question of its own.
  if (stageView->showLevels) {
    lastProgress = frameNow;
    return;
  }
  int stage = 0, level = 0;
  const bool more = _target(stage, level);
  // A stage view may show another stage than the one to play, or the level may not be open in it;
  // both fall through to the close button, and the map chooses again.
  if (more && stageView->stage && stageView->stage->id == stage && stageView->isAvailable(level)) {
    const auto& levels = stageView->stage->levels;
    for (size_t i = 0; i < levels.size(); ++i) {
      if (levels[i].id != level) continue;
      int x = 0, y = 0;
      // The cell goes by the position in the list, not by the level's id.
      stageView->cellAt(static_cast<int>(i), x, y);
      _click(static_cast<float>(x + TStageView::CELL_CX),
             static_cast<float>(y + TStageView::CELL_CY), 30);
      return;
    }
  }
  // Not the stage to play: closed with its button.
  _click(static_cast<float>(stageView->butX), static_cast<float>(stageView->butY), 30);
}

// Each call does the next thing that is due: book a finished purchase, press Buy, wait for
// something moving, pick the next offer, or leave. A purchase therefore spans several calls, held
// together by the pending fields.
void CampaignPlayer::_park() {
  TProfile* p = Player();
  if (!p || !park) return;
  // A purchase under way is counted once its offer is marked taken.
  if (pendingBuy) {
    for (const ParkButtonPtr& b : park->activeButtons)
      if (b->po && b->po->id == pendingBuy && b->used) {
        account.cash -= pendingPrice;
        // An object to be cleaned away leaves the park when paid for; any other joins it.
        if (pendingClean) {
          account.park.erase(pendingBuy);
        } else {
          account.park.insert(pendingBuy);
        }
        ++purchases;
        lastProgress = frameNow;
        pendingBuy = 0;
      }
  }
  // The buy panel open beside the picked offer: Buy.
  if (park->pickedObj && park->pickedButton && park->pickedPer == 1 && park->buyImg) {
    // Noted before the click, because the picked offer may be gone by the time the purchase is
    // booked.
    pendingBuy = park->pickedObj->id;
    pendingPrice = park->pickedObj->cena;
    pendingClean = park->pickedObj->toClean != 0;
    const float x = static_cast<float>(park->panelikX + 110) + park->buyImg->width() / 2.0f;
    const float y = static_cast<float>(park->panelikY + 5) + park->buyImg->height() / 2.0f;
    _click(x, y, 20);
    return;
  }
  if (park->pickedObj || park->pickedPer != 0) {
    lastProgress = frameNow;  // the panel on its way
    return;
  }
  // The offers of the round, once they have all come up.
  bool moving = park->activeButtons.empty() && p->parkEtap < TPark::ROUNDS;
  for (const ParkButtonPtr& b : park->activeButtons)
    if (b->p != b->dp || MilliSecs() < b->time) moving = true;
  if (moving) {
    lastProgress = frameNow;
    return;
  }
  for (const ParkButtonPtr& b : park->activeButtons) {
    if (b->used || b->bought || !b->po || !b->img) continue;
    // The first offer out of reach ends the round: with 50 in cash and prices 30, 60 and 10, only
    // the first is bought, though 20 would be left for the last.
    if (b->po->cena > p->allCash) break;  // the offers are bought in their order
    _click(b->x + b->img->width() / 2.0f, b->y + b->img->height() / 2.0f, 30);
    return;
  }
  // Without a first purchase the run does not try to leave the park; it stops and names the cash.
  if (!p->isKupioneRaz) {
    _problem("nothing bought in the park yet and nothing affordable (cash " + N(p->allCash) + ")");
    return;
  }
  // On, alternately by PLAY (the flow picks) and by the map.
  ++parkVisits;
  // The first call presses PLAY, the next MAP. The count goes up with each press, so a button
  // without effect is followed by the other one.
  _clickWidget(park->Gui, parkVisits % 2 ? "PLAY" : "MAP", 40);
}

void CampaignPlayer::_level() {
  TMainGame& game = *mainGame;
  // A new level (its board may come where the last one was): a new player for it.
  if (levelSeen != game.level.get() || winCounted) {
    // Kept only to be compared with the current level, not to be used as a pointer to it.
    levelSeen = game.level.get();
    levelPlayer = std::make_unique<ScriptedPlayer>(game);
    winCounted = false;
    lastProgress = frameNow;
  }
  // A tip fully shown is clicked away once its script has run, with the button up.
  const TutorialTipPtr tip = tutorial ? tutorial->actTip : nullptr;
  // The tip is clicked beside the board so that no chip is touched. The scripted player must be
  // quiet, or its own clicks would mix with this one.
  const TMouse* m = GetMouse();
  if (tip && tip->a == 1 && !tip->erase &&
      (tip->actAction.empty() || UpperCase(tip->actAction[0]) != "WAIT") && m && !m->leftHolded &&
      levelPlayer->quiet()) {
    _click(LEVEL_QUIET_X, LEVEL_QUIET_Y, 10);
    return;
  }
  const int moves = levelPlayer->moves;
  levelPlayer->onFlip();
  // Making a move or being in the middle of one counts as progress; only standing still uses up
  // the level's limit.
  if (levelPlayer->moves != moves || !levelPlayer->quiet()) lastProgress = frameNow;
  // The scripted player's own misses (a power-up aimed at a chip that changed before
  // the click) are its weakness, not the game's: noted, and a fresh player goes on.
  if (!levelPlayer->problem.empty()) {
    if (log) log("NOTE the scripted player: " + levelPlayer->problem);
    levelPlayer = std::make_unique<ScriptedPlayer>(game);
  }
}

// The win screen can stay up for several calls while OK is pressed again, so the payment is booked
// only the first time; _level clears the flag with the next level.
void CampaignPlayer::_win() {
  TProfile* p = Player();
  if (!winCounted && p) {
    winCounted = true;
    const int s = p->nrStageu, l = p->nrLevelu;
    CampaignAccount::Result& r = account.won[s][l];
    r.score = winScreen->payment.score;
    // The stars keep the best result while the score is the latest: 3 stars followed by 2 stay 3.
    r.stars = std::max(r.stars, winScreen->stars);
    account.cash += winScreen->payment.total;
    ++levelsWon;
    if (log)
      log("WON " + N(s) + " " + N(l) + " score " + N(r.score) + " stars " + N(winScreen->stars) +
          " gold " + N(winScreen->payment.total) + " moves " +
          N(levelPlayer ? levelPlayer->moves : 0));
  }
  _clickWidget(winScreen->Gui, "OK", 30);
}
