/*
 * Plays one level from the board flying in until it is won, lost or left. mainLoop prepares the
 * level and repeats frame until toExit is set, then returns wynik, which tells the caller where to
 * go next. Progress is held in the string state: _updateState runs the step for it once per frame,
 * and the steps, the menu and the developer keys move it on through setState. setup has to come
 * first because it creates m3Game, then setLevel, then mainLoop. Timers are absolute millisecond
 * deadlines compared with Now().
 */
#include "levelplay/TMainGame.h"

#include <algorithm>
#include <cstdio>

#include "board/BoardStates.h"
#include "board/TBoardEffects.h"
#include "framework/FontCache.h"
#include "framework/FrameEnd.h"
#include "framework/Paths.h"
#include "framework/StringUtils.h"
#include "framework/TDeltaTime.h"
#include "framework/TGlobalSnd.h"
#include "framework/TGui.h"
#include "framework/TMouse.h"
#include "framework/TTxtFile.h"
#include "framework/UpdateCommon.h"
#include "levelplay/LevelBeginEnd.h"
#include "levelplay/ParticleGenerators.h"
#include "levelplay/TChipFantom.h"
#include "levelplay/TEmitter.h"
#include "levelplay/TFireWork.h"
#include "levelplay/TFlyingCash.h"
#include "levelplay/TFlyingChip.h"
#include "levelplay/TFlyingNapis.h"
#include "levelplay/TFlyingRes.h"
#include "levelplay/TFlyingTile.h"
#include "levelplay/TLCCaption.h"
#include "levelplay/TLevelEffects.h"
#include "levelplay/TLevelHost.h"
#include "levelplay/TLightning.h"
#include "levelplay/TOdpad.h"
#include "levelplay/TParticle.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "shell/dialogs/TOptions.h"

TMainGame* mainGame = nullptr;
int hintDelay = 10000;
float matchTypeChangeDelay = 60.0f;

// Without an options screen this gives an empty string, which goMENU takes as carrying on with the
// level.
std::function<std::string()> runInGameMenu = []() -> std::string {
  return options ? options->mainLoop(mainGame) : std::string();
};

namespace {

bool TimedGame() { return LevelHost().GameMode() == "TIMED"; }

int64_t Now() { return MilliSecs(); }

// The path is relative to dataRoot. A picture that did not load comes back null and skips the
// centring, which dereferences it.
ImagePtr Img(const std::string& path, bool centred = false) {
  ImagePtr img = LoadImage(dataRoot + path);
  if (img && centred) MidHandleImage(*img);
  return img;
}

// The position in this table is the match type number, 0 to 2. ChangeMatchType takes that number
// plus one, so that 0 can mean no request.
const char* const MATCH_NAMES[3] = {"SWAP", "CHAIN", "GROUP"};

// An unknown name gives -1, which callers must handle before indexing: _prepareNapisy raises it to
// 0, _prepareTypeButtons returns early.
int MatchIndex(const std::string& name) {
  for (int t = 0; t < 3; ++t)
    if (name == MATCH_NAMES[t]) return t;
  return -1;
}

}  // namespace

// Registers this object in three global places; the destructor has to undo the same three.
TMainGame::TMainGame() {
  mainGame = this;
  TOptions::inGameScreen = this;
  SetBoardHost(this);
  id = "MAIN-GAME";
}

// Each global is cleared only while it still points here, so destroying one screen does not unhook
// another that was constructed after it.
TMainGame::~TMainGame() {
  if (mainGame == this) mainGame = nullptr;
  if (TOptions::inGameScreen == this) TOptions::inGameScreen = nullptr;
  if (&BoardHost() == this) SetBoardHost(nullptr);
}

// The pictures must be loaded before the socket size is read from podBonus at the end.
void TMainGame::setup() {
  _setupGUI();
  _setupGame();
  _setupTexts();
  systemFont = LoadImageFont("", 12, true);
  // The callbacks look up mainGame when they run instead of capturing this, so after the screen is
  // destroyed they do nothing rather than use a dead pointer.
  onMatchTypeApplied = [] {
    if (mainGame) mainGame->_prepareNapisy2();
  };
  showPowerUp = [](int k) {
    if (mainGame) mainGame->ShowPowerUp(k);
  };
  // If the picture failed to load, the socket size keeps the value it had.
  if (podBonus) {
    socketWidth = podBonus->width();
    socketHeight = podBonus->height();
  }
  fantomHero = [] { return mainGame ? mainGame->heroIndex() : 0; };
  InstallLevelEffects();
}

void TMainGame::_setupGUI() {
  id = "MAIN-GAME";
  const std::string g = "gfx/gui/mainGame/";
  panelUp = Img(g + "panelup.png");
  Gui = LoadGui(dataRoot + g + "game.gui");
  const std::string font = dataRoot + "gfx/fonts/Orvel.ttf";
  timeFont = GetFont(font, 20);
  tipFont = GetFont(font, 32);
  tick = Img(g + "tick.png", true);
  timePodklad = Img(g + "time-podklad.png");
  timeLine = Img(g + "timeLine.png");
  timePanel = Img(g + "timeOver.png");
  timeGlass = Img(g + "glass.png");
  timeBar = Img(g + "timeBar.png");
  pasek = Img(g + "pasek1.png");
  podBonus = Img(g + "podklad-bonus.png");
  podPrzycisk = Img(g + "podprzycisk.png");
  podPrzycisk2 = Img(g + "podprzycisk2.png");
  last2 = Img("gfx/tiles/tile2.png", true);
  last3 = Img("gfx/tiles/tile3.png", true);
  pasekDno = Img(g + "pasek0.png");
  pasekRamka = Img(g + "pasek2.png");
  panelDown = Img(g + "panelDown.png");
  // The board's own globals: the chips draw the glow and the coin from them.
  glowImages[0] = Img("gfx/poswiata-1.png", true);
  glowImages[1] = Img("gfx/poswiata-2.png", true);
  // The files count from 1 and the array from 0, so coin-21.png lands in coinImages[20].
  for (int n = 1; n <= 21; ++n) coinImages[n - 1] = Img("gfx/chips/coin/coin-" + std::to_string(n) + ".png", true);
  const char* const names[3] = {"swap", "chain", "group"};
  for (int t = 0; t < 3; ++t) {
    trybImg[t] = Img(g + "tryb_" + names[t] + ".png", true);
    trybImgSmall[t] = Img(g + "type_" + names[t] + ".png", true);
    starImg[t] = Img(g + "stars" + std::to_string(t) + ".png", true);
  }
  // The first index picks the file prefix, the second the power-up, the third the picture variant:
  // powerUpImg[0][3][1] is fbonus_3_1.png and powerUpImg[1][3][1] is bonus_3_1.png.
  for (int h = 0; h < 2; ++h)
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < 2; ++j)
        powerUpImg[h][i][j] =
            Img(g + (h == 0 ? "fbonus_" : "bonus_") + std::to_string(i) + "_" + std::to_string(j) + ".png");
  LoadArrowImages();
  TStarEffect::image = Img(g + "star.png", true);
}

void TMainGame::_setupGame() {
  m3Game = std::make_shared<TM3Game>();
  // The tables have to be loaded before CheckReferences has anything to check.
  m3Game->loadTables(dataRoot);
  m3Game->CheckReferences();
  chainImages[0] = Img("gfx/tiles/chain.png", true);
  chainImages[1] = Img("gfx/tiles/chain2.png", true);
  m3Game->chestImg[0] = Img("gfx/tiles/chest.png", true);
  m3Game->chestImg[1] = Img("gfx/tiles/chest1.png", true);
  m3Game->linia = Img("gfx/gui/maingame/linia.png", true);
  scoreimg = Img("gfx/gui/mainGame/" + languageCode + "/score.png");
  levelImg = Img("gfx/gui/mainGame/" + languageCode + "/level.png");
  for (int d = 0; d < 10; ++d) nImg[d] = Img("gfx/gui/mainGame/n" + std::to_string(d) + ".png");
  LoadLightningImages(dataRoot + "gfx/gui/mainGame/line0.png", dataRoot + "gfx/gui/mainGame/line1.png",
                      dataRoot + "gfx/gui/mainGame/line2.png");
}

// Texts are found by line number, so inserting a line in mainGame.txt shifts those after it. If
// the file cannot be loaded, each text is left empty.
void TMainGame::_setupTexts() {
  const TTxtFilePtr t = LoadTxtFile(dataRoot + "txt/mainGame.txt");
  auto line = [&](int n) { return t ? GetTxtLine(t, n) : std::string(); };
  txtScore = line(1);
  txtTime = line(2);
  for (int k = 0; k < 3; ++k) txtMatch[k] = line(5 + k);
  txtLevel = line(8);
  txtTilesLeft = line(9);
  txtPuzzlesLeft = line(10);
  for (int k = 0; k < 6; ++k) {
    txtPowerUp[k] = line(11 + 2 * k);
    txtPowerUpOpis[k] = line(12 + 2 * k);
  }
  txtNotAvailable = line(23);
  txtCharged = line(24);
  txtReadyToUse = line(25);
  txtPicKTile1 = line(26);
  txtPickTile2 = line(27);
  txtPickTile3 = line(28);
  txtPickTile4 = line(29);
}

// Null is accepted and unbinds the board. Before setup has created m3Game the level is merely
// remembered and the board is not told of it.
void TMainGame::setLevel(const LevelPtr& lv) {
  level = lv;
  if (!m3Game) return;
  m3Game->setLevel(lv);
  m3Game->pickedTile = nullptr;
  if (!lv) return;
  // A timed game moves the board left to make room for the clock.
  m3Game->setLevelPosition(TimedGame() ? 512 : 534, 386);
  m3Game->_updateTiles();
  ClearFlyingTiles();
  ClearOdpady();
  // The editor binds levels without a player: nothing to save then.
  LevelHost().SaveProfile();
  // Slots beyond the level's list must end up null, or they would keep the chip types of the
  // previous level. The list may be longer than six; the rest is ignored.
  for (auto& slot : chipTab) slot = nullptr;
  for (size_t i = 0; i < lv->availableChips.size() && i < 6; ++i) {
    chipTab[i] = lv->availableChips[i];
    if (chipTab[i]) lv->powerUpId[i] = chipTab[i]->id;
  }
}

void TMainGame::setStartData() {
  setState("BEGIN");
  toExit = 0;
}

// The trail records changes, so setting the current state again adds no entry.
void TMainGame::setState(const std::string& s) {
  if (state != s) stateTrail.push_back(s);
  state = s;
}

// Works on the slots setLevel has filled and only takes away from them, so a power-up locked here
// comes back through the next setLevel.
void TMainGame::_preparePowerUps() {
  // A power-up the level does not offer gets no chip type and so never charges.
  int unlocked[6];
  LevelHost().PowerUpsUnlocked(unlocked);
  for (int k = 0; k < 6; ++k) {
    if (unlocked[k]) continue;
    if (level) level->powerUpId[k] = 0;
    chipTab[k] = nullptr;
  }
}

// The screen object is reused for level after level, so play state added to the class needs its
// reset here. It uses level and m3Game unchecked; mainLoop tests both first.
void TMainGame::_prepareSelf() {
  listaCzasow.clear();
  wynik = "";
  LevelHost().SetGameType("MAIN-GAME");
  dFade = 0;
  // Starts fully faded. dFade must be 0 here, because frame ends the loop when both are 1.
  fade = 1;
  aSpeed = 0.015f;
  alpha = 0;
  dAlpha = 1;
  byloZnak = 0;
  znakPer = dZnakPer = guiAlpha = 0;
  toExit = 0;
  m3Game->rAlpha = m3Game->dRAlpha = 0;
  hper = 0;
  dhper = 1;
  tryb = 0;
  puzzleCollected = 0;
  // The board stays hidden until _STATE_Begin raises the global alpha as the tiles start flying
  // in.
  level->setGlobalAlpha(0);
  level->setFrameAlpha(0);
  dEfPer = 1;
  chainBroken = 0;
  m3Game->overTile = m3Game->pickedTile = m3Game->overTilePom = nullptr;
  secondTime2 = Now() + 1000;
  secondTime = 0;
  stateTrail.clear();
  // Emptied first so that setState sees a change and the trail starts with BEGIN even when
  // setStartData had already set that state.
  state.clear();
  setState("BEGIN");
  blaskPuzzliTime = Now() + 12000;
  bonusOA = dBonusOA = 0;
  flyingResList.clear();
  m3Game->zaznaczone.clear();
  fantomList.clear();
  StopBlysk();
  ClearParticles();
  ClearFlyingChips();
  // Left over from the last level: the first quiet board must be examined, no
  // lightning may strike the new board and no cash may land in it.
  checked = 0;
  lightning = nullptr;
  CreditFlyingCash();
  hintInfo = nullptr;
  arrows.clear();
  chipsToDestroy.clear();
  vanishList.clear();
  changingMatchType = 0;
  resultRecorded = 0;
  starsA = 1;
  for (int& u : bonusUse) u = 0;
  overPowerUp = -1;
  starEffectsList.clear();
  blastList.clear();
  numbersList.clear();
}

void TMainGame::_prepareNapisy() {
  flyingNapisList.clear();
  const int t = std::max(0, MatchIndex(level ? level->matchType : ""));
  CreateFlyingNapis(txtMatch[t], 1, -300, 280, 312, TRGB{0, 255, 255}, 1, 1000);
  const int nr = LevelHost().LevelNumber();
  CreateFlyingNapis(txtLevel + std::to_string(nr), 0, 1300, 460, 612, TRGB{0, 255, 255}, -1, 1000);
  dZnakPer = 0;
  znakTime = Now() + 1000;
}

// Called through onMatchTypeApplied once the board has taken the new match type. It reads the type
// from m3Game, clamped to index txtMatch, and holds play in WAIT-TRYB for 1.5 seconds; the board
// and the clocks stand still meanwhile because _STATE_Normal is what drives them.
void TMainGame::_prepareNapisy2() {
  flyingNapisList.clear();
  const int t = std::clamp(m3Game ? m3Game->matchType : 0, 0, 2);
  CreateFlyingNapis(txtMatch[t], 1, -300, 280, 312, TRGB{0, 255, 255}, 1, 200);
  const int nr = LevelHost().LevelNumber();
  CreateFlyingNapis(txtLevel + std::to_string(nr), 0, 1300, 460, 612, TRGB{0, 255, 255}, -1, 200);
  dZnakPer = 0;
  byloZnak = 0;
  znakPer = 0;
  znakTime = Now() + 200;
  znakWaitTime = Now() + 1500;
  setState("WAIT-TRYB");
}

// An unknown match type leaves the buttons and the board's type as they were.
void TMainGame::_prepareTypeButtons() {
  const int active = MatchIndex(level->matchType);
  if (active < 0) return;
  // The active type on place 2; the one after it in place 1 for SWAP, else type 1
  // or 0 in place 1 and the rest in place 3, as the three layouts have it.
  static const int places[3][3] = {{1, 0, 2}, {0, 1, 2}, {2, 0, 1}};  // place index per type
  // The row is the active type, the column the type being placed, and the values count from 0.
  // With GROUP active, row {2, 0, 1} puts SWAP at 2, CHAIN at 0 and GROUP at 1.
  for (int t = 0; t < 3; ++t) {
    const TypeButtonPlace& pl = TYPE_BUTTON_PLACE[places[active][t]];
    typeButton[t] = CreateTypeButton(t, pl.x, pl.y, trybImgSmall[t]);
  }
  m3Game->matchType = active;
}

// _prepareSelf has to precede _prepareNapisy, which sets the sign's timer on top of the cleared
// values. AutoSave comes last, so it sees the level as prepared.
void TMainGame::prepare() {
  lcCaption = nullptr;
  _preparePowerUps();
  LevelHost().StarThresholds(actLd);
  _prepareSelf();
  _prepareNapisy();
  continueLevel = levelTime == 0 ? 1 : 0;
  _prepareTypeButtons();
  if (globalSnd) globalSnd->playLevelMusic();
  m3Game->ResetCoin();
  AutoSave();
}

// Blocks until the level is over. The steps here set wynik to PARK after a win, MAIN-MENU or
// RESTART-LEVEL; without a level or board it returns MAIN-MENU before touching either.
std::string TMainGame::mainLoop() {
  if (!level || !m3Game) {
    std::printf("The in-game screen has no level to play\n");
    return "MAIN-MENU";
  }
  prepare();
  while (!toExit) frame();
  finish();
  ClearParticles();
  return wynik;
}

// Controls are read after the frame has been shown, so what a click or key changes is first seen
// by the next update.
void TMainGame::frame() {
  Cls();
  update();
  draw();
  if (lcCaption) lcCaption->draw();
  _drawFade();
  EndFrame(false, true);
  _controlGUI();
  // The state is tested again here because _controlGUI may just have opened the menu and left
  // NORMAL.
  if (state == "NORMAL") _controlGame();
  _controlKEYBOARD();
  // The fade-out is complete. dFade is tested too because the opening of a level also has fade at
  // 1.
  if (fade == 1 && dFade == 1) toExit = 1;
}

// The level object outlives the loop, so the shine values and pending waits of its cells are reset
// here rather than left half-way.
void TMainGame::finish() {
  LevelHost().SaveProfiles();
  m3Game->blyskA = m3Game->dBlyskA = 0;
  for (const TilePtr& cell : level->tile) {
    if (!cell) continue;
    cell->blyskA = cell->dBlyskA = 0;
    cell->waitForEraseByRotate = cell->waitForChipCreation = 0;
    if (cell->chip) cell->chip->aBlask = cell->chip->dABlask = 0;
  }
  // Cash still in flight belongs to this level; carried chips end with it.
  CreditFlyingCash();
  ClearFlyingChips();
  lightning = nullptr;
}

void TMainGame::update() {
  const int64_t t0 = Now();
  UpdateCommon(0);
  if (state == "NORMAL" && LevelTutorialHooks().update) LevelTutorialHooks().update(this);
  _updateState();
  _updateAlpha();
  _updateFade();
  UpdateFlyingCash();
  _updateOzn();
  _updateZnak();
  UpdateOdpady();
  UpdateFlyingChips();
  UpdateEmitters();
  _updateBonusObw();
  _updatePowerUpShow();
  UpdateFlyingRes();
  UpdateParticles(&numbersList);
  UpdateParticles(&blastList);
  _updateTryb();
  _updatePuzzleBlask();
  UpdateFireworks();
  _updateGUI();
  // hintTime is handed over together with the hint; outside NORMAL the hint is not updated, and
  // _updateState hides it.
  if (hintInfo && state == "NORMAL") hintInfo->update(hintTime);
  _updateHper();
  _updateEfPer();
  _updateArrows();
  UpdateFlyingNapisy();
  _updateToolTips();
  // Milliseconds left of the current second of play, which the buttons get along with the whole
  // seconds in nextChangeTime. Outside NORMAL the deadline is not renewed and passes, hence the
  // floor at 0.
  const int msToTick = static_cast<int>(std::max<int64_t>(0, secondTime2 - Now()));
  for (TTypeButton& b : typeButton) b.update(level->nextChangeTime, msToTick);
  if (developerMode && KeyDown(Key::LALT)) {
    if (KeyHit('1')) tileOverlayOn = !tileOverlayOn;
    if (KeyHit('2')) tileShineOn = !tileShineOn;
    if (KeyHit('3')) tileAfterShineOn = !tileAfterShineOn;
  }
  updateTime = static_cast<int>(Now() - t0);
}

void TMainGame::_updateGUI() {
  if (!Gui) return;
  Gui->setGuiAlpha(guiAlpha * alpha);
  Gui->update();
}

// The step is chosen from a copy of the state, so a change made inside a step takes effect in the
// next frame. A name not listed here falls back to NORMAL.
void TMainGame::_updateState() {
  // With frameFactor at 1 this climbs from 0 to 1 in about 50 frames.
  starsA = std::min(1.0f, starsA + 0.02f * frameFactor);
  const std::string s = UpperCase(state);
  if (s != "NORMAL") hideHint();
  if (s == "BEGIN") _STATE_Begin();
  else if (s == "BEGIN1") _STATE_BEGIN1();
  else if (s == "WIN") _STATE_Win();
  else if (s == "WIN-END") _STATE_win_end();
  else if (s == "NEXT-LEVEL") _STATE_next_level();
  else if (s == "LOSE") {
  } else if (s == "MAIN-MENU") {
    toExit = 1;
    wynik = "MAIN-MENU";
  } else if (s == "RESTART") {
    toExit = 1;
    wynik = "RESTART-LEVEL";
  } else if (s == "NORMAL") _STATE_Normal();
  else if (s == "WAIT-TRYB") _STATE_WaitTryb();
  else setState("NORMAL");
}

// Waits for hper, which _prepareSelf started at 0, to pass 0.6 before the board appears. A level
// without settings uses a tile width of 64.
void TMainGame::_STATE_Begin() {
  if (hper <= 0.6f) return;
  setState("BEGIN1");
  level->setGlobalAlpha(1);
  level->setFrameAlpha(0);
  initBegin(*level, level->settings ? level->settings->sizeX : 64);
  if (globalSnd) globalSnd->playMySound("level-begin", 1.0f);
}

// Two waits in a row: first until the last flying tile has landed, then until the frame's alpha
// reaches 1.
void TMainGame::_STATE_BEGIN1() {
  UpdateFlyingTiles();
  m3Game->_updateFrameAlpha();
  if (!flyingTileList.empty()) return;
  m3Game->dRAlpha = 1;
  if (m3Game->rAlpha < 1) return;
  setState("NORMAL");
  // These deadlines are set at the moment play starts, so the time the board took to fly in is not
  // charged to the player or counted towards the first hint.
  secondTime = Now() + 1000;
  m3Game->blyskTime = Now() + 5000;
  m3Game->poblyskTime = Now() + 7000;
  hintTime = Now() + hintDelay;
}

// The board is examined once each time it comes to rest, with checked as the latch: any movement
// clears it, and the first quiet frame tests for a remaining match and then for the win.
void TMainGame::_STATE_Normal() {
  m3Game->update();
  dZnakPer = 0;
  TMouse* m = GetMouse();
  const bool pressed = m && m->leftPressed;
  TTile* over = m3Game->overTile;
  if (over && pressed && over->chip && over->chip->cd && over->chip->cd->isCoin) useCoin(over);
  if (m3Game->_nothingIsHappening()) {
    if (!checked) {
      checked = 1;
      // No match is left, so the chips are thrown off. checked is cleared again so that the board
      // that follows is examined as well.
      if (!m3Game->_MatchLeft_short()) {
        sendAllToOdpady();
        CreateCaptionParticle(6, 512, 384);
        checked = 0;
        return;
      }
      // Both goals are needed: every tile at state 1 and no puzzle chip still on the board.
      if (level->allTilesAre(1) && level->thereIsNoPuzzleChip()) {
        WIN();
        return;
      }
    }
  } else {
    checked = 0;
    hideHint();
  }
  if (developerMode && m3Game->overTile && m3Game->overTile->chip) {
    static const int bonusIds[4] = {103, 106, 109, 112};
    for (int k = 0; k < 4; ++k)
      if (KeyHit(Key::F1 + k))
        m3Game->createBonusOnChip(m3Game->overTile->chip, m3Game->getBonusChipData(bonusIds[k]), true);
  }
  if (developerMode) {
    static const int lookKeys[5] = {'T', 'Y', 'U', 'I', 'O'};
    for (int look = 1; look <= 5; ++look)
      if (KeyHit(lookKeys[look - 1])) setTiles(look);
  }
  for (TTypeButton& b : typeButton)
    if (b._updateOver() && pressed) {
      // mt counts from 0 while ChangeMatchType expects 1 to 3.
      ChangeMatchType(b.mt + 1);
      break;
    }
  // Something above, such as a new match type being applied, may have left NORMAL; the clock must
  // not run on then.
  if (state != "NORMAL") return;
  _updateTime();
  // _updateTime may have called LOSE, whose screen can change the state.
  if (state != "NORMAL") return;
  _updatePowerUpsOver();
  if (m && (m->leftPressed || m->leftHolded)) hideHint();
  if (Now() > hintTime) showHint();
}

void TMainGame::_STATE_WaitTryb() {
  if (Now() > znakWaitTime) setState("NORMAL");
}

// Runs only from _STATE_Normal, so time passes only during play. Deadlines are renewed from the
// current time, not from the old deadline: five seconds spent in the menu cost one second, not
// five.
void TMainGame::_updateTime() {
  if (Now() > secondTime2) {
    secondTime2 = Now() + 1000;
    ++levelTime;
    if (level->nextChangeTime > 0) --level->nextChangeTime;
  }
  if (!TimedGame()) return;
  if (alpha == 1 && Now() > timePartTime) {
    const int l = Rand(200, 255);
    const float f = timeFraction();
    const float h = timeLine ? static_cast<float>(timeLine->height()) : 0;
    timePartTime = Now() + 1000;
    // Twelve particles share one shade, and 1000 * i / 12 steps through 83, 166 and so on up to
    // 1000, spreading them over the second until the next batch. Their height follows the time
    // left.
    for (int i = 1; i <= 12; ++i) {
      const float x = static_cast<float>(990 + Rand(0, 10));
      CreateParticle(3, x, 570, x, 570 - h * f, x, 570, TRGB{0, l, l}, 1, 0, 0.4f, 1, 0, 360, Blend::LIGHT,
                     1000 * i / 12, static_cast<int>(2000 * f));
    }
  }
  if (Now() > secondTime) {
    secondTime = Now() + 1000;
    --level->czas;
    if (level->czas <= 0) {
      level->czas = 0;
      LOSE();
    }
  }
}

void TMainGame::_recordResult() {
  // Once per level, when its score can no longer change: after the bonus chips left
  // on the board have fired, so the play log has the score the player keeps.
  if (resultRecorded) return;
  resultRecorded = 1;
  RecordLevelEnd(1, *level);
}

// Does the work of a single frame; the visible ending then plays in _STATE_Win and _STATE_win_end.
// Coins are cashed first, as the chips collected below are meant to be set off, not cashed.
void TMainGame::WIN() {
  TStarEffect::FinishAll();
  setState("WIN");
  if (globalSnd) globalSnd->playWINMusic();
  m3Game->zaznaczone.clear();
  tryb = 0;
  for (const TilePtr& cell : level->tile) {
    if (!cell) continue;
    cell->myOverA = 0;
    if (cell->chip && cell->chip->cd && cell->chip->cd->isCoin) useCoin(cell.get());
  }
  m3Game->cleanUpFlashes();
  if (TMouse* m = GetMouse()) m->setCursor("paw");
  chipsToDestroy.clear();
  for (const TilePtr& cell : level->tile) {
    if (!cell) continue;
    cell->StopBlysk();
    cell->myOverA = 0;
    // Ids above 100 are treated as bonus chips. They are queued here and fired one by one in
    // _STATE_Win.
    if (cell->chip && cell->chip->cd && cell->chip->cd->id > 100) chipsToDestroy.push_back(cell->chip);
  }
  lightning = nullptr;
  StopBlysk();
  // The coins cashed above are counted now, not in the next level.
  CreditFlyingCash();
}

// Skips the ending that WIN starts, so it records the result and reports the win itself before
// jumping to NEXT-LEVEL. Puzzle chips still on the board are counted as collected.
void TMainGame::CHEATWIN() {
  for (const TilePtr& cell : level->tile)
    if (cell && cell->chip && cell->chip->cd && cell->chip->cd->puzzleChip) ++level->puzzles;
  WIN();
  _recordResult();
  LevelHost().LevelWon(*level);
  setState("NEXT-LEVEL");
  if (TMouse* m = GetMouse()) m->setCursor("paw");
  LevelHost().SaveProfile();
}

// Sets off queued bonus chips, waits for the board and the falling chips to come to rest, fades
// the frame out and then starts the closing flight. Each early return means the same step is tried
// again next frame.
void TMainGame::_STATE_Win() {
  // A tip still showing fades out first; nothing else moves meanwhile.
  if (LevelTutorialHooks().endTip && LevelTutorialHooks().endTip()) return;
  for (const TilePtr& cell : level->tile)
    if (cell) cell->myOverA = 0;
  if (Now() > stateWinTime && !chipsToDestroy.empty()) {
    ChipPtr chip = chipsToDestroy.front();
    chipsToDestroy.erase(chipsToDestroy.begin());
    // A chip an earlier blast already set off, or that left its cell, fires no more.
    TTile* cell = chip->tile;
    if (cell && cell->chip == chip && chip->state != ChipState::DESTROY) {
      chip->POWERUP();
      cell->chip = nullptr;
    }
    // A chip that was skipped uses up its turn too, so four queued chips take about 750 ms from
    // the first to the last.
    stateWinTime = Now() + 250;
    m3Game->update();
    return;
  }
  if (!m3Game->_nothingIsHappening() || !odpadList.empty()) {
    m3Game->update();
    return;
  }
  m3Game->dRAlpha = 0;
  m3Game->_updateFrameAlpha();
  fantomList.forEach([](TChipFantom& f) { f.destroy(); });
  // The lines below run once, in the frame in which the frame's alpha has reached 0, because they
  // change the state.
  if (m3Game->rAlpha > 0) return;
  _recordResult();
  initEnd(*level);
  endTime = Now() + 1500;
  setState("WIN-END");
  CreateLCCaption(lcCaption);
}

// Lasts the fixed 1.5 seconds set in endTime, whether or not tiles are still flying. The win
// screen then blocks until it is closed.
void TMainGame::_STATE_win_end() {
  UpdateFlyingTiles();
  level->setGlobalAlpha(0);
  if (Now() <= endTime) return;
  StopBlysk();
  CreditFlyingCash();
  // The score is final now, bonus chips and cashed coins included: what the win screen
  // shows is what the profile gets.
  LevelHost().LevelWon(*level);
  LevelHost().RunWinScreen();
  // The screen stays black behind the next one.
  fade = dFade = 1;
  wynik = "PARK";
  setState("NEXT-LEVEL");
}

// Starts the fade-out; frame leaves the loop once fade reaches 1. After the win screen it is there
// already, after CHEATWIN it rises from its current value.
void TMainGame::_STATE_next_level() {
  wynik = "PARK";
  dFade = 1;
}

// The result is recorded before the lose screen blocks for an answer. Answers other than the two
// tested leave the state unchanged.
void TMainGame::LOSE() {
  RecordLevelEnd(0, *level);
  m3Game->zaznaczone.clear();
  const std::string r = LevelHost().RunLoseScreen();
  if (r == "MAIN-MENU") setState("MAIN-MENU");
  else if (r == "RESTART") setState("RESTART");
  CreateCaptionParticle(8, 512, 384);
}

// The answer is compared in upper case, and anything but the two words resumes play. The code
// recorded is -2 for a restart and -1 for leaving, beside 1 for a win and 0 for a loss.
void TMainGame::goMENU() {
  const std::string r = UpperCase(runInGameMenu ? runInGameMenu() : std::string());
  if (r == "RESTART") {
    RecordLevelEnd(-2, *level);
    setState("RESTART");
  } else if (r == "MAIN-MENU") {
    RecordLevelEnd(-1, *level);
    setState("MAIN-MENU");
    LevelHost().SaveProfile();
  }
}

// k is 1 to 3; other values are ignored. For k = 2 the level's type becomes CHAIN and row 1 of the
// table is used. m3Game->matchType is not touched here, so the board still has the old type while
// it is being flushed.
void TMainGame::ChangeMatchType(int k) {
  if (k < 1 || k > 3) return;
  StopBlysk();
  // Set before the chips are sent off, so that the board can read the request through
  // ChangingMatchType().
  changingMatchType = k;
  sendAllToOdpady();
  // Counted down by _updateTime, so these are seconds of play, not of real time.
  level->nextChangeTime = static_cast<int>(matchTypeChangeDelay);
  level->matchType = MATCH_NAMES[k - 1];
  LevelHost().SetMatchType(level->matchType);
  // The same layout as in _prepareTypeButtons; the two tables must stay equal, or the buttons
  // would fly to other places than a restarted level gives them.
  static const int places[3][3] = {{1, 0, 2}, {0, 1, 2}, {2, 0, 1}};
  for (int t = 0; t < 3; ++t) {
    const TypeButtonPlace& pl = TYPE_BUTTON_PLACE[places[k - 1][t]];
    typeButton[t].FlyTo(pl.x, pl.y);
  }
}

void TMainGame::sendAllToOdpady() {
  if (level) SendAllToOdpady(*level);
}

// One chain is held at a time: firing again replaces a chain that is still running.
void TMainGame::FireLightning(int x, int y, int n) {
  lightning = CreateLightning(x, y, m3Game->getRandomChips(n));
}

// The cash starts from the cell's position, so a cell without one loses its coin chip without any
// cash flying. The hovered tile and the mouse are cleared so that the same press does not go on to
// act on the emptied cell.
void TMainGame::useCoin(TTile* cell) {
  if (!cell || !cell->chip) return;
  if (cell->dim) {
    FlyingCashPtr cash = CreateFlyingCash(static_cast<int>(cell->dim->x), static_cast<int>(cell->dim->y));
    if (cash) {
      cash->isCoin = 1;
      cash->startTime = 0;
    }
  }
  cell->chip->DeleteMe();
  if (m3Game) m3Game->overTile = nullptr;
  if (TMouse* m = GetMouse()) m->clear();
}

void TMainGame::_controlGUI() {
  if (state != "NORMAL" || !Gui) return;
  if (Gui->clickedItem("MENU")) goMENU();
}

// The pictures belong to the tile types, not to the cells, so reloading the types changes the
// whole board at once.
void TMainGame::setTiles(int look) {
  if (!m3Game) return;
  for (const TileDataPtr& type : m3Game->tilesList)
    if (type) type->loadGFx(look);
}

void TMainGame::_controlGame() { m3Game->controlGame(0); }

void TMainGame::_controlKEYBOARD() {
  if (!developerMode) return;
  if (KeyHit('J')) hideHint();
  if (KeyHit('Q')) addScore(512, 384, 3000);
  if (KeyHit('E')) CHEATWIN();
  if (KeyHit('W')) WIN();
  if (KeyHit('P')) LOSE();
  if (KeyHit('B')) m3Game->startPoblysk();
  if (KeyHit('R')) level->CreateLevelFrames();
  if (KeyHit('M')) FireLightning(512, 384, 10);
  if (KeyHit('S')) sendAllToOdpady();
  if (KeyHit('H')) showHint();
  if (KeyHit(117)) {
    // Brings each slot's charge exactly to its threshold.
    for (int i = 0; i < 6; ++i) level->powerUp[i] = powerUpThresholds[i];
  }
}
