#pragma once
// A player for whole-campaign tests. Called once per page flip inside the running game,
// it looks at the screen that is up (the flow's state and the screens' own fades) and
// answers it the way a person would, with the mouse through the input layer: a new player
// in the player list (New, the name typed, OK), PLAY in the menu, the mode and the hero, clicks
// through the cut-scenes, the stage on the map and the next level in the stage view, the levels
// themselves (the scripted player), OK on the win screen, RESTART on the lose screen, the park's
// offers as the cash allows (the offer, then Buy), and PLAY or MAP to go on; award pop-ups, tips
// and comic dialogs are clicked away. It keeps its own account of what the screens showed (each
// win's score, stars and gold, each price paid, each award) and, after every stage, compares the
// saved profile with it. It writes what it finds as lines through `log`.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "tests/playthrough/ScriptedPlayer.h"

struct CampaignOptions {
  std::string mode = "RELAXED";  // the button taken on the mode choice
  int hero = 0;                  // 0 the girl, 1 the boy
  int lastStage = 1;             // stages 1 to this are played, then the window is closed
  std::string newPlayer;         // a player made in the player list first; "" plays the first one
  std::string shots;             // screenshot folder; empty for none
  bool checkStages = true;       // compare the saved profile with the account after each stage
  bool drawn = true;             // false: no frame is drawn (the player reads no pixels)
};

// What the saved profile should hold, in the words both sides are written in.
struct CampaignAccount {
  struct Result {
    int score = 0, stars = 0;
  };
  int cash = 0;
  std::set<int> park;
  std::set<int> awards;
  std::map<int, std::map<int, Result>> won;  // stage, level

  // The park as the file lists it, less what a later purchase replaced.
  static std::set<int> ParkShown(const std::set<int>& items);
  // One text for the stages up to `stage`, the cash, the park and the awards.
  std::string summary(int stage) const;
};

// The same text for the active profile saved under a profiles folder ("" when it cannot
// be read); `loaded` is false when the file is missing or not a profile.
std::string SavedProfileSummary(const std::string& folder, int stage, bool* loaded = nullptr);

class CampaignPlayer {
 public:
  explicit CampaignPlayer(CampaignOptions options);
  ~CampaignPlayer();

  void onFlip(long frame);

  // "STAGE ..." after each stage, "WON s l ..." after each win, "STORY n", "PROBLEM ..."
  // when the game did not answer as it should (the window is then closed).
  std::function<void(const std::string&)> log;

  bool finished = false;  // the planned stages are done and the window was asked to close
  int levelsWon = 0, losses = 0, purchases = 0, awardsSeen = 0, stories = 0, shotsTaken = 0;
  CampaignAccount account;

 private:
  struct Watch {
    bool open = false;
    void see(float alpha, float dAlpha);
    bool ready(float alpha, float dAlpha) const { return open && alpha == 1 && dAlpha == 1; }
  };
  std::string _context();
  void _act(const std::string& context, long frame);
  void _shoot(const std::string& context);
  void _problem(const std::string& text);
  void _checkStages();

  void _menu();
  void _players();
  void _nameEntry();
  void _map();
  void _stageView();
  void _park();
  void _level();
  void _win();

  void _point(float x, float y);
  void _click(float x, float y, int settle = 20);
  void _clickWidget(const std::shared_ptr<class TGui>& gui, const std::string& id, int settle = 20);
  void _wait(int frames);
  // The next level to win: the first of the stages in order that has none.
  bool _target(int& stage, int& level) const;

  CampaignOptions opts;
  std::deque<std::function<void()>> steps;
  std::unique_ptr<ScriptedPlayer> levelPlayer;
  const void* levelSeen = nullptr;
  Watch award, popup, resume, modeChoice, heroChoice, stageWindow, lose, players, nameEntry;
  size_t typed = 0;  // letters of the new player's name typed so far
  std::string lastContext;
  long contextSince = 0, lastProgress = 0, frameNow = 0;
  std::set<std::string> shot;
  std::set<int> checked;
  int parkVisits = 0;
  bool winCounted = false, started = false;
  int pendingBuy = 0, pendingPrice = 0;
  bool pendingClean = false;
  std::map<int, int> storiesAtStage;
};
