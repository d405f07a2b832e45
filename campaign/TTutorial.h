#pragma once
// The tutorial: every tip loaded from "data/tutorial.dat", and the one tip playing. A
// screen drives it through two hooks, one at the end of its update and one in its draw;
// a tip starts only on the screen whose id it names, when its conditions hold and the
// active profile still has it pending.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "campaign/TTutorialTip.h"
#include "framework/TEkran.h"

class TKvdFile;
class TTxtFile;

// Named limits on what a tip file may ask for.
inline constexpr int MAX_TUTORIAL_TIPS = 500;
inline constexpr int MAX_TIP_LINES = 64;  // conditions, actions or erase conditions of one tip

// Every tip loaded, in file order; replaced by each set-up. These are templates: the
// tutorial plays copies of them.
extern std::vector<TutorialTipPtr> tutorialTips;

// The park's picked object for the "OBJ n" condition: its id (0 for none) and how far
// its buy panel has opened. The park fills it in; unset, no object is ever picked.
extern std::function<int(float& per)> tutorialParkPick;

class TTutorial : public TEkran {
 public:
  TTutorial();

  FontPtr font[3];
  TEkran* ekr = nullptr;
  TutorialTipPtr actTip;

  void setup() override;
  void update() override;
  void draw() override;
  // The tips of a document already read, with their texts from the table.
  void loadTips(const TKvdFile& file, const TTxtFile& texts);
  void _setupTipStandards(TTutorialTip& tip, const TKvdFile& file, const std::string& key, const TTxtFile& texts);
  void _setupTipConditions(TTutorialTip& tip, const TKvdFile& file, const std::string& key);
  void _setupTipActions(TTutorialTip& tip, const TKvdFile& file, const std::string& key);
  void _setupTipEraseConditions(TTutorialTip& tip, const TKvdFile& file, const std::string& key);
  int bylTutorial(const std::string& tipId) const;
  void startTutorial(const std::string& tipId);
  void startTutorial(const TutorialTipPtr& tip);
  TutorialTipPtr getTipById(const std::string& tipId) const;
  void Kill();
};

extern std::unique_ptr<TTutorial> tutorial;

// Called by the in-game screen and the park at the end of their update and in their draw.
void TutorialUpdateHook(TEkran* screen);
void TutorialDrawHook(TEkran* screen);
// Puts the hooks into the in-game screen's seam and the park's, and the tips into the
// profile's tables.
void InstallTutorialHooks();
