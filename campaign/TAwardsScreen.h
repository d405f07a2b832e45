#pragma once
// The awards screen, from the main menu: every award of the active hero's list in two
// columns of ten, the ones the profile has at full strength, the rest faint.
#include <memory>
#include <string>

#include "campaign/CampaignTables.h"
#include "framework/TEkran.h"
#include "platform/Font.h"
#include "platform/Image.h"

class TAwardsScreen : public TEkran {
 public:
  ImagePtr back;
  FontPtr font1, font2, font3, font4;
  std::string txtTitle, txtAwardReceived;

  TAwardsScreen() { id = "AWARDS"; }
  void setup() override;
  void draw() override;
  void update() override;
  void _drawBack();
  void _drawAward(const AwardPtr& award, int x, int y);
  void _drawAwards();
  void prepare();
  // "MAIN-MENU" once OK has faded the screen to black.
  virtual std::string mainLoop();
  void frame();
  void goExit();
};

extern std::unique_ptr<TAwardsScreen> awardsScreen;
