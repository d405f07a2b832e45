#pragma once
// What a won level pays: the gold found, the coins collected, gold for the score and,
// when the clock ran, for the seconds left. The factors are 32-bit reals, as the pay
// has always been counted: a score of 10000 gives 12 gold (a double would give 11).
#include <string>

class TLevel;
class TProfile;

struct TWinPayment {
  std::string mode;  // "RELAXED" or "TIMED"; any other mode pays nothing
  int score = 0;     // the level's score, added to the campaign score
  int cash = 0, coins = 0, scoreGold = 0, timeGold = 0, total = 0;
  bool pays() const { return mode == "RELAXED" || mode == "TIMED"; }
};

// The pay for a level ended with score, seconds left, gold and coins in that mode.
TWinPayment CountWinPayment(const std::string& mode, int score, int seconds, int cash, int coins);

// Records the won level in the profile (its level record) and pays it: the campaign
// score grows by the level's score and the cash by the total. Returns what was paid,
// which is what the win screen shows.
TWinPayment PayLevelWin(TProfile& profile, const TLevel& level);
