// The small dialogs run headless in the game folder under scripted input.
#include <gtest/gtest.h>

#include <string>

#include "framework/TGui.h"
#include "shell/dialogs/TFreePlay.h"
#include "shell/dialogs/TModeSelection.h"
#include "shell/dialogs/TPopUp.h"
#include "shell/dialogs/TQuestContinue.h"
#include "tests/shell/DialogTestHost.h"

namespace {

// The centre of a widget, for "move x y".
std::string At(const GuiPtr& gui, const char* widgetId) {
  const GuiObjectPtr w = gui->getItem(widgetId);
  if (!w) return "0 0";
  return std::to_string(static_cast<int>(w->dim->x + w->dim->w / 2)) + " " +
         std::to_string(static_cast<int>(w->dim->y + w->dim->h / 2));
}

using DialogsTest = DialogTestHost;

TEST_F(DialogsTest, modeChoiceCannotBeLeftWithoutAMode) {
  TModeSelection m;
  m.setup();
  ASSERT_TRUE(m.Gui && m.Gui->getItem("timed") && m.Gui->getItem("relaxed") && m.img);
  struct Row {
    const char* button;
    const char* mode;
  } rows[] = {{"timed", "TIMED"}, {"relaxed", "RELAXED"}};
  for (const Row& r : rows) {
    // Escape, Enter and a click beside the panel do nothing; the buttons answer only
    // once the panel has spun in and they have appeared (40 frames).
    script("@20 move " + At(m.Gui, r.button) + "\n@21 click 1\n@45 key 27\n@46 key 13\n@50 move 5 5\n@51 click 1\n"
           "@60 move " + At(m.Gui, r.button) + "\n@61 click 1\n@400 key 13\n");
    EXPECT_EQ(m.mainloop(), r.mode);
    EXPECT_GT(framesSinceScript(), 61);
    EXPECT_LT(framesSinceScript(), 200);  // the panel spins out in 40 frames
    EXPECT_EQ(m.fade2, 0);
  }
}

TEST_F(DialogsTest, continuePromptAnswersAndAsksBeforeANewGame) {
  popUp = std::make_unique<TPopUp>();
  popUp->setup();
  TQuestContinue q;
  q.setup();
  ASSERT_TRUE(q.Gui && q.Gui->getItem("resume"));
  EXPECT_EQ(q.txtAreYouSure, "Start a new game? Your saved game will be lost.");
  const std::string resume = At(q.Gui, "resume"), fresh = At(q.Gui, "new"), back = At(q.Gui, "exit");
  struct Row {
    std::string input;
    const char* answer;
    long minFrames;  // the prompt was still open then
  } rows[] = {
      {"@30 key 27\n", "", 30},
      {"@30 move " + resume + "\n@31 click 1\n", "RESUME", 31},
      {"@30 move " + back + "\n@31 click 1\n", "", 31},
      // The question comes up over the prompt; yes (Enter) starts anew.
      {"@30 move " + fresh + "\n@31 click 1\n@70 key 13\n", "NEW", 70},
      // No (Escape) keeps the prompt open, which then takes another answer.
      {"@30 move " + fresh + "\n@31 click 1\n@70 key 27\n@140 move " + resume + "\n@141 click 1\n", "RESUME", 141},
      // Once answered, a second click during the fade-out changes nothing.
      {"@30 move " + back + "\n@31 click 1\n@33 move " + resume + "\n@34 click 1\n", "", 31},
  };
  for (const Row& r : rows) {
    script(r.input + "@600 key 27\n");
    EXPECT_EQ(q.mainLoop(nullptr), r.answer) << r.input;
    EXPECT_GT(framesSinceScript(), r.minFrames) << r.input;
    EXPECT_LT(framesSinceScript(), 400) << r.input;
  }
  popUp.reset();
}

TEST_F(DialogsTest, freePlayScreensWithoutALayoutCanStillBeLeft) {
  TFreePlay play;
  play.setup();
  script("@30 key 27\n");
  EXPECT_EQ(play.mainLoop(nullptr), "");
  EXPECT_LT(framesSinceScript(), 100);
  TFreePlayContinue again;
  again.setup();
  script("@30 key 27\n");
  EXPECT_EQ(again.mainLoop(nullptr), "");
  EXPECT_LT(framesSinceScript(), 100);
}

}  // namespace
