/*
 * Tests the active profile against award conditions and gives what has been earned. A check passes
 * its award id and a condition to Check, which stops if there is no profile, the award is already
 * there or the condition fails, and otherwise calls GiveAwardById. That function adds the award,
 * saves the profile and runs the pop-up's loop before it returns to the caller.
 */
#include "campaign/AwardChecks.h"

#include <cstdio>
#include <set>

#include "campaign/TGiveAward.h"
#include "campaign/TProfileManager.h"

namespace {

TProfile* Active() { return profileManager ? profileManager->profile.get() : nullptr; }

// The condition is a plain function pointer, so the lambdas passed below must stay without
// captures; their limits are written inside them.
void Check(int id, bool (*holds)(const TProfile&), TEkran* screen) {
  const TProfile* p = Active();
  if (!p || p->HaveAwardById(id) || !holds(*p)) return;
  GiveAwardById(id, screen);
}

// Needs an unbroken run from stage 1: with last 3, passing stages 1 and 3 but not 2 gives false.
bool StagesPassed(const TProfile& p, int last) {
  for (int s = 1; s <= last; ++s)
    if (!p.QUEST_PassedStage(s)) return false;
  return true;
}

}  // namespace

int GiveAwardById(int id, TEkran* screen) {
  TProfile* p = Active();
  if (!p || p->HaveAwardById(id)) return 0;
  const AwardPtr award = GetAwardById(id, p->iAmMale() != 0);
  if (!award) {
    // The set lasts for the whole run, so a condition that keeps holding prints one message per
    // id, not one per check.
    static std::set<int> reported;
    if (reported.insert(id).second) std::printf("No award %d in the award table: it cannot be given\n", id);
    return 0;
  }
  p->awards.push_back(award);
  // The save comes before the pop-up, so closing the game while it shows does not lose the award.
  p->save();
  if (giveAward) giveAward->mainLoop(award, screen);
  return 1;
}

void CheckAwardStage1Passed(TEkran* s) {
  Check(1, [](const TProfile& p) { return StagesPassed(p, 1); }, s);
}
void CheckAwardStages3Passed(TEkran* s) {
  Check(2, [](const TProfile& p) { return StagesPassed(p, 3); }, s);
}
void CheckAwardStages5Passed(TEkran* s) {
  Check(3, [](const TProfile& p) { return StagesPassed(p, 5); }, s);
}
void CheckAwardLevels1(TEkran* s) {
  Check(4, [](const TProfile& p) { return p.QUEST_PassedLevels() >= 1; }, s);
}
void CheckAwardLevels15(TEkran* s) {
  Check(5, [](const TProfile& p) { return p.QUEST_PassedLevels() >= 15; }, s);
}
void CheckAwardLevels50(TEkran* s) {
  Check(6, [](const TProfile& p) { return p.QUEST_PassedLevels() >= 50; }, s);
}
void CheckAwardScore100000(TEkran* s) {
  Check(7, [](const TProfile& p) { return p.score >= 100000; }, s);
}
void CheckAwardScore250000(TEkran* s) {
  Check(8, [](const TProfile& p) { return p.score >= 250000; }, s);
}
void CheckAwardScore1000000(TEkran* s) {
  Check(9, [](const TProfile& p) { return p.score >= 1000000; }, s);
}
void CheckAwardHammerUses(TEkran* s) {
  Check(10, [](const TProfile& p) { return p.powerUpsUse[0] >= 25; }, s);
}
void CheckAwardCrossFireUses(TEkran* s) {
  Check(11, [](const TProfile& p) { return p.powerUpsUse[1] >= 25; }, s);
}
void CheckAwardRandomRemoveUses(TEkran* s) {
  Check(12, [](const TProfile& p) { return p.powerUpsUse[2] >= 25; }, s);
}
void CheckAwardShuffleUses(TEkran* s) {
  Check(13, [](const TProfile& p) { return p.powerUpsUse[3] >= 25; }, s);
}
void CheckAwardSwapUses(TEkran* s) {
  Check(14, [](const TProfile& p) { return p.powerUpsUse[4] >= 25; }, s);
}
void CheckAwardVanishUses(TEkran* s) {
  Check(15, [](const TProfile& p) { return p.powerUpsUse[5] >= 25; }, s);
}
void CheckAwardParkCleared(TEkran* s) {
  Check(16, [](const TProfile& p) { return p.QUEST_ParkCleared() != 0; }, s);
}
void CheckAwardParkRebuilt(TEkran* s) {
  Check(17, [](const TProfile& p) { return p.QUEST_ParkRebuild() != 0; }, s);
}
void CheckAwardParkDone(TEkran* s) {
  Check(18, [](const TProfile& p) { return p.QUEST_ParkDone() != 0; }, s);
}

void CheckWinScreenAwards(TEkran* s) {
  CheckAwardLevels1(s);
  CheckAwardLevels15(s);
  CheckAwardLevels50(s);
  CheckAwardStage1Passed(s);
  CheckAwardStages3Passed(s);
  CheckAwardStages5Passed(s);
  // One win can cross several limits: a score going from 90000 to 260000 gives awards 7 and 8
  // here, one after the other.
  CheckAwardScore100000(s);
  CheckAwardScore250000(s);
  CheckAwardScore1000000(s);
}

void CheckPowerUpAward(int k, TEkran* s) {
  // Entry k must be the check that reads powerUpsUse[k]: k 2 runs the check for award 12, which
  // reads powerUpsUse[2].
  static void (*const checks[6])(TEkran*) = {CheckAwardHammerUses,  CheckAwardCrossFireUses, CheckAwardRandomRemoveUses,
                                             CheckAwardShuffleUses, CheckAwardSwapUses,      CheckAwardVanishUses};
  if (k >= 0 && k < 6) checks[k](s);
}
