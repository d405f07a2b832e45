/*
 * Shows one stage's levels in a window over the map and lets the player pick one. mainLoop
 * prepares the view from a profile record, then repeats frame, which updates, draws and handles
 * the button, until the window has faded out. The way out is shared: a pick, the button or the
 * answer to an unlock sets dAlpha to 0, and the loop ends when alpha gets there. The choice itself
 * goes into the profile's stage and level numbers, while showLevels switches the view into its
 * timed show of newly unlocked levels.
 */
#include "campaign/TStageView.h"

#include <algorithm>
#include <cstdio>

#include "campaign/TMapa.h"
#include "framework/FontCache.h"
#include "framework/FrameEnd.h"
#include "framework/Paths.h"
#include "framework/TMouse.h"
#include "framework/TTxtFile.h"
#include "framework/UpdateCommon.h"
#include "levelplay/TParticle.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "shell/dialogs/TPopUp.h"

std::unique_ptr<TStageView> stageView;

namespace {

int Now() { return static_cast<int>(MilliSecs()); }

ImagePtr Load(const std::string& path, bool centred) {
  ImagePtr img = LoadImage(dataRoot + path);
  if (img && centred) MidHandleImage(*img);
  return img;
}

// Line numbers count from 1. A missing file or line gives an empty text, and the carriage return
// of a Windows line end is cut off.
std::string Line(const TTxtFilePtr& t, int n) {
  if (!t || n < 1 || n > t->lines()) return "";
  std::string s = t->txt[static_cast<size_t>(n - 1)];
  if (!s.empty() && s.back() == '\r') s.pop_back();
  return s;
}

// Moves the point by which a picture is placed to its last column or row, so that drawing it at a
// window corner makes it reach outwards.
void Handle(const ImagePtr& img, bool right, bool bottom) {
  if (img) SetImageHandle(*img, right ? static_cast<float>(img->width() - 1) : 0, bottom ? static_cast<float>(img->height() - 1) : 0);
}

}  // namespace

TStageView::TStageView() { id = "STAGE-VIEW"; }

void TStageView::setup() {
  const TTxtFilePtr t = LoadTxtFile(dataRoot + "txt/stages.txt");
  txtLevel = Line(t, 6);
  txtWantToPlay = Line(t, 7);
  const std::string W = "gfx/gui/window/";
  frameUpLeft = Load(W + "ul.png", false);
  frameUp = Load(W + "up.png", false);
  frameUpRight = Load(W + "ur.png", false);
  frameLeft = Load(W + "left.png", false);
  frameCenter = Load(W + "center.png", false);
  frameRight = Load(W + "right.png", false);
  frameDownLeft = Load(W + "ld.png", false);
  frameDown = Load(W + "down.png", false);
  frameDownRight = Load(W + "rd.png", false);
  // The corners and edges sit outside the window's rectangle.
  Handle(frameUpLeft, true, true);
  Handle(frameUp, false, true);
  Handle(frameUpRight, false, true);
  Handle(frameLeft, true, false);
  Handle(frameDownLeft, true, false);
  podPrzycisk = Load(W + "buttonpanel.png", false);
  font = GetFont(dataRoot + "gfx/fonts/orvel.ttf", 32);
  font2 = GetFont(dataRoot + "gfx/fonts/orvel.ttf", 16);
  const std::string S = "gfx/gui/stageView/";
  lock = Load(S + "lock.png", true);
  unknown = Load(S + "unknown.png", true);
  for (int i = 0; i < 5; ++i) levelImages[i] = Load(S + "level" + std::to_string(i) + ".png", false);
  button = Load(S + "button.png", true);
  for (int i = 0; i < 4; ++i) stars[i] = Load(S + "star" + std::to_string(i) + ".png", true);
}

// --- Opening ---

TStageLayout TStageView::LayoutFor(int stageId, const TStageLayout& previous) {
  struct Row {
    int cols, wx, wy, ww, wh, dx, dy, wspace, hspace, dTitle;
  };
  static constexpr Row rows[] = {{5, 120, 80, 800, 510, 30, 30, 154, 120, -10},
                                 {6, 80, 50, 900, 600, 10, 60, 154, 130, 10},
                                 {7, 70, 50, 900, 600, 10, 40, 130, 146, 0},
                                 {7, 70, 40, 900, 610, 10, 10, 130, 120, -20},
                                 {8, 60, 40, 900, 610, -20, 10, 118, 120, -20}};
  if (stageId < 1 || stageId > static_cast<int>(std::size(rows))) return previous;
  const Row& r = rows[stageId - 1];
  // The grid's start and the title are stored as offsets from the window. Stage 5 has its window
  // at 60, 40, so its grid starts at 40, 50 and its title at y = 20.
  return {r.cols, r.wx, r.wy, r.ww, r.wh, r.wx + r.dx, r.wy + r.dy, r.wspace, r.hspace, r.wy + r.dTitle};
}

void TStageView::_prepareWindow() {
  // Ids without a layout keep the previous one, which starts as stage 1's.
  layout = LayoutFor(stage ? stage->id : 0, layout);
  // cellAt divides by the column count, so it must not be 0.
  cols = std::max(1, layout.cols);
  wx = layout.wx;
  wy = layout.wy;
  ww = layout.ww;
  wh = layout.wh;
  startX = layout.startX;
  startY = layout.startY;
  wspace = layout.wspace;
  hspace = layout.hspace;
  titleY = static_cast<float>(layout.titleY);
  const int pw = podPrzycisk ? podPrzycisk->width() : 0, ph = podPrzycisk ? podPrzycisk->height() : 0;
  // The button picture is centred on its handle, so this is the middle of the panel drawn at wx +
  // ww - 230, moved slightly. In stage 1, a panel 100 wide gives 690 + 50 + 3 = 743.
  butX = wx + ww - 230 + pw / 2 + 3;
  butY = wy + wh - 60 + ph / 2 + 35;
}

// Sets the record and its stage, which the other preparation steps read. Without a record the
// stage is null, and the view then shows a window without levels.
void TStageView::_prepareSelf(const ProfileStagePtr& record) {
  alpha = 0;
  dAlpha = 1;
  profileStage = record;
  stage = record ? record->stage : nullptr;
  fade = 0;
  dFade = 0.5f;
  picked = 0;
  TProfile* pl = MapPlayer();
  const int stageId = stage ? stage->id : (record ? record->id : 0);
  const ProfileStagePtr own = pl ? pl->getProfileStageData(stageId) : nullptr;
  std::printf("AT ENTRY - stage: %d  std.additionalUnlocked = %d profile: %d , %d\n", stageId,
              own ? own->additionalUnlocked : 0, record ? record->id : 0, record ? record->additionalUnlocked : 0);
}

// A level is open if it has been won or if the one before it has. With records for levels 1 and 2,
// levels 1 to 3 are open and 4 is shut. Additional levels come into the count once they are
// unlocked, so the first of them opens with the last normal win. The caller has checked that stage
// and profileStage are set.
void TStageView::_prepareAtLeastFirst() {
  available[0] = 1;
  const ProfileStagePtr& r = profileStage;
  const int limit = std::min(MAX_LEVELS, r->additionalUnlocked ? stage->ileAdd : stage->ile);
  int before = 1;  // level 1 needs no level before it
  for (int level = 1; level <= limit; ++level) {
    const int has = r->getLevel(level) != nullptr;
    if (has || before) available[level - 1] = 1;
    before = has;
  }
}

void TStageView::_prepareAvailable() {
  std::fill(std::begin(available), std::end(available), 0);
  TProfile* pl = MapPlayer();
  if (stage && profileStage && pl && pl->getProfileStageData(stage->id)) _prepareAtLeastFirst();
}

void TStageView::_prepareLocks() {
  // Cleared on every opening, because _drawLevel draws its fixed locks only while this list is
  // empty.
  locksList.clear();
  if (!showLevels) return;
  // Only a stage that has additional levels and earned them shows the unlock (the
  // rule unlocks the record before it asks for the show); a flag left over from
  // another stage shows nothing.
  const bool hasAdditional =
      stage && std::any_of(stage->levels.begin(), stage->levels.end(), [](const TLevelData& l) { return l.additional; });
  if (!hasAdditional || !profileStage || !profileStage->additionalUnlocked) {
    showLevels = 0;
    return;
  }
  profileStage->additionalUnlocked = 1;
  showTime = Now() + SHOW_MS;
  const int cw = levelImages[0] ? levelImages[0]->width() : 0, ch = levelImages[0] ? levelImages[0]->height() : 0;
  int k = 0;
  const int count = std::min(MAX_LEVELS, static_cast<int>(stage->levels.size()));
  for (int i = 0; i < count; ++i) {
    if (!stage->levels[static_cast<size_t>(i)].additional) continue;
    int x = 0, y = 0;
    cellAt(i, x, y);
    auto l = std::make_shared<TLock>();
    l->startX = x + cw / 2;
    l->startY = y + ch / 2;
    l->x = static_cast<float>(l->startX);
    l->y = static_cast<float>(l->startY);
    // The locks start one after another, 200 ms apart: the first 800 ms before showTime, the fifth
    // exactly at it.
    l->startTime = showTime - 1000 + 200 * ++k;
    locksList.push_back(l);
  }
}

// The order matters: the window needs the stage for its layout, and the locks need the window for
// their cells. The goToStageView flag is set before the save. Input is flushed last, so that the
// click that led here cannot also pick a level.
void TStageView::prepare(const ProfileStagePtr& record) {
  ClearParticles();
  _prepareSelf(record);
  _prepareWindow();
  _prepareAvailable();
  _prepareLocks();
  if (TProfile* pl = MapPlayer()) pl->goToStageView = 1;
  AutoSave();
  if (TMouse* m = GetMouse()) m->clear();
  FlushMouse();
  FlushKeys();
}

// --- The loop ---

int TStageView::mainLoop(const ProfileStagePtr& record) {
  // Returns 1 when PlayLevel took a level and 0 for the other ways out, including those where the
  // unlock answer has already told the map to play.
  prepare(record);
  while (!frame()) {
  }
  ClearParticles();
  showLevels = 0;
  return picked;
}

int TStageView::frame() {
  Cls();
  update();
  draw();
  EndFrame(false, true);
  TMouse* m = GetMouse();
  // The button works only once the window is fully faded in. A press on a level has been used up
  // in update by then, so one click cannot do both.
  if (alpha == 1 && butOver && m && m->leftPressed) {
    m->leftPressed = 0;
    if (showLevels) {
      _answerUnlock(true);
    } else {
      goExit();
      if (TProfile* pl = MapPlayer()) pl->goToStageView = 0;
    }
  }
  return alpha == 0 && dAlpha == 0 ? 1 : 0;
}

// Ends the unlock show, after the button or when its time is up. A yes plays the additional
// levels, and in the last stage the button does so without asking. After a no, the button leads on
// to the next stage, while a show that timed out just closes the window.
void TStageView::_answerUnlock(bool closedByButton) {
  if (profileStage) profileStage->additionalStart = 1;
  // Cleared at once, since update goes on running during the fade-out and would otherwise ask
  // again.
  showLevels = 0;
  TProfile* pl = MapPlayer();
  if (closedByButton && pl && pl->nrStageu == LAST_STAGE) {
    goExit();
    if (mapa) mapa->goPlay();
    return;
  }
  if (ConfirmPopUp(txtWantToPlay, this)) {
    goExit();
    if (mapa) mapa->goPlay();
    return;
  }
  // The mark was set in advance; a no takes it back, so that AllLevelsDone asks for the normal
  // levels again.
  if (profileStage) profileStage->additionalStart = 0;
  if (!closedByButton) {
    goExit();
    return;
  }
  StartNextStage();
  if (pl) pl->goToStageView = 0;
  goExit();
  if (mapa) mapa->goPlayWithoutAdditional();
}

void TStageView::update() {
  UpdateCommon(0);
  _updateAlpha();
  _updateFade();
  _updateButOver();
  _updateLevels();
  // While toFade is set, the map's fade mirrors this window: at alpha 0.25 it is 0.75. It stops
  // for good when the window is fully visible.
  if (toFade && mapa) {
    mapa->fade = 1 - alpha;
    if (mapa->fade <= 0) {
      mapa->fade = 0;
      toFade = 0;
      mapa->dFade = 0;
    }
  }
  if (showLevels && Now() > showTime) _answerUnlock(false);
}

void TStageView::_updateButOver() {
  TMouse* m = GetMouse();
  butOver = 0;
  if (!m || !button) return;
  const int w = button->width(), h = button->height();
  butOver = m->inRect(butX - w / 2, butY - h / 2, w, h);
}

// Fills the grid row by row. In stage 1, with 5 columns starting at 150, 110 and steps of 154 and
// 120, index 7 is column 2 of row 1, at 458, 230.
void TStageView::cellAt(int i, int& x, int& y) const {
  const int c = std::max(1, cols);
  x = startX + (i % c) * wspace;
  y = startY + (i / c) * hspace;
}

// Ids beyond the array count as shut, so a stage with more levels than MAX_LEVELS is not read past
// its end.
int TStageView::isAvailable(int levelId) const {
  return levelId >= 1 && levelId <= MAX_LEVELS ? available[levelId - 1] : 0;
}

// Finds the open level under the mouse and plays it on a press. overLevel points into the stage's
// own list and is found anew each frame.
void TStageView::_updateLevels() {
  // Taken once for the whole frame, so that the additional cells sparkle together and not just the
  // first one.
  const bool tick = Now() >= partTime;
  if (tick) partTime = Now() + SPARKLE_MS;
  overLevel = nullptr;
  if (!stage) return;
  TMouse* m = GetMouse();
  const int cw = levelImages[0] ? levelImages[0]->width() : 0, ch = levelImages[0] ? levelImages[0]->height() : 0;
  const int count = std::min(MAX_LEVELS, static_cast<int>(stage->levels.size()));
  for (int i = 0; i < count; ++i) {
    const TLevelData& l = stage->levels[static_cast<size_t>(i)];
    int x = 0, y = 0;
    cellAt(i, x, y);
    if (isAvailable(l.id) && m && m->inRect(x, y, cw, ch)) overLevel = &l;
    if (l.additional && showLevels && Now() < showTime && tick) GenerateShowLevel(x, y);
  }
  if (overLevel && m && m->leftPressed) {
    m->leftPressed = 0;
    PlayLevel(*overLevel);
  }
}

// Emits one magenta or cyan particle at a random point of the cell.
void TStageView::GenerateShowLevel(int x, int y) {
  const int g = Rand(200, 255);
  const bool magenta = Rand(0, 1) == 0;
  const TRGB rgb = magenta ? TRGB(g, 0, g) : TRGB(0, g, g);
  const int cw = levelImages[0] ? levelImages[0]->width() : 0, ch = levelImages[0] ? levelImages[0]->height() : 0;
  const float px = static_cast<float>(x + Rand(0, cw)), py = static_cast<float>(y + Rand(0, ch));
  CreateParticle(Rand(0, 1), px, py, px, py, px, py, rgb, 1, 0, 0, 2, 0, 360, Blend::LIGHT, 0, 1000);
}

// Loads nothing itself: it stores the stage and level numbers and starts the fade-out, after which
// mainLoop returns 1. Starting an additional level makes AllLevelsDone ask for the additional
// levels as well.
void TStageView::PlayLevel(const TLevelData& level) {
  if (level.additional && profileStage) profileStage->additionalStart = 1;
  if (TProfile* pl = MapPlayer()) {
    pl->nrLevelu = level.id;
    if (stage) pl->nrStageu = stage->id;
  }
  dAlpha = 0;
  dFade = 0;
  picked = 1;
}

// Goes to level 1 of the next stage and loads it. In the last stage, the stage and level numbers
// stay as they are.
void TStageView::StartNextStage() {
  TProfile* pl = MapPlayer();
  if (!pl) return;
  ++pl->nrStageu;
  if (pl->nrStageu > LAST_STAGE) {
    pl->nrStageu = LAST_STAGE;
    return;
  }
  pl->nrLevelu = 1;
  pl->QUEST_loadActLevel();
}

void TStageView::goExit() {
  dAlpha = 0;
  dFade = 0;
}

// --- Drawing ---

void TStageView::draw() {
  _drawBack();
  _drawFade();
  _drawPanel();
  _drawLevels();
  _drawLocks();
  DrawParticles();
}

void TStageView::_drawBack() {
  if (mapa) mapa->draw();
}

void TStageView::_drawPanel() {
  SetColor(255, 255, 255);
  SetBlend(Blend::ALPHA);
  SetAlpha(alpha);
  SetScale(1, 1);
  SetRotation(0);
  // The panel goes under the window frame, and the button is drawn after both so that it stays on
  // top.
  if (podPrzycisk) DrawImage(*podPrzycisk, static_cast<float>(wx + ww - 230), static_cast<float>(wy + wh - 60));
  drawVWindow(wx, wy, ww, wh);
  if (button) DrawImage(*button, static_cast<float>(butX), static_cast<float>(butY));
  if (stage) {
    SetImageFont(font);
    const int tw = TextWidth(stage->title);
    const float left = static_cast<float>(wx + ww / 2 - tw / 2);
    SetColor(0, 0, 0);
    SetAlpha(alpha * 0.6f);
    DrawText(stage->title, left + 2, titleY + 2);
    SetColor(250, 240, 214);
    SetAlpha(alpha);
    DrawText(stage->title, left, titleY);
    SetColor(255, 255, 255);
  }
  if (butOver && button) {
    SetBlend(Blend::LIGHT);
    SetAlpha(0.3f * alpha);
    DrawImage(*button, static_cast<float>(butX), static_cast<float>(butY));
    SetBlend(Blend::ALPHA);
  }
  SetAlpha(1);
}

void TStageView::_drawLevels() {
  if (!stage) return;
  SetImageFont(font2);
  const int count = std::min(MAX_LEVELS, static_cast<int>(stage->levels.size()));
  for (int i = 0; i < count; ++i) {
    int x = 0, y = 0;
    cellAt(i, x, y);
    const TLevelData& l = stage->levels[static_cast<size_t>(i)];
    _drawLevel(l, x, y, 1);
    // The hovered level is drawn a second time with additive light at 15 percent, which brightens
    // it. The address comparison works because both loops refer to the same list.
    if (&l == overLevel) {
      SetBlend(Blend::LIGHT);
      _drawLevel(l, x, y, 0.15f);
      SetBlend(Blend::ALPHA);
    }
  }
  SetAlpha(1);
}

void TStageView::_drawLevel(const TLevelData& level, int x, int y, float f) {
  float a = alpha * f;
  const int open = isAvailable(level.id);
  if (!open) a *= 0.5f;
  const float cx = static_cast<float>(x + CELL_CX), cy = static_cast<float>(y + CELL_CY);
  SetColor(255, 255, 255);
  SetAlpha(a);
  countek = -1;
  if (!open) {
    if (unknown) DrawImage(*unknown, cx, cy);
    // The fixed lock marks additional levels that are not yet unlocked. During the unlock show the
    // moving locks of _drawLocks take its place.
    if (level.additional && locksList.empty() && profileStage && !profileStage->additionalUnlocked && lock)
      DrawImage(*lock, cx, cy);
  } else {
    TProfile* pl = MapPlayer();
    countek = pl && stage ? pl->QUEST_HowManyStars(stage->id, level.id) : -1;
    // A count read from a file beyond three shows three; below -1 shows none.
    if (countek > 3) countek = 3;
    // There are four star pictures, for 0 to 3 stars, so the limit above also keeps the index in
    // range. An open level without a count gets the unknown picture.
    const ImagePtr& img = countek >= 0 ? stars[countek] : unknown;
    if (img) DrawImage(*img, cx, cy);
  }
  const std::string caption = txtLevel + " " + std::to_string(level.id);
  const float left = cx - static_cast<float>(TextWidth(caption) / 2);
  SetColor(0, 0, 0);
  SetAlpha(a * 0.5f);
  DrawText(caption, left + 2, static_cast<float>(y + CAPTION_Y + 2));
  SetColor(255, 255, 255);
  SetAlpha(a);
  DrawText(caption, left, static_cast<float>(y + CAPTION_Y));
}

void TStageView::_drawLocks() {
  if (!lock) return;
  for (const LockPtr& l : locksList) l->draw(*lock);
  SetAlpha(1);
}

// Builds a window of any size from nine pictures: the corners keep their size, the edges stretch
// along one axis and the centre along both. A top edge 100 wide is drawn at scale 8 for a window
// of 800. It sets the scale alone, so colour, alpha and blending are the caller's.
void TStageView::drawVWindow(int x, int y, int w, int h) {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y), fw = static_cast<float>(w),
              fh = static_cast<float>(h);
  SetScale(1, 1);
  if (frameUpLeft) DrawImage(*frameUpLeft, fx, fy);
  if (frameUpRight) DrawImage(*frameUpRight, fx + fw, fy);
  if (frameDownLeft) DrawImage(*frameDownLeft, fx, fy + fh);
  if (frameDownRight) DrawImage(*frameDownRight, fx + fw + 1, fy + fh);
  auto stretched = [](const ImagePtr& img, float px, float py, float sx, float sy) {
    if (!img) return;
    SetScale(sx, sy);
    DrawImage(*img, px, py);
  };
  if (frameUp) stretched(frameUp, fx, fy, fw / static_cast<float>(frameUp->width()), 1);
  if (frameLeft) stretched(frameLeft, fx, fy, 1, fh / static_cast<float>(frameLeft->height()));
  if (frameRight) stretched(frameRight, fx + fw + 1, fy, 1, fh / static_cast<float>(frameRight->height()));
  if (frameDown) stretched(frameDown, fx, fy + fh, (fw + 1) / static_cast<float>(frameDown->width()), 1);
  if (frameCenter)
    stretched(frameCenter, fx, fy, (fw + 1) / static_cast<float>(frameCenter->width()),
              fh / static_cast<float>(frameCenter->height()));
  // The stretched pieces leave their scale behind, which would distort whatever is drawn next.
  SetScale(1, 1);
}

// Lets other code draw the same frame with the pictures that stageView has loaded; before
// stageView exists, nothing is drawn.
void DrawVWindow(int x, int y, int w, int h) {
  if (stageView) stageView->drawVWindow(x, y, w, h);
}
