#pragma once
// The eighteen award checks on the active profile. Each gives its award the first
// time its condition holds: the award joins the profile, which is saved at once, and
// its pop-up is shown over the screen passed. An award the profile has is skipped; an
// id the award table lacks gives nothing (and is reported once).
class TEkran;

void CheckAwardStage1Passed(TEkran* screen);   // 1: stage 1 passed
void CheckAwardStages3Passed(TEkran* screen);  // 2: stages 1 to 3 passed
void CheckAwardStages5Passed(TEkran* screen);  // 3: stages 1 to 5 passed
void CheckAwardLevels1(TEkran* screen);        // 4: a level won
void CheckAwardLevels15(TEkran* screen);       // 5: 15 levels won
void CheckAwardLevels50(TEkran* screen);       // 6: 50 levels won
void CheckAwardScore100000(TEkran* screen);    // 7..9: campaign score
void CheckAwardScore250000(TEkran* screen);
void CheckAwardScore1000000(TEkran* screen);
void CheckAwardHammerUses(TEkran* screen);        // 10..15: 25 uses of a power-up
void CheckAwardCrossFireUses(TEkran* screen);
void CheckAwardRandomRemoveUses(TEkran* screen);
void CheckAwardShuffleUses(TEkran* screen);
void CheckAwardSwapUses(TEkran* screen);
void CheckAwardVanishUses(TEkran* screen);
void CheckAwardParkCleared(TEkran* screen);  // 16..18: the park's milestones; the
void CheckAwardParkRebuilt(TEkran* screen);  // park's object update calls them
void CheckAwardParkDone(TEkran* screen);

// The win screen's nine, in the order their pop-ups follow one another: levels won,
// stages passed, score.
void CheckWinScreenAwards(TEkran* screen);
// The check of power-up k (0 hammer .. 5 vanish), after it was used.
void CheckPowerUpAward(int k, TEkran* screen);

// Gives the award of that id when the active profile lacks it; 1 when it was given.
int GiveAwardById(int id, TEkran* screen);
