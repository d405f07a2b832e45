/*
 * Turns a level's results into gold and credits it: CountWinPayment only does the arithmetic,
 * while PayLevelWin records the level first, then raises the profile's totals.
 */
#include "campaign/WinPayment.h"

#include "board/TLevel.h"
#include "campaign/TProfile.h"

TWinPayment CountWinPayment(const std::string& mode, int score, int seconds, int cash, int coins) {
  TWinPayment p;
  p.mode = mode;
  // Another mode leaves the score at 0 too, so the campaign score does not grow.
  if (!p.pays()) return p;
  p.score = score;
  p.cash = cash;
  p.coins = coins;
  const float scoreFactor = 0.0012f, timeFactor = 0.1f;
  // The cast drops the fraction: 4500 points give 5 gold.
  p.scoreGold = static_cast<int>(static_cast<float>(score) * scoreFactor);
  p.total = cash + coins + p.scoreGold;
  if (mode == "TIMED") {
    p.timeGold = static_cast<int>(static_cast<float>(seconds) * timeFactor);
    p.total += p.timeGold;
  }
  return p;
}

TWinPayment PayLevelWin(TProfile& profile, const TLevel& level) {
  profile.giveActLevelData(level);
  const TWinPayment p =
      CountWinPayment(profile.gameMode, level.score, level.czas, level.cashCollected, level.coinsCollected);
  profile.score += p.score;
  profile.allCash += p.total;
  return p;
}
