#pragma once
// What the in-game screen asks of the campaign: the active profile's game mode, level,
// stage, hero and match type, the level's star thresholds and power-ups, its result on
// a win, and saving it. The start-up installs the campaign's host with
// SetLevelHost; until one does, a quiet default stands in (no profile: untimed, level
// 0, the girl, nothing saved), as the editor plays levels without a player.
#include <functional>
#include <string>

class TLevel;
struct TStarThresholds;
class TEkran;

class TLevelHost {
 public:
  virtual ~TLevelHost() = default;

  // The active profile's "TIMED" or "RELAXED"; "" without a profile.
  virtual std::string GameMode() const { return ""; }
  virtual int LevelNumber() const { return 0; }
  virtual int StageNumber() const { return 0; }
  // The chosen hero: 0 the girl, 1 the boy, -1 none yet.
  virtual int Hero() const { return -1; }
  // What the profile is playing ("MAIN-GAME" from here).
  virtual void SetGameType(const std::string& /*type*/) {}
  // Saves the active profile; SaveProfiles the whole profile list with it.
  virtual void SaveProfile() {}
  virtual void SaveProfiles() {}
  // The match type the player chose on the level ("SWAP", "CHAIN", "GROUP").
  virtual void SetMatchType(const std::string& /*type*/) {}
  // Which of the six power-ups the level offers; without a campaign, all of them.
  virtual void PowerUpsUnlocked(int flags[6]) const {
    for (int k = 0; k < 6; ++k) flags[k] = 1;
  }
  // Power-up k was used (the profile counts uses over the whole game).
  virtual void PowerUpUsed(int /*k*/) {}
  // The current campaign level's star thresholds; false leaves the screen's own.
  virtual bool StarThresholds(TStarThresholds& /*out*/) const { return false; }
  // The level was won and its score is final: its result and pay go into the profile,
  // once per level.
  virtual void LevelWon(const TLevel& /*level*/) {}
  // The screens that end a level, run inside one frame of the in-game screen. The win
  // screen shows what LevelWon paid; without a campaign it shows nothing. The lose
  // screen answers "RESTART" or "MAIN-MENU"; without a campaign, "RESTART".
  virtual void RunWinScreen() {}
  virtual std::string RunLoseScreen() { return "RESTART"; }
};

// The installed host, or the quiet default.
TLevelHost& LevelHost();
// Installs the host (nullptr restores the default); the caller keeps it alive.
void SetLevelHost(TLevelHost* host);

// The play log's record of a level that has ended: 1 won, 0 out of time, -1 left to the
// main menu, -2 restarted from the in-game menu. The start-up plugs the play log in;
// until it does, nothing is recorded.
void SetPlayLogRecorder(std::function<void(int result, const TLevel& level)> recorder);
void RecordLevelEnd(int result, const TLevel& level);

// The campaign's tutorial as the in-game screen runs it: its update at the end of each
// frame's update in play, its draw over the screen, and the end of the tip showing
// when the level is won. The campaign fills them at start-up; unset, no tip shows.
struct TLevelTutorialHooks {
  std::function<void(TEkran*)> update;
  std::function<void(TEkran*)> draw;
  // Ends the tip showing; true while it is still fading out.
  std::function<bool()> endTip;
};
TLevelTutorialHooks& LevelTutorialHooks();
