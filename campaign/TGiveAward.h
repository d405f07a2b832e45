#pragma once
// The award pop-up: the screen it was earned on stands still beneath a dark veil
// while the award's heading, title and description fade in; a left click fades them
// out and the pop-up returns.
#include <memory>

#include "campaign/CampaignTables.h"
#include "framework/TEkran.h"

class TGiveAward : public TEkran {
 public:
  AwardPtr award;
  TEkran* back = nullptr;

  TGiveAward() { id = "GIVE-AWARD"; }
  void draw() override;
  void update() override;
  void prepare(const AwardPtr& shown, TEkran* screen);
  void mainLoop(const AwardPtr& shown, TEkran* screen);
  void frame();
};

extern std::unique_ptr<TGiveAward> giveAward;
