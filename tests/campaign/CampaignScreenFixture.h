#pragma once
// A campaign world over a headless window for the tests that run a campaign screen:
// the frame timer, the mouse, the game's pop-up, and script steps at frames counted
// from `begin`.
#include <memory>
#include <string>

#include "platform/TestHost.h"
#include "shell/dialogs/TPopUp.h"
#include "tests/campaign/CampaignFixture.h"
#include "tests/framework/ScreenTestHost.h"

class CampaignScreenFixture : public CampaignFixture {
 protected:
  void SetUp() override {
    CampaignFixture::SetUp();
    OpenScreenTestHost(256, 192);
    popUp = std::make_unique<TPopUp>();
    popUp->setup();
  }
  void TearDown() override {
    popUp.reset();
    CloseScreenTestHost();
    CampaignFixture::TearDown();
  }
  void begin() { start = TestHost::frameCount() + 1; }
  std::string at(int frame) const { return "@" + std::to_string(start + frame) + " "; }
  std::string move(int frame, int x, int y) const {
    return at(frame) + "move " + std::to_string(x) + " " + std::to_string(y) + "\n";
  }

  long start = 0;
};
