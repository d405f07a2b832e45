#pragma once
// The level picker of one campaign stage: a window over the dimmed map with the
// stage's title and a grid of its levels and their stars. Any available level can be
// started; the button closes it. When the stage's additional levels have just been
// unlocked it shows the unlock (locks flying off, sparkling cells) and asks whether to
// play them now. The map runs it for a stage record; the result is 1 when a level was
// picked (the profile's current stage and level are then set).
#include <memory>
#include <string>
#include <vector>

#include "campaign/TLock.h"
#include "campaign/TProfile.h"
#include "framework/TEkran.h"
#include "platform/Font.h"
#include "platform/Image.h"

// The window and grid of one stage's picker.
struct TStageLayout {
  int cols = 5;
  int wx = 120, wy = 80, ww = 800, wh = 510;
  int startX = 150, startY = 110;
  int wspace = 154, hspace = 120;
  int titleY = 70;
};

class TStageView : public TEkran {
 public:
  // The picker holds this many levels; a stage of more shows the first ones.
  static constexpr int MAX_LEVELS = 50;
  static constexpr int LAST_STAGE = 5;
  static constexpr int SHOW_MS = 3000;
  static constexpr int SPARKLE_MS = 50;
  // Cell centre and caption top within a cell.
  static constexpr int CELL_CX = 60, CELL_CY = 56, CAPTION_Y = 102;

  std::vector<LockPtr> locksList;
  ImagePtr frameUpLeft, frameUp, frameUpRight, frameLeft, frameCenter, frameRight, frameDownLeft, frameDown,
      frameDownRight;
  ImagePtr lock, unknown;
  ImagePtr levelImages[5];
  ImagePtr button, podPrzycisk;
  ImagePtr stars[4];
  StageDataPtr stage;
  ProfileStagePtr profileStage;
  int cols = 5;
  int startX = 0, startY = 0;
  int wspace = 0, hspace = 0;
  int wx = 0, wy = 0, ww = 0, wh = 0;
  int butX = 0, butY = 0;
  float p = 0, dp = 0;
  FontPtr font, font2;
  std::string txtLevel, txtWantToPlay;
  int butOver = 0;
  int available[MAX_LEVELS] = {};
  int showLevels = 0;
  const TLevelData* overLevel = nullptr;
  float titleY = 0;
  int countek = 0;
  int showTime = 0;
  int partTime = 0;
  int picked = 0;  // the result: 1 when a level was picked
  int toFade = 0;

  TStageView();

  void setup() override;
  void draw() override;
  void update() override;

  void _drawBack();
  void _drawPanel();
  void _drawLevel(const TLevelData& level, int x, int y, float f);
  void _drawLevels();
  void _drawLocks();
  void _updateButOver();
  void _updateLevels();
  void GenerateShowLevel(int x, int y);
  void PlayLevel(const TLevelData& level);
  void _prepareWindow();
  void _prepareSelf(const ProfileStagePtr& record);
  void _prepareAtLeastFirst();
  void _prepareAvailable();
  void _prepareLocks();
  void prepare(const ProfileStagePtr& record);
  int mainLoop(const ProfileStagePtr& record);
  // One pass of the loop; 1 once the window has faded out.
  int frame();
  void StartNextStage();
  void goExit();
  void drawVWindow(int x, int y, int w, int h);

  // The layout of a stage id; ids without one keep `previous`.
  static TStageLayout LayoutFor(int stageId, const TStageLayout& previous);
  // Top-left of the cell of the level at list index i.
  void cellAt(int i, int& x, int& y) const;
  int isAvailable(int levelId) const;

 private:
  TStageLayout layout;
  void _answerUnlock(bool closedByButton);
};

void DrawVWindow(int x, int y, int w, int h);

// The game's stage view, created by the start-up.
extern std::unique_ptr<TStageView> stageView;
