/*
 * Plays one tip as a small script of split words. Each update moves the fade, then loads or runs
 * one action, tests the erase conditions and moves the arrows; drawing reads the state these leave
 * behind. Once erase is set, the fade is driven down to 0 and the tip clears the tutorial's
 * pointer to itself, which is how it ends. The start conditions are tested on a loaded or pending
 * tip, before the tutorial copies it, and reset() and countDims() prepare that copy for play.
 */
#include "campaign/TTutorialTip.h"

#include <cmath>
#include <cstdlib>

#include "board/TLevel.h"
#include "board/TM3Game.h"
#include "board/TM3Para.h"
#include "campaign/ActiveProfile.h"
#include "campaign/TMiniStory.h"
#include "campaign/TTutorial.h"
#include "framework/StringUtils.h"
#include "framework/TDeltaTime.h"
#include "framework/TMouse.h"
#include "framework/TextLayout.h"
#include "levelplay/TMainGame.h"
#include "platform/Clock.h"
#include "platform/Draw.h"

namespace {

float SinD(float deg) { return static_cast<float>(std::sin(deg * M_PI / 180.0)); }

TWords Words(const std::string& line) { return SplitString(line, " "); }

std::string Word(const TWords& w, size_t i) { return i < w.size() ? w[i] : std::string(); }

TM3Game* Board() { return mainGame ? mainGame->m3Game.get() : nullptr; }

TLevel* InGameLevel() { return mainGame ? mainGame->level.get() : nullptr; }

// Null unless the given screen is the in-game one, so a match in the level does not count while
// another screen runs the tutorial.
TMainGame* AsInGame(TEkran* ekr) { return ekr && ekr == mainGame ? mainGame : nullptr; }

}  // namespace

int WordInt(const TWords& words, size_t i) {
  if (i >= words.size()) return 0;
  return static_cast<int>(std::strtol(words[i].c_str(), nullptr, 10));
}

// The play state (fade, erase flag, current action, arrows) is left at its defaults. The action
// list is copied whole, since playing uses it up.
TTutorialTip::TTutorialTip(const TTutorialTip& o)
    : id(o.id), dim(o.dim), dim1(o.dim1), dim2(o.dim2), conditions(o.conditions), actions(o.actions),
      eraseConds(o.eraseConds), screen(o.screen), title(o.title), txt(o.txt), secondTxt(o.secondTxt), img(o.img),
      showTitle(o.showTitle), heightAdd(o.heightAdd), font(o.font), back(o.back) {
  autoID[0] = o.autoID[0];
  autoID[1] = o.autoID[1];
}

const std::string& TTutorialTip::shownText() const {
  const TProfile* p = ActiveProfile();
  if (!secondTxt.empty() && p && p->hero != 0) return secondTxt;
  return txt;
}

// --- script ---

void TTutorialTip::resetAction() {
  // Turns the wait into a deadline: "WAIT 500" begun at 10000 sets time to 10500, and the action
  // ends once the clock is past that.
  if (!actAction.empty() && UpperCase(actAction[0]) == "WAIT") time = MilliSecs() + WordInt(actAction, 1);
}

void TTutorialTip::getNextAction() {
  actAction.clear();
  if (actions.empty()) return;
  actAction = actions.front();
  actions.erase(actions.begin());
}

void TTutorialTip::createArrow(const TWords& words) {
  TArrow arrow;
  arrow.myTip = this;
  arrow.rot = 180;
  const std::string target = UpperCase(Word(words, 1));
  TM3Game* board = Board();
  // A cell the board does not have puts the arrow off-screen.
  auto place = [&](const DimPtr& d, bool follow) {
    if (!d) {
      arrow.x = arrow.y = -200;
      return;
    }
    arrow.x = d->x;
    // 40 above the point: a cell at (300, 250) gets its arrow at (300, 210).
    arrow.y = d->y - 40;
    if (follow) arrow.myObject = d->ch;
  };
  if (target == "BONUS") {
    place(board ? board->getBonusDim(WordInt(words, 2)) : nullptr, true);
  } else if (target == "BONUS-TYPE") {
    place(board ? board->getBonusTypeDim(Word(words, 2)) : nullptr, true);
  } else if (target == "CHAIN") {
    // Points at the chain lock of the number given (the first lock when none is).
    place(board ? board->getChainDim(WordInt(words, 2)) : nullptr, false);
  } else if (target == "PUZZLE") {
    place(board ? board->getPuzzleDim() : nullptr, true);
  } else if (target == "POWER-UP-SIDE") {
    const DimPtr d = mainGame ? mainGame->getPowerUpDim(WordInt(words, 2)) : nullptr;
    arrow.x = d ? d->x : -200;
    arrow.y = d ? d->y : -200;
  } else if (target == "MATCH") {
    const M3ParaPtr pair = board ? board->getMatchPair() : nullptr;
    dim1 = pair && pair->d1 ? NewDim(static_cast<int>(pair->d1->x), static_cast<int>(pair->d1->y)) : nullptr;
    dim2 = pair && pair->d2 ? NewDim(static_cast<int>(pair->d2->x), static_cast<int>(pair->d2->y)) : nullptr;
    // Both arrows copy the prepared one to keep its myTip, and sit up and to the left: a cell at
    // (300, 200) gives (260, 160). A missing cell sends its arrow off-screen.
    for (const DimPtr& d : {dim1, dim2}) {
      TArrow one = arrow;
      one.rot = 135;
      one.x = d ? d->x - 40 : -200;
      one.y = d ? d->y - 40 : -200;
      arrows.push_back(one);
    }
    return;
  } else {
    arrow.x = static_cast<float>(WordInt(words, 1));
    arrow.y = static_cast<float>(WordInt(words, 2));
    arrow.rot = static_cast<float>(WordInt(words, 3));
  }
  arrows.push_back(arrow);
}

void TTutorialTip::_updateActions(TEkran* ekr) {
  // Loading takes an update of its own, so an action first runs on the update after the one that
  // fetched it.
  if (actAction.empty()) {
    getNextAction();
    resetAction();
    return;
  }
  const std::string w = UpperCase(actAction[0]);
  bool ends = true;
  if (w == "WAIT") {
    ends = MilliSecs() > time;
  } else if (w == "SHOW-ME") {
    dA = 1;
  } else if (w == "HIDE-ME") {
    dA = 0;
  } else if (w == "LOCK-GUI") {
    if (ekr) ekr->lockGui();
  } else if (w == "UNLOCK-GUI") {
    if (ekr) ekr->unlockGui();
  } else if (w == "ARROW" || w == "DOUBLE-ARROW") {
    createArrow(actAction);
  } else if (w == "START-HINT") {
    if (mainGame) mainGame->showHint2();
  } else if (w == "LIGHT-UP") {
    // Holds the board's shine for good: no later action of the tip runs.
    if (TM3Game* b = Board()) {
      b->dBlyskA = 1;
      b->blyskTime = MilliSecs() + 5000;
    }
    ends = false;
  } else {
    // An unknown word stays current like LIGHT-UP, so the rest of the script does not run, while
    // the erase conditions are still tested.
    ends = false;
  }
  if (ends) actAction.clear();
}

// --- erase and fade ---

int TTutorialTip::checkEraseCond_Mouse() const {
  const TMouse* m = GetMouse();
  return m && m->leftPressed ? 1 : 0;
}

int TTutorialTip::checkEraseCond(const TWords& words, TEkran* ekr) const {
  const std::string w = UpperCase(Word(words, 0));
  const TProfile* p = ActiveProfile();
  if (w == "MOUSE") return checkEraseCond_Mouse();
  if (w == "MATCHED") return checkEraseCond_Mouse() || checkCond_matched(ekr);
  if (w == "PARK_BUY") return p && p->byloShowParkInfo;
  if (w == "BOUGHT") return p && p->isKupioneRaz;
  return 0;
}

void TTutorialTip::_updateErase(TEkran* ekr) {
  // All conditions must hold in the same update. An empty list passes at once.
  for (const TWords& c : eraseConds)
    if (!checkEraseCond(c, ekr)) return;
  if (!actAction.empty() && actAction[0] == "WAIT") return;
  erase = 1;
  for (TArrow& ar : arrows) ar.dA = 0;
}

void TTutorialTip::_updateAlpha() {
  // Applied on every update, so a SHOW-ME that runs after the erase cannot bring the tip back.
  if (erase) dA = 0;
  a = MoveToward(a, dA, 0.05f * frameFactor);
  // Only the tip still being played may clear the pointer; one already replaced must not end its
  // successor.
  if (erase && a == 0 && dA == 0 && tutorial && tutorial->actTip.get() == this) tutorial->actTip = nullptr;
}

void TTutorialTip::_updateArrows() {
  for (TArrow& ar : arrows) ar.update();
  if (!arrows.empty() && mainGame) mainGame->hideHint();
}

// The caller must hold its own shared pointer, because _updateAlpha may release the last other one
// while this method is still running. The fade goes first so that a finished tip runs no more
// actions.
void TTutorialTip::update(TEkran* ekr) {
  _updateAlpha();
  if (tutorial && tutorial->actTip.get() != this) return;  // over: it fades no more
  _updateActions(ekr);
  _updateErase(ekr);
  _updateArrows();
}

// --- drawing ---

void TTutorialTip::_drawBack() {
  // The band moves down to awaryjneTY when the first arrow stands above y 300, so that it does not
  // cover what the arrow shows. Later arrows are not considered.
  const float top = !arrows.empty() && arrows.front().y < 300 ? awaryjneTY : ty;
  // Eases the fade: a of 0.5 gives about 0.71, so the band is drawn at 0.35 and the text at 0.71.
  const float e = SinD(90 * a);
  SetBlend(Blend::ALPHA);
  SetScale(1, 1);
  SetRotation(0);
  SetColor(0, 0, 0);
  SetAlpha(e * 0.5f);
  DrawRect(0, top, 1024, th);
  SetAlpha(e);
  SetImageFont(font);
  if (showTitle) {
    const int half = TextWidth(title) / 2;
    SetColor(0, 0, 0);
    for (int dx : {511, 513})
      for (int dy : {14, 16}) DrawText(title, static_cast<float>(dx - half), top + dy);
    SetColor(255, 255, 255);
    DrawText(title, static_cast<float>(512 - half), top + 15);
  }
  SetColor(255, 255, 255);
  DrawWrappedTextStyled(shownText(), static_cast<int>(tx), static_cast<int>(top + 10 + addYText), 900, "CENTER", -1,
                        font, 1);
}

void TTutorialTip::_drawArrows() {
  for (TArrow& ar : arrows) ar.draw();
}

void TTutorialTip::draw(TEkran*) {
  if (a == 0) return;
  _drawBack();
  _drawTxt();
  _drawArrows();
  SetScale(1, 1);
  SetRotation(0);
  SetColor(255, 255, 255);
  SetAlpha(1);
}

// --- conditions ---

namespace {
std::vector<TWords> Compile(const std::vector<std::string>& lines) {
  std::vector<TWords> out;
  out.reserve(lines.size());
  for (const std::string& l : lines) out.push_back(Words(l));
  return out;
}
}  // namespace

std::vector<TWords> TTutorialTip::compileConditions(const std::vector<std::string>& l) { return Compile(l); }
std::vector<TWords> TTutorialTip::compileActions(const std::vector<std::string>& l) { return Compile(l); }
std::vector<TWords> TTutorialTip::compileEraseConditions(const std::vector<std::string>& l) { return Compile(l); }

int TTutorialTip::checkCond_matched(TEkran* ekr) const {
  TMainGame* g = AsInGame(ekr);
  return g && g->level && g->level->highestMatch != 0;
}

// An empty condition passes. Otherwise an active mini story blocks it, and an unknown word fails,
// which keeps the tip from starting.
int TTutorialTip::checkCondition(const TWords& words, TEkran* ekr) const {
  if (words.empty()) return 1;
  if (miniStory && miniStory->isActive()) return 0;
  const std::string w = UpperCase(words[0]);
  const int n = WordInt(words, 1);
  const TM3Game* board = Board();
  const TLevel* level = InGameLevel();
  const TProfile* p = ActiveProfile();
  // An exact comparison, so "FADE 1" holds only when the fade has arrived, not on the way.
  if (w == "FADE") return ekr && ekr->fade == static_cast<float>(n);
  if (w == "TIP-EXECUTED") return tutorial && tutorial->bylTutorial(Word(words, 1));
  if (w == "MATCHED") return checkCond_matched(ekr);
  if (w == "ANY-BONUS") return board && board->isAnyBonus();
  if (w == "BONUS") return board && board->isBonus(n);
  if (w == "BONUS-TYPE") return board && board->isBonusType2(Word(words, 1));
  if (w == "CHAIN") return board && board->getChainDim(n) != nullptr;
  if (w == "MATCH") return mainGame && mainGame->isMatch();
  if (w == "CHAIN-BROKE") return mainGame && mainGame->isChainBroken();
  if (w == "LEVEL") return p && p->nrLevelu == n;
  if (w == "GAME-TYPE") return board && board->matchType == n;
  if (w == "CHEST") return board && board->isChest == n;
  if (w == "ALPHA") return ekr && ekr->alpha == std::strtof(Word(words, 1).c_str(), nullptr);
  if (w == "OBJ") {
    float per = 0;
    const int picked = tutorialParkPick ? tutorialParkPick(per) : 0;
    // The panel has to be fully open, and "OBJ 0" never holds since 0 stands for no object.
    return picked != 0 && per >= 1 && picked == n;
  }
  if (w == "IS-CHIP") return level && level->isChip(n);
  if (w == "TIMED") return p && p->gameMode == "TIMED";
  if (w == "ACTIVEPOWER-UP") {
    // A power-up number from the file outside 1..6 names no power-up.
    if (n < 1 || n > 6 || !p || !level) return 0;
    // The numbers count from 1, the arrays from 0: power-up 3 is at index 2. The level's value
    // must equal the threshold exactly.
    return p->powerUpUnlocked[n - 1] && level->powerUp[n - 1] == powerUpThresholds[n - 1];
  }
  return 0;
}

int TTutorialTip::check(TEkran* ekr) const {
  for (const TWords& c : conditions)
    if (!checkCondition(c, ekr)) return 0;
  return 1;
}

void TTutorialTip::reset() {
  a = dA = 0;
  erase = 0;
  actAction.clear();
  arrows.clear();
}

// Needs the tutorial's font, so its setup() comes first. A text 80 high gives a band of 110; with
// a title the band is 150 and the text starts 40 lower.
void TTutorialTip::countDims() {
  addYText = 0;
  font = tutorial ? tutorial->font[0] : nullptr;
  const int h = MeasureWrappedText(shownText(), 900, font, 1);
  ty = 50;
  th = static_cast<float>(h + 30);
  if (showTitle) {
    th += 40;
    addYText = 40;
  }
  // 62 plus half the wrap width of 900 is 512, the x the title is centred on.
  tx = 62;
  awaryjneTY = 600;
}
