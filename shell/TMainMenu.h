#pragma once
// The main menu: a painted scene of a house by a pond under a branch, with shimmering
// water, glowing windows, a flickering green light, a bubbling cauldron, chimney smoke,
// sparkles on the pond and falling feathers; the buttons of its layout with their hover
// labels; the active player's name and hero beside it. On its first showing in a run
// the title flies into its corner and the buttons fade in. PLAY runs the continue
// prompt, or the mode and hero choice for a new campaign, over the scene; the menu
// answers "NEW-QUEST", "RESUME-QUEST", "AWARDS", "MORE-GAMES" or "END".
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/TDim.h"
#include "levelplay/TParticle.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "framework/TEkran.h"

class TMainMenu : public TEkran {
 public:
  static constexpr int GLOW_SLOTS = 4;  // three windows and the green light
  static constexpr int STARS = 14;
  static constexpr float BEGIN_SPEED = 0.005f;  // the intro takes 200 frames
  static constexpr float HERO_X = 880, HERO_Y = 740, CAPTION_Y = 712;

  TMainMenu();

  ImagePtr panelik;
  std::array<ImagePtr, 2> back;
  ImagePtr title;
  ImagePtr water;
  ImagePtr leaves;
  ImagePtr przykrywka;
  ImagePtr galaz;
  ImagePtr galaz2;
  std::array<ImagePtr, 3> okna;
  std::array<TDim, 3> oknoDim;
  ImagePtr heroImg;
  ImagePtr ribon;
  ImagePtr greenLight;
  ImagePtr pin;
  int hAdX = 0;
  int overHero = 0;
  std::string txtAreYouSure;
  std::array<TDim, STARS> starDim;
  std::array<float, GLOW_SLOTS> oknoA{};
  std::array<float, GLOW_SLOTS> dOknoA{};
  FontPtr font1, font2, font3, font4;
  float heroA = 0;
  TParticleList smokeParts;
  std::string txtPlayers, txtAwards, txtSettings, txtPlay;
  std::string txtProfileText;
  std::string txtProfile1, txtProfile2;
  float waterA = 0, dWaterA = 0;
  float addA = 0;
  int64_t waterTime = 0, titleTime = 0, kociolTime = 0, dymTime = 0;
  int showMeTheBegining = 0;
  float beginPer = 0;
  float dBeginPer = 0;

  void setup() override;
  void draw() override;
  void update() override;

  // Drawing steps, in the order draw runs them.
  virtual void _drawBack();
  virtual void _drawFeathers();
  virtual void _drawWater();
  virtual void _drawOkna();
  virtual void _drawPrzykrywka();
  virtual void _drawLogo();
  virtual void _drawTitleText(const std::string& text, float x, float y, float alpha1, float alpha2);
  virtual void _drawTitles();
  virtual void _drawProfile();
  virtual void _drawHero();

  // Per-frame steps; _updateFromOtherScreen also runs under the dialogs over the menu.
  virtual void _updateEnviroment();
  virtual void _updateFromOtherScreen();
  virtual void _updateBegining();
  virtual void _updateHero();

  // Opening and the loop.
  virtual void _prepareProfileManagerButton();
  virtual void _prepareSelf();
  virtual void prepare(int first);
  virtual std::string mainLoop(int first);
  virtual void _frame();

  // Input and the actions.
  virtual void _controlKEYBOARD();
  virtual void _controlGUI();
  virtual void goProfileManager();
  virtual void goPlay();
  virtual void goAwards();
  virtual void goFreePlay();
  virtual void goSettings();
  virtual void goCredits();
  virtual void goExit();
  virtual void goOut();
  virtual void goMore();

  // The caption's top-left corner, and whether input is taken (no fade under way).
  float captionX() const;
  bool acceptsInput() const { return fade == 0 && dFade == 0; }
  // The intro's share of the labels and buttons: 0, rising, then 1.
  float introShare() const;
};

extern std::unique_ptr<TMainMenu> mainMenu;

// The main menu's scene handed to the screens that show it beneath themselves.
void InstallMenuScene();
