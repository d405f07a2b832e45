/*
 * Holds the player's settings, applies them to display, pointer and sound, and runs the screen
 * that edits them. loadOptions fills the fields from the file and repairs bad values; openScreen
 * works from those fields, so it belongs after it. While the screen is open, _handleInput serves
 * buttons and keys, and _updateGUIOperations follows slider drags; both change the same volume
 * fields and pass them on to the sound manager. mainLoop writes the file once, when the closing
 * fade is over.
 */
#include "shell/dialogs/TOptions.h"

#include <algorithm>
#include <cmath>

#include "framework/DrawHelpers.h"
#include "framework/FrameEnd.h"
#include "framework/Paths.h"
#include "framework/StringUtils.h"
#include "framework/TDeltaTime.h"
#include "framework/TGlobalSnd.h"
#include "framework/TGui.h"
#include "framework/TKvdFile.h"
#include "framework/TMouse.h"
#include "framework/UpdateCommon.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "shell/dialogs/DialogSupport.h"
#include "shell/dialogs/GraphicsMode.h"

std::function<void()> TOptions::creditsLoop;

namespace {

constexpr float LOW_VOLUME = 0.05f;
// The +/- buttons step by 0.05 in 32-bit reals: 0.3 - 5 steps is 0.0500000082, another
// path may give 0.0499999 for the same step. Both mean the 0.05 notch.
constexpr float LOW_VOLUME_SLACK = 1e-4f;
// Must match the size of the cursor array in the class, which loops up to this count index
// directly.
constexpr int CURSOR_COUNT = 4;
constexpr float CURSOR_X = 545, CURSOR_STEP = 45, CURSOR_Y = 445;
// Narrower than CURSOR_STEP (35 against 45), so neighbouring hit areas never overlap.
constexpr int CURSOR_HIT_W = 35, CURSOR_HIT_H = 48;
constexpr float ZAR_SPEED = 0.05f;
constexpr int KEY_CURSOR_1 = 49;  // keys "1" to "4" pick the cursors

// Keys of the settings file, in the order the file holds them.
constexpr const char* KEY_FULL = "settings::fullScreen";
constexpr const char* KEY_WIDE = "settings::wideScreen";
constexpr const char* KEY_CURSOR = "settings::customCursor";
constexpr const char* KEY_MUSIC = "settings::musicVolume";
constexpr const char* KEY_SOUND = "settings::soundVolume";
constexpr const char* KEY_CURSOR_N = "settings::actCursorN";
constexpr const char* KEY_RATED = "settings::rated";

// A stored number, when the file has a sane one; otherwise the value stays. A value
// that is no number ("loud", nan) would read as 0 and be saved back as 0.
void ReadNumber(const TKvdFile& file, const char* key, float& value) {
  // A missing key is normal and stays silent; only a value that cannot be used is reported.
  if (!file.getEntry(key)) return;
  double v = 0;
  // The comparison is false for nan, which is thus refused too. The bound also keeps the cast to
  // int in ReadInt within range.
  if (file.getNumber(key, v) && std::fabs(v) < 1e9)
    value = static_cast<float>(v);
  else
    TKvdFile::errorMsg(std::string("not a number, the default kept : ") + key + " = " + Trim(file.getString(key)));
}

void ReadInt(const TKvdFile& file, const char* key, int& value) {
  // Starts from the current value, so a key that is missing or bad gives the same number back.
  // Fractions are cut off: 1.9 becomes 1.
  float v = static_cast<float>(value);
  ReadNumber(file, key, v);
  value = static_cast<int>(v);
}

void SetWidget(const GuiPtr& gui, const char* widgetId, int on) {
  if (!gui) return;
  if (GuiObjectPtr w = gui->getItem(widgetId)) w->setState(on, on);
}

ImagePtr LoadOptionsImage(const std::string& file) {
  return LoadImageChecked(dataRoot + "gfx/gui/options/" + file);
}

}  // namespace

// The limit is 0.05 - 0.0001 = 0.0499: 0.0499999 stays as it is, 0.04 and negative values become
// 0. There is no upper limit here; checkSoundStuff clamps before it calls this.
float SnapLowVolume(float volume) { return volume < LOW_VOLUME - LOW_VOLUME_SLACK ? 0 : volume; }

std::unique_ptr<TOptions> options;

TOptions::TOptions() {
  id = "options";
  // The sound manager plays at the volumes of the settings once there are any.
  TGlobalSnd::effectVolumeQuery = [] { return options ? options->soundVol : 0.5f; };
  // Both queries look at the options pointer on each call, so they also work while it is still
  // null; the fallbacks equal the defaults of the two fields.
  TGlobalSnd::musicVolumeQuery = [] { return options ? options->musicVol : 0.3f; };
}

std::string TOptions::settingsPath() const { return saveRoot + "/Data/settings.dat"; }

// Shows either the game's own pointer or the system's, never both. The system pointer is switched
// even when there is no mouse object.
void TOptions::setupMouse() {
  TMouse* m = GetMouse();
  if (customCursor) {
    if (m) m->_v = 1;
    HideSystemPointer();
  } else {
    if (m) m->_v = 0;
    ShowSystemPointer();
  }
}

// Builds a fresh file from the fields instead of changing the old one. A new setting therefore
// needs a line here and one in loadOptions, or it is lost at the next save.
void TOptions::saveOptions() {
  TKvdFilePtr file = NewKvdFile();
  file->setFloat(KEY_FULL, static_cast<float>(fullScreen));
  file->setFloat(KEY_WIDE, static_cast<float>(wideScreen));
  file->setFloat(KEY_CURSOR, static_cast<float>(customCursor));
  file->setFloat(KEY_MUSIC, musicVol);
  file->setFloat(KEY_SOUND, soundVol);
  file->setFloat(KEY_CURSOR_N, static_cast<float>(actCursorN));
  file->setFloat(KEY_RATED, static_cast<float>(rated));
  file->save(settingsPath());
}

void TOptions::loadOptions() {
  const std::string path = settingsPath();
  _createdSettings = false;
  if (FileType(path) == PathType::None) {
    // Writes the defaults first, so that a first start then goes through the same reading path as
    // later ones.
    saveOptions();
    _createdSettings = true;
  }
  settingsLoaded = 1;
  TKvdFile file;
  file.Load(path);
  if (!file._grupa->getGroup("settings")) {
    // Unreadable or damaged: the defaults take its place, now and in the file.
    TKvdFile::errorMsg("damaged settings file replaced by the defaults : " + path);
    saveOptions();
  } else {
    // A key that is missing keeps its default rather than reading as 0.
    ReadInt(file, KEY_FULL, fullScreen);
    ReadInt(file, KEY_WIDE, wideScreen);
    ReadInt(file, KEY_CURSOR, customCursor);
    ReadInt(file, KEY_CURSOR_N, actCursorN);
    ReadInt(file, KEY_RATED, rated);
    ReadNumber(file, KEY_SOUND, soundVol);
    ReadNumber(file, KEY_MUSIC, musicVol);
  }
  // A cursor number out of range would leave whatever cursor was loaded last.
  if (actCursorN < 0 || actCursorN >= CURSOR_COUNT) actCursorN = 0;
  // Done after both branches, so the fields and the sound manager get the same snapped value
  // whether it came from the file or from the defaults.
  soundVol = SnapLowVolume(soundVol);
  musicVol = SnapLowVolume(musicVol);
  if (globalSnd) {
    globalSnd->setMusicVol(musicVol);
    globalSnd->setSoundVol(soundVol);
  }
}

void TOptions::_forgetSettingsOfFailedStart() {
  // No display at all: the program ends. Nothing of this run is saved, so the file
  // stays as the last good run left it (or absent, if this run only made defaults).
  settingsLoaded = 0;
  if (_createdSettings) DeleteFile(settingsPath());
}

void TOptions::openScreen() {
  const int opened = TryGraphicsMode(fullScreen, wideScreen);
  if (opened == GraphicsResult::FAILED) {
    _forgetSettingsOfFailedStart();
    GraphicsModeFailed();
  }
  // After a full screen that failed the game runs in a window, and says so: the next
  // start then opens the window at once.
  fullScreen = opened == GraphicsResult::FULL_SCREEN ? 1 : 0;
}

// Tries the opposite of the current mode and falls back to the old one. With fullScreen 1 it asks
// for 0, and if that fails for 1 again. The field is set from the mode that really opened, not
// from the one asked for.
void TOptions::switchScreen() {
  const int before = fullScreen;
  int opened = TryGraphicsMode(before ? 0 : 1, wideScreen);
  // The mode asked for (and its fallbacks) failed: back to the one that ran.
  if (opened == GraphicsResult::FAILED) opened = TryGraphicsMode(before, wideScreen);
  if (opened == GraphicsResult::FAILED) {
    _forgetSettingsOfFailedStart();
    GraphicsModeFailed();
  }
  fullScreen = opened == GraphicsResult::FULL_SCREEN ? 1 : 0;
}

void TOptions::setup() {
  Gui = LoadGui(dataRoot + "gfx/gui/options/options.gui");
  kosc = LoadOptionsImage("suwak.png");
  // The knob is drawn by its middle, so _drawBars can place it right at the volume's position; the
  // other pictures here keep their handle.
  if (kosc) MidHandleImage(*kosc);
  podSound = LoadOptionsImage("soundPanel.png");
  pasek = LoadOptionsImage("pasek.png");
  for (int i = 0; i < CURSOR_COUNT; ++i)
    cursor[static_cast<size_t>(i)] = LoadOptionsImage("cursor" + std::to_string(i) + ".png");
}

void TOptions::prepare(TEkran* caller) {
  ekran = caller;
  alpha = 0;
  dAlpha = 1;
  fade = 0;
  dFade = 0.5f;
  wynik = "";
  // The null tests keep a missing caller from matching an inGameScreen that is not set.
  const bool inGame = caller && inGameScreen && caller == inGameScreen;
  SetWidget(Gui, "restart", inGame);
  SetWidget(Gui, "mainMenu", inGame);
  SetWidget(Gui, "credits", !inGame);
}

std::string TOptions::mainLoop(TEkran* caller) {
  prepare(caller);
  while (!(dAlpha == 0 && alpha == 0)) _frame();
  // Reached on every way out, restart and main menu included; until then the changes live in the
  // fields alone.
  saveOptions();
  return wynik;
}

void TOptions::_frame() {
  Cls();
  update();
  _handleInput();
  draw();
  EndFrame(false, true);
}

void TOptions::_handleInput() {
  // Clicks and keys wait for the full fade-in and stop counting as soon as the fade-out has begun
  // to lower alpha.
  if (alpha != 1) return;
  const auto clicked = [this](const char* widgetId) { return Gui && Gui->clickedItem(widgetId); };
  if (KeyHit(Key::ESCAPE) || clicked("ok")) {
    dAlpha = 0;
    dFade = 0;
  }
  // One widget of the pair is on at a time, so a click on either means "the other mode".
  if (clicked("on") || clicked("off")) switchScreen();
  if (clicked("onW") || clicked("offW")) {
    wideScreen = wideScreen ? 0 : 1;
    // In a window the flag is just stored; openScreen passes it on the next time the display is
    // opened.
    if (fullScreen) openScreen();
  }
  if (clicked("onC") || clicked("offC")) {
    customCursor = customCursor ? 0 : 1;
    setupMouse();
  }
  const std::pair<const char*, float> musicSteps[] = {{"plus1", VOLUME_STEP}, {"minus1", -VOLUME_STEP}};
  for (const auto& [widgetId, step] : musicSteps)
    if (clicked(widgetId)) {
      // The raw sum may leave the range; checkSoundStuff brings it back. From 1.0 a plus stays at
      // 1.0, and from 0.07 a minus gives 0.02, which snaps to 0.
      musicVol += step;
      checkSoundStuff();
    }
  const std::pair<const char*, float> soundSteps[] = {{"plus2", VOLUME_STEP}, {"minus2", -VOLUME_STEP}};
  for (const auto& [widgetId, step] : soundSteps)
    if (clicked(widgetId)) {
      soundVol += step;
      checkSoundStuff();
    }
  if (clicked("credits")) goCREDITS();
  if (clicked("restart")) goRESTART();
  if (clicked("MAINMENU")) goMAINMENU();
  // Key code 49 + i picks cursor i, so "3" (51) picks cursor 2.
  for (int i = 0; i < CURSOR_COUNT; ++i)
    if (KeyHit(KEY_CURSOR_1 + i)) {
      actCursorN = i;
      if (TMouse* m = GetMouse()) m->setCursor("paw");
    }
}

void TOptions::goCREDITS() {
  if (creditsLoop) creditsLoop();
}

void TOptions::goGallery() { ForgetPendingInput(); }

// Records the answer and starts the fade-out; the restart itself is left to whoever gets the
// string from mainLoop.
void TOptions::goRESTART() {
  wynik = "RESTART";
  dAlpha = 0;
  dFade = 0;
}

void TOptions::goMAINMENU() {
  wynik = "MAIN-MENU";
  dAlpha = 0;
  dFade = 0;
}

void TOptions::_applyMusic() {
  if (globalSnd) globalSnd->setMusicVol(musicVol);
}

void TOptions::_applySound() {
  if (globalSnd) globalSnd->setSoundVol(soundVol);
}

void TOptions::checkSoundStuff() {
  musicVol = SnapLowVolume(std::clamp(musicVol, 0.0f, 1.0f));
  soundVol = SnapLowVolume(std::clamp(soundVol, 0.0f, 1.0f));
  _applyMusic();
  _applySound();
}

void TOptions::update() {
  UpdateCommon(0);
  _updateCursors();
  _updateGUIOperations();
  _updateAlpha();
  _updateFade();
  _updateGui();
  _updateZarowka();
}

void TOptions::_updateCursors() {
  TMouse* m = GetMouse();
  // -1 means no cursor is pointed at. It is set before the null test, so an old highlight does not
  // stay when there is no mouse.
  overCursor = -1;
  if (!m) return;
  for (int i = 0; i < CURSOR_COUNT; ++i)
    if (m->inRect(static_cast<int>(CURSOR_X + CURSOR_STEP * static_cast<float>(i)),
                  static_cast<int>(CURSOR_Y), CURSOR_HIT_W, CURSOR_HIT_H))
      overCursor = i;
  if (overCursor >= 0 && m->leftPressed) {
    actCursorN = overCursor;
    m->setCursor("paw");
  }
}

void TOptions::_showPair(const char* on, const char* off, int flag) {
  SetWidget(Gui, on, flag != 0);
  SetWidget(Gui, off, flag == 0);
}

float TOptions::_pointerVolume() const {
  const TMouse* m = GetMouse();
  const float left = BAR_X + optAX;
  // Clamping lets a drag run past the ends. With optAX -80 the bar spans 350 to 673: pointer 512
  // gives 162 / 323 = 0.50, 700 gives 1, and 360 gives 0.03, which snaps to 0.
  const float x = std::clamp(static_cast<float>(m ? m->x : 0), left, left + BAR_W);
  return SnapLowVolume((x - left) / BAR_W);
}

// Tells whether the pointer is on this bar and if so sets the volume; otherwise the volume is left
// untouched.
bool TOptions::_sliderVolume(float barY, float& volume) {
  const TMouse* m = GetMouse();
  if (!m || !m->inRect(static_cast<int>(BAR_X + optAX), static_cast<int>(barY + optAY),
                       static_cast<int>(BAR_W), static_cast<int>(BAR_H)))
    return false;
  volume = _pointerVolume();
  return true;
}

void TOptions::_updateGUIOperations() {
  _showPair("on", "off", fullScreen);
  _showPair("onW", "offW", wideScreen);
  _showPair("onC", "offC", customCursor);
  SetWidget(Gui, "wideScreen1", 1);
  SetWidget(Gui, "wideScreen2", 1);
  const TMouse* m = GetMouse();
  if (!m) return;
  const bool down = m->leftPressed || m->leftHolded;
  // No drag is known yet, so a button that is down begins one. Where it begins decides what it
  // controls until release: music, sound or nothing.
  if (!holdedMusic && !holdedSound && !holdedNothing) {
    if (!down) return;
    if (_sliderVolume(MUSIC_BAR_Y, musicVol)) {
      _applyMusic();
      holdedMusic = 1;
    } else if (_sliderVolume(SOUND_BAR_Y, soundVol)) {
      _applySound();
      holdedSound = 1;
    } else {
      // A press that began off both bars is remembered, so that sliding onto a bar with the button
      // down does not move its volume.
      holdedNothing = 1;
    }
  } else if (!holdedNothing) {
    if (!down) {
      holdedMusic = holdedSound = 0;
    } else if (holdedMusic) {
      // The bar is not tested again during a drag, so the pointer may leave its row without
      // letting go of the slider.
      musicVol = _pointerVolume();
      _applyMusic();
    } else {
      soundVol = _pointerVolume();
      _applySound();
    }
  } else if (!down) {
    holdedNothing = 0;
  }
}

// While a slider is dragged: the pointer left (side < 0) or right (side > 0) of its
// bar, inside the bar's row.
bool TOptions::_beyondBar(int held, float rowTop, float rowBottom, int side) const {
  const TMouse* m = GetMouse();
  if (!m || !held || !(rowTop + optAY < m->y && m->y < rowBottom + optAY)) return false;
  return side < 0 ? m->x < BAR_X + optAX : m->x > BAR_X + BAR_W + optAX;
}

bool TOptions::mouseInMusicA() const { return _beyondBar(holdedMusic, 284, 311, -1); }
bool TOptions::mouseInMusicB() const { return _beyondBar(holdedMusic, 284, 311, 1); }
bool TOptions::mouseInSoundA() const { return _beyondBar(holdedSound, 348, 378, -1); }
bool TOptions::mouseInSoundB() const { return _beyondBar(holdedSound, 348, 378, 1); }

void TOptions::_updateZarowka() {
  dZarAlpha = Gui && Gui->overItem("HELP") ? 1.0f : 0.0f;
  zarAlpha = MoveToward(zarAlpha, dZarAlpha, ZAR_SPEED * frameFactor);
}

// The order is the layering: the caller and its dimming lie below, then the widgets, cursors and
// bars, and the pointer comes last to stay on top.
void TOptions::draw() {
  _drawBack();
  _drawFade();
  SetAlpha(1);
  SetColor(255, 255, 255);
  _drawGui();
  _drawCursors();
  _drawHelp();
  _drawBars();
  _drawMouse();
}

void TOptions::_drawBack() {
  if (ekran) ekran->draw();
  ResetDialogDrawState();
}

void TOptions::_drawHelp() {}

void TOptions::_drawPasek(float x, float y, float fill) {
  if (!pasek) return;
  // A volume above 1 from the file must not read past the picture's right edge.
  const float w = static_cast<float>(pasek->width()) * std::clamp(fill, 0.0f, 1.0f);
  const float h = static_cast<float>(pasek->height());
  if (w > 0) DrawSubImageRect(*pasek, x, y, w, h, 0, 0, w, h);
}

void TOptions::_drawBars() {
  ResetDialogDrawState();
  SetAlpha(alpha);
  if (podSound) {
    DrawImage(*podSound, 390 + optAX, 276 + optAY);
    DrawImage(*podSound, 390 + optAX, 340 + optAY);
  }
  _drawPasek(432 + optAX, 285 + optAY, musicVol);
  _drawPasek(432 + optAX, 349 + optAY, soundVol);
  if (kosc) {
    // Uses the same BAR_W as _pointerVolume, so the knob keeps up with the pointer: volume 0.5
    // puts it at 433 + 161.5 - 80 = 514.5.
    DrawImage(*kosc, 433 + BAR_W * std::clamp(musicVol, 0.0f, 1.0f) + optAX, 297 + optAY);
    DrawImage(*kosc, 433 + BAR_W * std::clamp(soundVol, 0.0f, 1.0f) + optAX, 361 + optAY);
  }
}

void TOptions::_drawCursors() {
  for (int i = 0; i < CURSOR_COUNT; ++i) {
    const ImagePtr& img = cursor[static_cast<size_t>(i)];
    if (!img) continue;
    // The chosen cursor and the one pointed at are drawn at full strength, the others at half; the
    // product with alpha fades them with the screen.
    SetAlpha(alpha * (i == actCursorN || i == overCursor ? 1.0f : 0.5f));
    DrawImage(*img, CURSOR_X + CURSOR_STEP * static_cast<float>(i), CURSOR_Y);
  }
  SetAlpha(1);
}
