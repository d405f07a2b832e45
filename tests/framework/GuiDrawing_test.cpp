// A layout with every block type and every button type, loaded, drawn headless and
// driven by scripted mouse input; the frame is kept as a screenshot.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/TButton.h"
#include "framework/TextLayout.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "tests/framework/GuiTestSupport.h"
#include "tests/framework/ScreenTestWindow.h"

namespace {

// Colours expected from the first, second and third cell of the test strips. They differ, so one
// pixel tells which cell was drawn.
constexpr uint32_t GREY1 = 0x282828, GREY2 = 0x505050, GREY3 = 0x787878;

// Adds a window and real mouse events to the layout fixture. SetUp writes the font, pictures and
// theme file first, because the layout looks them up by name while it loads.
class GuiDrawing : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    OpenScreenTestWindow(1024, 768);
    std::filesystem::copy_file(TEST_FONT, folder + "/font.ttf");
    writeStrip("s.png", 40, 40, 1);
    writeStrip("a4.png", 30, 30, 4);
    writeStrip("a3.png", 20, 20, 3);
    writeStrip("b2.png", 30, 30, 2);
    writeStrip("f4.png", 30, 30, 4);
    // The window's middle gets another colour than its border, so a pixel sampled inside it proves
    // that the middle piece was drawn.
    solid("w.png", 8, 8, 0xff3050a0);
    solid("wm.png", 8, 8, 0xffa05030);
    solid("bar.png", 4, 24, 0xff406040);
    solid("bar1.png", 1, 24, 0xff406040);
    std::string okno, belka;
    for (const char* k : {"leftUp", "Up", "rightUp", "right", "rightdown", "down", "leftdown", "left"})
      okno += std::string("\t\t") + k + " = \"w.png\"\n";
    for (const char* k : {"LU", "U", "RU", "R", "RD", "D", "LD", "L", "Middle"})
      belka += std::string("\t\t") + k + " = \"w.png\"\n";
    write("look.dat", "TEMAT {\n\tOKNO {\n" + okno + "\t\tsrodek = \"wm.png\"\n\t}\n\tBELKA {\n" +
                          "\t\tlewo = \"bar.png\"\n\t\tsrodek = \"bar1.png\"\n\t\tprawo = \"bar.png\"\n" +
                          "\t\ttextRGB = 255, 255, 255\n\t\toutLineRGB = 0, 0, 0\n\t\tbackRGB = 200, 200, 0\n" +
                          belka + "\t}\n}\n");
  }

  // A failed save is recorded, but the assertion leaves only this helper; SetUp goes on with the
  // next picture.
  void solid(const std::string& rel, int w, int h, uint32_t argb) {
    TPixmap p(w, h);
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) p.setPixel(x, y, argb);
    ASSERT_TRUE(SavePixmapPNG(p, folder + "/" + rel));
  }

  // Clears, draws and reads the back buffer, so nothing from an earlier frame shows through and no
  // flip is needed.
  std::shared_ptr<TPixmap> frame(TGui& gui) {
    Cls();
    gui.draw();
    return GrabBackBuffer();
  }

  // The platform's own mouse path: events, then the mouse's once-a-frame update.
  void scriptedPointer(int x, int y, bool down) {
    // The events must come before the mouse update, which takes them over for the frame; the GUI
    // is updated after both.
    InputMouseMove(x, y);
    InputMouseButton(1, down);
    testMouse->update();
  }
};

TEST_F(GuiDrawing, everyWidgetLoadsDrawsAndAnswersThePointer) {
  std::string reported;
  auto gui = layout(R"(
FONT f { URL = font.ttf SIZE = 20 }
THEME look { URL = look.dat }
WINDOW win { POSITION = "600 400 200 150" THEME = look }
BUTTON simple { GFX = s.png POSITION = "100 100" }
BUTTON anim { TYP = ANIM_BUTTON GFX = a4.png POSITION = "200 100" SCHEMAT = "NORMAL(100) 1 2 OVER 3 ACTIVE 4" }
BUTTON blend { TYP = BLEND_BUTTON GFX = b2.png POSITION = "300 100" }
BUTTON fstep { TYP = FSTEP_BUTTON GFX = f4.png POSITION = "400 100" }
BUTTON fblend { TYP = FSTEP_BLEND_BUTTON GFX = f4.png POSITION = "500 100" }
BUTTON text { TYP = TEXT_BUTTON TXT = Play FONT = f POSITION = "100 200" RGB = "255 255 0" OUTLINE = NONE }
BUTTON wave { TYP = TEXT_SPEC_BUTTON1 TXT = "Wave me" FONT = f POSITION = "300 220" OUTLINE = "0 0 255" }
BUTTON over { TYP = TEXT_SPEC_BUTTON2 GFX = s.png TXT = OK FONT = f POSITION = "500 200" ADDDIM = "0 2" }
TEXT caption { POSITION = "50 300 300" TXT = "A wrapped text block that runs over more than one line" FONT = f ALIGN = JUSTIFY SHADOW = "0 0 0" }
ANIM spin { POSITION = "50 450" GFX = a3.png SCHEMAT = "[NORMAL 100 LOOP] 1 2 [OVER 50] 0" }
TEXTENTRY name { POSITION = "50 550 200" FONT = f }
BAR menu { POSITION = "0 700" WIDTH = 1024 FONT = f TEMAT = look
  menu file { TITLE = File COMMAND = "quit|Quit" }
}
)",
                    &reported);
  EXPECT_EQ(reported.find(" >> BLAD! << "), std::string::npos) << reported;
  // One window, eight buttons, the caption, the animation, the text entry and the bar make 13. The
  // font and the theme are declarations, not widgets.
  EXPECT_EQ(gui->_listaObiektow.size(), 13u);

  // This point lies clear of the widgets, so the first frame shows them at rest.
  scriptedPointer(900, 20, false);
  gui->update();
  EXPECT_EQ(gui->_over, "");
  auto idle = frame(*gui);
  ASSERT_TRUE(idle);
  // The mask drops alpha before comparing. Sample points lie inside the drawn pictures: the window
  // at 600,400 is 200 by 150, so its middle is 600 + 100 and 400 + 75, that is 700,475.
  EXPECT_EQ(idle->pixel(100, 100) & 0xffffff, GREY1);  // simple: its one image
  EXPECT_EQ(idle->pixel(200, 100) & 0xffffff, GREY1);  // anim: frame 1 is the first cell
  EXPECT_EQ(idle->pixel(400, 100) & 0xffffff, GREY1);  // fstep: normal cell
  EXPECT_EQ(idle->pixel(55, 455) & 0xffffff, GREY2);   // ANIM widget: its first listed cell
  EXPECT_EQ(idle->pixel(700, 475) & 0xffffff, 0xa05030u);  // window middle
  EXPECT_EQ(idle->pixel(2, 710) & 0xffffff, 0x406040u);    // menu bar

  // Hovering moves the four-cell button from its first cell to its second, and pressing moves it
  // to the third. Each state needs a GUI update before the frame is drawn.
  scriptedPointer(400, 100, false);
  gui->update();
  EXPECT_EQ(gui->overItem("FSTEP"), 1);
  EXPECT_EQ(frame(*gui)->pixel(400, 100) & 0xffffff, GREY2);

  scriptedPointer(400, 100, true);
  gui->update();
  EXPECT_EQ(gui->clickedItem("fstep"), 1);
  // Only one question about a click has been answered with yes so far, hence one click sound.
  EXPECT_EQ(clicks, 1);
  auto pressed = frame(*gui);
  EXPECT_EQ(pressed->pixel(400, 100) & 0xffffff, GREY3);

  const std::string out = std::string(LUMBRISE_GAME_DIR) + "/../test-output/framework-gui";
  std::filesystem::create_directories(out);
  EXPECT_TRUE(SavePixmapPNG(*pressed, out + "/all-widgets.png"));
  // Lets go of the button, so the shared mouse state does not stay pressed after the test.
  scriptedPointer(400, 100, false);
}

}  // namespace
