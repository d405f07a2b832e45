#pragma once
// The campaign map and the stage view set up from the shipped game folder over a
// headless window, with a small campaign at the shipped stage positions (stage 1: three
// normal levels and one additional, the others two levels each), an active profile, the
// game's pop-up and the screens' globals.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "campaign/TMapa.h"
#include "campaign/TProfileManager.h"
#include "campaign/TStageView.h"
#include "platform/Draw.h"
#include "platform/TestHost.h"
#include "tests/campaign/CampaignScreenFixture.h"

inline constexpr const char* MAP_CAMPAIGN = R"(stages {
	i = 5
	stage1 {
		position = 210, 580
		levels = 4
		title = 1
		level1 = "data/levels/level-1.lvl", "1500 3000 4500"
		level2 = "data/levels/level-2.lvl", "1500 3000 4500"
		level3 = "data/levels/level-4.lvl", "1500 3000 4500"
		level4 = "data/levels/level-8.lvl", "2000 4000 6000 add"
	}
	stage2 {
		position = 150, 320
		levels = 2
		title = 2
		level1 = "data/levels/level-11.lvl", "2000 4000 6000"
		level2 = "data/levels/level-3.lvl", "2000 4000 6000"
	}
	stage3 {
		position = 790, 570
		levels = 2
		title = 3
		level1 = "data/levels/level-5.lvl", "2000 4000 6000"
		level2 = "data/levels/level-6.lvl", "2000 4000 6000"
	}
	stage4 {
		position = 440, 170
		levels = 2
		title = 4
		level1 = "data/levels/level-7.lvl", "2500 5000 7500"
		level2 = "data/levels/level-9.lvl", "2500 5000 7500"
	}
	stage5 {
		position = 860, 250
		levels = 2
		title = 5
		level1 = "data/levels/level-10.lvl", "2500 5000 7500"
		level2 = "data/levels/level-12.lvl", "2500 5000 7500"
	}
}
)";

class MapFixture : public CampaignScreenFixture {
 protected:
  static constexpr long LAST_FRAME = 1500;
  void SetUp() override {
    CampaignScreenFixture::SetUp();
    TKvdFile campaign;
    campaign.loadFromText(MAP_CAMPAIGN, "data/stages.dat");
    levelManager = std::make_unique<TLevelManager>();
    levelManager->loadFrom(campaign, *TxtFileFromText("Old Town\nCastle Hill\nLantern Garden\nMuseum Quarter\nCity Lights\n"));
    profileManager = std::make_unique<TProfileManager>();
    player = std::make_shared<TProfile>();
    player->name = "Tester";
    profileManager->profile = player;
    stageView = std::make_unique<TStageView>();
    stageView->setup();
    mapa = std::make_unique<TMapa>();
    mapa->setup();
    CampaignTables().setStageViewShowLevels = [](int on) { stageView->showLevels = on; };
  }
  void TearDown() override {
    TestHost::setFrameHook(nullptr);
    mapa.reset();
    stageView.reset();
    profileManager.reset();
    CampaignScreenFixture::TearDown();
  }
  // A record of stage s with levels won at these star counts (level ids from 1).
  ProfileStagePtr played(int s, std::initializer_list<int> stars) {
    const ProfileStagePtr r = player->getProfileStageData_WithCreation(s);
    r->stage = levelManager->getStageData(s);
    int id = 0;
    for (int n : stars) r->levels.push_back(TProfileLevel{++id, 100, 1000, n});
    r->showPer = 1;
    r->CountData();
    return r;
  }
  std::string clickAt(int frame, int x, int y) const { return move(frame, x, y) + at(frame + 2) + "click 1\n"; }
  // Runs the map under the script; a late quit ends the window should the script fail.
  std::string runMap(const std::string& steps) {
    EXPECT_TRUE(TestHost::loadScriptText(steps));
    // A script that fails leaves the map at once rather than hang the test.
    TestHost::setFrameHook([this, hook = frameHook](long f) {
      if (hook) hook(f);
      if (f > start + LAST_FRAME) {
        mapa->fade = mapa->dFade = 1;
        stageView->alpha = stageView->dAlpha = 0;
      }
    });
    const std::string r = mapa->mainloop();
    EXPECT_LE(TestHost::frameCount(), start + LAST_FRAME) << "the script did not end the map";
    return r;
  }
  // The centre of the stage view's cell of level id (stage 1's layout).
  static void cellCentre(int levelId, int& x, int& y) {
    const TStageLayout l = TStageView::LayoutFor(1, TStageLayout{});
    x = l.startX + ((levelId - 1) % l.cols) * l.wspace + TStageView::CELL_CX;
    y = l.startY + ((levelId - 1) / l.cols) * l.hspace + TStageView::CELL_CY;
  }

  ProfilePtr player;
  std::function<void(long)> frameHook;  // what a test looks at each frame
};
