// The options screen run headless over a calling screen, driven by scripted input.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/FontCache.h"
#include "framework/Paths.h"
#include "framework/TDeltaTime.h"
#include "framework/TGlobalSnd.h"
#include "framework/TGui.h"
#include "framework/TMouse.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Font.h"
#include "platform/Input.h"
#include "platform/TestHost.h"
#include "shell/dialogs/GraphicsMode.h"
#include "shell/dialogs/TOptions.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

// A screen beneath the options: a full-screen picture and a line of text.
class CallerScreen : public TEkran {
 public:
  CallerScreen() {
    picture = LoadImage("gfx/gui/mainMenu/back.jpg");
    font = GetFont("gfx/fonts/Orvel.ttf", 48);
  }
  void draw() override {
    if (picture) DrawImage(*picture, 0, 0);
    SetImageFont(font);
    SetColor(255, 240, 120);
    DrawText("Caller below", 120, 660);
    SetColor(255, 255, 255);
  }
  ImagePtr picture;
  FontPtr font;
};

class OptionsScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    TestHost::enable(true, true);
    if (!deltaTime) deltaTime = TDeltaTime::Create(60);
    savedRoot = saveRoot;
    saveRoot = scratch.path();
    std::filesystem::create_directories(saveRoot + "/Data");
    DesktopSize(desktopWidth, desktopHeight);
    mouse = std::make_unique<TMouse>();
    mouse->_v = 0;  // the pointer is not part of the pictures compared
    globalSnd = std::make_unique<TGlobalSnd>();
    o.fullScreen = 0;
    o.openScreen();
    ASSERT_TRUE(GraphicsOpen());
    o.setup();
    ASSERT_TRUE(o.Gui && o.Gui->getItem("minus1") && o.kosc && o.pasek);
  }
  void TearDown() override {
    TestHost::loadScriptText("");
    saveRoot = savedRoot;
    graphicsModeOpener = nullptr;
    globalSnd.reset();
    mouse.reset();
    FlushKeys();
  }
  // The options over the caller, fully shown, drawn alone and read back.
  std::shared_ptr<TPixmap> still(float music, float sound) {
    o.prepare(&caller);
    o.musicVol = music;
    o.soundVol = sound;
    o.alpha = 1;
    o.fade = 0.5f;
    o.overCursor = -1;
    mouse->x = mouse->y = 5;
    mouse->leftPressed = mouse->leftHolded = 0;
    o._updateGUIOperations();
    o.Gui->setGuiAlpha(1);
    Cls();
    o.draw();
    return GrabBackBuffer();
  }
  // "click 1" at the centre of a widget.
  std::string clickOn(long frame, const char* widgetId) {
    const GuiObjectPtr w = o.Gui->getItem(widgetId);
    const int x = static_cast<int>(w->dim->x + w->dim->w / 2);
    const int y = static_cast<int>(w->dim->y + w->dim->h / 2);
    return at(frame) + "move " + std::to_string(x) + " " + std::to_string(y) + "\n" + at(frame + 1) +
           "click 1\n";
  }
  std::string at(long frame) const { return "@" + std::to_string(start + frame) + " "; }

  ScratchFolder scratch;
  std::string savedRoot;
  TOptions o;
  CallerScreen caller;
  long start = 0;
};

TEST_F(OptionsScreenTest, slidersButtonsAndTheWindowSwitchUnderScriptedInput) {
  const auto before = still(0.6f, 0.25f);
  ASSERT_TRUE(before);
  start = TestHost::frameCount();
  // The screen takes clicks once it has fully appeared (20 frames).
  std::string script;
  // Music: pressed inside its bar, dragged far to the right, released there.
  script += at(25) + "move 500 299\n" + at(26) + "down 1\n" + at(28) + "move 1000 299\n" + at(30) + "up 1\n";
  // Effects: one click at a quarter of the bar.
  script += at(33) + "move 431 363\n" + at(34) + "click 1\n";
  // A press beside the bars that then sweeps over one moves nothing.
  script += at(38) + "move 200 299\n" + at(39) + "down 1\n" + at(40) + "move 400 299\n" + at(41) + "up 1\n";
  for (int i = 0; i < 8; ++i) script += clickOn(45 + 3 * i, "minus1");
  // Full screen on and off again: the display is opened twice more.
  script += clickOn(80, "off") + clickOn(90, "on");
  script += at(100) + "move 5 5\n" + at(170) + "key 27\n";
  script += at(400) + "key 27\n";  // a second chance, should the first be lost
  ASSERT_TRUE(TestHost::loadScriptText(script));
  std::vector<bool> opened;  // full screen or not, each time the display opens
  graphicsModeOpener = [&opened](int w, int h, bool full) {
    opened.push_back(full);
    return OpenGraphics(w, h, full);
  };

  const std::string result = o.mainLoop(&caller);
  graphicsModeOpener = nullptr;

  EXPECT_EQ(result, "");
  EXPECT_LT(TestHost::frameCount(), start + 400);
  EXPECT_NEAR(o.musicVol, 0.6f, 1e-5);  // 1 after the drag, then eight steps down
  EXPECT_NEAR(globalSnd->musicVol, 0.6f, 1e-5);
  EXPECT_NEAR(o.soundVol, 81.0f / 323.0f, 1e-5);
  EXPECT_EQ(opened, (std::vector<bool>{true, false}));
  EXPECT_EQ(o.fullScreen, 0);
  EXPECT_TRUE(GraphicsOpen());
  // Closing the screen saved what it shows.
  TOptions next;
  next.loadOptions();
  EXPECT_FLOAT_EQ(next.musicVol, o.musicVol);

  // Every picture and font loaded before the display was reopened still draws, the
  // same pixel for pixel.
  const auto after = still(0.6f, 0.25f);
  ASSERT_TRUE(after);
  ASSERT_EQ(after->width(), before->width());
  ASSERT_EQ(after->height(), before->height());
  int differing = 0;
  for (int y = 0; y < after->height(); ++y)
    for (int x = 0; x < after->width(); ++x) differing += after->pixel(x, y) != before->pixel(x, y);
  EXPECT_EQ(differing, 0);
}

// The in-game screen as the options screen's caller: it names itself to the options.
class InGameScreen : public TEkran {
 public:
  InGameScreen() { TOptions::inGameScreen = this; }
  ~InGameScreen() override {
    if (TOptions::inGameScreen == this) TOptions::inGameScreen = nullptr;
  }
  InGameScreen(const InGameScreen&) = delete;
  InGameScreen& operator=(const InGameScreen&) = delete;
};

TEST_F(OptionsScreenTest, fromTheInGameScreenItIsTheInGameMenu) {
  InGameScreen inGame;
  const struct {
    TEkran* caller;
    const char* click;
    const char* result;
    int creditsRuns;
  } rows[] = {
      {&caller, "credits", "", 1},
      {&inGame, "restart", "RESTART", 0},
      {&inGame, "mainMenu", "MAIN-MENU", 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.click);
    const bool menu = r.caller == &inGame;
    o.prepare(r.caller);
    EXPECT_EQ(o.Gui->getItem("credits")->_v, !menu);
    EXPECT_EQ(o.Gui->getItem("restart")->_a, menu);
    EXPECT_EQ(o.Gui->getItem("mainMenu")->_v, menu);
    start = TestHost::frameCount();
    ASSERT_TRUE(TestHost::loadScriptText(clickOn(25, r.click) + at(60) + "key 27\n"));
    int creditsRuns = 0;
    TOptions::creditsLoop = [&] { ++creditsRuns; };
    EXPECT_EQ(o.mainLoop(r.caller), r.result);
    TOptions::creditsLoop = nullptr;
    EXPECT_EQ(creditsRuns, r.creditsRuns);
    EXPECT_LT(TestHost::frameCount(), start + 100);
  }
}

}  // namespace
