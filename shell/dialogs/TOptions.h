#pragma once
// The player's settings (full screen, wide screen, own cursor and its number, music
// and effect volumes) with their file under the save root, and the options screen: a
// modal screen over the one that opened it, which from the in-game screen is also the
// in-game menu (restart the level, back to the main menu).
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "framework/TEkran.h"
#include "platform/Image.h"

class TOptions : public TEkran {
 public:
  // Bars, relative to the panel offset: where a press moves a slider.
  static constexpr float BAR_X = 430, BAR_W = 323, BAR_H = 30;
  static constexpr float MUSIC_BAR_Y = 284, SOUND_BAR_Y = 348;
  static constexpr float VOLUME_STEP = 0.05f;

  TOptions();

  ImagePtr kosc;
  ImagePtr pasek;
  ImagePtr podSound;
  std::array<ImagePtr, 4> cursor;
  int fullScreen = 1;
  int wideScreen = 0;
  int customCursor = 0;
  int actCursorN = 0;
  float soundVol = 0.5f;
  float musicVol = 0.3f;
  int debugMode = 1;
  float zarAlpha = 0, dZarAlpha = 0;
  int rated = 0;
  float optAX = -80, optAY = 0;
  int overCursor = 0;
  int holdedMusic = 0, holdedSound = 0, holdedNothing = 0;
  // Set once the settings have been read: before that there is nothing to save.
  int settingsLoaded = 0;

  // The credits screen, run from the options; set by its owner.
  static std::function<void()> creditsLoop;
  // The in-game screen, which opens these options as its menu; it sets this itself.
  static inline const TEkran* inGameScreen = nullptr;

  // Settings, their file and the display they ask for.
  virtual void setupMouse();
  virtual void saveOptions();
  virtual void loadOptions();
  virtual void openScreen();
  std::string settingsPath() const;

  // Drawing steps.
  virtual void _drawBack();
  virtual void _drawPasek(float x, float y, float fill);
  virtual void _drawBars();
  virtual void _drawHelp();
  virtual void _drawCursors();
  void draw() override;

  // Per-frame steps.
  virtual void _updateGUIOperations();
  virtual bool mouseInMusicA() const;
  virtual bool mouseInMusicB() const;
  virtual bool mouseInSoundA() const;
  virtual bool mouseInSoundB() const;
  virtual void _updateZarowka();
  virtual void _updateCursors();
  void update() override;

  // The screen: set-up, and the loop over a caller, returning "", "RESTART" or
  // "MAIN-MENU".
  void setup() override;
  virtual void prepare(TEkran* caller);
  virtual std::string mainLoop(TEkran* caller);
  // One frame of the loop: clear, update, input, draw, frame end.
  virtual void _frame();
  // The screen's answers to this frame's clicks and keys (only once fully shown).
  virtual void _handleInput();
  virtual void goCREDITS();
  virtual void goGallery();
  virtual void goRESTART();
  virtual void goMAINMENU();
  virtual void checkSoundStuff();
  virtual void switchScreen();

 private:
  bool _createdSettings = false;  // this run wrote the file because there was none
  void _showPair(const char* on, const char* off, int flag);
  bool _sliderVolume(float barY, float& volume);
  float _pointerVolume() const;
  bool _beyondBar(int held, float rowTop, float rowBottom, int side) const;
  void _applyMusic();
  void _applySound();
  void _forgetSettingsOfFailedStart();
};

// A volume close enough to 0 to be silence, the same on the screen as in the file:
// what the slider leaves below 0.05 would otherwise play now and be lost on reload.
float SnapLowVolume(float volume);

// The program's settings, created by start-up.
extern std::unique_ptr<TOptions> options;
